/*
 * Two shop button components whose setters can be called again whenever the skin on show changes.
 * On the single button the price and the words are separate labels, and each setter shows one and
 * hides the other, so no state is left over from the previous skin. The pair shows its ad count
 * only when more than one ad is needed.
 */
#include "Code/UI/Shop/SkinActionButtons.h"

#include <string>

#include "Code/Data/Catalog.h"
#include "Code/Texts.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"

namespace Code::UI {

void SkinPriceButton::VisitFields(Engine::FieldVisitor& v) {
    v("Price", Price);
    v("Select", Select);
    v("Image", Image);
}

void SkinPriceButton::ShowButton() {
    gameObject()->SetActive(true);
    const Catalog* catalog = Catalog::Shared();
    // Without a shared catalog the image keeps its current colour.
    if (Image && catalog) Image->color = catalog->Colors.Yellow;
}

void SkinPriceButton::SetPrice(int32_t price) {
    ShowButton();
    if (Select) Select->gameObject()->SetActive(false);
    if (Price) {
        Price->gameObject()->SetActive(true);
        Price->text = std::to_string(price);
    }
}

void SkinPriceButton::ShowWords(const char* key) {
    ShowButton();
    if (Price) Price->gameObject()->SetActive(false);
    if (Select) {
        Select->gameObject()->SetActive(true);
        Select->text = Texts::Get(key);
    }
}

void SkinPriceButton::SetSelected() { ShowWords("skinshop.play"); }
void SkinPriceButton::SetNotSelected() { ShowWords("skinshop.select"); }

void ButtonPair::VisitFields(Engine::FieldVisitor& v) {
    v("Price", Price);
    v("AdCount", AdCount);
}

void ButtonPair::SetAd(int32_t price, int32_t adCount, int32_t adShown) {
    gameObject()->SetActive(true);
    if (Price) Price->text = std::to_string(price);
    if (!AdCount) return;
    // The parent is switched rather than the label, so whatever surrounds the count goes with it.
    if (Engine::Transform* parent = AdCount->transform().Parent()) parent->Owner()->SetActive(adCount > 1);
    // One ad shown out of three reads "1/3"; for a count of 1 the old text stays, hidden with the
    // parent.
    if (adCount >= 2) AdCount->text = std::to_string(adShown) + "/" + std::to_string(adCount);
}

// Hides just the count; the pair and its price stay visible.
void ButtonPair::DeactivateAdCount() {
    if (!AdCount) return;
    if (Engine::Transform* parent = AdCount->transform().Parent()) parent->Owner()->SetActive(false);
}

BRAWLICK_REGISTER_COMPONENT(SkinPriceButton, "SkinPriceButton");
BRAWLICK_REGISTER_COMPONENT(ButtonPair, "ButtonPair");

}  // namespace Code::UI
