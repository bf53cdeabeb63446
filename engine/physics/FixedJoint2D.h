#pragma once
// Welds the own body to the connected one (or the world) at their relative pose at creation.
// frequency 0 is rigid; above 0 the weld is a spring of that frequency (Hz) and dampingRatio.
#include "engine/physics/Joint2D.h"

namespace Engine {

class FixedJoint2D : public Joint2D {
public:
    void VisitFields(FieldVisitor& v) override;
    float frequency() const { return frequency_; }
    void SetFrequency(float hz);
    float dampingRatio() const { return dampingRatio_; }
    void SetDampingRatio(float r);

protected:
    b2Joint* CreateB2Joint(b2World& world, const Frames& f) override;

private:
    float frequency_ = 0;
    float dampingRatio_ = 0;
};

}  // namespace Engine
