#pragma once
// Keyboard, mouse and touch, polled per frame. The application calls BeginFrame() before it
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
    static Vec2 MouseDelta();        // movement since the previous frame
    static float MouseScrollDelta();  // wheel notches this frame, up positive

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
};

}  // namespace Engine
