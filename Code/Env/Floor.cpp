/*
 * Offers a single collider for held weapons to ignore and plays dust on hard contacts.
 */
#include "Code/Env/Floor.h"

#include "Code/Pooling/HitBlockParticlesPool.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/physics/Collision2D.h"

namespace Code {

void Floor::VisitFields(Engine::FieldVisitor& v) { v("Collider", Collider); }

// Replaces the base Awake without calling it, so the inherited Colliders list is not filled;
// ColliderList uses Collider alone.
void Floor::Awake() {
    if (!Collider) Collider = GetComponent<Engine::Collider2D>();
}

std::vector<Engine::Collider2D*> Floor::ColliderList() const {
    if (!Collider) return {};
    return {Collider.Get()};
}

void Floor::OnCollisionEnter(const Engine::Collision2D& c) {
    // A relative velocity of (10, 10) squares to exactly 200 and raises no dust; (15, 0) gives 225
    // and does.
    if (c.relativeVelocity.SqrMagnitude() <= kDustSqrSpeed || c.contactCount == 0) return;
    if (auto* pool = HitBlockParticlesPool::Instance()) pool->Play(c.contacts[0].point);
}

BRAWLICK_REGISTER_COMPONENT(Floor, "Floor");

}  // namespace Code
