/*
 * Runs an endless routine that slides the stripe from its authored x to the mirrored x, so a start
 * of -200 ends at 200.
 */
#include "Code/UI/Misc/ButtonGlare.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Random.h"
#include "engine/tween/TweenHelpers.h"

namespace Code::UI {

void ButtonGlare::VisitFields(Engine::FieldVisitor& v) { v("Glare", Glare); }

void ButtonGlare::Start() { StartRoutine(Run()); }

Engine::Routine ButtonGlare::Run() {
    if (!Glare) co_return;
    const float x0 = Glare->anchoredPosition.x;
    co_await Engine::Wait::Seconds(2.0f);
    for (;;) {
        for (int pass = 0; pass < 2; ++pass) {
            // The stripe may have been destroyed during a wait, so it is checked again before each
            // pass.
            if (!Glare) co_return;
            Glare->anchoredPosition.x = x0;
            move = Engine::Tweens::AnchorPosX(*Glare, -x0, 0.3f);
            ++passes;
            // Slightly longer than the 0.3 s tween, so a pass ends before the next resets x.
            co_await Engine::Wait::Seconds(0.31f);
        }
        co_await Engine::Wait::Seconds(Engine::Random::Range(3.0f, 6.0f));
    }
}

void ButtonGlare::OnDestroy() { move.Kill(); }

BRAWLICK_REGISTER_COMPONENT(ButtonGlare, "ButtonGlare");

}  // namespace Code::UI
