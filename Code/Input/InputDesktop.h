#pragma once
// One player on a keyboard: arrows or WASD, Space grabs, R restarts.
#include "Code/Input/InputBase.h"

namespace Code {

class InputDesktop : public KeyboardLayout {
public:
    Engine::Ref<Engine::GameObject> GrabTutor;
    Engine::Ref<Engine::GameObject> KeysTutor;

    void VisitFields(Engine::FieldVisitor& v) override;
    void ActivateGrabTutor() override;
    void ActivateKeysTutor() override;
    void DeactivateKeysTutor() override;

protected:
    const Keys& Layout() const override;
};

// The kick lesson: only kicking works until the first kick starts the fight.
class InputDesktop_Tutor_S : public InputDesktop {
protected:
    const Keys& Layout() const override;
    bool MovementLive() const override { return any; }
};

// Left player of a two-player match on one keyboard.
class InputDesktopLeft : public KeyboardLayout {
protected:
    const Keys& Layout() const override;
};

// Right player: the arrows, mirrored, because this player faces the other way.
class InputDesktopRight : public KeyboardLayout {
protected:
    const Keys& Layout() const override;
};

}  // namespace Code
