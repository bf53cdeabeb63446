/*
 * Draws the state the strip sets and passes taps on as a pointer to the button itself. Set fills
 * in the weapon's data; SetBought, Select, Unselect and PickableForAd then change the flags and
 * repaint through Paint, with colours from the catalog palette. SetBought ends in Unselect, so a
 * caller that wants a weapon both owned and selected must call Select after it.
 */
#include "Code/UI/Shop/WeaponButton.h"

#include <string>

#include "Code/Data/Catalog.h"
#include "Code/Data/CatalogTexts.h"
#include "Code/Texts.h"
#include "Code/UI/Misc/TemplateIcon.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"

namespace Code::UI {

namespace {
// The state colours come from the catalog's palette; these stand in when it did not load.
Engine::Color PaletteColor(Engine::Color Colors::*which, Engine::Color fallback) {
    const Catalog* catalog = Catalog::Shared();
    return catalog ? catalog->Colors.*which : fallback;
}
}  // namespace

void WeaponButton::VisitFields(Engine::FieldVisitor& v) {
    v("Button", Button);
    v("NameText", NameText);
    v("PriceText", PriceText);
    v("Close", Close);
    v("Ad", Ad);
    v("Weapon", Weapon);
    v("ID", ID);
    v("Price", Price);
}

void WeaponButton::Awake() {
    if (!Button) Button = GetComponent<Engine::Button>();
    if (Button) subs.Add(Button->onClick.Subscribe([this] { clickSubject.Publish(this); }));
}

void WeaponButton::OnDestroy() {
    subs.Dispose();
    clickSubject.Dispose();
}

void WeaponButton::Set(const WeaponEntry& weapon) {
    ID = weapon.ID;
    Price = weapon.Price;
    if (NameText) {
        const auto name = Texts::Find(CatalogTexts::WeaponKey(weapon.ID, "name"));
        NameText->text = name ? *name : weapon.Name;
    }
    if (PriceText) PriceText->text = std::to_string(weapon.Price);
    if (auto* icon = Weapon ? Weapon->GetComponent<TemplateIcon>() : nullptr)
        icon->SetTemplate(weapon.Sprite, weapon.Template);
}

bool WeaponButton::IsActive() const { return gameObject()->ActiveSelf(); }

void WeaponButton::Paint(const Engine::Color& background, const Engine::Color& name) {
    // With a Button assigned only its image is painted; the component's own image is used when
    // there is none.
    if (auto* image = Button ? Button->GetComponent<Engine::Image>() : GetComponent<Engine::Image>())
        image->color = background;
    if (NameText) NameText->color = name;
}

void WeaponButton::SetBought(bool bought) {
    isBought = bought;
    // An owned weapon is shown even if its object was inactive, and loses its price; passing false
    // changes neither.
    if (bought) {
        gameObject()->SetActive(true);
        if (PriceText) PriceText->gameObject()->SetActive(false);
    }
    Unselect();
}

void WeaponButton::Unselect() {
    if (Close) Close->SetActive(false);
    Paint(PaletteColor(&Colors::Grey, {0.5f, 0.5f, 0.5f, 1}), PaletteColor(&Colors::White, {1, 1, 1, 1}));
    selected = false;
}

void WeaponButton::Select() {
    gameObject()->SetActive(true);
    if (Close) Close->SetActive(true);
    if (Ad) Ad->SetActive(false);
    Paint(PaletteColor(&Colors::Green, {0.2f, 0.75f, 0.35f, 1}), PaletteColor(&Colors::Grey, {0.5f, 0.5f, 0.5f, 1}));
    // Selecting the weapon ends the ad offer; Unselect and SetBought leave this flag alone.
    isPickableForAd = false;
    selected = true;
}

void WeaponButton::PickableForAd(bool isRightSide) {
    if (Ad) {
        Ad->SetActive(true);
        const auto& badges = Ad->transform.Children();
        // Turns on one of the first two children: for a left strip i = 0 gives false == false, so
        // child 0 shows; for a right strip i = 1 gives true == true, so child 1 shows.
        for (size_t i = 0; i < badges.size() && i < 2; ++i) badges[i]->Owner()->SetActive((i == 1) == isRightSide);
    }
    if (PriceText) PriceText->gameObject()->SetActive(false);
    Paint(PaletteColor(&Colors::Yellow, {1, 0.78f, 0.17f, 1}), PaletteColor(&Colors::Grey, {0.5f, 0.5f, 0.5f, 1}));
    isPickableForAd = true;
}

// Negates position and scale, so x = 40 becomes -40 and a second call undoes the first.
void WeaponButton::Flip() {
    if (!Weapon) return;
    Weapon->anchoredPosition.x *= -1;
    Weapon->transform().localScale.x *= -1;
}

void WeaponButton::DisableNameAndPrice() {
    if (NameText) NameText->gameObject()->SetActive(false);
    if (PriceText) PriceText->gameObject()->SetActive(false);
}

BRAWLICK_REGISTER_COMPONENT(WeaponButton, "WeaponButton");

}  // namespace Code::UI
