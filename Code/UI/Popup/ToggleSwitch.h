#pragma once
// An on/off switch: a handle that slides between its authored x ("on") and the mirror of it
// ("off") on a button, changing colour as it goes. The slide runs on unscaled time, so it works
// while the settings popup has the game paused.
#include "engine/core/Component.h"
#include "engine/flow/EventStream.h"
#include "engine/flow/Subscription.h"
#include "engine/ui/Graphic.h"

namespace Code::UI {

class ToggleSwitch : public Engine::Component {
public:
    static constexpr float Duration = 0.2f;

    Engine::Ref<Engine::Graphic> Handle;
    Engine::Color OnColor{0.18f, 0.75f, 0.36f, 1};
    Engine::Color OffColor{0.54f, 0.58f, 0.61f, 1};

    void VisitFields(Engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    // Puts the handle where `isOn` says, at once.
    void Init(bool isOn);
    // The new state after each press (one flip per press, heard by every subscriber).
    Engine::EventStream<bool>& ObserveSwitch() { return switchSubject; }
    bool IsOn() const { return isOn; }
    // A press, as the button gives it.
    void Press();

private:
    float HandleX(bool on) const { return on ? handlePosition : -handlePosition; }
    Engine::EventStream<bool> switchSubject;
    Engine::SubscriptionBag subs;
    float handlePosition = 0;
    bool positionTaken = false;
    bool isOn = true;
};

}  // namespace Code::UI
