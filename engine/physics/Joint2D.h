#pragma once
// Base of the 2D joints. A joint sits on an object with a Rigidbody2D (its own body) and ties it
// to `connectedBody`, or to the world when there is none. The Box2D joint is made when the
// component is enabled (both bodies are made then if needed) and removed when it is disabled or
// destroyed; changing a setting that Box2D cannot change in place re-creates it.
//
// `anchor` is a point in the own object's local space (scale and mirroring included);
// `connectedAnchor` one in the connected object's local space, or in world space without a
// connected body. With autoConfigureConnectedAnchor it is set from the anchor at creation.
//
// Breaking: after each step a joint whose reaction force exceeds breakForce, or whose reaction
// torque exceeds breakTorque, or (when it has either limit) whose two anchors have been pulled
// kTearDistance apart, breaks: the Box2D joint goes at once, OnJointBreak(joint) reaches every
// component on the joint's object, then the joint component is destroyed.
//
// Its collaborators see it through narrow sides (after the class): the world through
// ForWorld(), its bodies through ForBody().
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class b2Joint;
class b2Body;
class b2World;

namespace Engine {

class PhysicsWorld;
class Rigidbody2D;

class Joint2D : public Component {
public:
    // World units between a breakable joint's anchors at which it tears.
    static constexpr float kTearDistance = 1.f;  // a fighter is 1.8 tall: nothing sound stretches this far

    ~Joint2D() override;

    void VisitFields(FieldVisitor& v) override;
    void CheckAuthored(std::vector<std::string>& problems) const override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The body on the joint's own object.
    Rigidbody2D* attachedRigidbody() const;
    Rigidbody2D* connectedBody() const { return connectedBody_.Get(); }
    void SetConnectedBody(Rigidbody2D* body);
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool v);
    float breakForce() const { return breakForce_; }
    void SetBreakForce(float f);
    float breakTorque() const { return breakTorque_; }
    void SetBreakTorque(float t);

    Vec2 anchor() const { return anchor_; }
    void SetAnchor(Vec2 a);
    Vec2 connectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(Vec2 a);
    bool autoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
    void SetAutoConfigureConnectedAnchor(bool v);

    // Reaction of the last step (N and N·m); zero while the joint does not exist.
    Vec2 reactionForce() const;
    float reactionTorque() const;

    bool IsCreated() const { return joint_ != nullptr; }
    bool IsBroken() const { return broken_; }
    b2Joint* Joint() const { return joint_; }

    class WorldSide;
    class BodySide;
    WorldSide ForWorld();
    BodySide ForBody();

protected:
    // World-space geometry of the joint at creation, from the transforms.
    struct Frames {
        b2Body* connected;  // the connected body or the world's ground body
        b2Body* own;
        Vec2 anchorWorld;
        Vec2 connectedWorld;
        Vec2 localAnchorConnected;  // in the connected body's frame (world for the ground)
        Vec2 localAnchorOwn;        // in the own body's frame
        float referenceAngle;       // own angle - connected angle, radians
    };
    virtual b2Joint* CreateB2Joint(b2World& world, const Frames& f) = 0;
    void Recreate();
    PhysicsWorld* world() const { return world_; }

    Ref<Rigidbody2D> connectedBody_;
    bool enableCollision_ = false;
    float breakForce_ = std::numeric_limits<float>::infinity();
    float breakTorque_ = std::numeric_limits<float>::infinity();
    Vec2 anchor_{};
    Vec2 connectedAnchor_{};
    bool autoConfigureConnectedAnchor_ = true;

private:
    void CreateJoint();
    void DestroyJoint();
    void OnB2JointGone();
    void UpdateBreakable();
    bool Breakable() const;

    b2Joint* joint_ = nullptr;
    PhysicsWorld* world_ = nullptr;
    Rigidbody2D* ownRb_ = nullptr;
    Rigidbody2D* otherRb_ = nullptr;
    bool active_ = false;  // between OnEnable and OnDisable
    bool broken_ = false;
    int breakIndex_ = -1;  // its slot in the world's list of breakable joints
};

// What the world asks of a joint: to let go of a Box2D joint that went, and to break.
class Joint2D::WorldSide {
public:
    explicit WorldSide(Joint2D& j) : j_(j) {}
    // Box2D destroyed the joint along with one of its bodies.
    void B2JointGone() { j_.OnB2JointGone(); }
    // The world goes before the joint component.
    void WorldGone() {
        j_.OnB2JointGone();
        j_.world_ = nullptr;
    }
    // Its reaction passed a limit: the Box2D joint goes now, the component after its hooks.
    void Break() {
        j_.broken_ = true;
        j_.DestroyJoint();
    }

private:
    Joint2D& j_;
};

// What a body asks of the joints on it when it goes.
class Joint2D::BodySide {
public:
    explicit BodySide(Joint2D& j) : j_(j) {}
    void DestroyJoint() { j_.DestroyJoint(); }

private:
    Joint2D& j_;
};

inline Joint2D::WorldSide Joint2D::ForWorld() { return WorldSide(*this); }
inline Joint2D::BodySide Joint2D::ForBody() { return BodySide(*this); }

}  // namespace Engine
