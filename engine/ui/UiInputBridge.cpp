/*
 * Compares the current mouse and touches with what the last poll saw and feeds the differences to
 * UiEvents as move, down, up and cancel. Poll runs PollMouse, unless the mouse stands in for a
 * touch, and then PollTouches; both keep their memory in one BridgeState. The reports are only
 * queued here, so their order within a poll is the order in which they are routed.
 */
#include "engine/ui/UiInputBridge.h"

#include <cstdint>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/UiEvents.h"

namespace Engine {

namespace {

struct Finger {
    int64_t fingerId;
    int pointer;
    Vec2 position;
    bool seen;  // present in this poll
};

struct BridgeState {
    bool enabled = true;
    bool mouseKnown = false;
    bool mouseHeld = false;
    Vec2 mouse{};
    std::vector<Finger> fingers;
};

BridgeState& B() {
    static BridgeState s;
    return s;
}

// The smallest id not in use: with 0 and 2 taken it gives 1.
int FreePointerId(const std::vector<Finger>& fingers) {
    for (int id = 0;; ++id) {
        bool used = false;
        for (const Finger& f : fingers) used = used || f.pointer == id;
        if (!used) return id;
    }
}

void PollMouse(BridgeState& s) {
    const Vec2 p = Input::MousePosition();
    const bool held = Input::GetMouseButton(Input::kMouseLeft);
    // No move is fed for this first position, but a button already held differs from the `false`
    // set here and is reported as down below.
    if (!s.mouseKnown) {  // the first look only learns where the mouse is
        s.mouseKnown = true;
        s.mouse = p;
        s.mouseHeld = false;
    }
    if (!(p == s.mouse)) {
        UiEvents::Feed(UiEvents::kMouse, p, PointerPhase::Move);
        s.mouse = p;
    }
    if (held != s.mouseHeld) {
        UiEvents::Feed(UiEvents::kMouse, p, held ? PointerPhase::Down : PointerPhase::Up);
        s.mouseHeld = held;
    }
}

void PollTouches(BridgeState& s) {
    for (Finger& f : s.fingers) f.seen = false;
    for (const Touch& t : Input::Touches()) {
        Finger* known = nullptr;
        for (Finger& f : s.fingers)
            if (f.fingerId == t.fingerId) known = &f;
        const bool lifted = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        // A touch first seen already lifted gets its down here and its up below, so a tap shorter
        // than a frame still clicks.
        if (!known) {
            s.fingers.push_back({t.fingerId, FreePointerId(s.fingers), t.position, true});
            known = &s.fingers.back();
            UiEvents::Feed(known->pointer, t.position, PointerPhase::Down);
        }
        known->seen = true;
        if (!(t.position == known->position)) {
            UiEvents::Feed(known->pointer, t.position, PointerPhase::Move);
            known->position = t.position;
        }
        if (lifted) {
            UiEvents::Feed(known->pointer, t.position,
                           t.phase == TouchPhase::Ended ? PointerPhase::Up : PointerPhase::Cancel);
            known->seen = false;
            // The entry stays in the list until the end of the poll, so a finger landing in this
            // same poll gets another pointer id. The marker also keeps the loop below from
            // cancelling a pointer that has already ended.
            known->fingerId = INT64_MIN;  // gone; its pointer id is free after this poll
        }
    }
    // Fingers that vanished without an end (input reset): cancelled.
    for (Finger& f : s.fingers)
        if (!f.seen && f.fingerId != INT64_MIN) UiEvents::Feed(f.pointer, f.position, PointerPhase::Cancel);
    std::erase_if(s.fingers, [](const Finger& f) { return !f.seen; });
}

}  // namespace

void UiInputBridge::Poll() {
    BridgeState& s = B();
    if (!s.enabled) return;
    if (!Input::MouseAsTouch()) PollMouse(s);
    else if (s.mouseHeld) {
        // The mouse has just begun to act as a touch: its held button is released here, as
        // PollMouse no longer runs to do it.
        UiEvents::Feed(UiEvents::kMouse, s.mouse, PointerPhase::Up);
        s.mouseHeld = false;
    }
    PollTouches(s);
}

void UiInputBridge::SetEnabled(bool on) {
    B().enabled = on;
    if (!on) Reset();
}

bool UiInputBridge::Enabled() { return B().enabled; }

// Clears the bridge's own memory and feeds nothing. A finger still down at the next poll counts as
// new and goes down again.
void UiInputBridge::Reset() {
    BridgeState& s = B();
    s.mouseKnown = s.mouseHeld = false;
    s.fingers.clear();
}

}  // namespace Engine
