/*
 * Turns one hit's point and relative velocity into requests to the pools, sound player and camera
 * shake. The constructor stores the hit, and StainAlong may add a direction and surfaces; it must
 * come before Stain, Gore or Crunch for a stain to appear. The effect methods change nothing in
 * the object, so one hit can ask for several in any order. Shake and Explode are static and need
 * no hit.
 */
#include "Code/Weapon/HitEffects.h"

#include "Code/Misc/CameraShake.h"
#include "Code/Pooling/Pools.h"
#include "Code/SoundPlayer.h"
#include "Code/Weapon/HitRules.h"
#include "engine/physics/Physics2D.h"

namespace Code {

namespace {

// Runs f on the scene's instance of a pool or player, when the scene has one.
template <class S, class F>
void With(F&& f) {
    // The instance is looked up for each effect, so no pointer to a pool is kept between calls.
    if (S* s = S::Instance()) f(*s);
}

}  // namespace

HitEffects::HitEffects(Engine::Vec2 point, Engine::Vec2 relativeVelocity)
    : point_(point), relativeVelocity_(relativeVelocity) {}

HitEffects& HitEffects::StainAlong(Engine::Vec2 flight, int surfaceMask) {
    // A striker almost at rest has no meaningful direction, and normalizing a length near zero
    // would be unreliable, so the zero vector is stored.
    stainDirection_ = flight.Magnitude() > 0.00001f ? flight.Normalized() : Engine::Vec2{};
    stainMask_ = surfaceMask;
    return *this;
}

float HitEffects::Volume() const {
    const float sqrV = relativeVelocity_.SqrMagnitude();
    // Volume follows the square of the speed: 10 gives 100 / 200 = 0.5, while half that speed
    // gives 25 / 200 = 0.125. Above the limit it stays at 1.
    return sqrV > HitRules::kHardSqrSpeed ? 1.f : sqrV / HitRules::kHardSqrSpeed;
}

void HitEffects::Spray() const {
    // Negated so the blood flies against the relative velocity.
    With<BloodSprayPool>([&](BloodSprayPool& p) { p.Play(point_, relativeVelocity_ * -1.f); });
}

void HitEffects::Stain() const {
    // A zero mask is the default and means StainAlong was not called or named no surfaces.
    if (stainMask_ == 0) return;
    With<BloodDecalsPool>([&](BloodDecalsPool& p) {
        Engine::RaycastHit2D hit;
        if (Engine::Physics2D::Raycast(point_, stainDirection_, HitRules::kStainRayLength, hit, stainMask_) &&
            hit.collider)
            p.Play(hit.point);
    });
}

void HitEffects::Gore() const {
    Spray();
    Stain();
    With<SoundPlayer>([](SoundPlayer& s) { s.PlayGore(); });
}

void HitEffects::Crunch() const {
    Spray();
    Stain();
    With<SoundPlayer>([](SoundPlayer& s) { s.PlayCrunch(); });
}

void HitEffects::Bonk() const {
    Spray();
    // Only the bonk is scaled by Volume here; gore and crunch pass no volume, and the metal and
    // wood sounds take theirs from the caller.
    With<SoundPlayer>([&](SoundPlayer& s) { s.PlayBonkHit(Volume()); });
}

void HitEffects::Wound() const {
    With<BloodPool>([&](BloodPool& p) { p.Play(point_); });
    With<HitPool>([&](HitPool& p) { p.Play(point_); });
}

void HitEffects::CritMark() const {
    With<CritPool>([&](CritPool& p) { p.Play(point_); });
}

void HitEffects::Sparks() const {
    With<SparksPool>([&](SparksPool& p) { p.Play(point_); });
}

void HitEffects::BodyHitSound() const {
    With<SoundPlayer>([](SoundPlayer& s) { s.PlayBodyHit(); });
}

void HitEffects::MetalSound(float volume) const {
    With<SoundPlayer>([&](SoundPlayer& s) { s.PlayArmorHit(volume); });
}

void HitEffects::WoodSound(float volume) const {
    With<SoundPlayer>([&](SoundPlayer& s) { s.PlayWoodHit(volume); });
}

void HitEffects::Shake() {
    With<CameraShake>([](CameraShake& c) { c.HitShake(); });
}

void HitEffects::Explode(Engine::GameObject* bomb) {
    With<ExplosionPool>([&](ExplosionPool& p) { p.Explode(bomb); });
}

}  // namespace Code
