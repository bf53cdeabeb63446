#pragma once
// A weapon rack: holds a set of weapons of one type hanging still (kinematic, so they hurt no
// one) until a hand takes one, which makes it dynamic again. While a fighter holds a weapon, the
// ones still on the rack let it pass through.
#include <vector>

#include "Code/Env/WeaponIgnorable.h"
#include "engine/core/Fields.h"

namespace Code {

class Weapon;

enum class StandWeapons { Bokken = 0, Spear = 1, Axe = 2, Kunai = 3 };

class Stand : public WeaponIgnorable {
public:
    StandWeapons Type = StandWeapons::Bokken;
    std::vector<Engine::Ref<Weapon>> Bokkens;
    std::vector<Engine::Ref<Weapon>> Spears;
    std::vector<Engine::Ref<Weapon>> Axes;
    std::vector<Engine::Ref<Weapon>> Kunais;

    void VisitFields(Engine::FieldVisitor& v) override;
    void Awake() override;

    // The stand's weapons that nobody has taken yet.
    std::vector<Weapon*> KinematicWeapons() const;
    std::vector<Engine::Collider2D*> ColliderList() const override;
    // The array that Type selects.
    const std::vector<Engine::Ref<Weapon>>& Weapons() const { return weapons; }

private:
    const std::vector<Engine::Ref<Weapon>>& Selected() const;

    std::vector<Engine::Ref<Weapon>> weapons;
};

}  // namespace Code

template <>
struct Engine::EnumNames<Code::StandWeapons> {
    static constexpr const char* names[] = {"Bokken", "Spear", "Axe", "Kunai"};
};
