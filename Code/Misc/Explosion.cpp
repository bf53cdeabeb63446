/*
 * Runs a blast as a series of physics steps: an Explode call resets the state through Begin,
 * FixedUpdate widens the circle and weakens the push, and Impact acts on the targets found. The
 * Explode calls do not enable the component, and a finished blast disables itself, so it has to be
 * enabled again before the next blast can run.
 */
#include "Code/Misc/Explosion.h"

#include <cmath>

#include "Code/Misc/BodyPart.h"
#include "Code/Misc/CameraShake.h"
#include "Code/Pooling/ParticleEffects.h"
#include "Code/SoundPlayer.h"
#include "Code/Weapon/HitEffects.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace Code {

BRAWLICK_REGISTER_COMPONENT(Code::Explosion, "Explosion");

using Engine::Vec2;
using Engine::Vec3;

void Explosion::VisitFields(Engine::FieldVisitor& v) {
    Component::VisitFields(v);
    v("Particle", Particle);
    v("InitExplosionForce", InitExplosionForce);
    v("ExplosionRate", ExplosionRate);
    v("Layers", Layers);
    v("Sound1", Sound1);
    v("Sound2", Sound2);
    v("Sound3", Sound3);
}

void Explosion::Begin(float size) {
    currentRadius = 0;
    // A size that is not a positive number makes a blast that ends at once.
    explosionSize = size > 0 ? size : 0;
    explosionForce = InitExplosionForce;
}

void Explosion::Explode(float radius) {
    Begin(radius);
    if (Particle) ParticleEffects::Play(Particle.Get());
    if (auto* shake = CameraShake::Instance()) shake->ExplosionShake();
    float scale;
    const std::string* sound;
    // The scale sets the object's size only; the blast's reach comes from currentRadius. A radius
    // of 0 or less still takes the small branch with its sound, though the blast ends at its first
    // step.
    if (radius >= 4) {
        scale = 0.25f;
        sound = &Sound1;
    } else if (radius >= 2) {
        scale = 0.15f;
        sound = &Sound2;
    } else {
        scale = 0.07f;
        sound = &Sound3;
    }
    transform().localScale = {scale, scale, 0};
    if (auto* player = SoundPlayer::Instance()) player->Play(*sound);
}

void Explosion::ExplodeLightning() {
    Begin(1);
    if (auto* shake = CameraShake::Instance()) shake->ExplosionMediumShake();
}

void Explosion::ExplodeFirework() {
    Begin(3);
    if (auto* shake = CameraShake::Instance()) shake->ExplosionMediumShake();
}

void Explosion::FixedUpdate() {
    // A rate that does not grow the blast would keep it alive for ever.
    if (currentRadius >= explosionSize || !(ExplosionRate > 0)) {
        SetEnabled(false);
        return;
    }
    // Both values change before the search, so the first step does not use the initial ones. With
    // the defaults and a size of 1, the steps are force 7 at radius 0.5 and force 4.9 at radius 1,
    // and the third step disables the component.
    explosionForce *= kForceDecay;
    currentRadius += ExplosionRate;
    const int found = GetScene()->Physics().OverlapCircle(transform().Position(), currentRadius, colliders.data(),
                                                          kMaxColliders, Layers);
    for (int i = 0; i < found; ++i) {
        Engine::Collider2D* c = colliders[static_cast<size_t>(i)];
        colliders[static_cast<size_t>(i)] = nullptr;
        if (!c || c->IsPendingDestroy()) continue;
        Engine::GameObject* target = c->gameObject();
        // A bomb set off earlier in this step (it may have several colliders) is gone.
        if (!target->ActiveInHierarchy()) continue;
        Impact(target);
    }
}

void Explosion::Impact(Engine::GameObject* target) {
    const Vec3 a = target->transform.Position3();
    const Vec3 b = transform().Position3();
    const Vec3 d = a - b;
    const float dist = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // The length includes z but the direction keeps only x and y, so a target at another depth is
    // pushed less.
    const Vec2 direction = dist > kCentre ? Vec2{d.x / dist, d.y / dist} : Vec2{};
    const Vec2 impulse = direction * explosionForce;
    if (auto* part = target->GetComponent<BodyPart>()) {
        if (part->Rigidbody) part->Rigidbody->AddForce(impulse, Engine::ForceMode2D::Impulse);
        // At distance 2 this is 5; at the centre the floor avoids dividing by 0 and gives about
        // 1,000,000.
        part->Damage(kDamage / std::max(dist, kCentre));
    } else if (auto* body = target->GetComponent<Engine::Rigidbody2D>()) {
        body->AddForce(impulse, Engine::ForceMode2D::Impulse);
        if (target->CompareTag("Bomb")) HitEffects::Explode(target);
    }
}

}  // namespace Code
