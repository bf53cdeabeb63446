#include "Code/UI/Popup/FinishOffer.h"

#include <string>

#include "Code/Data/CatalogTexts.h"
#include "Code/Texts.h"
#include "Code/UI/Misc/SkinIcon.h"
#include "Code/UI/Misc/VectorIcon.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/tween/TweenHelpers.h"
#include "engine/tween/Tweens.h"

namespace Code::UI {

void FinishOffer::VisitFields(Engine::FieldVisitor& v) {
    v("Image", Image);
    v("Name", Name);
    v("Description", Description);
    v("CoinButtonText", CoinButtonText);
    v("CoinButton", CoinButton);
    v("RewardButton", RewardButton);
}

void FinishOffer::Init(const Item& skin, const Colors* colors) {
    if (CoinButtonText) CoinButtonText->text = std::to_string(skin.Price);
    activeButton = CoinButton;
    if (CoinButton) CoinButton->SetActive(true);
    if (Image) {
        // The picture is the skin itself, drawn from its template; a plain fighter icon in the
        // rarity's colour stands in where the layout has one.
        if (auto* picture = dynamic_cast<SkinIcon*>(Image.Get())) {
            picture->SetTemplate(skin.Sprite);
        } else if (auto* icon = dynamic_cast<VectorIcon*>(Image.Get())) {
            icon->kind = IconKind::Stickman;
            if (colors) icon->color = colors->OfRarity(skin.Rarity);
        }
        Image->color.a = 0;
        Engine::Tweens::Fade(*Image, 1, 0.2f).SetEase(Engine::Ease::InCubic);
    }
    if (Name) Name->text = Texts::Get(CatalogTexts::SkinKey(skin.ID, "name"));
    if (Description) Description->text = Texts::Get(CatalogTexts::SkinKey(skin.ID, "description"));
}

void FinishOffer::Punch() {
    // A punch still running is finished first, so punches never stack their scales.
    if (Image) {
        Engine::Tweens::Kill(&Image->transform(), true);
        Engine::Tweens::PunchScale(Image->transform(), {0.2f, 0.2f, 0}, 0.2f, 10, 1);
    }
    if (Engine::GameObject* button = activeButton.Get()) {
        Engine::Tweens::Kill(&button->transform, true);
        Engine::Tweens::PunchScale(button->transform, {0.2f, 0.2f, 0}, 0.2f, 10, 1).SetDelay(0.1f);
    }
}

BRAWLICK_REGISTER_COMPONENT(FinishOffer, "FinishOffer");

}  // namespace Code::UI
