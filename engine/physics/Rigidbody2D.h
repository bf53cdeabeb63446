#pragma once
// A rigid body. The Box2D body is made lazily, from the object's world pose, by the first of:
// this component's Awake, or a collider or joint on this object or below it that needs it.
// Colliders on this object and below it (down to the next Rigidbody2D) are its shapes.
//
// Mass is explicit unless useAutoMass: the shapes' masses (by their densities) are scaled to
// `mass`, and the rotational inertia with them. The centre of mass comes from the shapes
// unless SetCenterOfMass overrides it. Angles in this API are degrees; torque is in N·m.
//
// Inactive object or disabled component: the body leaves the simulation (b2Body::SetEnabled)
// and keeps its state; destroyed: its joints and fixtures go, then the body.
//
// Its collaborators see it through narrow sides (after the class): its colliders through
// ForColliders(), its joints through ForJoints(), the world through ForWorld().
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/MoveRequest.h"
#include "engine/physics/PhysicsTypes.h"

class b2Body;

namespace Engine {

class Collider2D;
class Joint2D;
class PhysicsWorld;

class Rigidbody2D : public Component {
public:
    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    void VisitFields(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTransformParentChanged() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    bool isStatic() const { return bodyType_ == RigidbodyType2D::Static; }

    float mass() const;
    void SetMass(float mass);
    bool useAutoMass() const { return useAutoMass_; }
    void SetUseAutoMass(bool v);
    // Centre of mass in the body's frame (position and angle of the object, no scale).
    Vec2 centerOfMass() const;
    void SetCenterOfMass(Vec2 local);
    void ResetCenterOfMass();
    bool customCenterOfMass() const { return customCenterOfMass_; }
    Vec2 worldCenterOfMass() const;
    // Rotational inertia about the centre of mass (kg·m²).
    float inertia() const;

    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float s);
    float drag() const { return drag_; }  // linear damping
    void SetDrag(float d);
    // The fastest the body may fly, in units per second (0: no limit), enforced after each
    // step: a safety net against a solver blow-up flinging a light body across the world.
    float maxSpeed() const { return maxSpeed_; }
    void SetMaxSpeed(float s);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d);

    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    float angularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);

    bool simulated() const { return simulated_; }
    void SetSimulated(bool v);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool v);
    // Continuous collision (a Box2D bullet). While any body is continuous, the world runs
    // Box2D's continuous pass.
    bool continuous() const { return continuous_; }
    void SetContinuous(bool v);

    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vec2 force, Vec2 worldPosition, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    // Requests for the next step: the body is given the velocity that reaches the target in
    // exactly that step, with its damping suspended for the step; contacts and joints still
    // act on it. The last request before a step wins. A kinematic body stops again after it
    // (its previous velocity comes back); a dynamic one keeps the velocity the step left.
    // Box2D caps one step at 2 m of travel and 90° of turn, so farther targets are cut short.
    // A MoveRotation alone turns the body about its origin, whose velocity it keeps. That turn
    // lends the body momentum no other body pays back, so a turn that is blocked every step
    // becomes a steady push; while held (below) the body turns about its centre of mass instead.
    void MovePosition(Vec2 position);
    void MoveRotation(float degrees);
    // Holds MoveRotation to the centre of mass while at least one hold is on; every
    // HoldTurnAboutCentre(true) needs its HoldTurnAboutCentre(false).
    void HoldTurnAboutCentre(bool hold);
    bool TurnsAboutOrigin() const { return centreTurnHolds_ == 0; }

    // The body's pose. Setting it teleports the body; the transform follows at the next
    // write-back.
    Vec2 position() const;
    void SetPosition(Vec2 p);
    float rotation() const;  // degrees, as drawn
    void SetRotation(float degrees);
    Vec2 GetPointVelocity(Vec2 worldPoint) const;

    void WakeUp();
    void Sleep();
    bool IsAwake() const;
    bool IsSleeping() const { return !IsAwake(); }

    // The Box2D body, made now if it does not exist yet (null when not in a scene).
    b2Body* Body();
    b2Body* BodyIfCreated() const { return body_; }
    const std::vector<Collider2D*>& AttachedColliders() const { return colliders_; }
    // The live joints on this body, on either side.
    const std::vector<Joint2D*>& Joints() const { return joints_; }

    class ColliderSide;
    class JointSide;
    class WorldSide;
    ColliderSide ForColliders();
    JointSide ForJoints();
    WorldSide ForWorld();

private:
    void DestroyBody(bool rehomeColliders);
    void ApplyEnabled();
    void RefreshMass();
    void AttachCollider(Collider2D* c);
    void DetachCollider(Collider2D* c);
    void RemoveJoint(Joint2D* j);
    void PushTransform();
    void OnWorldDestroyed();

    // Authored.
    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    bool simulated_ = true;
    bool useAutoMass_ = false;
    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    float maxSpeed_ = 0;
    float gravityScale_ = 1;
    bool freezeRotation_ = false;
    bool continuous_ = false;
    bool customCenterOfMass_ = false;
    Vec2 centerOfMass_{};

    // Values set before the body exists.
    Vec2 initialVelocity_{};
    float initialAngularVelocity_ = 0;  // rad/s

    b2Body* body_ = nullptr;
    PhysicsWorld* world_ = nullptr;
    bool creating_ = false;
    bool destroying_ = false;
    bool active_ = false;  // between OnEnable and OnDisable
    std::vector<Collider2D*> colliders_;
    std::vector<Joint2D*> joints_;

    int worldIndex_ = -1;  // this body's sync record in the world

    MoveRequest move_;  // lent to the world's move queue until the next step
    int centreTurnHolds_ = 0;
};

// What a collider asks of the rigidbody its shapes are on.
class Rigidbody2D::ColliderSide {
public:
    explicit ColliderSide(Rigidbody2D& rb) : rb_(rb) {}
    void Attach(Collider2D* c) { rb_.AttachCollider(c); }
    void Detach(Collider2D* c) { rb_.DetachCollider(c); }
    // A collider's density or trigger state changed.
    void RefreshMass() { rb_.RefreshMass(); }

private:
    Rigidbody2D& rb_;
};

// What a joint asks of the bodies it ties.
class Rigidbody2D::JointSide {
public:
    explicit JointSide(Rigidbody2D& rb) : rb_(rb) {}
    // The world the body was made in.
    PhysicsWorld* World() const { return rb_.world_; }
    void AddJoint(Joint2D* j) { rb_.joints_.push_back(j); }
    void RemoveJoint(Joint2D* j) { rb_.RemoveJoint(j); }
    // Pushes a transform code moved to the body now, before the joint reads the body's frame.
    void PushTransform() { rb_.PushTransform(); }

private:
    Rigidbody2D& rb_;
};

// What the world asks of a body when the world goes first.
class Rigidbody2D::WorldSide {
public:
    explicit WorldSide(Rigidbody2D& rb) : rb_(rb) {}
    void WorldGone() { rb_.OnWorldDestroyed(); }

private:
    Rigidbody2D& rb_;
};

inline Rigidbody2D::ColliderSide Rigidbody2D::ForColliders() { return ColliderSide(*this); }
inline Rigidbody2D::JointSide Rigidbody2D::ForJoints() { return JointSide(*this); }
inline Rigidbody2D::WorldSide Rigidbody2D::ForWorld() { return WorldSide(*this); }

}  // namespace Engine
