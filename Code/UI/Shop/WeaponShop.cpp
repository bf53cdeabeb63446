/*
 * Runs a strip of weapon buttons from setup to selection. Init builds the buttons when none exist,
 * marks the owned ones, subscribes to their taps, restores the stored weapon and may offer one for
 * an ad. OnClick sends owned or offered weapons to SelectDeselect and the rest to Buy. prevButton
 * holds the current button, so a second tap on it deselects. Select writes the choice to save and
 * publishes it; a bought or earned weapon is marked owned before that, because the marking also
 * clears the selected look.
 */
#include "Code/UI/Shop/WeaponShop.h"

#include <algorithm>

#include "Code/Data/Catalog.h"
#include "Code/SDK.h"
#include "Code/Saving.h"
#include "Code/Statics.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/flow/Routine.h"
#include "engine/ui/CanvasGroup.h"

namespace Code::UI {

void WeaponShop::VisitFields(Engine::FieldVisitor& v) {
    v("Buttons", Buttons);
    v("ButtonTemplate", ButtonTemplate);
    v("Content", Content);
    v("ButtonSpacing", ButtonSpacing);
    v("ScrollRect", ScrollRect);
    v("Viewport", Viewport);
    v("Lock", Lock);
    v("IsRightSide", IsRightSide);
}

void WeaponShop::OnDestroy() {
    subs.Dispose();
    SelectWeaponSubject.Dispose();
}

void WeaponShop::SpawnButtons() {
    const Catalog* catalog = Catalog::Shared();
    if (!catalog || ButtonTemplate.Empty() || !Content) return;
    float y = 0, height = 0;
    for (const WeaponEntry& weapon : catalog->Weapons) {
        Engine::GameObject* go = Engine::Templates::Instantiate(ButtonTemplate, {0, 0}, 0, &Content->transform());
        auto* button = go ? go->GetComponent<WeaponButton>() : nullptr;
        if (!button) {
            Engine::Log::Error("WeaponShop: the button template '" + ButtonTemplate.name + "' has no WeaponButton");
            // Each copy comes from the same template, so the rest would fail too; this copy is
            // removed and spawning stops.
            if (go) go->GetScene()->Destroy(go);
            return;
        }
        go->transform.localPosition = {0, 0, 0};
        button->Set(weapon);
        if (auto* r = go->GetComponent<Engine::RectTransform>()) {
            // With a height of 100 and the default spacing of 12 the offsets are 0, -112 and -224;
            // after three buttons y is 336 and Content becomes 324 high.
            height = r->sizeDelta.y;
            r->anchoredPosition.y = -y;
        }
        y += height + ButtonSpacing;
        Buttons.emplace_back(button);
    }
    Content->sizeDelta.y = std::max(0.f, y - ButtonSpacing);
}

void WeaponShop::Init(Saving* save, bool dontShow, int32_t selectedWeapon, bool isPvP) {
    gameObject()->SetActive(true);
    this->save = save;
    if (Buttons.empty()) SpawnButtons();
    for (auto& ref : Buttons) {
        WeaponButton* b = ref.Get();
        if (!b) continue;
        b->SetBought(save && save->IsWeaponBought(b->ID));
        if (IsRightSide) b->Flip();
        if (dontShow) b->DisableNameAndPrice();
    }
    // A locked strip returns before subscribing, restoring or offering; OnClick tests locked as
    // well, because it can be called directly.
    if (dontShow) {
        locked = true;
        if (Lock) Lock->SetActive(true);
        if (auto* group = Viewport ? Viewport->GetComponent<Engine::CanvasGroup>() : nullptr) group->alpha = 0.2f;
        return;
    }
    Engine::Ref<WeaponShop> self = this;
    for (auto& ref : Buttons)
        if (WeaponButton* b = ref.Get())
            subs.Add(b->ObserveClick().Subscribe([self](WeaponButton* const& button) {
                if (self) self->OnClick(button);
            }));
    // A stored selection is taken again only while the weapon is still owned (a reset or an
    // edited record must not arm the fighter with a weapon nobody paid for).
    WeaponButton* stored = selectedWeapon > 0 ? Find(selectedWeapon) : nullptr;
    if (stored && save && !save->IsWeaponBought(selectedWeapon)) {
        Engine::Log::Info("WeaponShop: the stored weapon " + std::to_string(selectedWeapon) +
                          " is not owned; none selected");
        stored = nullptr;
        // A level stores the correction; a match stores each player's pick from the stream.
        if (!isPvP) save->SelectWeapon(0);
        SelectWeaponSubject.Publish(0);
    }
    if (stored) {
        prevButton = stored;
        // Goes through Select, so a restored weapon is stored and published just like a tapped
        // one.
        Select(stored);
        const auto it = std::find_if(Buttons.begin(), Buttons.end(), [stored](auto& r) { return r.Get() == stored; });
        ScrollTo(int(it - Buttons.begin()));
    } else if (selectedWeapon <= 0 && !Statics::IsWeaponShopScrolled) {
        // Plays only when no weapon was stored: a stored id that was rejected above is still
        // greater than 0 and does not start it.
        StartRoutine(FromDownToUp());
    }
    // Comes last, since the candidates are picked by the owned marks set above.
    PickWeaponForAd();
}

WeaponButton* WeaponShop::Find(int32_t id) const {
    for (auto& ref : Buttons)
        if (WeaponButton* b = ref.Get(); b && b->ID == id) return b;
    return nullptr;
}

void WeaponShop::PickWeaponForAd() {
    std::vector<WeaponButton*> candidates;
    for (auto& ref : Buttons)
        if (WeaponButton* b = ref.Get(); b && b->IsActive() && !b->IsBought()) candidates.push_back(b);
    if (candidates.empty()) return;
    // A draw of 0.6 gives no offer with a single candidate (0.5) but gives one with two or more
    // (0.9).
    const float chance = candidates.size() == 1 ? AdOfferChanceSingle : AdOfferChance;
    if (Engine::Random::Value() >= chance) return;
    candidates[size_t(Engine::Random::Range(0, int(candidates.size())))]->PickableForAd(IsRightSide);
}

void WeaponShop::OnClick(WeaponButton* button) {
    if (!button || locked) return;
    if (button->IsBought() || button->IsPickableForAd()) SelectDeselect(button);
    else Buy(button);
}

void WeaponShop::SelectDeselect(WeaponButton* button) {
    WeaponButton* prev = prevButton.Get();
    if (prev) prev->Unselect();
    if (button != prev) {
        prevButton = button;
        if (button->IsPickableForAd()) ShowRewardFor(button);
        else Select(button);
        return;
    }
    if (save) save->SelectWeapon(0);
    SelectWeaponSubject.Publish(0);
    prevButton.Reset();
}

void WeaponShop::Select(WeaponButton* button) {
    button->Select();
    if (save) save->SelectWeapon(button->ID);
    SelectWeaponSubject.Publish(button->ID);
}

void WeaponShop::Buy(WeaponButton* button) {
    if (!save || !save->TryDebitCoins(button->Price)) return;  // the coin counter flashes
    button->SetBought(true);
    const Catalog* catalog = Catalog::Shared();
    const WeaponEntry* weapon = catalog ? catalog->Weapons.Find(button->ID) : nullptr;
    if (weapon) save->OnGetWeapon(*weapon, UnlockType::coins, false, false);
    else Engine::Log::Error("WeaponShop: bought weapon " + std::to_string(button->ID) + " is not in the catalog");
    // The payment and the weapon are written together at once, so a crash loses neither.
    save->Save();
    SelectDeselect(button);
}

void WeaponShop::ShowRewardFor(WeaponButton* button) {
    Engine::Ref<WeaponShop> self = this;
    Engine::Ref<WeaponButton> target = button;
    SDK::ShowReward(AdPlacement::reward_get_weapon, [self, target] {
        WeaponShop* shop = self.Get();
        WeaponButton* b = target.Get();
        // The ad ends later, when the strip or the button may be gone; nothing is granted then.
        if (!shop || !b || !shop->save) return;
        b->SetBought(true);
        const Catalog* catalog = Catalog::Shared();
        if (const WeaponEntry* weapon = catalog ? catalog->Weapons.Find(b->ID) : nullptr)
            shop->save->OnGetWeapon(*weapon, UnlockType::reward, false, true);
        // Makes this the current button whatever prevButton held when the ad ended, so a later tap
        // on it deselects it.
        shop->prevButton = b;
        shop->Select(b);
    });
}

void WeaponShop::SetBought(int32_t id) {
    // Only what the shared record owns is marked: a selection of a weapon nobody owns never
    // makes it free on the other strip.
    if (save && !save->IsWeaponBought(id)) return;
    // Buttons already marked are left alone, because SetBought would unselect a weapon this strip
    // may have selected. Without a save ownership is not checked and the first match is marked.
    for (auto& ref : Buttons)
        if (WeaponButton* b = ref.Get(); b && !b->IsBought() && b->ID == id) {
            b->SetBought(true);
            return;
        }
}

void WeaponShop::ScrollTo(int index) {
    if (!ScrollRect || Buttons.empty()) return;
    // Position 1 is the top: with 12 buttons, index 0 gives 1 and index 3 gives 0.75. The test for
    // empty Buttons above prevents a division by zero.
    ScrollRect->SetVerticalNormalizedPosition(1.f - float(index) / float(Buttons.size()));
}

// Sweeps from 0 to 1.01 in one second. The flag is shared by the strips, so once a sweep has
// finished, a later Init of either one skips it.
Engine::Routine WeaponShop::FromDownToUp() {
    float elapsed = 0;
    while (elapsed < 1.f) {
        if (ScrollRect) ScrollRect->SetVerticalNormalizedPosition(1.01f * std::min(1.f, elapsed / 1.f));
        co_await Engine::Wait::Frames(1);
        elapsed += Engine::Time::DeltaTime();
    }
    // The loop stops before drawing its final step, so the end position is set here.
    if (ScrollRect) ScrollRect->SetVerticalNormalizedPosition(1.01f);
    Statics::IsWeaponShopScrolled = true;
}

BRAWLICK_REGISTER_COMPONENT(WeaponShop, "WeaponShop");

}  // namespace Code::UI
