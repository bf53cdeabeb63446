#pragma once
// A row of seven toggles for recording sessions: each sets how many times their usual health
// the bots of the running level get (1, 1.5, 2, 3, 5, 10 or 15) and keeps the choice for the
// next scenes. At start the stored choice switches its toggle on (and so applies again).
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/flow/Subscription.h"

namespace Engine {
class Toggle;
}

namespace Code {
class Game;
}

namespace Code::Recording {

class EnemyHealthFactor : public Engine::Component {
public:
    static constexpr std::array<float, 7> kFactors{1, 1.5f, 2, 3, 5, 10, 15};

    Engine::Ref<Code::Game> Game;
    Engine::Ref<Engine::Toggle> _1, _1d5, _2, _3, _5, _10, _15;

    void VisitFields(Engine::FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;

    // Stores the factor, applies it to the level's bots and clicks.
    void Set(float factor);

private:
    std::array<Engine::Ref<Engine::Toggle>*, 7> Toggles();

    Engine::SubscriptionBag subs;
};

}  // namespace Code::Recording
