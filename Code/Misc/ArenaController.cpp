/*
 * Starts a fight as soon as the scene starts, with no level flow around it. Start reads the
 * settings, chooses one input source, then initialises and wakes each fighter found in the scene.
 */
#include "Code/Misc/ArenaController.h"

#include "Code/Env/WeaponIgnorable.h"
#include "Code/Input/InputBase.h"
#include "Code/SDK.h"
#include "Code/SoundPlayer.h"
#include "Code/Statics.h"
#include "Code/Stickman.h"
#include "Code/UI/PlayerInput.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Scene.h"

namespace Code {

void ArenaController::VisitFields(Engine::FieldVisitor& v) {
    v("Keyboard", Keyboard);
    v("Touch", Touch);
}

void ArenaController::Start() {
    // Must come before IsSoundEnabled is read below.
    Statics::Init();
    // No settings popup here to switch the sound player on.
    if (auto* sound = SoundPlayer::Instance()) sound->EnableSound(Statics::IsSoundEnabled);
    InputBase* input = PlayerInput::Choose(Keyboard.Get(), Touch.Get());
    // Collected once and handed to each fighter.
    std::vector<WeaponIgnorable*> ignorables = GetScene()->FindAll<WeaponIgnorable>();
    for (Stickman* s : GetScene()->FindAll<Stickman>()) {
        // Init comes first, so a fighter has its input before it wakes.
        s->Init(input, ignorables, false);
        s->WakeUp();
    }
}

BRAWLICK_REGISTER_COMPONENT(ArenaController, "ArenaController");

}  // namespace Code
