/*
 * Starts a shake on a living fighter whose collider enters or stays in the trigger, then ignores
 * contacts until the cooldown ends. One timer serves all fighters.
 */
#include "Code/Env/ShockZone.h"

#include "Code/Misc/FighterAddOns.h"
#include "Code/Stickman.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"

namespace Code {

void ShockZone::VisitFields(Engine::FieldVisitor& v) {
    v("Shock", ShockComponent);
    v("Cooldown", Cooldown);
}

void ShockZone::Awake() {
    if (!ShockComponent) ShockComponent = GetComponent<Shock>();
}

void ShockZone::OnTriggerEnter(Engine::Collider2D* other) {
    if (!other || !ShockComponent || Engine::Time::GameTime() < readyAt) return;
    auto* fighter = other->gameObject()->GetComponentInParent<Stickman>();
    if (!fighter || fighter->IsDead()) return;
    // Set only once a living fighter is found, so props and dead bodies don't use up the rest.
    readyAt = Engine::Time::GameTime() + Cooldown;
    ++shockCount;
    ShockComponent->StartShake(fighter);
}

BRAWLICK_REGISTER_COMPONENT(ShockZone, "ShockZone");

}  // namespace Code
