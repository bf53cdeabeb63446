/*
 * Compares the x positions of player and bot every half second and switches between two hint
 * objects. Start launches the routine, which waits before its first check and ends for good once
 * the player is missing or dead.
 */
#include "Code/Tutor/CheckBotSide.h"

#include "Code/Game.h"
#include "Code/Stickman.h"
#include "Code/Tutor/KeyHints.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace Code {

void CheckBotSide_A_D::VisitFields(Engine::FieldVisitor& v) {
    v("Game", Game);
    v("Bot", Bot);
    v("A", A);
    v("D", D);
    v("Puncher", Puncher);
}

void CheckBotSide_A_D::Start() { StartRoutine(Watch()); }

void CheckBotSide_A_D::Check() {
    Stickman* player = Game ? Game->Player() : nullptr;
    if (!player || !Bot || !A || !D) return;
    const bool playerOnRight = player->PhysicsPosition().x > Bot->PhysicsPosition().x;
    Engine::GameObject* show = playerOnRight ? A.Get() : D.Get();
    Engine::GameObject* hide = playerOnRight ? D.Get() : A.Get();
    // Tested before the switch: the hint to hide is still active just when the side has changed,
    // so the punch isn't repeated on each check.
    if (hide->ActiveSelf() && Puncher) Puncher->Punch();
    show->SetActive(true);
    hide->SetActive(false);
}

Engine::Routine CheckBotSide_A_D::Watch() {
    for (;;) {
        co_await Engine::Wait::Seconds(kEvery);
        Stickman* player = Game ? Game->Player() : nullptr;
        if (!player || player->IsDead()) co_return;
        Check();
    }
}

BRAWLICK_REGISTER_COMPONENT(CheckBotSide_A_D, "CheckBotSide_A_D");

}  // namespace Code
