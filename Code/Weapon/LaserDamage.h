#pragma once
// A burning beam on a trigger collider: every physics step a fighter's segment stays inside it,
// the segment takes 1 damage and bleeds. On a weapon, the beam spares the player exactly when
// the weapon's own blows would (see Weapon::CanHurtPlayer).
#include "Code/Weapon/Weapon.h"

namespace Code {

class LaserDamage : public Engine::Component {
public:
    static constexpr float kDamagePerStep = 1;

    void Start() override;
    void OnTriggerStay(Engine::Collider2D* other) override;

private:
    Engine::Ref<Weapon> weapon;
    bool onWeapon = false;
};

}  // namespace Code
