/*
 * Waits one frame after the start, then arms the fighter on the same object, by a copy made here
 * for a single template or by handing the whole list to the fighter.
 */
#include "Code/Recording/EquipWeapons.h"

#include "Code/Grabbing.h"
#include "Code/Stickman.h"
#include "Code/Weapon/Weapon.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"

BRAWLICK_REGISTER_COMPONENT(Code::Recording::EquipWeapons, "EquipWeapons");

namespace Code::Recording {

void EquipWeapons::VisitFields(Engine::FieldVisitor& v) { v("Weapons", Weapons); }

void EquipWeapons::Start() { StartRoutine(Equip()); }

Engine::Routine EquipWeapons::Equip() {
    Stickman* man = GetComponent<Stickman>();
    co_await Engine::Wait::Frames(1);
    if (!man) {
        Engine::Log::Warning("EquipWeapons: " + gameObject()->name + " is not a fighter");
        co_return;
    }
    if (Weapons.size() == 1) {
        Engine::GameObject* copy = Engine::Templates::Instantiate(Weapons[0], man->transform().Position());
        // A failed copy and a copy without a Weapon both end in the warning; the useless copy is
        // destroyed so that it does not stay in the scene.
        if (Weapon* weapon = copy ? copy->GetComponent<Weapon>() : nullptr) {
            man->EquipWeapon(weapon);
        } else {
            Engine::Log::Warning("EquipWeapons: " + Weapons[0].name + " is not a weapon");
            if (copy) GetScene()->Destroy(copy);
        }
    } else {
        // An empty list comes this way too.
        man->EquipWeapons(Weapons);
    }
}

}  // namespace Code::Recording
