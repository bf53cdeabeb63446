#include "Code/Skins/BeamDamage.h"

#include "Code/Misc/BodyPart.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/physics/Physics2D.h"

namespace Code {

void BeamDamage::VisitFields(Engine::FieldVisitor& v) {
    v("Length", Length);
    v("DamagePerStep", DamagePerStep);
    v("Layers", Layers);
}

void BeamDamage::FixedUpdate() {
    // The beam grows in and out by its node's horizontal scale.
    const float reach = Length * transform().localScale.x;
    if (!(reach > 0)) return;
    Engine::RaycastHit2D hit;
    if (!Engine::Physics2D::Raycast(transform().Position(), transform().Right(), reach, hit, Layers)) return;
    if (!hit.collider) return;
    if (auto* part = hit.collider->gameObject()->GetComponentInParent<BodyPart>()) part->Damage(DamagePerStep);
}

BRAWLICK_REGISTER_COMPONENT(BeamDamage, "BeamDamage");

}  // namespace Code
