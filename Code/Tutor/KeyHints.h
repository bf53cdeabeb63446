#pragma once
// Desktop key hints of the first levels: key icons that pulse and alternate between the arrow
// and the letter that do the same thing, so a new player finds either on the keyboard.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/flow/Routine.h"
#include "engine/tween/Tween.h"

namespace Code {

// One key of a hint: its arrow picture and its letter picture, one shown at a time.
class KeyIcon : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> Arrow;
    Engine::Ref<Engine::GameObject> Letter;

    static constexpr float kPulse = 0.07f;
    static constexpr float kPulseDuration = 0.3f;

    void VisitFields(Engine::FieldVisitor& v) override;
    // Shows the arrow (or the letter); a visible icon pulses once as it changes.
    void Change(bool isArrow);
    const Engine::Tween& PulseTween() const { return tween; }

private:
    Engine::Tween tween;
};

// A group of key icons: pulses as it appears and on every call, flips its icons between arrow
// and letter every two seconds, and shows the keyboard tip from the third time it is nudged on.
class KeyPunchScale : public Engine::Component {
public:
    std::vector<Engine::Ref<KeyIcon>> Keys;
    Engine::Ref<Engine::GameObject> KeyboardTip;
    bool DontChangeIcons = false;

    static constexpr float kPunch = 0.7f;
    static constexpr float kPunchDuration = 0.5f;
    static constexpr float kFlipSeconds = 2.f;
    static constexpr int kTipFromCount = 3;

    void VisitFields(Engine::FieldVisitor& v) override;
    void Start() override;

    void Punch();
    void IncKeyboardTip();
    bool ShowsArrows() const { return !isArrowIcon; }  // what the last flip showed
    int Count() const { return count; }
    const Engine::Tween& PunchTween() const { return tween; }

private:
    Engine::Routine FlipIcons();

    Engine::Tween tween;
    bool isArrowIcon = true;
    int count = 0;
};

}  // namespace Code
