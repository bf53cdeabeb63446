/*
 * Turns keys and pad buttons into fighter commands. KeyboardLayout::Update polls the layout each
 * frame, stores held controls as flags and publishes presses on the subjects, so listeners can
 * either read the state or subscribe. Apart from that, a watcher set up at start raises the "any
 * input" signal on the first start key, unless it has been raised already. The base class also
 * keeps the weapon offered for a distance grab and places the grab tip on it.
 */
#include "Code/Input/InputBase.h"

#include "Code/Weapon/Weapon.h"
#include "engine/core/Fields.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/flow/Scheduler.h"

namespace Code {

void InputBase::VisitFields(Engine::FieldVisitor& v) { v("GrabTip", GrabTip); }

Weapon* InputBase::WeaponCanBeGrabbed() const { return weaponCanBeGrabbed_.Get(); }

void InputBase::Start() { OnStartHook(); }

void InputBase::OnStartHook() {
    // The callback has to end its own subscription, which exists only once EveryFrame has
    // returned. The shared pointer gives it a place to find it.
    auto watcher = std::make_shared<Engine::Subscription>();
    *watcher = Engine::Scheduler::Instance().EveryFrame([this, watcher] {
        // If something else has already raised the signal, the watcher only removes itself and
        // does not publish again.
        if (any || (CanInput() && StartKeys())) {
            if (!any) Any();
            watcher->Dispose();
        }
    });
    // The callback uses this object, so the watcher must also end when the component is destroyed
    // before any start key is pressed.
    subs.Add(*watcher);
}

void InputBase::OnDestroy() {
    // The watcher goes first, so it cannot publish on a stream that has been disposed.
    subs.Dispose();
    for (auto* s : {&JumpSubject, &GrabSubject, &UngrabSubject, &KickSubject, &AnySubject, &RestartSubject})
        s->Dispose();
}

void InputBase::Grab() {
    // Published before the flag changes, so during the signal a listener still reads the earlier
    // IsGrabbing value. Ungrab keeps the same order.
    GrabSubject.Publish();
    isGrabbing_ = true;
}

void InputBase::Ungrab() {
    UngrabSubject.Publish();
    isGrabbing_ = false;
}

void InputBase::Any() {
    // Set before publishing, the reverse of Grab, so listeners already see HasStarted as true.
    any = true;
    AnySubject.Publish();
}

bool InputBase::Key(const std::vector<Engine::Key>& keys) {
    for (auto k : keys)
        if (Engine::Input::GetKeyDown(k)) return true;
    return false;
}

bool InputBase::Held(const std::vector<Engine::Key>& keys) {
    for (auto k : keys)
        if (Engine::Input::GetKey(k)) return true;
    return false;
}

bool InputBase::Released(const std::vector<Engine::Key>& keys) {
    for (auto k : keys)
        if (Engine::Input::GetKeyUp(k)) return true;
    return false;
}

void InputBase::SetWeaponCanBeGrabbed(Weapon* weapon) {
    hasWeaponCanBeGrabbed_ = weapon != nullptr;
    weaponCanBeGrabbed_ = weapon;
    // With null the target is cleared but the tip is left as it is; ClearWeaponCanBeGrabbed is the
    // call that also hides it.
    if (!weapon || !GrabTip) return;
    Engine::GameObject* body = weapon->BodyObject();
    GrabTip->transform.SetParent(&body->transform, false);
    // Centres the tip on the weapon's body but keeps its own depth: a local position of (3, 1, -2)
    // becomes (0, 0, -2).
    GrabTip->transform.localPosition = {0, 0, GrabTip->transform.localPosition.z};
    GrabTip->SetActive(true);
}

void InputBase::ClearWeaponCanBeGrabbed() {
    hasWeaponCanBeGrabbed_ = false;
    weaponCanBeGrabbed_.Reset();
    if (GrabTip) GrabTip->SetActive(false);
}

void InputBase::DeactivateGrabTip() {
    if (GrabTip) GrabTip->SetActive(false);
}

void InputBase::NullParentGrabTip() {
    // Takes the tip out of the weapon's hierarchy, where SetWeaponCanBeGrabbed put it, so it no
    // longer follows that weapon.
    if (GrabTip) GrabTip->transform.SetParent(nullptr, true);
}

const KeyboardLayout::PadButtons& KeyboardLayout::StandardPad() {
    using P = Engine::PadButton;
    // The lists are matched to the fields of PadButtons by position, and all have the same type,
    // so reordering the fields would silently swap commands. The empty list is restart: with no
    // buttons to test, the pad checks return false.
    static const PadButtons pad{{P::DpadRight, P::LeftStickRight},
                                {P::DpadLeft, P::LeftStickLeft},
                                {P::A},
                                {P::B},
                                {P::LeftShoulder, P::RightShoulder, P::LeftTrigger, P::RightTrigger},
                                {},
                                {P::A, P::B, P::DpadLeft, P::DpadRight, P::LeftStickLeft, P::LeftStickRight,
                                 P::LeftShoulder, P::RightShoulder, P::LeftTrigger, P::RightTrigger}};
    return pad;
}

const KeyboardLayout::PadButtons& KeyboardLayout::MirroredPad() {
    // Built once from a copy, so the standard layout stays untouched. The start list needs no swap
    // because it holds both directions.
    static const PadButtons pad = [] {
        PadButtons p = StandardPad();
        std::swap(p.clockwise, p.counterClockwise);
        return p;
    }();
    return pad;
}

bool KeyboardLayout::PadHeld(const std::vector<Engine::PadButton>& buttons) const {
    // The slot comes from the virtual Pad(), so a layout can bind one player to one controller.
    for (auto b : buttons)
        if (Engine::Input::GetPadButton(Pad(), b)) return true;
    return false;
}

bool KeyboardLayout::PadPressed(const std::vector<Engine::PadButton>& buttons) const {
    for (auto b : buttons)
        if (Engine::Input::GetPadButtonDown(Pad(), b)) return true;
    return false;
}

bool KeyboardLayout::PadReleased(const std::vector<Engine::PadButton>& buttons) const {
    for (auto b : buttons)
        if (Engine::Input::GetPadButtonUp(Pad(), b)) return true;
    return false;
}

void KeyboardLayout::Update() {
    if (!CanInput()) return;
    const Keys& k = Layout();
    const PadButtons& p = PadLayout();
    const bool live = MovementLive();
    auto held = [&](const std::vector<Engine::Key>& keys, const std::vector<Engine::PadButton>& pads) {
        return Held(keys) || PadHeld(pads);
    };
    // While the game stands still (the pause menu) the pad's presses are the menu's: pressing A
    // on its continue button must not leave a jump waiting. Held states and releases still count,
    // so nothing stays held.
    const bool padPresses = Engine::Time::TimeScale() > 0;
    auto pressed = [&](const std::vector<Engine::Key>& keys, const std::vector<Engine::PadButton>& pads) {
        return Key(keys) || (padPresses && PadPressed(pads));
    };
    // While movement is not live these flags are forced to false, so a control held at that moment
    // does not keep acting.
    SetRotateClockwise(live && held(k.clockwise, p.clockwise));
    SetRotateCounterClockwise(live && held(k.counterClockwise, p.counterClockwise));
    SetJumpDown(live && held(k.jump, p.jump));
    // A jump and a kick pressed in the same frame give only the jump. While movement is not live
    // the first test fails, so a kick still gets through.
    if (live && pressed(k.jump, p.jump)) Jump();
    else if (pressed(k.kick, p.kick)) Kick();
    // Keys and pad count as one control here: letting go of the key while a shoulder button is
    // down leaves this true, and the grab goes on.
    const bool grabHeld = held(k.grab, p.grab);
    // Tested before the release, so a tap that does both in one frame publishes the grab first and
    // then its end.
    if (live && pressed(k.grab, p.grab)) Grab();
    // A tap shorter than a frame is both a press and a release: the grab ends with it rather
    // than staying on until the key is next let go. A grab held on the keys and a pad together
    // lasts until both are up, and a pad pulled out while grabbing releases it.
    if (live && (Released(k.grab) || PadReleased(p.grab)) && !grabHeld) Ungrab();
    // Does not depend on live, so a restart works while movement is switched off.
    if (pressed(k.restart, p.restart)) Restart();
}

}  // namespace Code
