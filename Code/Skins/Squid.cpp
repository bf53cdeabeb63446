/*
 * Extends the standard arm operations to a second pair: the base class call comes first in each
 * rotation, then the extra segments get their own turn.
 */
#include "Code/Skins/Squid.h"

#include "Code/Grabbing.h"
#include "engine/core/ComponentRegistry.h"

namespace Code {

std::vector<BodyPart*> Squid::Hands() const {
    return {Shoulder1(), Arm1(), Shoulder2(), Arm2(), Shoulder3(), Arm3(), Shoulder4(), Arm4()};
}

// One free hand is enough, so a squid that already holds something can grab again. With no hands
// listed the answer is false.
bool Squid::CanGrab() const {
    for (auto& hand : GrabbingHands)
        if (hand && !hand->IsGrabbed()) return true;
    return false;
}

void Squid::Grab() {
    for (auto& hand : GrabbingHands)
        if (hand) hand->TryGrab();
}

void Squid::RotateHandBack() {
    Stickman::RotateHandBack();
    for (BodyPart* s : {Shoulder3(), Shoulder4()})
        if (s) s->AddRotation(ArmRotationAcceleration() + ArmRotationSpeed);
}

void Squid::RotateHandForward() {
    Stickman::RotateHandForward();
    // Clockwise turns are negative, hence both terms change sign from RotateHandBack.
    for (BodyPart* s : {Shoulder3(), Shoulder4()})
        if (s) s->AddRotation(-ArmRotationSpeed - ArmRotationAcceleration());
    for (BodyPart* a : {Arm3(), Arm4()})
        if (a) a->AddRotation(ArmRotationFactor() * -ArmRotationSpeed);
}

BRAWLICK_REGISTER_COMPONENT(Squid, "Squid");

}  // namespace Code
