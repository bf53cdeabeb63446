/*
 * Creates a Box2D weld joint from the base class's frames; the spring settings enter only at
 * creation, so their setters re-create the joint.
 */
#include "engine/physics/FixedJoint2D.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/physics/AuthoredRanges.h"
#include "engine/physics/PhysicsInternal.h"

BRAWLICK_REGISTER_COMPONENT(Engine::FixedJoint2D, "FixedJoint2D");

namespace Engine {

void FixedJoint2D::VisitFields(FieldVisitor& v) {
    Joint2D::VisitFields(v);
    v("frequency", frequency_, AuthoredRange::Frequency);
    v("dampingRatio", dampingRatio_, AuthoredRange::Coefficient);
}

b2Joint* FixedJoint2D::CreateB2Joint(b2World& world, const Frames& f) {
    b2WeldJointDef d;
    d.bodyA = f.connected;
    d.bodyB = f.own;
    d.localAnchorA = PhysicsDetail::ToB2(f.localAnchorConnected);
    d.localAnchorB = PhysicsDetail::ToB2(f.localAnchorOwn);
    d.referenceAngle = f.referenceAngle;
    d.collideConnected = enableCollision_;
    // Stiffness and damping are derived from the two bodies' inertia at this moment. At frequency
    // 0 both stay zero, which Box2D treats as rigid.
    if (frequency_ > 0) b2AngularStiffness(d.stiffness, d.damping, frequency_, dampingRatio_, d.bodyA, d.bodyB);
    return world.CreateJoint(&d);
}

void FixedJoint2D::SetFrequency(float hz) {
    frequency_ = hz;
    // Re-creation takes the bodies' current relative angle as the new rest angle.
    Recreate();
}

void FixedJoint2D::SetDampingRatio(float r) {
    dampingRatio_ = r;
    Recreate();
}

}  // namespace Engine
