/*
 * Builds the Box2D distance joint from the base class's frames, then hands it to the derived
 * kind's Apply for its limits and springiness.
 */
#include "engine/physics/DistanceBasedJoint2D.h"

#include "engine/core/Fields.h"
#include "engine/physics/AuthoredRanges.h"
#include "engine/physics/PhysicsInternal.h"

namespace Engine {

void DistanceBasedJoint2D::VisitFields(FieldVisitor& v) {
    Joint2D::VisitFields(v);
    v("distance", distance_, AuthoredRange::Length);
    v("autoConfigureDistance", autoConfigureDistance_);
}

b2Joint* DistanceBasedJoint2D::CreateB2Joint(b2World& world, const Frames& f) {
    // The measured length overwrites the authored distance, so a joint re-created with the flag on
    // takes the gap its anchors have then.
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

void DistanceBasedJoint2D::SetDistance(float d) {
    distance_ = d;
    // Left on, the next creation would measure over d.
    autoConfigureDistance_ = false;
    Apply(Joint());
}

}  // namespace Engine
