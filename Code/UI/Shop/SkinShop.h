#pragma once
// The skin shop window: every catalog skin as a picture button in one section per rarity, the
// tapped skin shown large with its name, and one action for it: play with it (the current
// skin), select it (owned), buy it for coins, or for a reward skin buy it or earn it with a
// number of rewarded ads counted across restarts. The window's Text is the owned-skins counter.
#include <cstdint>
#include <vector>

#include "Code/Data/Rarity.h"
#include "Code/Saving.h"
#include "Code/UI/Shop/SkinActionButtons.h"
#include "Code/UI/Shop/SkinButton.h"
#include "Code/UI/ShopInterfaces.h"
#include "Code/UI/Window.h"
#include "engine/flow/Routine.h"
#include "engine/flow/Subscription.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace Code {
class SkinEntry;
}

namespace Code::UI {

class TemplateIcon;

class SkinShop : public Window, public ISkinShop {
public:
    Engine::Ref<TemplateIcon> Image;
    Engine::Ref<Engine::Text> NameText;
    Engine::Ref<Engine::GameObject> WeaponText;
    Engine::Ref<Engine::ScrollRect> ScrollRect;
    Engine::Ref<SkinPriceButton> PriceButton;
    Engine::Ref<Code::UI::ButtonPair> ButtonPair;
    Engine::TemplateRef ButtonTemplate;
    // Where each rarity's buttons go: a grid, whose parent block (with the rarity's header) is
    // stacked top to bottom in Content.
    Engine::Ref<Engine::RectTransform> Content;
    Engine::Ref<Engine::RectTransform> CommonSection, RareSection, EpicSection, LegendarySection;
    std::vector<Engine::Ref<Engine::GridLayoutGroup>> Grids;  // every grid (cells shrink on narrow screens)
    float SectionHeader = 70;
    float SectionSpacing = 30;

    void VisitFields(Engine::FieldVisitor& v) override;
    void OnDisable() override;
    void OnDestroy() override;

    void Init(Saving* save, const Skins* skins) override;
    void Show() override;
    void OnPriceButtonClick();
    void OnRewardButtonClick();

    bool HandlesAction(const std::string& name) const override;
    bool RunAction(const std::string& name) override;

    // What the tests and the preview tool read.
    int32_t ShownSkin() const { return shown; }
    const std::vector<Engine::Ref<SkinButton>>& SpawnedButtons() const { return buttons; }
    static std::string CounterText(int owned, int total);
    // Skins 57-59 are seasonal: listed only in the season or once owned.
    static bool IsSeasonal(int32_t id) { return id >= 57 && id <= 59; }

private:
    void OnSkinClick(int32_t id, bool clickSound);
    void OnBought(UnlockType unlockType);
    void UpdateCounter();
    void LayoutSections();
    SkinButton* ButtonOf(int32_t id) const;
    Engine::RectTransform* SectionOf(Code::Rarity rarity) const;
    Engine::Routine FromDownToUp();

    Saving* save = nullptr;
    const Skins* skins = nullptr;
    bool isXmas = false;
    int32_t shown = 0;
    std::vector<Engine::Ref<SkinButton>> buttons;
    Engine::SubscriptionBag subs;
};

}  // namespace Code::UI
