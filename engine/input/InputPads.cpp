// Game-controller state of Input: player slots, buttons with per-frame edges, and axes with a
// dead zone. The sticks and triggers also drive the button view (LeftStickLeft, LeftTrigger, ...)
// so that code asking "pressed this frame" treats them like buttons.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace Engine {

namespace {
// Tracks the pads in one fixed array of slots. Platform events find their slot by device id;
// buttons go through SetButton, which records the held state and the frame's edges, and axis
// values are stored raw and also turned into button presses. The getters read that array, and the
// dead zone is applied as an axis is read. BeginPadFrame has to run before a frame's events are
// fed in, because it wipes the edges but leaves held buttons and axes alone.
constexpr float kAxisPress = 0.5f, kAxisRelease = 0.4f;

// `held` lasts until a release; `down` and `up` are edges that stay set until BeginPadFrame, so
// both can be 1 after a quick tap. `deviceId` means something only while `connected` is true.
struct Pad {
    bool connected = false;
    int64_t deviceId = 0;
    std::array<uint8_t, kPadButtonCount> held{}, down{}, up{};
    std::array<float, kPadAxisCount> raw{};
};

std::array<Pad, Input::kMaxPads>& Pads() {
    static std::array<Pad, Input::kMaxPads> pads;
    return pads;
}

// The connected test matters because a removed pad leaves its old id in the slot, and an unused
// slot has id 0.
Pad* Find(int64_t deviceId) {
    for (Pad& p : Pads())
        if (p.connected && p.deviceId == deviceId) return &p;
    return nullptr;
}

bool ValidSlot(int pad) { return pad >= 0 && pad < Input::kMaxPads; }
int Index(PadButton b) { return static_cast<int>(b); }

void SetButton(Pad& p, int b, bool isDown) {
    // A repeat of the current state stops here, so it cannot raise a second edge.
    if (b < 0 || b >= kPadButtonCount || static_cast<bool>(p.held[b]) == isDown) return;
    p.held[b] = isDown;
    (isDown ? p.down : p.up)[b] = 1;
}

// A button read from an axis: down past kAxisPress, up again under kAxisRelease.
void AxisButton(Pad& p, PadButton b, float value) {
    // Between the two thresholds neither branch runs, so a stick resting near half way does not
    // flicker: 0.52 presses, 0.45 keeps it held, 0.39 releases. The thresholds compare raw values,
    // before the dead zone.
    const bool held = p.held[Index(b)];
    if (!held && value >= kAxisPress) SetButton(p, Index(b), true);
    else if (held && value < kAxisRelease) SetButton(p, Index(b), false);
}

// Rescaling makes the output start from 0 at the edge of the dead zone instead of jumping to 0.25:
// 0.25 gives 0, 0.625 gives 0.375 / 0.75 = 0.5, and -1 stays -1.
float WithDeadZone(float v) {
    if (!std::isfinite(v)) return 0;
    v = std::clamp(v, -1.f, 1.f);
    const float a = std::fabs(v);
    if (a <= Input::kPadDeadZone) return 0;
    return std::copysign((a - Input::kPadDeadZone) / (1 - Input::kPadDeadZone), v);
}

// A slot whose pad went away holds nothing, but its releases show until the frame ends.
template <class F>
bool AnySlot(int pad, F test) {
    if (pad == Input::kAnyPad) {
        for (const Pad& p : Pads())
            if (test(p)) return true;
        return false;
    }
    // The range check comes first, so a slot such as 4 or -2 answers false without indexing the
    // array.
    return ValidSlot(pad) && test(Pads()[pad]);
}
}  // namespace

const char* PadButtonName(PadButton b) {
    // Indexed by the enum's value, so the order must match PadButton; a missing entry would leave
    // a null pointer at the end.
    static constexpr const char* names[kPadButtonCount] = {"A",
                                                           "B",
                                                           "X",
                                                           "Y",
                                                           "Back",
                                                           "Guide",
                                                           "Start",
                                                           "LeftStick",
                                                           "RightStick",
                                                           "LeftShoulder",
                                                           "RightShoulder",
                                                           "DpadUp",
                                                           "DpadDown",
                                                           "DpadLeft",
                                                           "DpadRight",
                                                           "LeftStickLeft",
                                                           "LeftStickRight",
                                                           "LeftStickUp",
                                                           "LeftStickDown",
                                                           "LeftTrigger",
                                                           "RightTrigger"};
    const int i = Index(b);
    return i >= 0 && i < kPadButtonCount ? names[i] : "";
}

bool Input::PadConnected(int pad) { return ValidSlot(pad) && Pads()[pad].connected; }

