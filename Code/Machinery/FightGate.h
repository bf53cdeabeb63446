#pragma once
// How a machine learns whether the fight is on: through the scene controller it was authored
// with, else the one found in its scene. A scene without a controller (a developers' arena)
// starts fighting at once, so its machines run from the start.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/flow/Subscription.h"

namespace Code {

class GameBase;

class FightGate {
public:
    // Binds to `authored`, or the scene's controller when none was authored.
    void Bind(Engine::Component& owner, const Engine::Ref<GameBase>& authored);
    bool IsFightOn() const;
    // Calls `started` once when the fight begins: at the controller's first PlaySubject, or at
    // once when the fight is on already (or there is no controller).
    Engine::Subscription WhenFightStarts(std::function<void()> started);

private:
    Engine::Ref<GameBase> game;
    bool hasController = false;
};

}  // namespace Code
