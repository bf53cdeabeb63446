#pragma once
// A scripted source: showcases and tests drive it by calls instead of a device.
#include "Code/Input/InputBase.h"

namespace Code {

class InputDummy : public InputBase {
public:
    void Init(int level) override;
    void StartJump();
    void StopJump();

    // Script controls (showcases, autoplay, scene tests).
    void SetRotation(bool clockwise, bool counterClockwise) {
        SetRotateClockwise(clockwise);
        SetRotateCounterClockwise(counterClockwise);
    }
    void PressGrab() { Grab(); }
    void ReleaseGrab() { Ungrab(); }
    void PressKick() { Kick(); }
    void PressJump() { Jump(); }
    void PressAny() {
        if (!any) Any();
    }
    void PressRestart() { Restart(); }

protected:
    void OnStartHook() override;
};

}  // namespace Code
