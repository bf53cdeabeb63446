/*
 * Switches off collisions for each pair drawn from two collider sets, which come from a caller or
 * from a component's authored lists.
 */
#include "Code/Extensions/IgnoreCollision.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/physics/Physics2D.h"

namespace Code {

void IgnoreEachOther(const std::vector<Engine::Collider2D*>& a, const std::vector<Engine::Collider2D*>& b) {
    // The work is the product of the sizes: 3 colliders against 4 make 12 calls.
    for (Engine::Collider2D* x : a)
        for (Engine::Collider2D* y : b)
            if (x && y) Engine::Physics2D::IgnoreCollision(x, y, true);
}

void IgnoreCollision::VisitFields(Engine::FieldVisitor& v) {
    v("Colliders1", Colliders1);
    v("Colliders2", Colliders2);
}

void IgnoreCollision::Awake() {
    // Dead references become null entries, which the pairing loop skips.
    auto live = [](const std::vector<Engine::Ref<Engine::Collider2D>>& refs) {
        std::vector<Engine::Collider2D*> out;
        for (const auto& r : refs) out.push_back(r.Get());
        return out;
    };
    IgnoreEachOther(live(Colliders1), live(Colliders2));
}

BRAWLICK_REGISTER_COMPONENT(IgnoreCollision, "IgnoreCollision");

}  // namespace Code
