#pragma once
// One rigid segment of a fighter: its body, collider and the joint to its neighbour. Hits are
// reported here; the segment reports each one to its fighter once, gets back the fighter's
// health after it, and shows the damage (reddening, and on the killing hit possibly tearing off
// with a blood fountain).
#include <vector>

#include "engine/core/Component.h"
#include "engine/flow/EventStream.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

namespace Code {

class Stickman;

class BodyPart : public Engine::Component {
public:
    Engine::Ref<Engine::Rigidbody2D> Rigidbody;
    std::vector<Engine::Ref<BodyPart>> ConnectedParts;
    float TearOffChance = 0;
    float DamageFactor = 1;
    float BloodFountainRotation = 0;
    bool Decals = true;
    std::vector<Engine::Ref<Engine::SpriteRenderer>> SpiteRenderers;
    // The largest turn one AddRotation may ask for, in degrees (0: no limit). A fast-spun arm
    // is held to it so its flying speed stays that of a swing, not of a propeller.
    float MaxTurn = 0;

    void VisitFields(Engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Every hit that reaches the segment, after its fighter has taken it.
    Engine::EventStream<float>& ObserveDamage() { return damageSubject; }
    void Damage(float damage);
    // The fighter this segment's hits go to (set by the fighter when it sets its body up).
    void ReportTo(Stickman* fighter);
    virtual void DamageRepresentation(float healthRatio);
    void SetGroundCheckDistance(float d) { groundCheckDistance = d; }

    void AddForce(Engine::Vec2 force, Engine::ForceMode2D mode);
    void AddYForce(float force);
    void AddRotation(float rotation);
    void AddTorque(float torque);
    void Balance();

    void EnableJointLimits();
    void DisableJointLimits();
    void DeadJointLimits();
    void RevertJointLimits();
    void DeadMass();
    void RemovePhysics();

    Engine::Vec2 Position() const;
    Engine::Vec2 GroundCheckPoint() const;
    Engine::Collider2D* Collider() const { return collider_.Get(); }
    Engine::HingeJoint2D* Hinge() const { return hingeJoint.Get(); }
    Engine::Joint2D* Joint() const { return joint.Get(); }
    bool IsTearedOff() const { return isTearedOff_; }
    bool IsDead() const { return isDead_; }
    float InitRotation() const { return initRotation; }

protected:
    // Shows the fountain at the torn joint; blood pools come with the effects.
    virtual void BloodFountain();

private:
    // Reddening: each hit adds one entry of (1 - health ratio) seconds; every frame each live
    // entry moves the sprites' colour towards red by the frame's time, so hits add up. Kept as
    // numbers rather than one routine per hit, so a hit allocates nothing.
    std::vector<float> reddening;

    Engine::EventStream<float> damageSubject;
    Engine::Ref<Stickman> fighter_;
    Engine::Ref<Engine::HingeJoint2D> hingeJoint;
    Engine::Ref<Engine::Joint2D> joint;
    Engine::Ref<Engine::Collider2D> collider_;
    float groundCheckDistance = 0;
    float initRotation = 0;
    bool isTearedOff_ = false;
    bool isDead_ = false;
};

// Keeps one body at its starting angle relative to another.
class Balance : public Engine::Component {
public:
    Engine::Ref<Engine::Rigidbody2D> ConnectedRigidbody;
    Engine::Ref<Engine::Rigidbody2D> Rigidbody;

    void VisitFields(Engine::FieldVisitor& v) override;
    void Start() override;
    void FixedUpdate() override;

private:
    float rotation = 0;
};

}  // namespace Code
