/*
 * Swaps two icons by their alpha alone, either tweened or at once, so both objects stay active and
 * keep their colours.
 */
#include "Code/UI/ButtonWithIcons.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/tween/TweenHelpers.h"
#include "engine/tween/Tweens.h"

namespace Code::UI {

void ButtonWithIcons::VisitFields(Engine::FieldVisitor& v) {
    v("Button", Button);
    v("Icon1", Icon1);
    v("Icon2", Icon2);
    v("ChangeLabel", ChangeLabel);
    v("Label", Label);
    v("Text", Text);
}

void ButtonWithIcons::DOChangeIcon() {
    if (Icon1) Engine::Tweens::Fade(*Icon1, 0, 0.1f);
    if (Icon2) Engine::Tweens::Fade(*Icon2, 1, 0.1f);
    // The label changes immediately, while the icons are still fading.
    if (ChangeLabel && Label) Label->text = Text;
}

void ButtonWithIcons::ChangeIcon() {
    if (Icon1) Icon1->color.a = 0;
    if (Icon2) Icon2->color.a = 1;
    if (ChangeLabel && Label) Label->text = Text;
}

BRAWLICK_REGISTER_COMPONENT(ButtonWithIcons, "ButtonWithIcons");

}  // namespace Code::UI
