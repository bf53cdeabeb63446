#pragma once
// A hinge (b2RevoluteJoint, body A = the connected body, body B = the own body). jointAngle is
// own angle − connected angle − the relative angle at creation. Limits are in degrees on that
// angle and are not mirrored for mirrored objects (game code mirrors them where it wants).
#include "engine/physics/Joint2D.h"

namespace Engine {

class HingeJoint2D : public Joint2D {
public:
    void VisitFields(FieldVisitor& v) override;
    void CheckAuthored(std::vector<std::string>& problems) const override;

    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool v);
    float lowerAngle() const { return lowerAngle_; }
    float upperAngle() const { return upperAngle_; }
    void SetLimits(float lowerDegrees, float upperDegrees);
    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool v);
    float motorSpeed() const { return motorSpeed_; }  // degrees per second
    void SetMotorSpeed(float degreesPerSecond);
    float maxMotorTorque() const { return maxMotorTorque_; }
    void SetMaxMotorTorque(float t);

    float jointAngle() const;      // degrees
    float jointSpeed() const;      // degrees per second
    float referenceAngle() const;  // degrees, fixed at creation

protected:
    b2Joint* CreateB2Joint(b2World& world, const Frames& f) override;

private:
    bool useLimits_ = false;
    float lowerAngle_ = 0;
    float upperAngle_ = 359;
    bool useMotor_ = false;
    float motorSpeed_ = 0;
    float maxMotorTorque_ = 10000;
};

}  // namespace Engine
