/*
 * Holds the keyboard, mouse and touch state that the game polls, along with what changed during
 * the current frame. SDL events enter through HandleEvent and simulated input through the Simulate
 * functions; both end in KeyEvent, ButtonEvent, MoveEvent or TouchEvent, except for scrolling,
 * which is added directly. BeginFrame wipes the per-frame marks and moves touches to their next
 * phase, so it has to run before the frame's events are fed in. With mouse-as-touch on, the left
 * button also drives a touch of its own.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <array>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/render/Screen.h"

namespace Engine {

namespace {
struct TouchSlot {
    Touch touch;
    bool endPending = false;  // lifted in the frame it began: reported Ended next frame
    TouchPhase endPhase = TouchPhase::Ended;
};

// held lasts until release, while down and up mark changes since the last BeginFrame. A key
// pressed and released within one frame has both marks set and held clear, so a quick tap is not
// lost.
struct State {
    std::array<uint8_t, kKeyCount> held{}, down{}, up{};
    std::array<uint8_t, Input::kMouseButtons> mouseHeld{}, mouseDown{}, mouseUp{};
    Vec2 mouse, mouseAtFrameStart;
    float scroll = 0;
    std::vector<TouchSlot> slots;
    std::vector<Touch> touches;  // the public view of slots, rebuilt when they change
    bool anyDown = false;
    bool focusLost = false;
    float scaleX = 1, scaleY = 1;
    bool mouseAsTouch = false;
    bool logging = false;
    Input::KeyListener keyListener;
};

State& S() {
    static State s;
    return s;
}

// Must follow a change to slots, or callers go on seeing the old touches. It refills the vector
// that GetTouch and Touches hand out references to, so such a reference should not be kept across
// events or frames.
void RebuildTouches() {
    State& s = S();
    s.touches.clear();
    for (const TouchSlot& t : s.slots) s.touches.push_back(t.touch);
}

// Index 0 is refused along with anything out of range; SDL uses scancode 0 for an unknown key.
bool ValidKey(int k) { return k > 0 && k < kKeyCount; }
bool ValidButton(int b) { return b >= 0 && b < Input::kMouseButtons; }

const char* PhaseName(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began: return "began";
        case TouchPhase::Moved: return "moved";
        case TouchPhase::Stationary: return "stationary";
        case TouchPhase::Ended: return "ended";
        case TouchPhase::Canceled: return "canceled";
    }
    return "?";
}
}  // namespace

bool Input::GetKey(Key key) {
    const int k = static_cast<int>(key);
    return ValidKey(k) && S().held[k];
}
bool Input::GetKeyDown(Key key) {
    const int k = static_cast<int>(key);
    return ValidKey(k) && S().down[k];
}
bool Input::GetKeyUp(Key key) {
    const int k = static_cast<int>(key);
    return ValidKey(k) && S().up[k];
}

// A touch that has ended stays in the list until the next BeginFrame but no longer counts as held.
bool Input::AnyKey() {
    const State& s = S();
    for (uint8_t h : s.held)
        if (h) return true;
    for (uint8_t h : s.mouseHeld)
        if (h) return true;
    for (const TouchSlot& t : s.slots)
        if (t.touch.phase != TouchPhase::Ended && t.touch.phase != TouchPhase::Canceled) return true;
    return false;
}

bool Input::AnyKeyDown() { return S().anyDown; }

bool Input::GetMouseButton(int b) { return ValidButton(b) && S().mouseHeld[b]; }
bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && S().mouseDown[b]; }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && S().mouseUp[b]; }
Vec2 Input::MousePosition() { return S().mouse; }
Vec2 Input::MouseDelta() { return S().mouse - S().mouseAtFrameStart; }
float Input::MouseScrollDelta() { return S().scroll; }

int Input::TouchCount() { return static_cast<int>(S().touches.size()); }
// An index out of range gives a default Touch rather than failing. It is static, so the returned
// reference stays valid.
const Touch& Input::GetTouch(int index) {
    static const Touch none{};
    const auto& t = S().touches;
    return (index >= 0 && index < static_cast<int>(t.size())) ? t[index] : none;
}
const std::vector<Touch>& Input::Touches() { return S().touches; }

void Input::BeginFrame() {
    State& s = S();
    s.down.fill(0);
    s.up.fill(0);
    s.mouseDown.fill(0);
    s.mouseUp.fill(0);
    s.scroll = 0;
    s.anyDown = false;
    s.focusLost = false;
    BeginPadFrame();
    // MouseDelta measures from here, so it covers the frame's whole movement however many motion
    // events arrive.
    s.mouseAtFrameStart = s.mouse;
    bool changed = false;
    // An ended touch has been visible for its frame and is dropped; a postponed end is shown now;
    // the others become Stationary until they move again. A tap that begins and lifts in frame 1
    // thus reads Began in frame 1, Ended in frame 2, and is gone in frame 3. After an erase, i
    // already points at the next slot.
    for (size_t i = 0; i < s.slots.size();) {
        TouchSlot& t = s.slots[i];
        const TouchPhase p = t.touch.phase;
        if (p == TouchPhase::Ended || p == TouchPhase::Canceled) {
            s.slots.erase(s.slots.begin() + static_cast<long>(i));
            changed = true;
            continue;
        }
        if (t.endPending) {
            t.touch.phase = t.endPhase;
            t.endPending = false;
        } else {
            t.touch.phase = TouchPhase::Stationary;
        }
        t.touch.deltaPosition = {};
        changed = true;
        ++i;
    }
    if (changed) RebuildTouches();
}

void Input::KeyEvent(int k, bool isDown, bool simulated) {
    if (!ValidKey(k)) return;
    State& s = S();
    if (isDown) {
        if (s.held[k]) return;  // repeats are not presses
        s.held[k] = 1;
        s.down[k] = 1;
        s.anyDown = true;
    } else {
        // A release without a recorded press is ignored, for example the real key-up that follows
        // a ReleaseAll.
        if (!s.held[k]) return;
        s.held[k] = 0;
        s.up[k] = 1;
    }
    if (s.logging) {
        const char* name = KeyName(static_cast<Key>(k));
        // The temporary from to_string lives until the end of this full expression, so its c_str()
        // may be used here but not stored in a variable first. A key with an empty name is logged
        // by number.
        Log::Info(std::string("input: key ") + (isDown ? "down " : "up ") + (*name ? name : std::to_string(k).c_str()) +
                  (simulated ? " (simulated)" : ""));
    }
    // Called last, so a listener that queries GetKey or GetKeyDown sees the new state. Repeats and
    // unmatched releases have returned earlier and do not reach it.
    if (s.keyListener) s.keyListener(static_cast<Key>(k), isDown);
}

void Input::ButtonEvent(int b, bool isDown, bool simulated) {
    if (!ValidButton(b)) return;
    State& s = S();
    // Events that do not change the button's state are dropped, so a press marks mouseDown once
    // and starts no second touch.
    if (isDown == static_cast<bool>(s.mouseHeld[b])) return;
    s.mouseHeld[b] = isDown;
    (isDown ? s.mouseDown : s.mouseUp)[b] = 1;
    if (isDown) s.anyDown = true;
    if (s.logging) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "input: mouse %s button %d at (%.0f, %.0f)%s", isDown ? "down" : "up", b,
                      s.mouse.x, s.mouse.y, simulated ? " (simulated)" : "");
        Log::Info(buf);
    }
    if (s.mouseAsTouch && b == kMouseLeft)
        TouchEvent(kMouseTouchId, s.mouse, isDown ? TouchPhase::Began : TouchPhase::Ended, simulated);
}

void Input::MoveEvent(Vec2 position) {
    State& s = S();
    s.mouse = position;
    // The touch exists just while the left button is held; plain hovering produces none.
    if (s.mouseAsTouch && s.mouseHeld[kMouseLeft]) TouchEvent(kMouseTouchId, position, TouchPhase::Moved, false);
}

void Input::TouchEvent(int64_t id, Vec2 position, TouchPhase phase, bool simulated) {
    State& s = S();
    TouchSlot* slot = nullptr;
    // Ended touches are passed over because they linger until the next BeginFrame. A finger id
    // that is lifted and reused within a frame therefore gets a fresh slot beside the old one.
    for (TouchSlot& t : s.slots)
        if (t.touch.fingerId == id && t.touch.phase != TouchPhase::Ended && t.touch.phase != TouchPhase::Canceled)
            slot = &t;
    switch (phase) {
        case TouchPhase::Began:
            if (slot) break;  // already down
            s.slots.push_back({Touch{id, position, {}, TouchPhase::Began}});
            s.anyDown = true;
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (!slot) return;
            // Deltas add up over the frame: moves from (10, 10) to (12, 10) and on to (15, 11)
            // give (2, 0) + (3, 1) = (5, 1). BeginFrame sets the sum back to zero.
            slot->touch.deltaPosition += position - slot->touch.position;
            slot->touch.position = position;
            // Began must survive a move in the same frame, or a game polling once per frame would
            // miss the start of the touch.
            if (phase == TouchPhase::Moved && slot->touch.phase != TouchPhase::Began)
                slot->touch.phase = TouchPhase::Moved;
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (!slot) return;
            slot->touch.deltaPosition += position - slot->touch.position;
            slot->touch.position = position;
            // A touch lifted in the frame it began still shows Began once, then ends.
            if (slot->touch.phase == TouchPhase::Began) {
                slot->endPending = true;
                slot->endPhase = phase;
            } else slot->touch.phase = phase;
            break;
    }
    RebuildTouches();
    if (s.logging && (phase == TouchPhase::Began || phase == TouchPhase::Ended || phase == TouchPhase::Canceled)) {
        char buf[112];
        std::snprintf(buf, sizeof buf, "input: touch %lld %s at (%.0f, %.0f)%s", static_cast<long long>(id),
                      PhaseName(phase), position.x, position.y, simulated ? " (simulated)" : "");
        Log::Info(buf);
    }
}

void Input::HandleEvent(const SDL_Event& e) {
    State& s = S();
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat) return;
            // The scancode is used directly as the key index, so the Key values have to follow
            // SDL's scancode numbering.
            KeyEvent(e.key.keysym.scancode, e.type == SDL_KEYDOWN, false);
            return;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;  // touches arrive as touches
            // Window coordinates are scaled to the units of MousePosition: with a scale of 2, x =
            // 100 becomes 200.
            MoveEvent({e.motion.x * s.scaleX, e.motion.y * s.scaleY});
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            // Set before ButtonEvent, so that an emulated touch begins or ends at the place of the
            // click. No separate Moved is sent; on release, TouchEvent adds the remaining distance
            // to the delta.
            s.mouse = {e.button.x * s.scaleX, e.button.y * s.scaleY};
            // Stays -1 for any other button, which ButtonEvent rejects.
            int b = -1;
            if (e.button.button == SDL_BUTTON_LEFT) b = kMouseLeft;
            else if (e.button.button == SDL_BUTTON_RIGHT) b = kMouseRight;
            else if (e.button.button == SDL_BUTTON_MIDDLE) b = kMouseMiddle;
            else if (e.button.button == SDL_BUTTON_X1) b = 3;
            else if (e.button.button == SDL_BUTTON_X2) b = 4;
            ButtonEvent(b, e.type == SDL_MOUSEBUTTONDOWN, false);
            return;
        }
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            // Several wheel events in one frame add up. SDL reports a flipped wheel with the
            // opposite sign, which is undone here.
            s.scroll += e.wheel.preciseY * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f);
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // we emulate our own
            // SDL gives finger positions as fractions of the window, so they are multiplied by the
            // screen size, and the pointer scale is not applied: 0.5 on a width of 1920 gives 960.
            const Vec2 p{e.tfinger.x * Screen::Width(), e.tfinger.y * Screen::Height()};
            const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                     : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                              : TouchPhase::Moved;
            TouchEvent(static_cast<int64_t>(e.tfinger.fingerId), p, phase, false);
            return;
        }
        case SDL_WINDOWEVENT:
            // Keys released while another window had focus would otherwise stay held.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
            return;
        default: return;
    }
}

// Goes through KeyEvent and ButtonEvent instead of clearing the arrays, so that up marks are set,
// the key listener is told and a touch emulated from the mouse ends. FocusLost stays true until
// the next BeginFrame.
void Input::ReleaseAll() {
    State& s = S();
    for (int k = 0; k < kKeyCount; ++k)
        if (s.held[k]) KeyEvent(k, false, false);
    for (int b = 0; b < kMouseButtons; ++b)
        if (s.mouseHeld[b]) ButtonEvent(b, false, false);
    s.focusLost = true;
}

bool Input::FocusLost() { return S().focusLost; }
void Input::SimulateFocusLost() { ReleaseAll(); }

void Input::SimulateKey(Key key, bool isDown) { KeyEvent(static_cast<int>(key), isDown, true); }
void Input::SimulateMouseMove(Vec2 position) { MoveEvent(position); }
void Input::SimulateMouse(int button, bool isDown) { ButtonEvent(button, isDown, true); }
// The move comes first so that the press or release happens at the new position.
void Input::SimulateMouse(Vec2 position, int button, bool isDown) {
    MoveEvent(position);
    ButtonEvent(button, isDown, true);
}
void Input::SimulateScroll(float notches) { S().scroll += notches; }
void Input::SimulateTouch(int64_t fingerId, Vec2 position, TouchPhase phase) {
    TouchEvent(fingerId, position, phase, true);
}

// Pointer scale, logging and the key listener are settings and survive; everything else returns to
// its default, including mouse-as-touch. Held keys are forgotten without an up mark or a call to
// the listener, unlike in ReleaseAll.
void Input::Reset() {
    State& s = S();
    const float sx = s.scaleX, sy = s.scaleY;
    const bool logging = s.logging;
    KeyListener listener = std::move(s.keyListener);
    s = State{};
    ResetPads();
    s.scaleX = sx;
    s.scaleY = sy;
    s.logging = logging;
    s.keyListener = std::move(listener);
}

// Zero, negative and NaN factors fall back to 1, so a bad value cannot collapse or mirror the
// pointer position.
void Input::SetPointerScale(float sx, float sy) {
    S().scaleX = sx > 0 ? sx : 1;
    S().scaleY = sy > 0 ? sy : 1;
}
void Input::SetMouseAsTouch(bool on) { S().mouseAsTouch = on; }
bool Input::MouseAsTouch() { return S().mouseAsTouch; }
void Input::SetKeyListener(KeyListener listener) { S().keyListener = std::move(listener); }
void Input::SetLogging(bool on) { S().logging = on; }
bool Input::Logging() { return S().logging; }

}  // namespace Engine
