/*
 * Plays a one-time attention animation when the static level counter is above 4. Jump builds the
 * movement as a tween sequence while CycleColors recolours the icon beside it; isPlaying links the
 * two, and Finish clears it from inside the sequence.
 */
#include "Code/UI/Misc/RectJumping.h"

#include "Code/Statics.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenHelpers.h"
#include "engine/tween/Tweens.h"

namespace Code::UI {

void RectJumping::VisitFields(Engine::FieldVisitor& v) {
    v("Rect", Rect);
    v("Image", Image);
    v("ShopIcon", ShopIcon);
    v("Colors", Colors);
    v("PlayButton", PlayButton);
    v("PlayText", PlayText);
    v("Grey", Grey);
    v("Green", Green);
    v("TopY", TopY);
    v("MidY", MidY);
}

void RectJumping::Start() {
    // Saved before any cycling, as both Finish and CycleColors restore the icon from it.
    if (ShopIcon) initColor = ShopIcon->color;
    if (Image) Image->SetEnabled(false);  // drawn only while the button jumps
    if (Statics::LevelsWithoutSkinButtonFlex > 4) StartRoutine(Jump());
}

Engine::Routine RectJumping::Jump() {
    co_await Engine::Wait::Seconds(2.0f);
    // Reset only after the 2 s wait, so the count starts over once the animation is due.
    Statics::LevelsWithoutSkinButtonFlex = 0;
    if (!Rect) co_return;
    const float restY = Rect->anchoredPosition.y;
    if (Image) Image->SetEnabled(true);
    if (PlayButton) PlayButton->color = Grey;
    if (PlayText) PlayText->color = Green;
    // Must be set before CycleColors starts, because its loop ends as soon as the flag is false.
    isPlaying = true;
    StartRoutine(CycleColors());

    Engine::Ref<RectJumping> self = this;
    Engine::Sequence s = Engine::Tweens::NewSequence();
    s.Append(Engine::Tweens::AnchorPosY(*Rect, TopY, 0.2f));
    for (int i = 0; i < Waves; ++i) {
        s.Append(Engine::Tweens::AnchorPosY(*Rect, MidY, 0.12f));
        s.Append(Engine::Tweens::AnchorPosY(*Rect, TopY, 0.12f));
    }
    // Runs after 0.2 + 15 × 0.24 = 3.8 s, while the button is still up; the return to restY takes
    // another 0.2 s.
    s.AppendCallback([self] {
        if (self) self->Finish();
    });
    s.Append(Engine::Tweens::AnchorPosY(*Rect, restY, 0.2f));
    s.AppendCallback([self] {
        if (self && self->Image) self->Image->SetEnabled(false);
    });
    sequence = s;
}

Engine::Routine RectJumping::CycleColors() {
    for (size_t i = 0; isPlaying && !Colors.empty(); ++i) {
        if (ShopIcon) ShopIcon->color = Colors[i % Colors.size()];
        co_await Engine::Wait::Seconds(0.03f);
    }
    // The loop may wake up to a step after Finish, so it restores the colour itself as well.
    if (ShopIcon) ShopIcon->color = initColor;
}

void RectJumping::Finish() {
    if (ShopIcon) ShopIcon->color = initColor;
    if (PlayButton) PlayButton->color = Green;
    if (PlayText) PlayText->color = Grey;
    isPlaying = false;
}

void RectJumping::OnDestroy() { sequence.Kill(); }

BRAWLICK_REGISTER_COMPONENT(RectJumping, "RectJumping");

}  // namespace Code::UI
