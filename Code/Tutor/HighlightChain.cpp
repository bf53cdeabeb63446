/*
 * Runs a colour wave along the links once forwards and, after a pause, once backwards. Waves
 * awaits each Wave in turn, while the fades overlap because a link isn't waited for.
 */
#include "Code/Tutor/HighlightChain.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenHelpers.h"

namespace Code {

void HighlightChain::VisitFields(Engine::FieldVisitor& v) {
    v("Chains", Chains);
    v("Color", Color);
}

void HighlightChain::Start() { StartRoutine(Waves()); }

Engine::Routine HighlightChain::Waves() {
    co_await Wave(false);
    co_await Engine::Wait::Seconds(kTurn);
    co_await Wave(true);
}

Engine::Routine HighlightChain::Wave(bool reverse) {
    const size_t n = Chains.size();
    for (size_t i = 0; i < n; ++i) {
        Engine::Ref<Engine::SpriteRenderer> link = Chains[reverse ? n - 1 - i : i];
        if (link) {
            // The link must be back at its own colour by now; for the last link, that needs
            // kBetween + kTurn to cover two fades.
            const Engine::Color rest = link->color;
            Engine::Tweens::ColorTo(*link, Color, kFade).OnComplete([link, rest] {
                if (link) Engine::Tweens::ColorTo(*link, rest, kFade);
            });
        }
        // Missing links wait as well, which keeps the rhythm.
        co_await Engine::Wait::Seconds(kBetween);
    }
}

BRAWLICK_REGISTER_COMPONENT(HighlightChain, "HighlightChain");

}  // namespace Code
