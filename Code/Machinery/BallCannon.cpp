/*
 * Fires copies of the Ball template, one per Interval, until MaxBalls shots are made. Start begins
 * the Fire routine, which waits and then calls Shoot if the gate reports a fight. Shoot launches
 * the ball, kicks the cannon's own body and switches off collisions between the two until the ball
 * has had time to leave.
 */
#include "Code/Machinery/BallCannon.h"

#include <cmath>

#include "Code/Extensions/Delay.h"
#include "Code/GameBase.h"
#include "Code/SoundPlayer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace Code {

void BallCannon::VisitFields(Engine::FieldVisitor& v) {
    v("Game", Game);
    v("Colliders", Colliders);
    v("BallPoint", BallPoint);
    v("Ball", Ball);
    v("Rigidbody", Rigidbody);
    v("Force", Force);
    v("Interval", Interval, Engine::FloatRange{0, 600, true});
    v("Audio", Audio);
}

void BallCannon::Awake() {
    if (!Rigidbody) Rigidbody = GetComponent<Engine::Rigidbody2D>();
}

void BallCannon::Start() {
    // Bound before the routine starts, because Fire asks the gate before each shot.
    gate.Bind(*this, Game);
    StartRoutine(Fire());
}

float BallCannon::KickTorque() const {
    // The kick's sign follows the current spin; a cannon at rest, or one without a body, takes the
    // negative one.
    return Rigidbody && Rigidbody->angularVelocity() > 0 ? kKickTorque : -kKickTorque;
}

Engine::Routine BallCannon::Fire() {
    while (shots < MaxBalls) {
        co_await Engine::Wait::Seconds(Interval);
        // A shot due outside the fight is skipped without being counted, and the next chance comes
        // a full Interval later.
        if (gate.IsFightOn()) Shoot();
    }
}

void BallCannon::Shoot() {
    const Engine::Vec2 muzzle = BallPoint ? BallPoint->transform.Position() : transform().Position();
    Engine::GameObject* ball = Engine::Templates::Instantiate(Ball, muzzle);
    ++shots;  // a shot that failed to load its ball still counts, so a broken cannon stops
    if (!ball) return;
    // A bigger cannon fires bigger balls (mirroring changes only the aim).
    const float size = std::abs(transform().localScale.x);
    // A cannon with a local x scale of -2 doubles the ball's scale; the sign is left out so the
    // ball is not mirrored.
    if (size != 1) ball->transform.localScale = ball->transform.localScale * size;
    const float spin = Rigidbody ? Rigidbody->angularVelocity() : 0.f;
    // The turning barrel throws the ball sideways: a spin of 50 adds 5 along the cannon's up axis.
    const Engine::Vec2 recoil = transform().Up() * (spin / 10);
    auto* body = ball->GetComponentInChildren<Engine::Rigidbody2D>();
    // Along the barrel as drawn: a mirrored cannon fires the other way.
    const float facing = transform().LossyScale().x < 0 ? -1.f : 1.f;
    if (body) body->AddForce(transform().Right() * (Force * facing) + recoil, Engine::ForceMode2D::Impulse);
    if (Rigidbody) Rigidbody->AddTorque(KickTorque());
    if (auto* sound = SoundPlayer::Instance()) sound->Play(Audio);
    auto* ballCollider = ball->GetComponentInChildren<Engine::Collider2D>();
    if (!ballCollider) return;
    // The ball appears at the muzzle, where it may overlap the cannon and be pushed off its
    // course.
    for (auto& own : Colliders)
        if (own) Engine::Physics2D::IgnoreCollision(own.Get(), ballCollider, true);
    Engine::Ref<Engine::Collider2D> shot = ballCollider;
    std::vector<Engine::Ref<Engine::Collider2D>> own = Colliders;
    // The delayed call works on its own references and tests each again, as the ball or a part of
    // the cannon may be gone by then.
    pending.Add(Delay::For(kClearBarrelSeconds, [shot, own] {
        if (!shot) return;
        for (auto& c : own)
            if (c) Engine::Physics2D::IgnoreCollision(c.Get(), shot.Get(), false);
    }));
}

BRAWLICK_REGISTER_COMPONENT(BallCannon, "BallCannon");

}  // namespace Code
