// Hit processing: from the squared relative speed of a contact decide what a weapon does.
#include <cmath>

#include "Code/Misc/CameraShake.h"
#include "Code/Pooling/Pools.h"
#include "Code/SoundPlayer.h"
#include "Code/Statics.h"
#include "Code/Stickman.h"
#include "Code/Weapon/Weapon.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics2D.h"

namespace Code {

namespace {

float VolumeOf(float sqrV) { return sqrV > 200 ? 1.f : sqrV / 200; }

SoundPlayer* Sound() { return SoundPlayer::Instance(); }

void HitShake() {
    if (auto* shake = CameraShake::Instance()) shake->HitShake();
}

}  // namespace

void Weapon::ProcessCollision(const Engine::Collision2D& contact, Engine::Rigidbody2D* me, bool isBlade) {
    if (IsKinematic()) return;
    const float sqrV = contact.relativeVelocity.SqrMagnitude();
    if (sqrV < kMinHitSqrSpeed) return;
    Engine::GameObject* struck = contact.gameObject();
    if (!struck) return;
    const float volume = VolumeOf(sqrV);
    auto updatePoint = [&] { point = contact.contactCount > 0 ? contact.contacts[0].point : Position(); };
    auto calculateDamage = [&] { return Damage * std::sqrt(sqrV); };

    // Armour: chains and helmeted heads ring instead of bleeding.
    if (sqrV > 50 && struck->CompareTag("Armor")) {
        updatePoint();
        if (isBlade) {
            bool broke = TryDestroyChain(struck, sqrV);
            if (broke || Engine::Random::Value() < 0.8f)
                if (auto* sparks = SparksPool::Instance()) sparks->Play(point);
            if (auto* s = Sound()) s->PlayArmorHit(volume);
        } else if (WoodenSound) {
            if (auto* s = Sound()) s->PlayWoodHit(volume);
        }
        return;
    }
    if (!CanHurtPlayer && struck->CompareTag("Player")) return;

    auto* segment = struck->GetComponent<BodyPart>();
    if (!segment) {
        if (struck->CompareTag("Bomb") && calculateDamage() > 7)
            if (auto* pool = ExplosionPool::Instance()) pool->Explode(struck);
        return;
    }

    updatePoint();
    float damage = calculateDamage();
    const Engine::Vec2 hitPoint = point;
    auto bloodySpray = [&] {
        if (auto* pool = BloodSprayPool::Instance()) pool->Play(hitPoint, contact.relativeVelocity * -1.f);
    };
    auto decal = [&] {
        if (!segment->Decals || !Statics::IsDecalsEnabled || !Statics::IsBloodEnabled || !Rigidbody) return;
        Engine::Vec2 v = Rigidbody->velocity();
        Engine::Vec2 dir = v.Magnitude() > 0.00001f ? v.Normalized() : Engine::Vec2{};
        Engine::RaycastHit2D hit;
        if (Engine::Physics2D::Raycast(hitPoint, dir, 3, hit, Engine::LayerMask::Layer(6)) && hit.collider)
            if (auto* pool = BloodDecalsPool::Instance()) pool->Play(hit.point);
    };
    auto gore = [&] {
        bloodySpray();
        decal();
        if (auto* s = Sound()) s->PlayGore();
    };
    auto crunch = [&] {
        bloodySpray();
        decal();
        if (auto* s = Sound()) s->PlayCrunch();
    };
    auto bonk = [&] {
        bloodySpray();
        if (auto* s = Sound()) s->PlayBonkHit(volume);
    };

    const float r = Engine::Random::Range(0.f, 1.f);
    if (r < Crit || UngrabbedCrit(sqrV, r)) {
        gore();
        if (auto* crit = CritPool::Instance()) crit->Play(hitPoint);
        HitShake();
        damage *= 10;
    } else if (sqrV > 200) {
        if (BonkSound) bonk();
        else if (isBlade && Engine::Random::Value() < 0.5f) gore();
        else if (Engine::Random::Value() < 0.5f) crunch();
        if (sqrV > 500 && Particle) Particle->Play();
        HitShake();
    } else {
        if (auto* s = Sound()) s->PlayBodyHit();
    }

    if (isBlade && !IsGrabbed() && sqrV > 50) {
        StuckTo(me, segment->Rigidbody.Get(), sqrV);
        if (Stickman* owner = segment->GetComponentInParent<Stickman>()) {
            stickmanStuckTo = owner;
            for (auto& c : Colliders) owner->IgnoreCollision(c.Get(), true);
        }
        gore();
    }

    segment->Damage(damage);
    if (auto* pool = BloodPool::Instance()) pool->Play(hitPoint);
    if (auto* pool = HitPool::Instance()) pool->Play(hitPoint);
    TempDisableCollider();
    if (!segment->IsDead()) ImpactSubject.Publish(contact);
}

}  // namespace Code
