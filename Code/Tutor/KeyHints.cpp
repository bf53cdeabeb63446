/*
 * Pulses hint icons and swaps each one between two pictures. The group's Start punches its own
 * scale and, unless DontChangeIcons is set, begins an endless loop that passes one shared flag to
 * every icon's Change.
 */
#include "Code/Tutor/KeyHints.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenHelpers.h"

namespace Code {

void KeyIcon::VisitFields(Engine::FieldVisitor& v) {
    v("Arrow", Arrow);
    v("Letter", Letter);
}

void KeyIcon::Change(bool isArrow) {
    if (Arrow) Arrow->SetActive(isArrow);
    if (Letter) Letter->SetActive(!isArrow);
    if (!gameObject()->ActiveInHierarchy()) return;
    // Ends the previous punch before the next begins, so two never drive the same scale together.
    tween.Complete();
    tween = Engine::Tweens::PunchScale(transform(), {kPulse, kPulse, 0}, kPulseDuration, 10, 1);
}

void KeyPunchScale::VisitFields(Engine::FieldVisitor& v) {
    v("Keys", Keys);
    v("KeyboardTip", KeyboardTip);
    v("DontChangeIcons", DontChangeIcons);
}

void KeyPunchScale::Start() {
    Punch();
    if (!DontChangeIcons) StartRoutine(FlipIcons());
}

void KeyPunchScale::Punch() {
    tween.Complete();
    tween = Engine::Tweens::PunchScale(transform(), {kPunch, kPunch, 0}, kPunchDuration, 10, 1);
}

void KeyPunchScale::IncKeyboardTip() {
    ++count;
    // The first two calls only punch; from the third, when count is 3, the tip is turned on too.
    if (count >= kTipFromCount && KeyboardTip) KeyboardTip->SetActive(true);
    Punch();
}

Engine::Routine KeyPunchScale::FlipIcons() {
    for (;;) {
        for (auto& key : Keys)
            if (key) key->Change(isArrowIcon);
        // Flipped after use, so between flips the flag holds the next state; ShowsArrows negates
        // it for that reason.
        isArrowIcon = !isArrowIcon;
        co_await Engine::Wait::Seconds(kFlipSeconds);
    }
}

BRAWLICK_REGISTER_COMPONENT(KeyIcon, "KeyIcon");
BRAWLICK_REGISTER_COMPONENT(KeyPunchScale, "KeyPunchScale");

}  // namespace Code
