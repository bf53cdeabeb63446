/*
 * Both components bind their gate in Start and then hand it a callback, which runs before
 * WhenFightStarts returns if the fight is already on. The subscription is kept because the
 * callback captures this, and OnDestroy disposes of it.
 */
#include "Code/Machinery/PlayReleases.h"

#include "Code/GameBase.h"
#include "Code/Machinery/Rotors.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/physics/HingeJoint2D.h"

namespace Code {

void UnfixRotors::VisitFields(Engine::FieldVisitor& v) {
    v("Game", Game);
    v("Joints", Joints);
    v("Rotations", Rotations);
}

void UnfixRotors::Start() {
    gate.Bind(*this, Game);
    subscription = gate.WhenFightStarts([this] { Release(); });
}

void UnfixRotors::Release() {
    released = true;
    for (auto& joint : Joints)
        if (joint) joint->SetUseLimits(false);
    for (auto& rotation : Rotations)
        if (rotation) rotation->SetEnabled(true);
}

void EnableComponentsOnPlay::VisitFields(Engine::FieldVisitor& v) {
    v("Game", Game);
    v("RotationRigidbody", Spinners);
}

void EnableComponentsOnPlay::Start() {
    gate.Bind(*this, Game);
    // Nothing here switches the spinners off beforehand, so one authored enabled does not wait for
    // the fight.
    subscription = gate.WhenFightStarts([this] {
        for (auto& spinner : Spinners)
            if (spinner) spinner->SetEnabled(true);
    });
}

BRAWLICK_REGISTER_COMPONENT(UnfixRotors, "UnfixRotors");
BRAWLICK_REGISTER_COMPONENT(EnableComponentsOnPlay, "EnableComponentsOnPlay");

}  // namespace Code
