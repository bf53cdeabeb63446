#pragma once
// A spring keeping the anchors `distance` apart (b2DistanceJoint with stiffness from frequency
// and dampingRatio). frequency 0 makes it rigid.
#include "engine/physics/DistanceBasedJoint2D.h"

namespace Engine {

class SpringJoint2D : public DistanceBasedJoint2D {
public:
    void VisitFields(FieldVisitor& v) override;
    float frequency() const { return frequency_; }
    void SetFrequency(float hz);
    float dampingRatio() const { return dampingRatio_; }
    void SetDampingRatio(float r);

protected:
    void Apply(b2Joint* joint) override;

private:
    float frequency_ = 1;
    float dampingRatio_ = 0;
};

}  // namespace Engine
