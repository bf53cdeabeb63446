#pragma once
// Keyboard, mouse, touch and game controllers (pads), polled per frame. The application calls BeginFrame() before it
// pumps the frame's events into HandleEvent(); during the frame GetKeyDown/GetKeyUp report
// what changed since the previous one and GetKey what is held. A press and release within one
// frame shows as both down and up (and not held). Positions are pixels of the screen, origin
// top-left, y down. Tests and scripted play inject input with the Simulate calls, which act
// exactly like the platform's events.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Key.h"

union SDL_Event;

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// A game controller's buttons by position on a standard (Xbox-style) pad. The last six are the
// sticks and triggers read as buttons: pushed past half way they go down, back under 0.4 up.
enum class PadButton : int {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    LeftStickLeft,
    LeftStickRight,
    LeftStickUp,
    LeftStickDown,
    LeftTrigger,
    RightTrigger,
};
constexpr int kPadButtonCount = 21;
// Sticks -1..1 (y up positive), triggers 0..1, with the dead zone applied.
enum class PadAxis : int { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight };
constexpr int kPadAxisCount = 6;
const char* PadButtonName(PadButton button);

struct Touch {
    int64_t fingerId = 0;
    Vec2 position;       // pixels
    Vec2 deltaPosition;  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    static constexpr int kMouseLeft = 0, kMouseRight = 1, kMouseMiddle = 2;
    static constexpr int kMouseButtons = 5;
    // Finger id of the touch that the left mouse button emulates (SetMouseAsTouch).
    static constexpr int64_t kMouseTouchId = -1;

    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    static bool AnyKey();      // any key or mouse button held, or a touch down
    static bool AnyKeyDown();  // any key or mouse button pressed, or a touch begun, this frame

    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 MousePosition();
    static Vec2 MouseDelta();         // movement since the previous frame
    static float MouseScrollDelta();  // wheel notches this frame, up positive

    // Game controllers, by player slot: the first pad connected is slot 0, the next slot 1, and
    // so on; a pad plugged in takes the lowest free slot. Removing a pad releases everything it
    // held (the releases show as GetPadButtonUp in that frame). kAnyPad asks every slot.
    static constexpr int kMaxPads = 4;
    static constexpr int kAnyPad = -1;
    // Stick values within this distance of the centre read as 0; the rest is rescaled to 0..1.
    static constexpr float kPadDeadZone = 0.25f;
    static bool PadConnected(int pad);
    static int PadCount();
    static bool GetPadButton(int pad, PadButton button);
    static bool GetPadButtonDown(int pad, PadButton button);
    static bool GetPadButtonUp(int pad, PadButton button);
    static float GetPadAxis(int pad, PadAxis axis);
    // Pad events by the platform's device id (SDL's joystick instance id): what the platform
    // layer (engine/input/Gamepads) and tests feed in. Added returns the slot taken (-1: all full,
    // the pad is ignored); events of an unknown device are ignored. Axis values are raw:
    // sticks -1..1, triggers 0..1.
    static int PadAdded(int64_t deviceId);
    static void PadRemoved(int64_t deviceId);
    static void PadButtonEvent(int64_t deviceId, PadButton button, bool down);
    static void PadAxisEvent(int64_t deviceId, PadAxis axis, float value);
    // The window lost the keyboard focus this frame (the game pauses a running fight).
    static bool FocusLost();
    static void SimulateFocusLost();

    static int TouchCount();
    static const Touch& GetTouch(int index);
    static const std::vector<Touch>& Touches();

    // Frame boundary: clears the per-frame flags, ends touches that ended, settles phases.
    static void BeginFrame();
    static void HandleEvent(const SDL_Event& event);

    // Injection (tests, scripted play, the built-in player).
    static void SimulateKey(Key key, bool down);
    static void SimulateMouseMove(Vec2 position);
    static void SimulateMouse(int button, bool down);
    static void SimulateMouse(Vec2 position, int button, bool down);
    static void SimulateScroll(float notches);
    // Began adds a touch, Moved/Stationary update it, Ended/Canceled lift it.
    static void SimulateTouch(int64_t fingerId, Vec2 position, TouchPhase phase);

    // Called on every change of a key's state, from the platform or simulated: a press of a key
    // that was up, a release of one that was down (repeats change nothing). What --record
    // listens to. One listener at a time; an empty one removes it; Reset keeps it.
    using KeyListener = std::function<void(Key key, bool down)>;
    static void SetKeyListener(KeyListener listener);

    // Everything released and forgotten (tests, scene changes that want a clean slate).
    static void Reset();
    // Window coordinates -> screen pixels, for windows whose drawable is larger (high DPI).
    static void SetPointerScale(float sx, float sy);
    // The left mouse button also drives a touch with id kMouseTouchId (touch controls on a
    // desktop, --touch).
    static void SetMouseAsTouch(bool on);
    static bool MouseAsTouch();
    // Logs presses and clicks as they arrive (BRAWLICK_LOG_INPUT=1 turns it on in the app).
    static void SetLogging(bool on);
    static bool Logging();

private:
    static void KeyEvent(int scancode, bool down, bool simulated);
    static void ButtonEvent(int button, bool down, bool simulated);
    static void MoveEvent(Vec2 position);
    static void TouchEvent(int64_t id, Vec2 position, TouchPhase phase, bool simulated);
    static void BeginPadFrame();
    static void ResetPads();
    static void ReleaseAll();
};

}  // namespace Engine
