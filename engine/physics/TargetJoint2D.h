#pragma once
// Pulls the own body's anchor towards a world-space target with a soft spring (b2MouseJoint):
// maxForce caps the pull, frequency and dampingRatio shape it. With autoConfigureTarget the
// target starts at the anchor. The connected body is not used.
#include "engine/physics/Joint2D.h"

namespace Engine {

class TargetJoint2D : public Joint2D {
public:
    void VisitFields(FieldVisitor& v) override;
    Vec2 target() const { return target_; }
    void SetTarget(Vec2 worldPoint);
    bool autoConfigureTarget() const { return autoConfigureTarget_; }
    void SetAutoConfigureTarget(bool v) { autoConfigureTarget_ = v; }
    float maxForce() const { return maxForce_; }
    void SetMaxForce(float f);
    float frequency() const { return frequency_; }
    void SetFrequency(float hz);
    float dampingRatio() const { return dampingRatio_; }
    void SetDampingRatio(float r);

protected:
    b2Joint* CreateB2Joint(b2World& world, const Frames& f) override;

private:
    void ApplySpring();
    Vec2 target_{};
    bool autoConfigureTarget_ = true;
    float maxForce_ = 1000;
    float frequency_ = 5;
    float dampingRatio_ = 1;
};

}  // namespace Engine
