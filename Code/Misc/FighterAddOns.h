#pragma once
// Small fighter add-ons: idle waving fists, a body shock, solver accuracy and a node kept level.
#include <vector>

#include "engine/core/Component.h"
#include "engine/flow/Routine.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TargetJoint2D.h"

namespace Code {

class Stickman;

// Turns its node every step and pulls the fists towards two targets on it, so an idle fighter
// waves its fists in circles. Destroying it lets the fists hang free.
class WavingFists : public Engine::Component {
public:
    Engine::Ref<Engine::TargetJoint2D> Joint1, Joint2;
    Engine::Ref<Engine::GameObject> Target1, Target2;
    float Speed = 5;

    void VisitFields(Engine::FieldVisitor& v) override;
    void FixedUpdate() override;
    void OnDestroy() override;
};

// Shakes a fighter's whole body with random impulses for a moment.
class Shock : public Engine::Component {
public:
    float Intensity = 2;
    float Duration = 1.5f;
    float Frequency = 30;

    void VisitFields(Engine::FieldVisitor& v) override;
    void StartShake(Stickman* stickman);
    void Restart();

private:
    Engine::Routine Shake();
    std::vector<Engine::Ref<Engine::Rigidbody2D>> bodies;
    Engine::RoutineHandle running;
};

// Raises the solver's position iterations while it exists.
class HighPhysics : public Engine::Component {
public:
    void Start() override;
    void OnDestroy() override;
};

// Keeps its node from rotating.
class IdentityRotation : public Engine::Component {
public:
    void FixedUpdate() override { transform().SetRotation(0); }
};

}  // namespace Code
