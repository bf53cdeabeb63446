#include "engine/physics/DistanceJoint2D.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/physics/PhysicsInternal.h"

BRAWLICK_REGISTER_COMPONENT(Engine::DistanceJoint2D, "DistanceJoint2D");

namespace Engine {

void DistanceJoint2D::VisitFields(FieldVisitor& v) {
    Joint2D::VisitFields(v);
    v("distance", distance_);
    v("autoConfigureDistance", autoConfigureDistance_);
    v("maxDistanceOnly", maxDistanceOnly_);
}

b2Joint* DistanceJoint2D::CreateB2Joint(b2World& world, const Frames& f) {
    if (autoConfigureDistance_) distance_ = (f.anchorWorld - f.connectedWorld).Magnitude();
    b2DistanceJointDef d;
    d.bodyA = f.connected;
    d.bodyB = f.own;
    d.localAnchorA = PhysicsDetail::ToB2(f.localAnchorConnected);
    d.localAnchorB = PhysicsDetail::ToB2(f.localAnchorOwn);
    d.length = distance_;
    d.collideConnected = enableCollision_;
    b2Joint* j = world.CreateJoint(&d);
    Apply(j);
    return j;
}

void DistanceJoint2D::Apply(b2Joint* joint) {
    if (!joint) return;
    auto* j = static_cast<b2DistanceJoint*>(joint);
    j->SetLength(distance_);
    j->SetMinLength(maxDistanceOnly_ ? 0.f : distance_);  // a rope may go slack
    j->SetMaxLength(distance_);
    j->SetStiffness(0);
    j->SetDamping(0);
}

void DistanceJoint2D::SetDistance(float d) {
    distance_ = d;
    autoConfigureDistance_ = false;
    Apply(Joint());
}

void DistanceJoint2D::SetMaxDistanceOnly(bool v) {
    maxDistanceOnly_ = v;
    Apply(Joint());
}

}  // namespace Engine
