#pragma once
// A source of fighter commands: arm rotation, jump, kick, grab and release, restart and a
// one-time "any input" signal that can start the fight. Also carries the distance-grab target
// with its marker (the grab tip).
#include <vector>

#include "engine/core/Component.h"
#include "engine/flow/EventStream.h"
#include "engine/flow/Subscription.h"
#include "engine/input/Input.h"

namespace Code {

class Weapon;

class InputBase : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> GrabTip;

    Engine::EventStream<Engine::Empty> JumpSubject;
    Engine::EventStream<Engine::Empty> GrabSubject;
    Engine::EventStream<Engine::Empty> UngrabSubject;
    Engine::EventStream<Engine::Empty> KickSubject;
    Engine::EventStream<Engine::Empty> AnySubject;
    Engine::EventStream<Engine::Empty> RestartSubject;

    bool HasWeaponCanBeGrabbed() const { return hasWeaponCanBeGrabbed_; }
    Weapon* WeaponCanBeGrabbed() const;
    virtual bool RotateClockwise() const { return rotateClockwise_; }
    virtual bool RotateCounterClockwise() const { return rotateCounterClockwise_; }
    bool IsJumpDown() const { return isJumpDown_; }
    bool IsGrabbing() const { return isGrabbing_; }
    bool IsShowingTutor = false;
    bool HasStarted() const { return any; }

    void SetWeaponCanBeGrabbed(Weapon* weapon);
    void ClearWeaponCanBeGrabbed();
    void DeactivateGrabTip();
    void NullParentGrabTip();

    virtual void Init(int level) {}
    virtual void DeactivateTips() {}
    virtual void ActivateGrabTutor() {}
    virtual void ActivateKeysTutor() {}
    virtual void DeactivateKeysTutor() {}

    void VisitFields(Engine::FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;

protected:
    virtual void SetRotateClockwise(bool v) { rotateClockwise_ = v; }
    virtual void SetRotateCounterClockwise(bool v) { rotateCounterClockwise_ = v; }
    void SetJumpDown(bool v) { isJumpDown_ = v; }

    void Grab();
    void Ungrab();
    // The grab control goes up without letting go of what the hands hold (scripted players).
    void EndGrabPress() { isGrabbing_ = false; }
    void Jump() { JumpSubject.Publish(); }
    void Kick() { KickSubject.Publish(); }
    void Restart() { RestartSubject.Publish(); }
    virtual void Any();
    bool CanInput() const { return !IsShowingTutor; }
    // Any of the keys went down this frame.
    static bool Key(const std::vector<Engine::Key>& keys);
    static bool Held(const std::vector<Engine::Key>& keys);
    static bool Released(const std::vector<Engine::Key>& keys);

    // Run when the component starts; the base watches StartKeys every frame until it fires.
    virtual void OnStartHook();
    virtual bool StartKeys() { return false; }

    Engine::SubscriptionBag subs;
    bool any = false;

private:
    Engine::Ref<Weapon> weaponCanBeGrabbed_;
    bool hasWeaponCanBeGrabbed_ = false;
    bool rotateClockwise_ = false, rotateCounterClockwise_ = false;
    bool isJumpDown_ = false, isGrabbing_ = false;
};

// Shared per-frame polling of the keyboard layouts, each of which also takes a game controller:
// the same commands from the keys of Layout() or the pad buttons of PadLayout() on pad slot Pad().
class KeyboardLayout : public InputBase {
public:
    struct Keys {
        std::vector<Engine::Key> clockwise, counterClockwise, jump, kick, grab, restart, start;
    };
    struct PadButtons {
        std::vector<Engine::PadButton> clockwise, counterClockwise, jump, kick, grab, restart, start;
    };
    // The pad layout of a player facing right: stick or d-pad left/right turn the arms, A jumps,
    // B kicks, a shoulder or a trigger grabs (held); no restart (the one-player layout adds Back).
    static const PadButtons& StandardPad();
    // The same for a player facing left: left and right swap, as on the keys.
    static const PadButtons& MirroredPad();

protected:
    virtual const Keys& Layout() const = 0;
    virtual const PadButtons& PadLayout() const { return StandardPad(); }
    // The pad slot this layout reads (Engine::Input::kAnyPad: every pad).
    virtual int Pad() const { return Engine::Input::kAnyPad; }
    // Whether the layout's movement, jump and grab keys are live (the kick tutorial gates them).
    virtual bool MovementLive() const { return true; }
    bool StartKeys() override { return Key(Layout().start) || PadPressed(PadLayout().start); }
    bool PadHeld(const std::vector<Engine::PadButton>& buttons) const;
    bool PadPressed(const std::vector<Engine::PadButton>& buttons) const;
    bool PadReleased(const std::vector<Engine::PadButton>& buttons) const;

public:
    void Update() override;
};

}  // namespace Code
