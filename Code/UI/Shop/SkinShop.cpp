/*
 * Fills the shop from the skin catalog and carries a skin from tap to purchase. Init must come
 * first: it stores save and skins, spawns the buttons into their rarity sections and stacks the
 * sections. Show then subscribes to the buttons, and OnDisable drops those subscriptions, so that
 * a reopened window does not handle one tap twice. A tap goes through OnSkinClick, which records
 * the id in shown; the price and reward actions work on that id and meet in OnBought, which stores
 * the skin and refreshes the counter and the button.
 */
#include "Code/UI/Shop/SkinShop.h"

#include <algorithm>
#include <cmath>

#include "Code/Data/Catalog.h"
#include "Code/Data/Skins.h"
#include "Code/Prefs.h"
#include "Code/SDK.h"
#include "Code/SoundPlayer.h"
#include "Code/Statics.h"
#include "Code/Texts.h"
#include "Code/UI/Misc/TemplateIcon.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"

namespace Code::UI {

namespace {
void PlayClick() {
    if (auto* sound = SoundPlayer::Instance()) sound->PlayClick();
}

Engine::Color RarityColor(Code::Rarity rarity) {
    const Catalog* catalog = Catalog::Shared();
    if (!catalog) return {1, 1, 1, 1};
    const Colors& c = catalog->Colors;
    switch (rarity) {
        case Code::Rarity::Rare: return c.Rare;
        case Code::Rarity::Epic: return c.Yellow;
        case Code::Rarity::Legendary: return c.Legendary;
        default: return c.White;
    }
}
}  // namespace

void SkinShop::VisitFields(Engine::FieldVisitor& v) {
    Window::VisitFields(v);
    v("Image", Image);
    v("NameText", NameText);
    v("WeaponText", WeaponText);
    v("ScrollRect", ScrollRect);
    v("PriceButton", PriceButton);
    v("ButtonPair", ButtonPair);
    v("ButtonTemplate", ButtonTemplate);
    v("Content", Content);
    v("CommonSection", CommonSection);
    v("RareSection", RareSection);
    v("EpicSection", EpicSection);
    v("LegendarySection", LegendarySection);
    v("Grids", Grids);
    v("SectionHeader", SectionHeader);
    v("SectionSpacing", SectionSpacing);
}

void SkinShop::OnDisable() { subs.Clear(); }

void SkinShop::OnDestroy() {
    subs.Dispose();
    Window::OnDestroy();
}

std::string SkinShop::CounterText(int owned, int total) { return Texts::Get("skinshop.counter", owned, total); }

Engine::RectTransform* SkinShop::SectionOf(Code::Rarity rarity) const {
    switch (rarity) {
        case Code::Rarity::Rare: return RareSection.Get();
        case Code::Rarity::Epic: return EpicSection.Get();
        case Code::Rarity::Legendary: return LegendarySection.Get();
        default: return CommonSection.Get();
    }
}

void SkinShop::Init(Saving* save, const Skins* skins) {
    this->save = save;
    this->skins = skins;
    Statics::LevelsWithoutSkinButtonFlex = 0;
    isXmas = Prefs::IsXmas();
    // Shrinks the cells by a tenth, for example from 200 to 180, before LayoutSections computes
    // the section heights from cellSize.
    if (SDK::IsScreenRatioLess16x10())
        for (auto& grid : Grids)
            if (grid) grid->cellSize = grid->cellSize * 0.9f;
    if (!save || !skins) {
        Engine::Log::Error("SkinShop: opened without the save record or the skin catalog");
        return;
    }
    for (int32_t id = 0; id < skins->Count(); ++id) {
        const SkinEntry* skin = skins->Find(id);
        if (!skin) continue;
        const bool owned = save->IsSkinBought(id);
        if (IsSeasonal(id) && !isXmas && !owned) continue;
        Engine::RectTransform* section = SectionOf(skin->Rarity);
        Engine::GameObject* go = section && !ButtonTemplate.Empty()
                                     ? Engine::Templates::Instantiate(ButtonTemplate, {0, 0}, 0, &section->transform())
                                     : nullptr;
        auto* button = go ? go->GetComponent<SkinButton>() : nullptr;
        if (!button) {
            Engine::Log::Error("SkinShop: no button for skin " + std::to_string(id) + " (template '" +
                               ButtonTemplate.name + "' or its rarity section missing)");
            return;
        }
        go->transform.localPosition = {0, 0, 0};
        button->Set(id, skin->Template, RarityColor(skin->Rarity), skin->IsReward, owned);
        buttons.emplace_back(button);
        if (skin->RewardCount > 0) save->ValidateRewardAdImpressions(id);
    }
    LayoutSections();
}

void SkinShop::LayoutSections() {
    // Each rarity's buttons sit in its grid; the grid's parent block (a header above the grid)
    // is stacked under the previous one, sized to its rows, and hidden when empty.
    float y = 0;
    const Engine::Ref<Engine::RectTransform>* grids[] = {&CommonSection, &RareSection, &EpicSection, &LegendarySection};
    for (size_t i = 0; i < 4; ++i) {
        Engine::RectTransform* parent = grids[i]->Get();
        Engine::Transform* blockTransform = parent ? parent->transform().Parent() : nullptr;
        auto* block = blockTransform ? blockTransform->Owner()->GetComponent<Engine::RectTransform>() : nullptr;
        if (!parent || !block) continue;
        const int count = int(parent->transform().Children().size());
        block->gameObject()->SetActive(count > 0);
        Engine::GridLayoutGroup* grid = parent->GetComponent<Engine::GridLayoutGroup>();
        // An empty section leaves y unchanged, so the next block takes its place without a gap.
        if (count == 0 || !grid) continue;
        grid->Layout();
        const int columns = std::max(1, grid->Columns());
        // Rounds up: 7 buttons in 3 columns give (7 + 2) / 3 = 3 rows. With cells 100 high,
        // spacing 10 and no padding the grid is 320 high, the block 390 with the default header of
        // 70, and the next block starts 420 down.
        const int rows = (count + columns - 1) / columns;
        const float height = grid->paddingTop + grid->paddingBottom + float(rows) * grid->cellSize.y +
                             float(std::max(0, rows - 1)) * grid->spacing.y;
        block->anchoredPosition.y = -y;
        block->sizeDelta.y = height + SectionHeader;
        y += height + SectionHeader + SectionSpacing;
    }
    // The loop adds spacing after the last block too, so one is taken off; max keeps the height at
    // zero when no section has buttons.
    if (Content) Content->sizeDelta.y = std::max(0.f, y - SectionSpacing);
}

// Null when the skin has no button, as with an unlisted seasonal one, so callers must test the
// result.
SkinButton* SkinShop::ButtonOf(int32_t id) const {
    for (auto& b : buttons)
        if (b && b->ID == id) return b.Get();
    return nullptr;
}

void SkinShop::Show() {
    gameObject()->SetActive(true);
    if (!save || !skins) return;
    Engine::Ref<SkinShop> self = this;
    for (auto& ref : buttons) {
        SkinButton* b = ref.Get();
        if (!b) continue;
        subs.Add(b->ObserveClick().Subscribe([self](const int32_t& id) {
            if (self) self->OnSkinClick(id, true);
        }));
        if (save->IsSkinBought(b->ID)) b->Bought();
    }
    // Opens on the selected skin, or on skin 0 when the stored id is not in the catalog; false
    // keeps the opening silent.
    OnSkinClick(skins->Find(Prefs::SelectedSkin()) ? Prefs::SelectedSkin() : 0, false);
    UpdateCounter();
    if (!Prefs::IsSkinShopScrolled()) StartRoutine(FromDownToUp());
}

void SkinShop::OnSkinClick(int32_t id, bool clickSound) {
    const SkinEntry* skin = skins ? skins->Find(id) : nullptr;
    if (!skin || !save) return;
    shown = id;
    if (Image) Image->SetTemplate(skin->Template);
    if (NameText) {
        const auto name = Texts::Find("skin." + std::to_string(id) + ".name");
        NameText->text = name ? *name : skin->Name;
    }
    // Both are hidden first, and the branches below fill at most one of them. This class never
    // shows them again itself, so that is left to their Set calls.
    if (PriceButton) PriceButton->gameObject()->SetActive(false);
    if (ButtonPair) ButtonPair->gameObject()->SetActive(false);
    if (WeaponText) WeaponText->SetActive(skin->UniqueWeapon != nullptr);
    // The order matters: selected is tested before owned, and owned before reward, so an earned
    // reward skin is offered for selection and not for another ad.
    if (id == Prefs::SelectedSkin()) {
        if (PriceButton) PriceButton->SetSelected();
    } else if (save->IsSkinBought(id)) {
        if (PriceButton) PriceButton->SetNotSelected();
    } else if (skin->IsReward) {
        if (ButtonPair) ButtonPair->SetAd(skin->Price, skin->RewardCount, save->RewardAdImpressions(id).Count);
    } else if (PriceButton) {
        PriceButton->SetPrice(skin->Price);
    }
    if (clickSound) PlayClick();
}

void SkinShop::OnPriceButtonClick() {
    const SkinEntry* skin = skins ? skins->Find(shown) : nullptr;
    if (skin && save) {
        if (shown == Prefs::SelectedSkin()) {
            gameObject()->SetActive(false);
        } else if (save->IsSkinBought(shown)) {
            save->SelectSkin(shown);
            if (PriceButton) PriceButton->SetSelected();
        } else if (save->TryDebitCoins(skin->Price)) {
            OnBought(UnlockType::coins);
        }
    }
    PlayClick();
}

void SkinShop::OnRewardButtonClick() {
    Engine::Ref<SkinShop> self = this;
    const int32_t id = shown;  // the skin the ad is watched for, whatever is shown when it ends
    SDK::ShowReward(AdPlacement::reward_get_skin, [self, id] {
        // The ad ends later, so the window, the catalog entry and ownership are checked again; for
        // a skin bought meanwhile the ad is not counted.
        SkinShop* shop = self.Get();
        const SkinEntry* skin = shop && shop->skins ? shop->skins->Find(id) : nullptr;
        if (!skin || !shop->save || shop->save->IsSkinBought(id)) return;
        // OnBought works on shown, so it has to name the ad's skin even if another was tapped
        // meanwhile.
        shop->shown = id;
        // A RewardCount of 0 or 1 unlocks on the first ad without touching the counter.
        if (skin->RewardCount < 2) {
            shop->OnBought(UnlockType::reward);
        } else {
            // A reference into the save record, so the increment is what Save() below writes. With
            // RewardCount 3, the first two ads give counts 1 and 2 and redraw the progress, and
            // the third unlocks.
            int32_t& count = shop->save->RewardAdImpressions(id).Count;
            ++count;
            // Reaching the count unlocks; a count already past it (a catalog that lowered it)
            // unlocks too rather than never.
            if (count >= skin->RewardCount) shop->OnBought(UnlockType::reward);
            else if (shop->ButtonPair) shop->ButtonPair->SetAd(skin->Price, skin->RewardCount, count);
        }
        shop->save->Save();
    });
    PlayClick();
}

// Common end of both ways to get a skin. The caller must have taken the coins or counted the last
// ad, and shown must already name the skin.
void SkinShop::OnBought(UnlockType unlockType) {
    const SkinEntry* skin = skins ? skins->Find(shown) : nullptr;
    if (!skin || !save) return;
    if (ButtonPair) ButtonPair->gameObject()->SetActive(false);
    save->OnGetSkin(*skin, unlockType, false, true);
    // A skin bought for coins is written with its payment even when it was already owned.
    save->Save();
    if (PriceButton) PriceButton->SetSelected();
    UpdateCounter();
    if (SkinButton* b = ButtonOf(shown)) b->Bought();
}

void SkinShop::UpdateCounter() {
    if (!skins || !save) return;
    // Out of season the seasonal ids leave the total: with all three in a catalog of 60, it is 57.
    int total = skins->Count();
    if (!isXmas)
        for (int32_t id = 57; id <= 59; ++id)
            if (skins->Find(id)) --total;
    SetText(CounterText(save->BoughtSkinsCount(), total));
}

// Moves the scroll position from 0 to 1.01 over 1.5 seconds, one step per frame; at 0.75 seconds
// it is 0.505. The flag is set only at the end, so a routine stopped early plays again on the next
// Show.
Engine::Routine SkinShop::FromDownToUp() {
    float elapsed = 0;
    while (elapsed < 1.5f) {
        if (ScrollRect) ScrollRect->SetVerticalNormalizedPosition(1.01f * std::min(1.f, elapsed / 1.5f));
        co_await Engine::Wait::Frames(1);
        elapsed += Engine::Time::DeltaTime();
    }
    // The last step inside the loop lies before 1.5 seconds, so the end position is set here.
    if (ScrollRect) ScrollRect->SetVerticalNormalizedPosition(1.01f);
    Prefs::SetIsSkinShopScrolled(true);
}

// Keep this list in step with RunAction: a name claimed here but not handled there would fall
// through to Window.
bool SkinShop::HandlesAction(const std::string& name) const {
    return name == "OnPriceButtonClick" || name == "OnRewardButtonClick" || Window::HandlesAction(name);
}

bool SkinShop::RunAction(const std::string& name) {
    if (name == "OnPriceButtonClick") OnPriceButtonClick();
    else if (name == "OnRewardButtonClick") OnRewardButtonClick();
    else return Window::RunAction(name);
    return true;
}

BRAWLICK_REGISTER_COMPONENT(SkinShop, "SkinShop");

}  // namespace Code::UI
