#pragma once
// The butterfly knife: its blade and two handles start hinged and spinning, and half a second
// later they snap shut into one rigid knife (a knife turned round spins the other way).
#include "Code/Weapon/Weapon.h"
#include "engine/physics/HingeJoint2D.h"

namespace Code {

class Batterfly : public Engine::Component {
public:
    static constexpr float kFlipSeconds = 0.5f;
    static constexpr float kSettleSeconds = 0.1f;
    static constexpr float kHandleRest = -2.5f;  // degrees: the handles close with a slight gap

    Engine::Ref<Engine::HingeJoint2D> BladeJoint, Handle1Joint, Handle2Joint;
    Engine::Ref<Engine::Rigidbody2D> BladeRigidbody, Handle1Rigidbody, Handle2Rigidbody;
    float StartTorque = 0.05f;

    void VisitFields(Engine::FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override { subs.Dispose(); }

    bool IsFixed() const { return isFixed; }

private:
    void Fix();

    bool isFixed = false;
    Engine::SubscriptionBag subs;
};

}  // namespace Code
