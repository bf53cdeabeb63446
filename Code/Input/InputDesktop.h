#pragma once
// One player on a keyboard (arrows or WASD, Space grabs, R restarts) or on any game controller.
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
    const PadButtons& PadLayout() const override;
};

// The kick lesson: only kicking works until the first kick starts the fight.
class InputDesktop_Tutor_S : public InputDesktop {
protected:
    const Keys& Layout() const override;
    const PadButtons& PadLayout() const override;
    bool MovementLive() const override { return any; }
};

// Left player of a two-player match on one keyboard, or on the first pad.
class InputDesktopLeft : public KeyboardLayout {
protected:
    const Keys& Layout() const override;
    int Pad() const override { return 0; }
};

// Right player: the arrows, mirrored, because this player faces the other way; or the second pad
// (mirrored the same way).
class InputDesktopRight : public KeyboardLayout {
protected:
    const Keys& Layout() const override;
    const PadButtons& PadLayout() const override { return MirroredPad(); }
    int Pad() const override { return 1; }
};

}  // namespace Code
