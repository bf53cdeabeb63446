#pragma once
// Moving between the UI's buttons with a game controller: the d-pad (or the left stick) moves a
// focus highlight to the nearest button in that direction, A presses the focused one. The
// buttons on offer are those a pointer could press now: active, interactable, on screen and on
// top at their centre (so a modal popup offers only its own). The game switches it off while a
// fight uses the pad; off, nothing is focused or drawn.
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

class Button;

class PadNavigation {
public:
    static void SetEnabled(bool on);
    static bool Enabled();
    // The focused button, or null.
    static Button* Focused();
    // The buttons a pointer could press now, in reading order (top to bottom, left to right).
    static std::vector<Button*> Candidates();
    // From `from`, the candidate nearest in `direction` (a unit vector, screen pixels, y down);
    // null when there is none that way.
    static Button* Next(Button* from, Vec2 direction);
    // Reads the pads; runs once a frame as an engine frame system, after the UI's pointer events.
    static void Tick();
    static void Reset();
};

}  // namespace Engine
