#include "Code/Env/WeaponIgnorable.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"

namespace Code {

void WeaponIgnorable::VisitFields(Engine::FieldVisitor& v) { v("Colliders", Colliders); }

void WeaponIgnorable::Awake() {
    // Without an authored list, the colliders on this object and below it are the ones ignored.
    if (!Colliders.empty()) return;
    std::vector<Engine::Collider2D*> found;
    gameObject()->GetComponentsInChildren(found);
    for (auto* c : found) Colliders.push_back(c);
}

std::vector<Engine::Collider2D*> WeaponIgnorable::ColliderList() const {
    std::vector<Engine::Collider2D*> out;
    out.reserve(Colliders.size());
    for (auto& c : Colliders)
        if (c) out.push_back(c.Get());
    return out;
}

BRAWLICK_REGISTER_COMPONENT(WeaponIgnorable, "WeaponIgnorable");

}  // namespace Code
