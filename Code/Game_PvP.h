#pragma once
// The controller of a two-player round: either player's first input starts it, the first death
// decides it, the survivor scores; first to five wins the match.
#include "Code/GameBase.h"
#include "Code/UI/Shop/WeaponShop.h"

namespace Code {

class InputBase;
class Stickman;

class Game_PvP : public GameBase {
public:
    Engine::Ref<InputBase> InputDesktop1, InputDesktop2, InputMobile1, InputMobile2;
    Engine::Ref<Stickman> P1, P2;
    Engine::Ref<UI::WeaponShop> WeaponShop1, WeaponShop2;  // each player's weapon strip (optional)
    static constexpr int WinsToMatch = 5;

    void VisitFields(Engine::FieldVisitor& v) override;
    void Start() override;

    InputBase* Input1() const { return input1.Get(); }
    InputBase* Input2() const { return input2.Get(); }
    void Play();
    // Equips a catalog weapon on one player (the weapon strips call it through the selection).
    void EquipWeapon(int id, Stickman* player, Engine::Ref<Weapon>& prevWeapon1, Engine::Ref<Weapon>& prevWeapon2);
    void InitWeaponShops();
    void SelectWeaponP1(int id);
    void SelectWeaponP2(int id);
    // After the round: whether the left-hand player (P1) won it.
    bool P1Won() const { return p1Won; }

protected:
    void ApplyPalette() override;

private:
    void Finish(bool isP1Win);

    Engine::Ref<InputBase> input1, input2;
    Engine::Ref<Weapon> prevP1Weapon1, prevP1Weapon2, prevP2Weapon1, prevP2Weapon2;
    bool p1Won = false;
};

}  // namespace Code
