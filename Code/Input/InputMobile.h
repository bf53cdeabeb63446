#pragma once
// Touch controls: an on-screen joystick (left-right turns the arms, up jumps, down kicks) and a
// grab button. The right-hand set of a two-player screen mirrors the rotation.
#include "Code/Input/InputBase.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"

namespace Code {

class MobileInputTutor;

class InputMobile : public InputBase {
public:
    Engine::Ref<Engine::Joystick> Joystick;
    Engine::Ref<Engine::Button> GrabButton;
    bool IsRight = false;
    Engine::Ref<MobileInputTutor> Tutor;
    float jumpTimeOut = 0.1f;

    void VisitFields(Engine::FieldVisitor& v) override;
    void FixedUpdate() override;
    void Init(int level) override;
    void DeactivateTips() override;
    void ActivateGrabTutor() override;

protected:
    void OnStartHook() override;
    void Any() override;

private:
    // Rounding left over from subtracting the step length; not a wait.
    static constexpr float kJumpTimeSlack = 1e-5f;
    float jumpTime = 0;
    bool isFiredFirstMoveEvent = false;
};

}  // namespace Code
