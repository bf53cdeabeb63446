/*
 * Rotation writes the transform's angle directly, RotationRigidbody keeps a running angle of its
 * own and asks the body to reach it, and RotationTorque sets no angle at all, leaving the
 * resulting speed to the physics.
 */
#include "Code/Machinery/Rotors.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"

namespace Code {

void Rotation::VisitFields(Engine::FieldVisitor& v) { v("Speed", Speed, Engine::FloatRange{-90, 90}); }

// Not scaled by the time step, so the turning rate depends on the physics rate: 2 per step at 50
// steps a second is 100 degrees a second.
void Rotation::FixedUpdate() { transform().localRotation += Speed; }

void RotationRigidbody::VisitFields(Engine::FieldVisitor& v) {
    v("Rigidbody", Rigidbody);
    // Box2D turns a body at most 90° in one step: faster would be cut short.
    v("Speed", Speed, Engine::FloatRange{-4000, 4000});
}

void RotationRigidbody::Awake() {
    if (!Rigidbody) Rigidbody = GetComponent<Engine::Rigidbody2D>();
}

void RotationRigidbody::Start() {
    // Seeded from the transform so that the first step carries on from the placed angle and does
    // not snap to 0.
    rotation = transform().Rotation();
    // A mirrored copy turns the other way, as its mirror image would.
    direction = transform().LossyScale().x < 0 ? -1.f : 1.f;
}

void RotationRigidbody::FixedUpdate() {
    if (!Rigidbody) return;
    // Summed here and not read back from the body, so a collision does not shift the target. Speed
    // 90 with a 0.02 s step adds 1.8 degrees.
    rotation += direction * Speed * Engine::Time::FixedDeltaTime();
    Rigidbody->MoveRotation(rotation);
}

void RotationTorque::VisitFields(Engine::FieldVisitor& v) {
    v("Rigidbody", Rigidbody);
    v("Torque", Torque);
}

void RotationTorque::Awake() {
    if (!Rigidbody) Rigidbody = GetComponent<Engine::Rigidbody2D>();
}

void RotationTorque::FixedUpdate() {
    if (Rigidbody) Rigidbody->AddTorque(Torque);
}

BRAWLICK_REGISTER_COMPONENT(Rotation, "Rotation");
BRAWLICK_REGISTER_COMPONENT(RotationRigidbody, "RotationRigidbody");
BRAWLICK_REGISTER_COMPONENT(RotationTorque, "RotationTorque");

}  // namespace Code
