#pragma once
// Scenery that comes to life when the fight begins. UnfixRotors frees hinged rotors: their
// angle limits go off and their torque drivers switch on. EnableComponentsOnPlay switches on
// kinematic spinners authored switched off.
#include <vector>

#include "Code/Machinery/FightGate.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/flow/Subscription.h"

namespace Engine {
class HingeJoint2D;
}

namespace Code {

class GameBase;
class RotationRigidbody;
class RotationTorque;

class UnfixRotors : public Engine::Component {
public:
    Engine::Ref<GameBase> Game;  // the scene's controller when not set
    std::vector<Engine::Ref<Engine::HingeJoint2D>> Joints;
    std::vector<Engine::Ref<RotationTorque>> Rotations;

    void VisitFields(Engine::FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override { subscription.Dispose(); }
    bool Released() const { return released; }

private:
    void Release();
    FightGate gate;
    Engine::Subscription subscription;
    bool released = false;
};

class EnableComponentsOnPlay : public Engine::Component {
public:
    Engine::Ref<GameBase> Game;                            // the scene's controller when not set
    std::vector<Engine::Ref<RotationRigidbody>> Spinners;  // authored as "RotationRigidbody"

    void VisitFields(Engine::FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override { subscription.Dispose(); }

private:
    FightGate gate;
    Engine::Subscription subscription;
};

}  // namespace Code
