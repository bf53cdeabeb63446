// Hit processing: from the squared relative speed of a contact decide what a weapon does. The
// thresholds live in HitRules, the effects a hit leaves behind in HitEffects.
#include <cmath>

#include "Code/Misc/Layers.h"
#include "Code/Stickman.h"
#include "Code/Weapon/HitEffects.h"
#include "Code/Weapon/HitRules.h"
#include "Code/Weapon/Weapon.h"
#include "engine/core/Random.h"

namespace Code {

using namespace HitRules;

// Tests run in order. Armour comes before the player check, so armoured objects ring whatever
// CanHurtPlayer says; an Armor contact at or below the armour speed goes on and can count as an
// ordinary segment hit.
void Weapon::ProcessCollision(const Engine::Collision2D& contact, Engine::Rigidbody2D* me, bool isBlade) {
    if (IsKinematic()) return;
    const float sqrV = contact.relativeVelocity.SqrMagnitude();
    if (sqrV < kMinSqrSpeed) return;
    Engine::GameObject* struck = contact.gameObject();
    if (!struck) return;
    // Chains and helmeted heads ring instead of bleeding.
    if (sqrV > kArmourSqrSpeed && struck->CompareTag("Armor")) {
        HitArmour(contact, struck, isBlade);
        return;
    }
    if (!CanHurtPlayer && struck->CompareTag("Player")) return;
    if (auto* segment = struck->GetComponent<BodyPart>()) {
        HitSegment(contact, *segment, me, isBlade);
    } else if (struck->CompareTag("Bomb") && Damage * std::sqrt(sqrV) > kBombDamage) {
        HitEffects::Explode(struck);
    }
}

void Weapon::HitArmour(const Engine::Collision2D& contact, Engine::GameObject* armour, bool isBlade) {
    point = FirstPoint(contact);
    const HitEffects effects(point, contact.relativeVelocity);
    if (isBlade) {
        // A broken link throws sparks every time; the random roll is drawn only when nothing
        // broke.
        const bool broke = BreakChainLink(armour, contact.relativeVelocity.SqrMagnitude());
        if (broke || Engine::Random::Value() < kBladeSparkChance) effects.Sparks();
        effects.MetalSound(effects.Volume());
    } else if (WoodenSound) {
        effects.WoodSound(effects.Volume());
    }
}

void Weapon::HitSegment(const Engine::Collision2D& contact, BodyPart& segment, Engine::Rigidbody2D* me, bool isBlade) {
    const float sqrV = contact.relativeVelocity.SqrMagnitude();
    point = FirstPoint(contact);
    HitEffects effects(point, contact.relativeVelocity);
    if (segment.Decals && Rigidbody)
        effects.StainAlong(Rigidbody->velocity(), Engine::LayerMask::Layer(Layers::Decals));
    // Damage grows with speed itself, not its square: Damage 3 at squared speed 100 gives 3 * 10 =
    // 30 before any critical multiplier.
    float damage = Damage * std::sqrt(sqrV);

    const float r = Engine::Random::Range(0.f, 1.f);
    // Both critical tests share one roll, so their chances don't add up: for a fast loose weapon
    // the larger of Crit and kLooseCritChance decides.
    if (r < Crit || UngrabbedCrit(sqrV, r)) {
        effects.Gore();
        effects.CritMark();
        HitEffects::Shake();
        damage *= kCritMultiplier;
    } else if (sqrV > kHardSqrSpeed) {
        if (BonkSound) effects.Bonk();
        else if (isBlade && Engine::Random::Value() < kGoreChance) effects.Gore();
        else if (Engine::Random::Value() < kCrunchChance) effects.Crunch();
        if (sqrV > kParticleSqrSpeed && Particle) Particle->Play();
        HitEffects::Shake();
    } else {
        effects.BodyHitSound();
    }

    // Only a loose blade sticks. Ignoring the whole fighter keeps the pinned blade from pushing
    // against the other segments; OnJointBreak turns collisions back on through stickmanStuckTo.
    if (isBlade && !IsGrabbed() && sqrV > kArmourSqrSpeed) {
        StuckTo(me, segment.Rigidbody.Get(), sqrV);
        if (Stickman* owner = segment.GetComponentInParent<Stickman>()) {
            stickmanStuckTo = owner;
            for (auto& c : Colliders) owner->IgnoreCollision(c.Get(), true);
        }
        effects.Gore();
    }

    // IsDead is asked after the damage is handed over, so impacts go out only for segments still
    // alive at that point. TempDisableCollider keeps a held weapon's main collider from striking
    // again at once.
    segment.Damage(damage);
    effects.Wound();
    TempDisableCollider();
    if (!segment.IsDead()) ImpactSubject.Publish(contact);
}

Engine::Vec2 Weapon::FirstPoint(const Engine::Collision2D& contact) const {
    return contact.contactCount > 0 ? contact.contacts[0].point : Position();
}

// The random argument is the roll HitSegment already drew, so an override judges the same number.
bool Weapon::UngrabbedCrit(float sqrV, float random) const {
    return !IsGrabbed() && sqrV > kLooseCritSqrSpeed && random < kLooseCritChance;
}

bool Weapon::TryDestroyChain(Engine::GameObject* object, float sqrV) { return BreakChainLink(object, sqrV); }

}  // namespace Code
