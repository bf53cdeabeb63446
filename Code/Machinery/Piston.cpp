/*
 * Runs a punch as two glides on one shared BodyGlide: the trigger starts the outward one, and
 * FixedUpdate steps it, swaps in the return and finally re-arms. Both ends are world points taken
 * in Start, so they do not follow an object that is moved later.
 */
#include "Code/Machinery/Piston.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace Code {

void Piston::VisitFields(Engine::FieldVisitor& v) {
    v("Rigidbody", Rigidbody);
    v("Collider", Collider);
}

void Piston::Awake() {
    if (!Rigidbody) Rigidbody = GetComponent<Engine::Rigidbody2D>();
    if (!Collider) Collider = GetComponent<Engine::Collider2D>();
}

void Piston::Start() {
    if (!Rigidbody) return;
    startPosition = Rigidbody->position();
    // At a world x scale of 2 the reach is 1.7 * 2 = 3.4 units.
    pushPosition = transform().Position() + ScaledRight(transform()) * kPushReach;
}

void Piston::OnTriggerEnter(Engine::Collider2D* other) {
    // OnTriggerStay lands here too, so isPushing keeps a lingering body from restarting the glide
    // midway.
    if (!other || isPushing || !Rigidbody) return;
    isPushing = true;
    returning = false;
    ++pushCount;
    glide.Start(startPosition, pushPosition, kPushSeconds, Engine::Ease::InCubic);
}

void Piston::FixedUpdate() {
    if (!isPushing || !Rigidbody) return;
    if (!glide.Step(*Rigidbody, Engine::Time::FixedDeltaTime())) return;
    if (!returning) {
        returning = true;
        glide.Start(pushPosition, startPosition, kReturnSeconds, Engine::Ease::OutQuad);
    } else {
        isPushing = false;
    }
}

BRAWLICK_REGISTER_COMPONENT(Piston, "Piston");

}  // namespace Code
