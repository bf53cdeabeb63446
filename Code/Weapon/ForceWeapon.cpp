/*
 * Adds a shove to a weapon's hits on fighters. Start subscribes Knock to the weapon's
 * ImpactSubject; Knock pushes the struck BodyPart and starts a cooldown, which FixedUpdate runs
 * down in physics time.
 */
#include "Code/Weapon/ForceWeapon.h"

#include "Code/Misc/BodyPart.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Code {

void ForceWeapon::VisitFields(Engine::FieldVisitor& v) {
    v("Weapon", OwnerWeapon);
    v("HitForce", HitForce);
}

void ForceWeapon::Start() {
    if (!OwnerWeapon) OwnerWeapon = GetComponent<Weapon>();
    if (OwnerWeapon) subs.Add(OwnerWeapon->ImpactSubject.Subscribe([this](const Engine::Collision2D& c) { Knock(c); }));
}

void ForceWeapon::FixedUpdate() {
    if (impactCooldown > 0) impactCooldown -= Engine::Time::FixedDeltaTime();
}

void ForceWeapon::Knock(const Engine::Collision2D& contact) {
    if (impactCooldown > 0 || !contact.collider) return;
    auto* part = contact.collider->GetComponent<BodyPart>();
    if (!part) return;
    Engine::Vec2 push = contact.relativeVelocity * -1.f;
    // Shortens the push but keeps its direction: speed 20 becomes 15, so at the default HitForce
    // of 2 the impulse is at most 30.
    if (push.SqrMagnitude() > kMaxPushSpeed * kMaxPushSpeed) push = push.Normalized() * kMaxPushSpeed;
    part->AddForce(push * HitForce, Engine::ForceMode2D::Impulse);
    // Set only after a push, so striking scenery does not use up the cooldown.
    impactCooldown = kCooldown;
}

BRAWLICK_REGISTER_COMPONENT(ForceWeapon, "ForceWeapon");

}  // namespace Code
