#pragma once
// A spring keeping the anchors `distance` apart (b2DistanceJoint with stiffness from frequency
// and dampingRatio). frequency 0 makes it rigid. With autoConfigureDistance the distance is the
// anchors' distance at creation.
#include "engine/physics/Joint2D.h"

namespace Engine {

class SpringJoint2D : public Joint2D {
public:
    SpringJoint2D() { autoConfigureConnectedAnchor_ = false; }
    void VisitFields(FieldVisitor& v) override;
    float distance() const { return distance_; }
    void SetDistance(float d);
    bool autoConfigureDistance() const { return autoConfigureDistance_; }
    void SetAutoConfigureDistance(bool v) { autoConfigureDistance_ = v; }
    float frequency() const { return frequency_; }
    void SetFrequency(float hz);
    float dampingRatio() const { return dampingRatio_; }
    void SetDampingRatio(float r);

protected:
    b2Joint* CreateB2Joint(b2World& world, const Frames& f) override;

private:
    void Apply(b2Joint* joint);
    float distance_ = 1;
    bool autoConfigureDistance_ = true;
    float frequency_ = 1;
    float dampingRatio_ = 0;
};

}  // namespace Engine
