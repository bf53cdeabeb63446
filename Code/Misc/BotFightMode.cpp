/*
 * Equips a bot with the weapon or pair its Mode selects, then settles its headgear. Init stores
 * the fighter and passes the chosen weapon to OneWeapon, which puts both hands on it, or a pair to
 * OnePerHand. Both helpers give up silently when a weapon, the fighter or one of its hands is
 * missing. An active helmet is kept from colliding with the equipped weapons and rules out the
 * hat.
 */
#include "Code/Misc/BotFightMode.h"

#include "Code/Grabbing.h"
#include "Code/Misc/Helmet.h"
#include "Code/Stickman.h"
#include "Code/Weapon/Weapon.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"

namespace Code {

void BotFightMode::VisitFields(Engine::FieldVisitor& v) {
    v("Mode", Mode);
    v("Dual", Dual);
    v("Kunai", Kunai);
    v("Spear", Spear);
    v("Bat", Bat);
    v("Staff", Staff);
    v("Machete", Machete);
    v("Mace", Mace);
    v("Nunchaku", Nunchaku);
    v("Hat", Hat);
    v("Helmet", HelmetComponent);
}

bool BotFightMode::HelmetActive() const {
    return HelmetComponent && HelmetComponent->gameObject()->ActiveInHierarchy();
}

void BotFightMode::IgnoreHelmet(Weapon* weapon) {
    if (!HelmetActive() || !weapon) return;
    // Each collider of the weapon is excluded separately, so a weapon made of several parts does
    // not knock against the helmet.
    for (Engine::Collider2D* c : weapon->ColliderList()) HelmetComponent->IgnoreCollision(c);
}

void BotFightMode::OneWeapon(Weapon* weapon, bool alignArms) {
    Stickman* s = bot.Get();
    if (!weapon || !s || !s->Grabbing1() || !s->Grabbing2()) return;
    // The weapon is placed inactive in the template, so it is switched on before the hands take
    // it.
    weapon->gameObject()->SetActive(true);
    s->Grabbing1()->EquipWeapon(weapon);
    // Runs between the two grabs: the first hand already holds the weapon, and the arms are lined
    // up before the second one takes it.
    if (alignArms) s->AlignArms();
    s->Grabbing2()->EquipWeapon(weapon);
    IgnoreHelmet(weapon);
    s->DestroyWavingFists();
}

void BotFightMode::OnePerHand(const std::vector<Engine::Ref<Weapon>>& pair) {
    Stickman* s = bot.Get();
    // Needs two valid entries; further ones in the list are ignored.
    if (pair.size() < 2 || !pair[0] || !pair[1] || !s || !s->Grabbing1() || !s->Grabbing2()) return;
    Weapon* a = pair[0].Get();
    Weapon* b = pair[1].Get();
    a->gameObject()->SetActive(true);
    b->gameObject()->SetActive(true);
    s->Grabbing1()->EquipWeapon(a);
    s->Grabbing2()->EquipWeapon(b);
    // The two weapons swing close together, so they must not collide with each other.
    a->IgnoreCollision(b);
    IgnoreHelmet(a);
    IgnoreHelmet(b);
}

void BotFightMode::Init(Stickman* fighter) {
    // Stored first, because both equip helpers read the fighter from this field.
    bot = fighter;
    switch (Mode) {
        case FightMode::None: break;
        case FightMode::Spear: OneWeapon(Spear.Get(), false); break;
        case FightMode::Kunai: OnePerHand(Kunai); break;
        case FightMode::Bat: OneWeapon(Bat.Get(), true); break;
        case FightMode::Staff: OneWeapon(Staff.Get(), false); break;
        case FightMode::Machete: OneWeapon(Machete.Get(), true); break;
        case FightMode::Mace: OneWeapon(Mace.Get(), true); break;
        case FightMode::Nunchaku: OneWeapon(Nunchaku.Get(), true); break;
        case FightMode::Dual: OnePerHand(Dual); break;
    }
    if (HelmetActive()) {
        if (BodyPart* head = fighter->Head()) head->transform().localScale = {1.05f, 1.02f, 0};
    } else if (Engine::Random::Value() < 0.5f && Hat) {
        // Reached only without an active helmet, in about half of the cases, and only if a hat is
        // set.
        Hat->SetActive(true);
    }
}

BRAWLICK_REGISTER_COMPONENT(BotFightMode, "BotFightMode");

}  // namespace Code
