#pragma once
// Keeps the anchors exactly `distance` apart, or at most that far with maxDistanceOnly (a rope).
#include "engine/physics/DistanceBasedJoint2D.h"

namespace Engine {

class DistanceJoint2D : public DistanceBasedJoint2D {
public:
    void VisitFields(FieldVisitor& v) override;
    bool maxDistanceOnly() const { return maxDistanceOnly_; }
    void SetMaxDistanceOnly(bool v);

protected:
    void Apply(b2Joint* joint) override;

private:
    bool maxDistanceOnly_ = false;
};

}  // namespace Engine
