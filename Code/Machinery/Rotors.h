#pragma once
// Spinning scenery. Rotation turns its own object a fixed angle each physics step (a wheel
// drawn without a body). RotationRigidbody spins a body kinematically at `Speed` degrees per
// second, so what it meets is struck by it. RotationTorque drives a free or hinged body with a
// steady torque.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class Rigidbody2D;
}

namespace Code {

class Rotation : public Engine::Component {
public:
    float Speed = 2;  // degrees per physics step

    void VisitFields(Engine::FieldVisitor& v) override;
    void FixedUpdate() override;
};

class RotationRigidbody : public Engine::Component {
public:
    Engine::Ref<Engine::Rigidbody2D> Rigidbody;  // the one on this object when not set
    float Speed = 90;                            // degrees per second (a mirrored copy turns the other way)

    void VisitFields(Engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    float Angle() const { return rotation; }

private:
    float rotation = 0;
    float direction = 1;
};

class RotationTorque : public Engine::Component {
public:
    Engine::Ref<Engine::Rigidbody2D> Rigidbody;  // the one on this object when not set
    float Torque = 10;

    void VisitFields(Engine::FieldVisitor& v) override;
    void Awake() override;
    void FixedUpdate() override;
};

}  // namespace Code
