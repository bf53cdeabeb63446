#include "engine/physics/SpringJoint2D.h"

#include <cfloat>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/physics/PhysicsInternal.h"

BRAWLICK_REGISTER_COMPONENT(Engine::SpringJoint2D, "SpringJoint2D");

namespace Engine {

namespace {
b2DistanceJoint* Distance(b2Joint* j) { return static_cast<b2DistanceJoint*>(j); }
}

void SpringJoint2D::VisitFields(FieldVisitor& v) {
    Joint2D::VisitFields(v);
    v("distance", distance_);
    v("autoConfigureDistance", autoConfigureDistance_);
    v("frequency", frequency_);
    v("dampingRatio", dampingRatio_);
}

b2Joint* SpringJoint2D::CreateB2Joint(b2World& world, const Frames& f) {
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

void SpringJoint2D::Apply(b2Joint* joint) {
    if (!joint) return;
    b2DistanceJoint* j = Distance(joint);
    j->SetLength(distance_);
    if (frequency_ > 0) {
        // A spring about `distance` with no hard limits.
        float stiffness, damping;
        b2LinearStiffness(stiffness, damping, frequency_, dampingRatio_, j->GetBodyA(), j->GetBodyB());
        j->SetMinLength(0);
        j->SetMaxLength(FLT_MAX);
        j->SetStiffness(stiffness);
        j->SetDamping(damping);
    } else {
        j->SetMinLength(distance_);
        j->SetMaxLength(distance_);
        j->SetStiffness(0);
        j->SetDamping(0);
    }
}

void SpringJoint2D::SetDistance(float d) {
    distance_ = d;
    autoConfigureDistance_ = false;
    Apply(Joint());
}

void SpringJoint2D::SetFrequency(float hz) {
    frequency_ = hz;
    Apply(Joint());
}

void SpringJoint2D::SetDampingRatio(float r) {
    dampingRatio_ = r;
    Apply(Joint());
}

}  // namespace Engine
