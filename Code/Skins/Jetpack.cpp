/*
 * Init fills the tank and makes the pack's collider part of the fighter; until then isEmpty is
 * true and FixedUpdate gives no thrust. Each physics step with jump held burns fuel and pushes,
 * while the animate flag marks the change between thrusting and idle, so particles and sound are
 * started once and not on each step.
 */
#include "Code/Skins/Jetpack.h"

#include "Code/SoundPlayer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/physics/Physics2D.h"

namespace Code {

void Jetpack::VisitFields(Engine::FieldVisitor& v) {
    v("Rigidbody", Rigidbody);
    v("Collider", Collider);
    v("Particles", Particles);
    v("Force", Force);
    v("FuelMax", FuelMax);
    v("FuelDelta", FuelDelta);
    v("Audio", Audio);
    v("Dot1", Dot1);
    v("Dot2", Dot2);
    v("Dot3", Dot3);
    v("Dot4", Dot4);
    v("Dot5", Dot5);
    v("Empty", Empty);
}

void Jetpack::Init(InputBase* in, Engine::SubscriptionBag& subs, std::vector<Engine::Collider2D*>& colliders) {
    Inputable::Init(in, subs, colliders);
    if (Engine::Collider2D* own = Collider.Get()) {
        // Done before own joins the list, so the pack is not paired with itself.
        for (Engine::Collider2D* c : colliders) Engine::Physics2D::IgnoreCollision(own, c, true);
        colliders.push_back(own);
    }
    isEmpty = false;
    fuel = FuelMax;
}

static bool SoundOn() {
    SoundPlayer* player = SoundPlayer::Instance();
    return player && player->IsOn();
}

void Jetpack::FixedUpdate() {
    InputBase* in = input.Get();
    if (!isEmpty && in && in->IsJumpDown()) {
        // The step that empties the tank still gets its push; the next one fails the isEmpty test
        // and shuts the effects down.
        BurnFuel();
        if (Rigidbody) Rigidbody->AddForce(transform().Right() * Force);
        if (!animate) {
            animate = true;
            if (Particles) Particles->Play();
            if (Audio && SoundOn()) Audio->Play();
        }
    } else if (animate) {
        animate = false;
        if (Particles) Particles->Stop();
        if (Audio && SoundOn()) Audio->Stop();
        fuel += 2 * FuelDelta;
    }
}

void Jetpack::BurnFuel() {
    fuel -= FuelDelta;
    if (fuel <= 0) {
        if (Dot5) Dot5->color = Empty;
        isEmpty = true;
        return;
    }
    // One dot at most is darkened per call, chosen by the band the fuel is in: with FuelMax 100,
    // fuel 70 darkens Dot1, 50 Dot2, 30 Dot3 and 10 Dot4. A burn step therefore has to be smaller
    // than a fifth of the tank for no band to be skipped.
    Engine::SpriteRenderer* dot = nullptr;
    if (fuel < 0.2f * FuelMax) dot = Dot4.Get();
    else if (fuel < 0.4f * FuelMax) dot = Dot3.Get();
    else if (fuel < 0.6f * FuelMax) dot = Dot2.Get();
    else if (fuel < 0.8f * FuelMax) dot = Dot1.Get();
    if (dot) dot->color = Empty;
}

BRAWLICK_REGISTER_COMPONENT(Jetpack, "Jetpack");

}  // namespace Code
