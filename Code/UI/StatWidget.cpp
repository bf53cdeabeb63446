/*
 * Draws a ratio as a bar, through a UI image, a world sprite or both, and a number as its label.
 * Awake measures the sprite at full width, so it must run before the first Set; the two-argument
 * Set draws its bar through the one-argument one.
 */
#include "Code/UI/StatWidget.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"

namespace Code {

StatWidget::StatWidget() { (void)StringsFrom00To300(); }

const std::array<std::string, 301>& StatWidget::StringsFrom00To300() {
    static const std::array<std::string, 301> strings = [] {
        std::array<std::string, 301> s;
        for (int i = 0; i <= 300; ++i) s[i] = std::to_string(i);
        return s;
    }();
    return strings;
}

void StatWidget::VisitFields(Engine::FieldVisitor& v) {
    v("Image", Image);
    v("Text", Text);
    v("WorldFill", WorldFill);
}

void StatWidget::Awake() {
    hasText = static_cast<bool>(Text);
    // A bar under a mirrored parent is turned back, so it fills in reading direction. (World
    // bars are turned back by the FollowOffset that carries them.)
    if (Image && Image->transform().LossyScale().x < 0) Image->transform().localScale.x *= -1;
    if (WorldFill) {
        // A sprite 2 wide centred at 0 has its left edge at -1; a ratio of 0.25 then makes it 0.5
        // wide, centred at -0.75.
        worldFullWidth = WorldFill->size.x;
        worldLeft = WorldFill->transform().localPosition.x - worldFullWidth * 0.5f;
    }
}

void StatWidget::Set(float ratio) {
    // Fill() reports this unclamped, while the drawn bar stays within 0 to 1.
    fill = std::isfinite(ratio) ? ratio : 0;
    if (Image) Image->fillAmount = Engine::Clamp01(fill);
    if (WorldFill) {
        float w = worldFullWidth * Engine::Clamp01(fill);
        WorldFill->size.x = w;
        WorldFill->transform().localPosition.x = worldLeft + w * 0.5f;
        WorldFill->SetEnabled(w > 0);
    }
}

void StatWidget::Set(float value, float ratio) {
    Set(ratio);
    if (!hasText) return;
    // The fraction is cut off: 87.9 shows 87, 450 shows 300 and NaN shows 0.
    int i = std::isfinite(value) ? static_cast<int>(value) : 0;
    if (i < 0) i = 0;
    if (i > 300) i = 300;
    label = StringsFrom00To300()[i];
    if (Text) Text->text = label;
}

BRAWLICK_REGISTER_COMPONENT(StatWidget, "StatWidget");

}  // namespace Code
