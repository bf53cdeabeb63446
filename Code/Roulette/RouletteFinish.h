#pragma once
// The wheel's result popup: one prize panel shown at a time (coins by amount, the skin panel
// with the skin's picture and name, a panel per weapon, the extra spin), and the popup's
// height fitted to it.
#include <cstdint>
#include <map>

#include "Code/UI/ButtonAction.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Code {
class Item;
}

namespace Code::UI {

class RouletteFinish : public Engine::Component, public ActionTarget {
public:
    Engine::Ref<Engine::RectTransform> PopupRect;
    Engine::Ref<Engine::GameObject> RewardSkin;
    Engine::Ref<Engine::GameObject> RewardSpin;
    Engine::Ref<Engine::GameObject> RewardWeapon;  // the weapon panel; its label takes the name
    Engine::Ref<Engine::GameObject> RewardCoins;   // the coins panel; its label takes the amount
    Engine::Ref<Engine::Text> SkinName;
    Engine::Ref<Engine::Text> WeaponName;
    Engine::Ref<Engine::Text> CoinsAmount;

    void VisitFields(Engine::FieldVisitor& v) override;

    void ShowCoin(int32_t coins);
    void ShowSpin();
    void ShowSkin(const Item& item);
    void ShowWeapon(const Item& item);
    void Close();
    Engine::GameObject* Shown() const { return reward.Get(); }

    bool HandlesAction(const std::string& name) const override { return name == "CloseRouletteFinish"; }
    bool RunAction(const std::string& name) override;

private:
    void Show(const Engine::Ref<Engine::GameObject>& panel, float height);
    Engine::Ref<Engine::GameObject> reward;
};

}  // namespace Code::UI
