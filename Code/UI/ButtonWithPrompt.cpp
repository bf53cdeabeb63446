/*
 * Reveals the tip by tweening its anchored Y, leaving X alone; without a tip the call does
 * nothing.
 */
#include "Code/UI/ButtonWithPrompt.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/tween/TweenHelpers.h"

namespace Code::UI {

void ButtonWithPrompt::VisitFields(Engine::FieldVisitor& v) {
    v("Tip", Tip);
    v("InY", InY);
}

void ButtonWithPrompt::MoveIn() {
    if (Tip) Engine::Tweens::AnchorPosY(*Tip, InY, 0.1f);
}

BRAWLICK_REGISTER_COMPONENT(ButtonWithPrompt, "ButtonWithPrompt");

}  // namespace Code::UI
