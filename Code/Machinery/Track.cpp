/*
 * Moves two rollers apart and brings their spin to a common speed in fixed steps. Start records
 * where each roller stands and the speed to begin from; FixedUpdate then advances both glides and
 * the speed on one shared clock, and does nothing more once that clock reaches kSpreadSeconds.
 */
#include "Code/Machinery/Track.h"

#include "Code/Machinery/Rotors.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Ease.h"

namespace Code {

void Track::VisitFields(Engine::FieldVisitor& v) {
    v("Roller1", Roller1);
    v("Roller2", Roller2);
    v("Idlers", Idlers);
    v("Offset", Offset);
    v("Speed", Speed, Engine::FloatRange{-4000, 4000});
}

void Track::Start() {
    const Engine::Vec2 shift = transform().Right() * (Offset * transform().localScale.x);
    if (Roller1 && Roller1->Rigidbody) {
        const Engine::Vec2 p = Roller1->Rigidbody->position();
        spread1.Start(p, p - shift, kSpreadSeconds, Engine::Ease::InCubic);
        // Roller1 alone supplies the starting speed for both rollers and the idlers; without it or
        // its body the ramp begins at 0.
        startSpeed = Roller1->Speed;
    }
    if (Roller2 && Roller2->Rigidbody) {
        const Engine::Vec2 p = Roller2->Rigidbody->position();
        spread2.Start(p, p + shift, kSpreadSeconds, Engine::Ease::InCubic);
    }
}

void Track::FixedUpdate() {
    if (elapsed >= kSpreadSeconds) return;
    const float dt = Engine::Time::FixedDeltaTime();
    elapsed += dt;
    if (Roller1 && Roller1->Rigidbody) spread1.Step(*Roller1->Rigidbody, dt);
    if (Roller2 && Roller2->Rigidbody) spread2.Step(*Roller2->Rigidbody, dt);
    // From 0 to -180, half the time gives 0.5 cubed, 0.125, and so a speed of -22.5.
    const float speed =
        startSpeed + (Speed - startSpeed) * Engine::EaseValue(Engine::Ease::InCubic, elapsed / kSpreadSeconds);
    if (Roller1) Roller1->Speed = speed;
    if (Roller2) Roller2->Speed = speed;
    for (auto& idler : Idlers)
        if (idler) idler->Speed = speed;
}

BRAWLICK_REGISTER_COMPONENT(Track, "Track");

}  // namespace Code
