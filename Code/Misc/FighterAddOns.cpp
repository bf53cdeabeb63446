#include "Code/Misc/FighterAddOns.h"

#include <cmath>

#include "Code/Stickman.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics2D.h"

namespace Code {

void WavingFists::VisitFields(Engine::FieldVisitor& v) {
    v("Joint1", Joint1);
    v("Joint2", Joint2);
    v("Target1", Target1);
    v("Target2", Target2);
    v("Speed", Speed);
}

void WavingFists::FixedUpdate() {
    // The turn comes before the targets are read, so the joints get this step's positions; at
    // Speed 5 a full circle takes 72 steps.
    transform().localRotation += Speed;
    if (Joint1 && Target1) Joint1->SetTarget(Target1->transform.Position());
    if (Joint2 && Target2) Joint2->SetTarget(Target2->transform.Position());
}

void WavingFists::OnDestroy() {
    if (Joint1) GetScene()->Destroy(Joint1.Get());
    if (Joint2) GetScene()->Destroy(Joint2.Get());
}

void Shock::VisitFields(Engine::FieldVisitor& v) {
    v("Intensity", Intensity);
    v("Duration", Duration);
    v("Frequency", Frequency);
}

// A null stickman leaves the list empty, and the routine then runs without kicking anything.
void Shock::StartShake(Stickman* stickman) {
    bodies.clear();
    if (stickman)
        for (auto& p : stickman->BodyParts)
            if (p && p->Rigidbody) bodies.push_back(p->Rigidbody);
    Restart();
}

void Shock::Restart() {
    // Ends the earlier shake first, otherwise two routines would kick the same bodies at once.
    StopRoutine(running);
    running = StartRoutine(Shake());
}

Engine::Routine Shock::Shake() {
    const float period = Frequency > 0 ? 1 / Frequency : Duration;
    // The kicks at 0, period, 2 period, ... while short of Duration: counted rather than summed,
    // since adding up float periods overshoots by one kick (46 instead of 45 at the defaults).
    const int kicks = Duration <= 0   ? 0
                      : Frequency > 0 ? static_cast<int>(std::ceil(static_cast<double>(Duration) * Frequency - 1e-4))
                                      : 1;
    for (int kick = 0; kick < kicks; ++kick) {
        for (auto& b : bodies) {
            if (!b) continue;
            // A random point inside the unit circle.
            Engine::Vec2 p;
            do p = {Engine::Random::Range(-1.f, 1.f), Engine::Random::Range(-1.f, 1.f)};
            while (p.SqrMagnitude() > 1);
            b->AddForce(p * Intensity, Engine::ForceMode2D::Impulse);
        }
        co_await Engine::Wait::Seconds(period);
    }
}

// Its own scene's world: while a scene is torn down it is no longer the current one.
void HighPhysics::Start() { GetScene()->Physics().SetPositionIterations(10); }
void HighPhysics::OnDestroy() { GetScene()->Physics().SetPositionIterations(3); }

BRAWLICK_REGISTER_COMPONENT(WavingFists, "WavingFists");
BRAWLICK_REGISTER_COMPONENT(Shock, "Shock");
BRAWLICK_REGISTER_COMPONENT(HighPhysics, "HighPhysics");
BRAWLICK_REGISTER_COMPONENT(IdentityRotation, "IdentityRotation");

}  // namespace Code
