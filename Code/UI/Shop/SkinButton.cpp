/*
 * Forwards taps from an engine button as a stream of skin ids and switches the tile's ad badge and
 * tick from the flags Set receives.
 */
#include "Code/UI/Shop/SkinButton.h"

#include "Code/UI/Misc/TemplateIcon.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"

namespace Code::UI {

void SkinButton::VisitFields(Engine::FieldVisitor& v) {
    v("Button", Button);
    v("Image", Image);
    v("Rarity", Rarity);
    v("Ad", Ad);
    v("Check", Check);
}

void SkinButton::Awake() {
    if (!Button) Button = GetComponent<Engine::Button>();
    // ID is read at tap time, so Set may run after Awake. The handler holds a bare this, which is
    // why OnDestroy disposes subs.
    if (Button) subs.Add(Button->onClick.Subscribe([this] { clickSubject.Publish(ID); }));
}

void SkinButton::OnDestroy() {
    subs.Dispose();
    clickSubject.Dispose();
}

void SkinButton::Set(int32_t id, const std::string& picture, Engine::Color rarityColor, bool isReward, bool isBought) {
    ID = id;
    if (Image) Image->SetTemplate(picture);
    if (Rarity) Rarity->color = rarityColor;
    // Owned wins over reward, so a bought reward skin shows no ad badge.
    if (isBought) Bought();
    else if (isReward && Ad) Ad->SetActive(true);
}

void SkinButton::Bought() {
    if (Ad) Ad->SetActive(false);
    if (Check) Check->SetActive(true);
}

BRAWLICK_REGISTER_COMPONENT(SkinButton, "SkinButton");

}  // namespace Code::UI
