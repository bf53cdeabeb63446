#pragma once
// Touch hints of the first levels: the on-screen controls blink in the palette's yellow and the
// joystick's thumb nudges the way the lesson wants it pushed. The touch input source drives it:
// Init at the level's start, KillTween on the player's first input, the grab lesson and hiding
// the texts.
#include <initializer_list>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/flow/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace Code {

class Colors;

class MobileInputTutor : public Engine::Component {
public:
    // Authored.
    Engine::Ref<Engine::Image> Thumb, Left, Right, Kick, Up, Grab;
    Engine::Ref<Engine::GameObject> RotateText, KickText, JumpText, GrabText;
    Engine::Ref<Engine::GameObject> GrabButton;
    // The palette the blinking takes its yellow from; the shipped catalog's when not set.
    const Colors* Color = nullptr;

    static constexpr int blinkCount = 15;
    static constexpr float kNudge = 80;         // canvas units
    static constexpr float kNudgeDelay = 0.4f;  // seconds before a nudge starts
    static constexpr float kNudgeDuration = 0.15f;
    static constexpr int kNudgeLoops = 4;
    static constexpr float kPunchDuration = 2;
    static constexpr int kPunchVibrato = 4;

    void VisitFields(Engine::FieldVisitor& v) override;
    void Awake() override;

    // Starts the lesson of tutorial level 1 to 5; any other level only remembers the thumb's colour.
    void Init(int level);
    // Stops the nudge where it is.
    void KillTween();
    void ActivateGrabTutor();
    // Hides the four texts.
    void DeactivateTips();

    float Wait() const { return wait; }
    Engine::Color InitColor() const { return initColor; }
    Engine::Color BlinkColor() const;
    const Engine::Tween& PunchTween() const { return punchTween; }

private:
    Engine::Routine Blink(std::vector<Engine::Ref<Engine::Image>> images);
    void StartBlink(std::initializer_list<Engine::Ref<Engine::Image>> images);
    static void Show(const Engine::Ref<Engine::GameObject>& go, bool value);

    float wait = 0.06f;
    Engine::Color initColor{1, 1, 1, 1};
    Engine::Tween punchTween;
};

}  // namespace Code
