/*
 * Turns frequency and damping ratio into the stiffness and damping of a Box2D distance joint. The
 * setters store their value before calling Apply, so with no live joint the value just stays in
 * the field.
 */
#include "engine/physics/SpringJoint2D.h"

#include <cfloat>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/physics/AuthoredRanges.h"
#include "engine/physics/PhysicsInternal.h"

BRAWLICK_REGISTER_COMPONENT(Engine::SpringJoint2D, "SpringJoint2D");

namespace Engine {

namespace {
b2DistanceJoint* Distance(b2Joint* j) { return static_cast<b2DistanceJoint*>(j); }
}  // namespace

void SpringJoint2D::VisitFields(FieldVisitor& v) {
    DistanceBasedJoint2D::VisitFields(v);
    v("frequency", frequency_, AuthoredRange::Frequency);
    v("dampingRatio", dampingRatio_, AuthoredRange::Coefficient);
}

void SpringJoint2D::Apply(b2Joint* joint) {
    if (!joint) return;
    b2DistanceJoint* j = Distance(joint);
    j->SetLength(distance_);
    if (frequency_ > 0) {
        // A spring about `distance` with no hard limits.
        float stiffness, damping;
        // The bodies' masses enter here: two 2 kg bodies have a reduced mass of 1 kg, so 1 Hz
        // gives (2π)² ≈ 39.5 N/m.
        b2LinearStiffness(stiffness, damping, frequency_, dampingRatio_, j->GetBodyA(), j->GetBodyB());
        // Box2D runs the spring only while the minimum length is below the maximum; with equal
        // limits the stiffness would be ignored.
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

void SpringJoint2D::SetFrequency(float hz) {
    frequency_ = hz;
    Apply(Joint());
}

void SpringJoint2D::SetDampingRatio(float r) {
    dampingRatio_ = r;
    Apply(Joint());
}

}  // namespace Engine
