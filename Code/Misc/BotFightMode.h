/*
 * Declares the authored weapon and headgear references for a bot, the fight mode set beside them,
 * and the text name of each mode.
 */
#pragma once
// Arms a bot at start with weapons placed, inactive, inside its template, and may give it a hat.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace Code {

class Helmet;
class Stickman;
class Weapon;

// The values run from 0 without gaps in the same order as the names array below, so Mace, 6, sits
// at names[6]; add or move a mode in both places.
enum class FightMode {
    None = 0,
    Spear = 1,
    Kunai = 2,
    Bat = 3,
    Staff = 4,
    Machete = 5,
    Mace = 6,
    Nunchaku = 7,
    Dual = 8
};

class BotFightMode : public Engine::Component {
public:
    FightMode Mode = FightMode::None;
    std::vector<Engine::Ref<Weapon>> Dual;
    std::vector<Engine::Ref<Weapon>> Kunai;
    Engine::Ref<Weapon> Spear, Bat, Staff, Machete, Mace, Nunchaku;
    Engine::Ref<Engine::GameObject> Hat;
    Engine::Ref<Helmet> HelmetComponent;  // authored as "Helmet"

    void VisitFields(Engine::FieldVisitor& v) override;
    void Init(Stickman* bot);

private:
    void OneWeapon(Weapon* weapon, bool alignArms);
    void OnePerHand(const std::vector<Engine::Ref<Weapon>>& pair);
    void IgnoreHelmet(Weapon* weapon);
    bool HelmetActive() const;

    Engine::Ref<Stickman> bot;
};

}  // namespace Code

// Stands outside Code because a specialization has to be declared in a namespace enclosing the
// template's own.
template <>
struct Engine::EnumNames<Code::FightMode> {
    static constexpr const char* names[] = {"None",    "Spear", "Kunai",    "Bat", "Staff",
                                            "Machete", "Mace",  "Nunchaku", "Dual"};
};
