/*
 * Runs two independent effects: an optional pop-in of the label, and an endless glow routine that
 * waits, sweeps three times and hides the glow again. The sweep time is measured once from the
 * label, so later wording does not change it.
 */
#include "Code/UI/Misc/Shimmer.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Random.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHelpers.h"

namespace Code::UI {

void Shimmer::VisitFields(Engine::FieldVisitor& v) {
    v("Text", Text);
    v("Glow", Glow);
    v("ScaleText", ScaleText);
}

float Shimmer::SweepTime(const std::string& label) {
    size_t characters = 0;
    for (unsigned char c : label)
        if ((c & 0xC0) != 0x80) ++characters;  // count UTF-8 characters, not bytes
    // "Spin!" has five characters and takes 0.12 s; an empty label still gets 0.02 s, so the time
    // is never zero.
    return static_cast<float>(characters + 1) * 0.02f;
}

void Shimmer::Start() {
    if (ScaleText && Text) {
        Engine::Transform& t = Text->transform();
        // Read before the scale is zeroed, as it is the tween's target; only x is remembered.
        const float former = t.localScale.x;
        t.localScale = {0, 0, t.localScale.z};
        scale = Engine::Tweens::Scale(t, former, 1.0f).SetEase(Engine::Ease::OutElastic).SetDelay(0.5f);
    }
    StartRoutine(Sweep());
}

Engine::Routine Shimmer::Sweep() {
    if (!Glow) co_return;
    co_await Engine::Wait::Frames(1);  // a label filled from its text table has its wording now
    sweepTime = SweepTime(Text ? Text->text : std::string());
    const Engine::Vec2 start = Glow->anchoredPosition;
    Glow->gameObject()->SetActive(false);
    for (;;) {
        co_await Engine::Wait::Seconds(static_cast<float>(Engine::Random::Range(2, 5)));
        for (int pass = 0; pass < 3; ++pass) {
            if (!Glow) co_return;
            Glow->gameObject()->SetActive(true);
            Glow->anchoredPosition = start;
            // Moves to the mirrored side, from -120 to 120 for example; a start at positive x
            // would not move at all.
            move = Engine::Tweens::AnchorPosX(*Glow, std::fabs(start.x), sweepTime).SetEase(Engine::Ease::Linear);
            co_await Engine::Wait::Seconds(sweepTime);
            if (!Glow) co_return;
            Glow->anchoredPosition = start;
            ++sweeps;
        }
        Glow->gameObject()->SetActive(false);
    }
}

// Both tweens act on other objects, so they are stopped when this component goes.
void Shimmer::OnDestroy() {
    scale.Kill();
    move.Kill();
}

BRAWLICK_REGISTER_COMPONENT(Shimmer, "Shimmer");

}  // namespace Code::UI
