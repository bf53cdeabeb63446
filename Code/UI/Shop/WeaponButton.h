#pragma once
// One weapon of the weapon strip: its picture, name and price, and the looks of its states
// (not owned with its price, free for a rewarded ad, owned, selected). The strip decides what
// a tap does; the button only publishes itself and draws the state it is told.
#include <cstdint>

#include "Code/Data/Weapons.h"
#include "engine/core/Component.h"
#include "engine/flow/EventStream.h"
#include "engine/flow/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Code::UI {

class WeaponButton : public Engine::Component {
public:
    Engine::Ref<Engine::Button> Button;  // its image is the coloured background
    Engine::Ref<Engine::Text> NameText;
    Engine::Ref<Engine::Text> PriceText;
    Engine::Ref<Engine::GameObject> Close;      // the selected mark
    Engine::Ref<Engine::GameObject> Ad;         // child 0 for a left strip, child 1 for a right strip
    Engine::Ref<Engine::RectTransform> Weapon;  // the picture
    int32_t ID = 0;
    int32_t Price = 0;

    void VisitFields(Engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    // Takes the id, price, name and picture of a catalog weapon.
    void Set(const WeaponEntry& weapon);

    Engine::EventStream<WeaponButton*>& ObserveClick() { return clickSubject; }
    void SetBought(bool isBought);
    void Select();
    void Unselect();
    void PickableForAd(bool isRightSide);
    void Flip();
    void DisableNameAndPrice();

    bool IsActive() const;
    bool IsBought() const { return isBought; }
    bool IsPickableForAd() const { return isPickableForAd; }
    bool Selected() const { return selected; }

private:
    void Paint(const Engine::Color& background, const Engine::Color& name);

    Engine::EventStream<WeaponButton*> clickSubject;
    Engine::SubscriptionBag subs;
    bool isBought = false;
    bool isPickableForAd = false;
    bool selected = false;
};

}  // namespace Code::UI
