/*
 * Burns segments that stay in the trigger, checking the weapon found at Start before each dose of
 * damage and blood.
 */
#include "Code/Weapon/LaserDamage.h"

#include "Code/Misc/BodyPart.h"
#include "Code/Pooling/BloodPool.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace Code {

void LaserDamage::Start() {
    weapon = GetComponentInParent<Weapon>();
    onWeapon = static_cast<bool>(weapon);
}

void LaserDamage::OnTriggerStay(Engine::Collider2D* other) {
    if (!other) return;
    auto* part = other->GetComponent<BodyPart>();
    if (!part) return;
    // A beam whose weapon is gone does nothing; one that never had a weapon also hurts the player.
    if (onWeapon && (!weapon || (!weapon->CanHurtPlayer && other->gameObject()->CompareTag("Player")))) return;
    part->Damage(kDamagePerStep);
    if (auto* blood = BloodPool::Instance())
        blood->Play(part->Rigidbody ? part->Rigidbody->position() : other->transform().Position());
}

BRAWLICK_REGISTER_COMPONENT(LaserDamage, "LaserDamage");

}  // namespace Code
