/*
 * Expresses the distance as length limits on the joint, with no spring. Apply serves both creation
 * and later setter calls.
 */
#include "engine/physics/DistanceJoint2D.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/physics/PhysicsInternal.h"

BRAWLICK_REGISTER_COMPONENT(Engine::DistanceJoint2D, "DistanceJoint2D");

namespace Engine {

void DistanceJoint2D::VisitFields(FieldVisitor& v) {
    DistanceBasedJoint2D::VisitFields(v);
    v("maxDistanceOnly", maxDistanceOnly_);
}

void DistanceJoint2D::Apply(b2Joint* joint) {
    // Without a joint the fields simply wait for creation to read them.
    if (!joint) return;
    auto* j = static_cast<b2DistanceJoint*>(joint);
    j->SetLength(distance_);
    // A rope of distance 5 may be any length from about 0 to 5.
    j->SetMinLength(maxDistanceOnly_ ? 0.f : distance_);  // a rope may go slack
    j->SetMaxLength(distance_);
    j->SetStiffness(0);
    j->SetDamping(0);
}

void DistanceJoint2D::SetMaxDistanceOnly(bool v) {
    maxDistanceOnly_ = v;
    Apply(Joint());
}

}  // namespace Engine
