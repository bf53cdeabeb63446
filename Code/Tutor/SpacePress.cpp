/*
 * Runs two independent things: a routine that loops the picture's press and release, and a
 * per-frame count of how long Space is held. Only the count decides when the hint's object is
 * switched off.
 */
#include "Code/Tutor/SpacePress.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/tween/TweenHelpers.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Code {

void SpacePress::VisitFields(Engine::FieldVisitor& v) {
    v("Image", Image);
    v("InitColor", InitColor);
    v("PressedColor", PressedColor);
}

void SpacePress::Start() { StartRoutine(PressLoop()); }

void SpacePress::Update() {
    if (!Engine::Input::GetKey(Engine::Key::Space)) {
        // Letting go resets the count, so the hold must be unbroken: two holds of 2 s do not add
        // up to the 3 s needed.
        holdTime = 0;
        return;
    }
    holdTime += Engine::Time::DeltaTime();
    if (holdTime > kLearnedAfter) gameObject()->SetActive(false);
}

void SpacePress::MoveTo(float y, Engine::Color color, float duration) {
    if (!Image) return;
    if (Engine::RectTransform* rect = Image->Rect()) Engine::Tweens::AnchorPosY(*rect, y, duration);
    Engine::Tweens::ColorTo(*Image, color, duration);
}

Engine::Routine SpacePress::PressLoop() {
    co_await Engine::Wait::Seconds(kFirstPress);
    for (;;) {
        MoveTo(kPressDepth, PressedColor, kPressDuration);
        // Counted from the start of the tween, not its end: the 0.2 s press is part of these 2 s,
        // and a full cycle takes 4 s.
        co_await Engine::Wait::Seconds(kPause);
        MoveTo(0, InitColor, kReleaseDuration);
        co_await Engine::Wait::Seconds(kPause);
    }
}

BRAWLICK_REGISTER_COMPONENT(SpacePress, "SpacePress");

}  // namespace Code
