#pragma once
// A turning cannon that, while the fight is on, fires a ball every `Interval` seconds, at most
// 30 in all. Each shot kicks the barrel on in the way it is already turning (a torque of 1000
// that way, or the other way when it stands still), and the ball gets the barrel's turn added
// to its launch. The cannon's own colliders let each new ball through for 0.1 s so it clears
// the barrel. Balls stay until the scene ends.
#include <string>
#include <vector>

#include "Code/Machinery/FightGate.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/flow/Routine.h"
#include "engine/flow/Subscription.h"

namespace Engine {
class Collider2D;
class Rigidbody2D;
}  // namespace Engine

namespace Code {

class GameBase;

class BallCannon : public Engine::Component {
public:
    static constexpr int MaxBalls = 30;
    static constexpr float kKickTorque = 1000;
    static constexpr float kClearBarrelSeconds = 0.1f;

    Engine::Ref<GameBase> Game;  // the scene's controller when not set
    std::vector<Engine::Ref<Engine::Collider2D>> Colliders;
    Engine::Ref<Engine::GameObject> BallPoint;   // the muzzle
    Engine::TemplateRef Ball;                    // the ball's template
    Engine::Ref<Engine::Rigidbody2D> Rigidbody;  // the turning barrel; the one on this object when not set
    float Force = 10;
    float Interval = 1;
    std::string Audio = "bonk";

    void VisitFields(Engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override { pending.Dispose(); }

    int Shots() const { return shots; }
    // The torque the next shot kicks the barrel with.
    float KickTorque() const;

private:
    Engine::Routine Fire();
    void Shoot();
    FightGate gate;
    Engine::SubscriptionBag pending;
    int shots = 0;
};

}  // namespace Code
