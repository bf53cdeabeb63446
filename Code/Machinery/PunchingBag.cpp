/*
 * Handles a contact in stages: the speed test turns away weak ones, the effects follow for
 * whatever struck, and Health is touched only if a weapon is found.
 */
#include "Code/Machinery/PunchingBag.h"

#include "Code/Pooling/HitPool.h"
#include "Code/SoundPlayer.h"
#include "Code/Weapon/Weapon.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace Code {

namespace {

// The weapon the touching collider belongs to: on its body's object, else up its own tree.
Weapon* WeaponOf(const Engine::Collision2D& c) {
    // A collider without a body, or whose body's object carries no weapon, falls through to the
    // search up its own parents.
    if (c.rigidbody)
        if (auto* w = c.rigidbody->gameObject()->GetComponent<Weapon>()) return w;
    return c.collider ? c.collider->gameObject()->GetComponentInParent<Weapon>() : nullptr;
}

}  // namespace

void PunchingBag::VisitFields(Engine::FieldVisitor& v) {
    v("Joint", Joint);
    v("Health", Health, Engine::FloatRange{0, 1e6f, true});
}

void PunchingBag::OnCollisionEnter(const Engine::Collision2D& c) {
    // Comparing squares saves a root: 30 stands for a speed of about 5.48, and a blow of exactly
    // 30 is ignored.
    if (c.relativeVelocity.SqrMagnitude() <= kHitSquaredSpeed) return;
    ++shownHits;
    if (c.contactCount > 0)
        if (auto* hits = HitPool::Instance()) hits->Play(c.contacts[0].point);
    if (auto* sound = SoundPlayer::Instance()) sound->PlayBodyHit();
    Weapon* weapon = WeaponOf(c);
    // A bag already at 0 or below takes no further damage, so the break below is not run twice.
    if (Health <= 0 || !weapon) return;
    Health -= weapon->Damage;
    if (Health > 0) return;
    if (Joint) GetScene()->Destroy(Joint.Get());
    GetScene()->Destroy(this);
}

BRAWLICK_REGISTER_COMPONENT(PunchingBag, "PunchingBag");

}  // namespace Code
