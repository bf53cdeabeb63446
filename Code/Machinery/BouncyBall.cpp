/*
 * Switches off contact between the listed colliders, pair by pair, when the component starts.
 */
#include "Code/Machinery/BouncyBall.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

namespace Code {

void BouncyBall::VisitFields(Engine::FieldVisitor& v) { v("Colliders", Colliders); }

void BouncyBall::Start() {
    // j begins past i, so a pair is visited once: 4 colliders give 6 pairs, and a single one gives
    // none.
    for (size_t i = 0; i < Colliders.size(); ++i)
        for (size_t j = i + 1; j < Colliders.size(); ++j)
            if (Colliders[i] && Colliders[j])
                Engine::Physics2D::IgnoreCollision(Colliders[i].Get(), Colliders[j].Get(), true);
}

BRAWLICK_REGISTER_COMPONENT(BouncyBall, "BouncyBall");

}  // namespace Code
