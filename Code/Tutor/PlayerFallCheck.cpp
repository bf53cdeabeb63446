/*
 * Polls the player from a routine begun in Start and makes it jump whenever a check finds it
 * fallen.
 */
#include "Code/Tutor/PlayerFallCheck.h"

#include "Code/Game.h"
#include "Code/Stickman.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"

namespace Code {

void PlayerFallCheck::VisitFields(Engine::FieldVisitor& v) { v("Game", Game); }

void PlayerFallCheck::Start() { StartRoutine(Watch()); }

Engine::Routine PlayerFallCheck::Watch() {
    for (;;) {
        co_await Engine::Wait::Seconds(kEvery);
        Stickman* player = Game ? Game->Player() : nullptr;
        // Ends the watch for good: only Start launches it, so a player missing at one check is not
        // looked for again.
        if (!player || player->IsDead()) co_return;
        if (player->IsFallen()) player->Jump();
    }
}

BRAWLICK_REGISTER_COMPONENT(PlayerFallCheck, "PlayerFallCheck");

}  // namespace Code
