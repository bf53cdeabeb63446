/*
 * Runs on two clocks: untilNextPush sets the beat, while one shared glide carries out the push and
 * then the return. FixedUpdate advances both by the same step, beat first, so a push already moves
 * the body in the step that starts it.
 */
#include "Code/Machinery/PistonRandom.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"

namespace Code {

void PistonRandom::VisitFields(Engine::FieldVisitor& v) {
    v("Rigidbody", Rigidbody);
    v("IsSharply", IsSharply);
}

void PistonRandom::Awake() {
    if (!Rigidbody) Rigidbody = GetComponent<Engine::Rigidbody2D>();
}

void PistonRandom::Start() {
    // Even the heavy cycle, 0.5 + 0.75 = 1.25 s, is shorter than the shortest wait of 1.3 s.
    pushTime = IsSharply ? 0.25f : 0.5f;
    pushDistance = IsSharply ? 1.5f : 2.f;
    if (Rigidbody) startPosition = Rigidbody->position();
    const float facing = transform().LossyScale().x < 0 ? -1.f : 1.f;
    pushPosition = transform().Position() + transform().Up() * (pushDistance * facing);
    untilNextPush = Engine::Random::Range(kMinWait, kMaxWait);
}

// The beat is counted on the physics step, so the body's moves and the waits stay in step.
void PistonRandom::FixedUpdate() {
    if (!Rigidbody) return;
    const float dt = Engine::Time::FixedDeltaTime();
    untilNextPush -= dt;
    if (untilNextPush <= 0) {
        // Adding to the remainder carries the overshoot forward: at -0.01, a draw of 2 leaves 1.99
        // s, so the beat does not drift.
        untilNextPush += Engine::Random::Range(kMinWait, kMaxWait);
        ++pushCount;
        returning = false;
        glide.Start(Rigidbody->position(), pushPosition, pushTime, Engine::Ease::InSine);
    }
    if (glide.Step(*Rigidbody, dt) && !returning) {
        returning = true;
        glide.Start(pushPosition, startPosition, kReturnSeconds, Engine::Ease::OutQuad);
    }
}

BRAWLICK_REGISTER_COMPONENT(PistonRandom, "PistonRandom");

}  // namespace Code
