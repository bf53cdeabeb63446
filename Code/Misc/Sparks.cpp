/*
 * Each new contact draws a random number, and a draw below kChance against an object tagged
 * "Armor" asks HitEffects for sparks and a metal sound.
 */
#include "Code/Misc/Sparks.h"

#include "Code/Weapon/HitEffects.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/physics/Collision2D.h"

namespace Code {

BRAWLICK_REGISTER_COMPONENT(Code::Sparks, "Sparks");

void Sparks::OnCollisionEnter(const Engine::Collision2D& c) {
    const float roll = Engine::Random::Value();
    Engine::GameObject* other = c.gameObject();
    if (!(roll < kChance) || !other || !other->CompareTag("Armor")) return;
    // A collision that reports no contact points uses this object's own position.
    const Engine::Vec2 point = c.contactCount > 0 ? c.contacts[0].point : transform().Position();
    const HitEffects effects(point, {});
    effects.Sparks();
    effects.MetalSound(kVolume);
}

}  // namespace Code
