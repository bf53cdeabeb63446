#include "Code/Input/InputMobile.h"

#include <cmath>

#include "Code/SDK.h"
#include "Code/Tutor/MobileInputTutor.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Time.h"

namespace Code {

void InputMobile::VisitFields(Engine::FieldVisitor& v) {
    InputBase::VisitFields(v);
    v("Joystick", Joystick);
    v("GrabButton", GrabButton);
    v("IsRight", IsRight);
    v("Tutor", Tutor);
    v("jumpTimeOut", jumpTimeOut);
}

void InputMobile::OnStartHook() {
    if (!GrabButton) return;
    subs.Add(GrabButton->onPress.Subscribe([this] { Grab(); }));
    subs.Add(GrabButton->onRelease.Subscribe([this] { Ungrab(); }));
    // Every press signals Any while no tutorial is shown (the stick only signals it once).
    subs.Add(GrabButton->onPress.Subscribe([this] {
        if (!IsShowingTutor) Any();
    }));
}

void InputMobile::Any() {
    InputBase::Any();
    if (Tutor) Tutor->KillTween();
}

void InputMobile::FixedUpdate() {
    const float x = Joystick ? Joystick->Horizontal() : 0.f;
    const float y = Joystick ? Joystick->Vertical() : 0.f;
    if (!any && !IsShowingTutor && (x != 0 || y != 0)) Any();
    SetJumpDown(y > 0.5f);
    if (y > 0.5f) {
        // Count the step first, so a held stick jumps at once and then every jumpTimeOut of game
        // time (every fifth 0.02 s step), not one step later each time.
        jumpTime -= Engine::Time::FixedDeltaTime();
        // With a timeout of 0.1, five 0.02 steps should reach zero, but rounding can leave a tiny
        // remainder; the slack keeps the jump from slipping to the sixth step.
        if (jumpTime <= kJumpTimeSlack) {
            Jump();
            jumpTime = jumpTimeOut;
        }
    } else if (y < -0.5f) {
        Kick();
    }
    // Mirrored for the right side: x = 0.5 is clockwise normally and counter-clockwise with
    // IsRight. Between -0.3 and 0.3 neither is set.
    SetRotateClockwise(IsRight ? x < -0.3f : x > 0.3f);
    SetRotateCounterClockwise(IsRight ? x > 0.3f : x < -0.3f);
    if (!isFiredFirstMoveEvent && (std::fabs(x) > 0.3f || std::fabs(y) > 0.5f)) {
        SDK::FirstMoveEvent();
        isFiredFirstMoveEvent = true;
    }
}

void InputMobile::Init(int level) {
    if (Tutor) Tutor->Init(level);
}
void InputMobile::DeactivateTips() {
    if (Tutor) Tutor->DeactivateTips();
}
void InputMobile::ActivateGrabTutor() {
    if (Tutor) Tutor->ActivateGrabTutor();
}

BRAWLICK_REGISTER_COMPONENT(InputMobile, "InputMobile");

}  // namespace Code
