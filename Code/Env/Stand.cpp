/*
 * Freezes the chosen set of weapons on waking and later reports only those still frozen. Whether a
 * weapon is kinematic is the sole record of it being on the rack, so ColliderList shrinks as
 * weapons are taken.
 */
#include "Code/Env/Stand.h"

#include "Code/Weapon/Weapon.h"
#include "engine/core/ComponentRegistry.h"

namespace Code {

void Stand::VisitFields(Engine::FieldVisitor& v) {
    v("Type", Type);
    v("Bokkens", Bokkens);
    v("Spears", Spears);
    v("Axes", Axes);
    v("Kunais", Kunais);
}

const std::vector<Engine::Ref<Weapon>>& Stand::Selected() const {
    switch (Type) {
        case StandWeapons::Spear: return Spears;
        case StandWeapons::Axe: return Axes;
        case StandWeapons::Kunai: return Kunais;
        case StandWeapons::Bokken: break;
    }
    // Bokken and any value outside the enum both end here.
    return Bokkens;
}

void Stand::Awake() {
    // This is a copy, so changing Type or the authored arrays after waking has no effect on the
    // rack.
    weapons = Selected();
    for (auto& w : weapons) {
        if (!w) continue;
        // The weapon may not have woken yet; its authored body is what goes still.
        if (!w->Rigidbody) w->Rigidbody = w->GetComponent<Engine::Rigidbody2D>();
        w->Kinematic();
    }
}

std::vector<Weapon*> Stand::KinematicWeapons() const {
    std::vector<Weapon*> out;
    // Empty references stay in the list and are skipped on each pass.
    for (auto& w : weapons)
        if (w && w->IsKinematic()) out.push_back(w.Get());
    return out;
}

std::vector<Engine::Collider2D*> Stand::ColliderList() const {
    std::vector<Engine::Collider2D*> out;
    for (Weapon* w : KinematicWeapons())
        for (Engine::Collider2D* c : w->ColliderList()) out.push_back(c);
    return out;
}

BRAWLICK_REGISTER_COMPONENT(Stand, "Stand");

}  // namespace Code
