#pragma once
// Keeps the anchors exactly `distance` apart, or at most that far with maxDistanceOnly (a rope).
// With autoConfigureDistance the distance is the anchors' distance at creation.
#include "engine/physics/Joint2D.h"

namespace Engine {

class DistanceJoint2D : public Joint2D {
public:
    DistanceJoint2D() { autoConfigureConnectedAnchor_ = false; }
    void VisitFields(FieldVisitor& v) override;
    float distance() const { return distance_; }
    void SetDistance(float d);
    bool autoConfigureDistance() const { return autoConfigureDistance_; }
    void SetAutoConfigureDistance(bool v) { autoConfigureDistance_ = v; }
    bool maxDistanceOnly() const { return maxDistanceOnly_; }
    void SetMaxDistanceOnly(bool v);

protected:
    b2Joint* CreateB2Joint(b2World& world, const Frames& f) override;

private:
    void Apply(b2Joint* joint);
    float distance_ = 1;
    bool autoConfigureDistance_ = true;
    bool maxDistanceOnly_ = false;
};

}  // namespace Engine
