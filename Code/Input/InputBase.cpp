/*
 * Turns device or script commands into two kinds of output: momentary ones are published on
 * subjects, while rotation, jump-down and grabbing are also kept as flags to be polled. The first
 * input goes out once through Any, fired by a per-frame watcher or by a subclass.
 * KeyboardLayout::Update feeds all this from the key lists its subclass returns.
 */
#include "Code/Input/InputBase.h"

#include "Code/Weapon/Weapon.h"
#include "engine/core/Fields.h"
#include "engine/core/Scene.h"
#include "engine/flow/Scheduler.h"

namespace Code {

void InputBase::VisitFields(Engine::FieldVisitor& v) { v("GrabTip", GrabTip); }

Weapon* InputBase::WeaponCanBeGrabbed() const { return weaponCanBeGrabbed_.Get(); }

void InputBase::Start() { OnStartHook(); }

void InputBase::OnStartHook() {
    // Shared so that the callback can dispose its own subscription, which exists only after the
    // callback is made. If a subclass has already called Any, the watcher just stops; the copy in
    // subs ends it with the component.
    auto watcher = std::make_shared<Engine::Subscription>();
    *watcher = Engine::Scheduler::Instance().EveryFrame([this, watcher] {
        if (any || (CanInput() && StartKeys())) {
            if (!any) Any();
            watcher->Dispose();
        }
    });
    subs.Add(*watcher);
}

void InputBase::OnDestroy() {
    subs.Dispose();
    for (auto* s : {&JumpSubject, &GrabSubject, &UngrabSubject, &KickSubject, &AnySubject, &RestartSubject}) s->Dispose();
}

void InputBase::Grab() {
    // Published before the flag changes, so listeners still see IsGrabbing as it was; Ungrab keeps
    // the same order.
    GrabSubject.Publish();
    isGrabbing_ = true;
}

void InputBase::Ungrab() {
    UngrabSubject.Publish();
    isGrabbing_ = false;
}

void InputBase::Any() {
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
    // A null weapon clears the target but leaves the tip's visibility alone;
    // ClearWeaponCanBeGrabbed also hides it.
    if (!weapon || !GrabTip) return;
    Engine::GameObject* body = weapon->BodyObject();
    GrabTip->transform.SetParent(&body->transform, false);
    // Centres the tip on the weapon's body but keeps its own depth.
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
    if (GrabTip) GrabTip->transform.SetParent(nullptr, true);
}

void KeyboardLayout::Update() {
    if (!CanInput()) return;
    const Keys& k = Layout();
    const bool live = MovementLive();
    SetRotateClockwise(live && Held(k.clockwise));
    SetRotateCounterClockwise(live && Held(k.counterClockwise));
    SetJumpDown(live && Held(k.jump));
    if (live && Key(k.jump)) Jump();
    else if (Key(k.kick)) Kick();
    if (live && Key(k.grab)) Grab();
    // A tap shorter than a frame is both a press and a release: the grab ends with it rather
    // than staying on until the key is next let go.
    if (live && Released(k.grab) && !Held(k.grab)) Ungrab();
    if (Key(k.restart)) Restart();
}

}  // namespace Code
