/*
 * Turns its object a little each frame and switches it off once a collider tagged Player enters
 * its trigger.
 */
#include "Code/Tutor/TutorShuriken.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"

namespace Code {

void TutorShuriken::VisitFields(Engine::FieldVisitor& v) { v("SpinSpeed", SpinSpeed, Engine::FloatRange{-3600, 3600}); }

void TutorShuriken::Awake() { collider = GetComponent<Engine::Collider2D>(); }

// Scaled by frame time so the rate does not depend on frame rate: 180 over 1/60 s is 3 degrees. A
// negative speed turns it the other way.
void TutorShuriken::Update() { transform().localRotation += SpinSpeed * Engine::Time::DeltaTime(); }

void TutorShuriken::OnTriggerEnter(Engine::Collider2D* other) {
    if (other && other->gameObject()->CompareTag("Player")) gameObject()->SetActive(false);
}

BRAWLICK_REGISTER_COMPONENT(TutorShuriken, "TutorShuriken");

}  // namespace Code
