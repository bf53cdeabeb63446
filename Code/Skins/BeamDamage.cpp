#include "Code/Skins/BeamDamage.h"

#include "Code/Misc/BodyPart.h"
#include "Code/Stickman.h"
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
    auto* part = hit.collider->gameObject()->GetComponentInParent<BodyPart>();
    // The beam starts inside its own fighter's head; it never hurts its own fighter.
    const Stickman* own = gameObject()->GetComponentInParent<Stickman>();
    if (part && part->GetComponentInParent<Stickman>() != own) part->Damage(DamagePerStep);
}

BRAWLICK_REGISTER_COMPONENT(BeamDamage, "BeamDamage");

}  // namespace Code
