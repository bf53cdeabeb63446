/*
 * Decides whether a hit snaps a chain link, and removes only its hinge, leaving the object itself
 * in place.
 */
#include "Code/Weapon/HitRules.h"

#include "engine/core/Scene.h"
#include "engine/physics/HingeJoint2D.h"

namespace Code::HitRules {

bool BreakChainLink(Engine::GameObject* object, float sqrV) {
    auto* hinge = object ? object->GetComponent<Engine::HingeJoint2D>() : nullptr;
    // At sqrV 20 the limit is 20 × 50 = 1000: a hinge with break force 900 goes, one of exactly
    // 1000 holds.
    if (!hinge || !(hinge->breakForce() < sqrV * kChainBreakPerSqrSpeed)) return false;
    object->GetScene()->Destroy(hinge);
    return true;
}

}  // namespace Code::HitRules
