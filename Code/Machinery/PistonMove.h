#pragma once
// A press that advances: once the fight is on it moves its body `Speed` forward along its own
// x axis every physics step, and stops for good where it passes `MaxDistance` from its parent.
#include "Code/Machinery/FightGate.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class Rigidbody2D;
}

namespace Code {

class GameBase;

class PistonMove : public Engine::Component {
public:
    Engine::Ref<GameBase> Game;                  // the scene's controller when not set
    Engine::Ref<Engine::Rigidbody2D> Rigidbody;  // the one on this object when not set
    float Speed = 0.01f;                         // units per physics step
    float MaxDistance = 2;                       // the body's local x where it stops

    void VisitFields(Engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    Engine::Vec2 move{};
    FightGate gate;
};

}  // namespace Code
