/*
 * Builds a revolute joint from the base class's frames and keeps its limits and motor adjustable
 * while it exists. Each setter stores its value, then passes it to the live joint if there is one;
 * otherwise the stored value waits for the next creation. Because these setters change the joint
 * in place, its reference angle survives them. Angles are held in degrees and converted to radians
 * on the way into Box2D.
 */
#include "engine/physics/HingeJoint2D.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/physics/AuthoredRanges.h"
#include "engine/physics/PhysicsInternal.h"

BRAWLICK_REGISTER_COMPONENT(Engine::HingeJoint2D, "HingeJoint2D");

namespace Engine {

namespace {
// The downcast holds because CreateB2Joint below makes nothing but revolute joints.
b2RevoluteJoint* Revolute(b2Joint* j) { return static_cast<b2RevoluteJoint*>(j); }
}  // namespace

void HingeJoint2D::VisitFields(FieldVisitor& v) {
    Joint2D::VisitFields(v);
    v("useLimits", useLimits_);
    v("lowerAngle", lowerAngle_, AuthoredRange::Angle);
    v("upperAngle", upperAngle_, AuthoredRange::Angle);
    v("useMotor", useMotor_);
    v("motorSpeed", motorSpeed_, AuthoredRange::AngularSpeed);
    v("maxMotorTorque", maxMotorTorque_, AuthoredRange::Force);
}

void HingeJoint2D::CheckAuthored(std::vector<std::string>& problems) const {
    Joint2D::CheckAuthored(problems);
    // Only reported: creation sorts the two angles and still makes a joint.
    if (lowerAngle_ > upperAngle_)
        problems.push_back("lowerAngle: " + std::to_string(lowerAngle_) + " is above upperAngle " +
                           std::to_string(upperAngle_));
}

b2Joint* HingeJoint2D::CreateB2Joint(b2World& world, const Frames& f) {
    b2RevoluteJointDef d;
    d.bodyA = f.connected;
    d.bodyB = f.own;
    d.localAnchorA = PhysicsDetail::ToB2(f.localAnchorConnected);
    d.localAnchorB = PhysicsDetail::ToB2(f.localAnchorOwn);
    d.referenceAngle = f.referenceAngle;
    d.enableLimit = useLimits_;
    // Box2D requires lower <= upper, so the pair is sorted: 30 and -45 become -45 to 30 degrees,
    // about -0.785 to 0.524 radians.
    d.lowerAngle = std::min(lowerAngle_, upperAngle_) * Deg2Rad;
    d.upperAngle = std::max(lowerAngle_, upperAngle_) * Deg2Rad;
    d.enableMotor = useMotor_;
    d.motorSpeed = motorSpeed_ * Deg2Rad;
    d.maxMotorTorque = maxMotorTorque_;
    d.collideConnected = enableCollision_;
    return world.CreateJoint(&d);
}

void HingeJoint2D::SetUseLimits(bool v) {
    useLimits_ = v;
    if (Joint()) Revolute(Joint())->EnableLimit(v);
}

void HingeJoint2D::SetLimits(float lowerDegrees, float upperDegrees) {
    lowerAngle_ = lowerDegrees;
    upperAngle_ = upperDegrees;
    // The fields keep the order given, while the joint gets the sorted pair, as at creation.
    if (Joint())
        Revolute(Joint())->SetLimits(std::min(lowerDegrees, upperDegrees) * Deg2Rad,
                                     std::max(lowerDegrees, upperDegrees) * Deg2Rad);
}

void HingeJoint2D::SetUseMotor(bool v) {
    useMotor_ = v;
    if (Joint()) Revolute(Joint())->EnableMotor(v);
}

void HingeJoint2D::SetMotorSpeed(float degreesPerSecond) {
    motorSpeed_ = degreesPerSecond;
    if (Joint()) Revolute(Joint())->SetMotorSpeed(degreesPerSecond * Deg2Rad);
}

void HingeJoint2D::SetMaxMotorTorque(float t) {
    maxMotorTorque_ = t;
    if (Joint()) Revolute(Joint())->SetMaxMotorTorque(t);
}

// These three read 0 without a joint, which can also be a real reading; IsCreated tells the two
// apart.
float HingeJoint2D::jointAngle() const { return Joint() ? Revolute(Joint())->GetJointAngle() * Rad2Deg : 0.f; }
float HingeJoint2D::jointSpeed() const { return Joint() ? Revolute(Joint())->GetJointSpeed() * Rad2Deg : 0.f; }
float HingeJoint2D::referenceAngle() const { return Joint() ? Revolute(Joint())->GetReferenceAngle() * Rad2Deg : 0.f; }

}  // namespace Engine
