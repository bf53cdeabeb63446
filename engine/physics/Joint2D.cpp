/*
 * Manages the life of one Box2D joint for a component. CreateJoint runs on enable and from
 * Recreate: it gathers the anchors and relative angle, lets the derived class make the joint, then
 * enters it with its bodies and, if it can break, with the world. Removal ends in OnB2JointGone,
 * which undoes those entries whether this component destroyed the joint or Box2D did.
 */
#include "engine/physics/Joint2D.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/AuthoredRanges.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsRegistry.h"
#include "engine/physics/Rigidbody2D.h"

namespace Engine {

using namespace PhysicsDetail;

Joint2D::~Joint2D() {
    DestroyJoint();
    // world_ stays set after a joint is removed, so a live world is told even when no Box2D joint
    // exists now.
    if (PhysicsWorld::IsLive(world_)) world_->Joints().NoteGone(this);
}

void Joint2D::VisitFields(FieldVisitor& v) {
    Component::VisitFields(v);
    v("connectedBody", connectedBody_);
    v("enableCollision", enableCollision_);
    v("breakForce", breakForce_, AuthoredRange::Force);
    v("breakTorque", breakTorque_, AuthoredRange::Force);
    v("autoConfigureConnectedAnchor", autoConfigureConnectedAnchor_);
    v("anchor", anchor_, AuthoredRange::Offset);
    v("connectedAnchor", connectedAnchor_, AuthoredRange::Offset);
}

void Joint2D::CheckAuthored(std::vector<std::string>& problems) const {
    if (connectedBody_.Get() && connectedBody_.Get() == attachedRigidbody())
        problems.push_back("connectedBody: the joint's own body (a joint ties two different bodies)");
}

void Joint2D::OnEnable() {
    active_ = true;
    CreateJoint();
}

void Joint2D::OnDisable() {
    active_ = false;
    DestroyJoint();
}

void Joint2D::OnDestroy() {
    active_ = false;
    // Does nothing if OnDisable has already removed the joint.
    DestroyJoint();
}

Rigidbody2D* Joint2D::attachedRigidbody() const { return GetComponent<Rigidbody2D>(); }

void Joint2D::CreateJoint() {
    // broken_ keeps a setter called after Break from bringing the joint back while the component
    // still exists.
    if (joint_ || !active_ || broken_ || !gameObject() || !GetScene() || IsPendingDestroy()) return;
    Rigidbody2D* own = GetComponent<Rigidbody2D>();
    if (!own) {
        Log::Error(TypeName() + " on '" + gameObject()->name + "' needs a Rigidbody2D on its object");
        return;
    }
    Rigidbody2D* other = connectedBody_.Get();
    if (other == own) {
        Log::Error(TypeName() + " on '" + gameObject()->name + "' is connected to its own body");
        return;
    }
    b2Body* ownBody = own->Body();
    if (!ownBody) return;
    world_ = own->ForJoints().World();
    b2Body* otherBody = other ? other->Body() : world_->Joints().GroundBody();
    if (!otherBody) return;
    // Frames from the bodies, brought up to date with transforms code may have moved.
    own->ForJoints().PushTransform();
    if (other) other->ForJoints().PushTransform();

    Frames f;
    f.own = ownBody;
    f.connected = otherBody;
    f.anchorWorld = own->transform().TransformPoint(anchor_);
    // The result is stored in connectedAnchor_, and both world anchors start at the same point.
    if (autoConfigureConnectedAnchor_)
        connectedAnchor_ = other ? other->transform().InverseTransformPoint(f.anchorWorld) : f.anchorWorld;
    f.connectedWorld = other ? other->transform().TransformPoint(connectedAnchor_) : connectedAnchor_;
    // Going through world space bakes in the object's scale, which Box2D bodies lack: at scale 2,
    // unrotated, anchor (0.5, 0) becomes (1, 0) in the body's frame.
    f.localAnchorOwn = FromB2(ownBody->GetLocalPoint(ToB2(f.anchorWorld)));
    f.localAnchorConnected = FromB2(otherBody->GetLocalPoint(ToB2(f.connectedWorld)));
    f.referenceAngle = ownBody->GetAngle() - otherBody->GetAngle();
    joint_ = CreateB2Joint(world_->World(), f);
    if (!joint_) return;
    joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
    ownRb_ = own;
    otherRb_ = other;
    own->ForJoints().AddJoint(this);
    if (other) other->ForJoints().AddJoint(this);
    // Must follow the assignment of joint_, since only an existing joint is registered.
    UpdateBreakable();
}

void Joint2D::DestroyJoint() {
    if (!joint_) return;
    world_->World().DestroyJoint(joint_);
    OnB2JointGone();
}

// Also reached through WorldSide after Box2D has destroyed the joint itself, so joint_ must not be
// dereferenced here.
void Joint2D::OnB2JointGone() {
    joint_ = nullptr;
    if (ownRb_) ownRb_->ForJoints().RemoveJoint(this);
    if (otherRb_) otherRb_->ForJoints().RemoveJoint(this);
    ownRb_ = otherRb_ = nullptr;
    if (world_ && breakIndex_ >= 0) world_->Joints().UnregisterBreakable(this, breakIndex_);
}

void Joint2D::Recreate() {
    // A disabled joint just keeps the new setting for its next enable. For an active one, the
    // relative angle is taken anew from the current pose.
    if (!active_) return;
    DestroyJoint();
    CreateJoint();
}

// Both limits default to infinity, meaning unbreakable; one finite value is enough.
bool Joint2D::Breakable() const { return std::isfinite(breakForce_) || std::isfinite(breakTorque_); }

void Joint2D::UpdateBreakable() {
    if (!world_) return;
    if (joint_ && Breakable()) world_->Joints().RegisterBreakable(this, breakIndex_);
    else if (breakIndex_ >= 0) world_->Joints().UnregisterBreakable(this, breakIndex_);
}

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
    connectedBody_ = body;
    Recreate();
}

void Joint2D::SetEnableCollision(bool v) {
    if (v == enableCollision_) return;
    enableCollision_ = v;
    Recreate();
}

void Joint2D::SetBreakForce(float f) {
    breakForce_ = f;
    UpdateBreakable();
}

void Joint2D::SetBreakTorque(float t) {
    breakTorque_ = t;
    UpdateBreakable();
}

void Joint2D::SetAnchor(Vec2 a) {
    anchor_ = a;
    Recreate();
}

void Joint2D::SetConnectedAnchor(Vec2 a) {
    connectedAnchor_ = a;
    // Left on, the re-creation below would overwrite the point just given.
    autoConfigureConnectedAnchor_ = false;
    Recreate();
}

// Read at the next creation; a joint that already exists keeps its anchors.
void Joint2D::SetAutoConfigureConnectedAnchor(bool v) { autoConfigureConnectedAnchor_ = v; }

Vec2 Joint2D::reactionForce() const {
    // Box2D multiplies the last step's impulse by the inverse time step: an impulse of 0.5 at
    // InvDt 50 reads as 25.
    return joint_ ? FromB2(joint_->GetReactionForce(world_->Joints().InvDt())) : Vec2{};
}

float Joint2D::reactionTorque() const { return joint_ ? joint_->GetReactionTorque(world_->Joints().InvDt()) : 0.f; }

}  // namespace Engine
