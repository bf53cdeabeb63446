/*
 * Runs an endless alpha tween on one image, started with the component and killed with it.
 */
#include "Code/UI/Misc/Blinking.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHelpers.h"

namespace Code::UI {

void Blinking::VisitFields(Engine::FieldVisitor& v) {
    v("Image", Image);
    v("IsPlus", IsPlus);
}

void Blinking::Start() {
    if (!Image) return;
    // The target is relative to the authored alpha: from 1 with IsPlus off, it swings between 1
    // and 0.6.
    const float to = Image->color.a + (IsPlus ? 0.4f : -0.4f);
    pulse =
        Engine::Tweens::Fade(*Image, to, 1.5f).SetEase(Engine::Ease::InOutQuad).SetLoops(-1, Engine::LoopType::Yoyo);
}

void Blinking::OnDestroy() { pulse.Kill(); }

BRAWLICK_REGISTER_COMPONENT(Blinking, "Blinking");

}  // namespace Code::UI
