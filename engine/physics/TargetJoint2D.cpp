/*
 * Drags a body by its anchor with a Box2D mouse joint. Creation fixes the anchor first and moves
 * the target afterwards; from then on the setters store their value and forward it to the joint if
 * one is live. Frequency and damping ratio go through ApplySpring, which recomputes both spring
 * constants together.
 */
#include "engine/physics/TargetJoint2D.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/physics/AuthoredRanges.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"

BRAWLICK_REGISTER_COMPONENT(Engine::TargetJoint2D, "TargetJoint2D");

namespace Engine {

namespace {
b2MouseJoint* Mouse(b2Joint* j) { return static_cast<b2MouseJoint*>(j); }
}  // namespace

void TargetJoint2D::VisitFields(FieldVisitor& v) {
    Joint2D::VisitFields(v);
    v("target", target_, AuthoredRange::Target);
    v("autoConfigureTarget", autoConfigureTarget_);
    v("maxForce", maxForce_, AuthoredRange::Force);
    v("frequency", frequency_, AuthoredRange::Frequency);
    v("dampingRatio", dampingRatio_, AuthoredRange::Coefficient);
}

b2Joint* TargetJoint2D::CreateB2Joint(b2World& world, const Frames& f) {
    // The flag stays set, so a joint made again later takes the anchor's position at that time.
    if (autoConfigureTarget_) target_ = f.anchorWorld;
    b2MouseJointDef d;
    // Box2D's mouse joint takes its anchor on the body from the initial target.
    d.bodyA = f.connected;
    d.bodyB = f.own;
    d.target = PhysicsDetail::ToB2(f.anchorWorld);
    d.maxForce = maxForce_;
    b2LinearStiffness(d.stiffness, d.damping, frequency_, dampingRatio_, d.bodyA, d.bodyB);
    b2Joint* j = world.CreateJoint(&d);
    // Only now may the target leave the anchor. With the anchor at (0, 0) and a target of (3, 0),
    // creating the joint at (3, 0) would grab the body there and leave nothing to pull.
    Mouse(j)->SetTarget(PhysicsDetail::ToB2(target_));
    return j;
}

void TargetJoint2D::SetTarget(Vec2 worldPoint) {
    target_ = worldPoint;
    // Without this the next joint creation would overwrite the chosen target with the anchor.
    autoConfigureTarget_ = false;
    if (Joint()) Mouse(Joint())->SetTarget(PhysicsDetail::ToB2(worldPoint));
}

void TargetJoint2D::SetMaxForce(float f) {
    maxForce_ = f;
    if (Joint()) Mouse(Joint())->SetMaxForce(f);
}

void TargetJoint2D::ApplySpring() {
    if (!Joint()) return;
    float stiffness, damping;
    b2LinearStiffness(stiffness, damping, frequency_, dampingRatio_, Joint()->GetBodyA(), Joint()->GetBodyB());
    Mouse(Joint())->SetStiffness(stiffness);
    Mouse(Joint())->SetDamping(damping);
}

void TargetJoint2D::SetFrequency(float hz) {
    frequency_ = hz;
    ApplySpring();
}

void TargetJoint2D::SetDampingRatio(float r) {
    dampingRatio_ = r;
    ApplySpring();
}

}  // namespace Engine
