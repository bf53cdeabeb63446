#pragma once
// What the distance and spring joints share: one b2DistanceJoint between the anchors, kept about
// `distance` apart. With autoConfigureDistance the distance is the anchors' distance at creation.
// Each kind sets the joint's limits and springiness in Apply.
#include "engine/physics/Joint2D.h"

namespace Engine {

class DistanceBasedJoint2D : public Joint2D {
public:
    DistanceBasedJoint2D() { autoConfigureConnectedAnchor_ = false; }
    void VisitFields(FieldVisitor& v) override;
    float distance() const { return distance_; }
    void SetDistance(float d);
    bool autoConfigureDistance() const { return autoConfigureDistance_; }
    void SetAutoConfigureDistance(bool v) { autoConfigureDistance_ = v; }

protected:
    b2Joint* CreateB2Joint(b2World& world, const Frames& f) override;
    // Sets length, limits, stiffness and damping on a created joint (null: nothing).
    virtual void Apply(b2Joint* joint) = 0;

    float distance_ = 1;
    bool autoConfigureDistance_ = true;
};

}  // namespace Engine
