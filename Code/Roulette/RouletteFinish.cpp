/*
 * Fills in the label for the prize, then shows its panel through Show, which remembers that panel
 * so that the next result or Close can hide it.
 */
#include "Code/Roulette/RouletteFinish.h"

#include "Code/Data/Item.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"

namespace Code::UI {

void RouletteFinish::VisitFields(Engine::FieldVisitor& v) {
    v("PopupRect", PopupRect);
    v("RewardSkin", RewardSkin);
    v("RewardSpin", RewardSpin);
    v("RewardWeapon", RewardWeapon);
    v("RewardCoins", RewardCoins);
    v("SkinName", SkinName);
    v("WeaponName", WeaponName);
    v("CoinsAmount", CoinsAmount);
}

void RouletteFinish::Show(const Engine::Ref<Engine::GameObject>& panel, float height) {
    // Showing the same panel again does not switch it off and on.
    if (reward && reward != panel) reward->SetActive(false);
    reward = panel;
    if (panel) panel->SetActive(true);
    if (PopupRect) PopupRect->sizeDelta.y = height;
}

void RouletteFinish::ShowCoin(int32_t coins) {
    if (CoinsAmount) CoinsAmount->text = "+" + std::to_string(coins);
    // The 3000 prize, which the wheel also marks as a jackpot, gets the taller popup: 500 coins
    // give "+500" at height 520.
    Show(RewardCoins, coins == 3000 ? 600.0f : 520.0f);
}

void RouletteFinish::ShowSpin() { Show(RewardSpin, 520); }

void RouletteFinish::ShowSkin(const Item& item) {
    if (SkinName) SkinName->text = item.Name;
    Show(RewardSkin, 600);
}

void RouletteFinish::ShowWeapon(const Item& item) {
    if (WeaponName) WeaponName->text = item.Name;
    Show(RewardWeapon, 480);
}

// Show only switches panels on, so after this the popup's own object must be activated by whoever
// shows the next result.
void RouletteFinish::Close() {
    if (reward) reward->SetActive(false);
    reward = nullptr;
    gameObject()->SetActive(false);
}

bool RouletteFinish::RunAction(const std::string& name) {
    if (!HandlesAction(name)) return false;
    Close();
    return true;
}

BRAWLICK_REGISTER_COMPONENT(RouletteFinish, "RouletteFinish");

}  // namespace Code::UI
