/*
 * Keeps one on/off state and shows it through the handle's position and colour. Init sets both at
 * once and publishes nothing, while Press flips the state, starts the animations and then
 * publishes. Init has to come before the first press, because it records the authored x that both
 * resting places derive from.
 */
#include "Code/UI/Popup/ToggleSwitch.h"

#include "Code/Extensions/VectorExtensions.h"
#include "Code/SoundPlayer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/tween/TweenHelpers.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace Code::UI {

void ToggleSwitch::VisitFields(Engine::FieldVisitor& v) {
    v("Handle", Handle);
    v("OnColor", OnColor);
    v("OffColor", OffColor);
}

void ToggleSwitch::Awake() {
    if (auto* button = GetComponent<Engine::Button>()) subs.Add(button->onClick.Subscribe([this] { Press(); }));
}

void ToggleSwitch::OnDestroy() {
    subs.Dispose();
    switchSubject.Dispose();
}

void ToggleSwitch::Init(bool on) {
    Engine::RectTransform* rect = Handle ? Handle->Rect() : nullptr;
    // The authored x is the "on" place; taken once, so a second Init does not read a mirrored x.
    if (rect && !positionTaken) {
        // An authored x of 24 gives 24 for on and -24 for off.
        handlePosition = rect->anchoredPosition.x;
        positionTaken = true;
    }
    isOn = on;
    if (rect) {
        // Stops a slide still running, which would otherwise move the handle away from the place
        // set next.
        Engine::Tweens::Kill(rect);
        SetAnchoredX(*rect, HandleX(isOn));
    }
    if (Handle) {
        Engine::Tweens::Kill(Handle.Get());
        Handle->color = isOn ? OnColor : OffColor;
    }
}

void ToggleSwitch::Press() {
    if (auto* sound = SoundPlayer::Instance()) sound->Play(sound->ClickClip());
    isOn = !isOn;
    if (Engine::RectTransform* rect = Handle ? Handle->Rect() : nullptr) {
        Engine::Tweens::Kill(rect);
        Engine::Tweens::AnchorPosX(*rect, HandleX(isOn), Duration).SetUpdate(true);
    }
    if (Handle) {
        // The colour tween belongs to the graphic and the slide to its rect, so each is stopped
        // separately.
        Engine::Tweens::Kill(Handle.Get());
        Engine::Tweens::ColorTo(*Handle, isOn ? OnColor : OffColor, Duration).SetUpdate(true);
    }
    // Published last, when isOn already holds the new value, and also when there is no handle.
    switchSubject.Publish(isOn);
}

BRAWLICK_REGISTER_COMPONENT(ToggleSwitch, "ToggleSwitch");

}  // namespace Code::UI
