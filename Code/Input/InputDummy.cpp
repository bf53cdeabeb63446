/*
 * Begins with the jump held down and releases it after 1.6 seconds; that release also ends a
 * StartJump made in the meantime.
 */
#include "Code/Input/InputDummy.h"

#include "Code/Extensions/Delay.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"

namespace Code {

void InputDummy::Init(int) { GrabTip = GetScene()->CreateGameObject("TipDummy"); }

void InputDummy::OnStartHook() {
    SetJumpDown(true);
    subs.Add(Delay::For(1.6f, [this] { StopJump(); }));
}

void InputDummy::StartJump() {
    Jump();
    SetJumpDown(true);
}

void InputDummy::StopJump() { SetJumpDown(false); }

BRAWLICK_REGISTER_COMPONENT(InputDummy, "InputDummy");

}  // namespace Code
