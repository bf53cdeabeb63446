#pragma once
// The weapon strip: a vertical scroll view of weapon buttons, one per catalog weapon, at the
// side of the screen before a fight. Owned weapons are selected or deselected with a tap, a
// weapon not owned is bought with coins on tap, and one not-owned weapon may be free for a
// rewarded ad. Every selection is stored through the save record and published on
// SelectWeaponSubject (0 = no weapon). A two-player scene has two strips, the right one mirrored.
#include <cstdint>
#include <vector>

#include "Code/UI/Shop/WeaponButton.h"
#include "Code/UI/ShopInterfaces.h"
#include "engine/core/Component.h"
#include "engine/flow/EventStream.h"
#include "engine/flow/Routine.h"
#include "engine/flow/Subscription.h"
#include "engine/ui/ScrollRect.h"

namespace Code::UI {

class WeaponShop : public Engine::Component, public IWeaponStrip {
public:
    // The buttons top to bottom; when none are authored, Init copies ButtonTemplate once per
    // catalog weapon into Content, so new catalog entries appear without a new layout.
    std::vector<Engine::Ref<WeaponButton>> Buttons;
    Engine::TemplateRef ButtonTemplate;
    Engine::Ref<Engine::RectTransform> Content;
    float ButtonSpacing = 12;
    Engine::Ref<Engine::ScrollRect> ScrollRect;
    Engine::Ref<Engine::GameObject> Viewport;  // carries a CanvasGroup for the locked look
    Engine::Ref<Engine::GameObject> Lock;
    bool IsRightSide = false;

    Engine::EventStream<int32_t> SelectWeaponSubject;

    void VisitFields(Engine::FieldVisitor& v) override;
    void OnDestroy() override;

    void Init(Saving* save, bool dontShow, int32_t selectedWeapon, bool isPvP) override;
    // Marks the weapon owned without buying it (the other player's strip picked it).
    void SetBought(int32_t id);
    // What a tap on the button does (public for the scene tests' direct drive).
    void OnClick(WeaponButton* button);

    WeaponButton* Find(int32_t id) const;
    WeaponButton* Current() const { return prevButton.Get(); }
    bool IsLocked() const { return locked; }
    // The share of strips, of several, that offer a weapon for an ad (and half that for one).
    static constexpr float AdOfferChance = 0.9f;
    static constexpr float AdOfferChanceSingle = 0.5f;

private:
    void SpawnButtons();
    void PickWeaponForAd();
    void SelectDeselect(WeaponButton* button);
    void Select(WeaponButton* button);
    void Buy(WeaponButton* button);
    void ShowRewardFor(WeaponButton* button);
    void ScrollTo(int index);
    Engine::Routine FromDownToUp();

    Saving* save = nullptr;
    Engine::Ref<WeaponButton> prevButton;
    Engine::SubscriptionBag subs;
    bool locked = false;
};

}  // namespace Code::UI
