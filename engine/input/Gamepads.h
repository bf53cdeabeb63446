#pragma once
// SDL's game controllers fed into Input: Start opens the controller subsystem (pads already
// plugged in arrive as added events), HandleEvent opens and closes pads as they come and go and
// passes their buttons and axes on, Stop closes everything. Without the subsystem (no joystick
// support) the game simply has no pads.
union SDL_Event;

namespace Engine {

class Gamepads {
public:
    static bool Start();
    static void Stop();
    // True when the event was a controller's (and has been handled).
    static bool HandleEvent(const SDL_Event& event);
};

}  // namespace Engine
