/*
 * Bind looks the controller up once and the other methods answer from it. Bind must come first,
 * since an unbound gate reports the fight as on.
 */
#include "Code/Machinery/FightGate.h"

#include "Code/GameBase.h"
#include "engine/core/Scene.h"

namespace Code {

void FightGate::Bind(Engine::Component& owner, const Engine::Ref<GameBase>& authored) {
    game = authored;
    if (!game && owner.GetScene()) game = owner.GetScene()->Find<GameBase>();
    // Kept apart from the reference: if that later yields null, the fight reads as off, not as a
    // scene without a controller.
    hasController = static_cast<bool>(game);
}

bool FightGate::IsFightOn() const {
    if (!hasController) return true;
    const GameBase* g = game.Get();
    return g && g->IsPlaying();
}

Engine::Subscription FightGate::WhenFightStarts(std::function<void()> started) {
    GameBase* g = game.Get();
    if (!hasController || (g && g->IsPlaying())) {
        started();
        return {};
    }
    if (!g) return {};
    return g->PlaySubject.SubscribeFirst([f = std::move(started)](const Engine::Empty&) { f(); });
}

}  // namespace Code