int Input::PadCount() {
    return static_cast<int>(std::count_if(Pads().begin(), Pads().end(), [](const Pad& p) { return p.connected; }));
}

bool Input::GetPadButton(int pad, PadButton b) {
    const int i = Index(b);
    return i >= 0 && i < kPadButtonCount && AnySlot(pad, [i](const Pad& p) { return p.held[i] != 0; });
}
bool Input::GetPadButtonDown(int pad, PadButton b) {
    const int i = Index(b);
    return i >= 0 && i < kPadButtonCount && AnySlot(pad, [i](const Pad& p) { return p.down[i] != 0; });
}
bool Input::GetPadButtonUp(int pad, PadButton b) {
    const int i = Index(b);
    return i >= 0 && i < kPadButtonCount && AnySlot(pad, [i](const Pad& p) { return p.up[i] != 0; });
}

float Input::GetPadAxis(int pad, PadAxis axis) {
    const int i = static_cast<int>(axis);
    if (i < 0 || i >= kPadAxisCount) return 0;
    // With kAnyPad the strongest deflection wins and keeps its sign: -0.8 on one pad beats 0.5 on
    // another. On a tie the lower slot stays.
    float best = 0;
    for (int slot = 0; slot < kMaxPads; ++slot) {
        if ((pad != kAnyPad && slot != pad) || !Pads()[slot].connected) continue;
        const float v = WithDeadZone(Pads()[slot].raw[i]);
        if (std::fabs(v) > std::fabs(best)) best = v;
    }
    return best;
}

int Input::PadAdded(int64_t deviceId) {
    auto& pads = Pads();
    for (int slot = 0; slot < kMaxPads; ++slot)
        if (pads[slot].connected && pads[slot].deviceId == deviceId) return slot;  // already known
    // The search for a free slot starts only after all slots were checked for this device, or a
    // repeated add could give one pad two slots.
    for (int slot = 0; slot < kMaxPads; ++slot) {
        if (pads[slot].connected) continue;
        // The releases of a pad removed this frame stay visible to this frame's readers.
        Pad fresh;
        fresh.up = pads[slot].up;
        fresh.connected = true;
        fresh.deviceId = deviceId;
        pads[slot] = fresh;
        Log::Info("input: pad " + std::to_string(slot) + " connected");
        return slot;
    }
    Log::Info("input: a pad was connected but all " + std::to_string(kMaxPads) + " slots are taken; it is ignored");
    return -1;
}

void Input::PadRemoved(int64_t deviceId) {
    Pad* p = Find(deviceId);
    if (!p) return;
    // Going through SetButton raises an `up` edge for whatever was held, including the buttons
    // driven by axes, so the axes can then be zeroed directly.
    for (int b = 0; b < kPadButtonCount; ++b) SetButton(*p, b, false);
    p->raw.fill(0);
    p->connected = false;
    Log::Info("input: pad " + std::to_string(p - Pads().data()) + " disconnected");
}

void Input::PadButtonEvent(int64_t deviceId, PadButton button, bool isDown) {
    if (Pad* p = Find(deviceId)) SetButton(*p, Index(button), isDown);
}

void Input::PadAxisEvent(int64_t deviceId, PadAxis axis, float value) {
    Pad* p = Find(deviceId);
    const int i = static_cast<int>(axis);
    if (!p || i < 0 || i >= kPadAxisCount) return;
    // NaN would fail both comparisons in AxisButton and leave a button stuck down; 0 releases it.
    if (!std::isfinite(value)) value = 0;
    p->raw[i] = value;
    // Each direction is fed the value signed so that its own side is positive: LeftX at -0.7
    // presses LeftStickLeft with 0.7 and releases LeftStickRight. The right stick has no button
    // view.
    switch (axis) {
        case PadAxis::LeftX:
            AxisButton(*p, PadButton::LeftStickLeft, -value);
            AxisButton(*p, PadButton::LeftStickRight, value);
            break;
        case PadAxis::LeftY:
            AxisButton(*p, PadButton::LeftStickUp, value);
            AxisButton(*p, PadButton::LeftStickDown, -value);
            break;
        case PadAxis::TriggerLeft: AxisButton(*p, PadButton::LeftTrigger, value); break;
        case PadAxis::TriggerRight: AxisButton(*p, PadButton::RightTrigger, value); break;
        default: break;
    }
}

void Input::BeginPadFrame() {
    // Empty slots are cleared too, since a removed pad's releases linger there.
    for (Pad& p : Pads()) {
        p.down.fill(0);
        p.up.fill(0);
    }
}

// This drops held buttons without an `up` edge and forgets the devices, whose events are then
// ignored until PadAdded is called again.
void Input::ResetPads() { Pads().fill(Pad{}); }

}  // namespace Engine
