#pragma once
// Pointer routing for every canvas. The input layer (or a test) feeds raw pointer reports;
// each frame (a frame system) they are routed, one pointer at a time and each on its own:
//   - the pointer hits the topmost raycast target under it: highest canvas sortingOrder first,
//     then whatever is drawn last (later in the hierarchy);
//   - enter/exit go to the objects the pointer comes over or leaves (and their parents);
//   - down goes to the nearest object (the hit or a parent) with a down handler; up goes back to
//     it; click follows when the pointer comes up over the same click handler it went down on;
//   - moving further than the drag threshold starts a drag on the nearest drag handler (begin,
//     drag, end); a drag taken by another object (a scroll view behind a button) cancels the
//     press, so no click follows.
// The mouse is pointer -1 and hovers without a button down; touches exist only while down.
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/PointerEvents.h"

namespace Engine {

class GameObject;

class UiEvents {
public:
    static constexpr int kMouse = -1;

    // Queues a pointer report; it is routed at the next Process.
    static void Feed(const PointerEvent& e);
    static void Feed(int pointerId, Vec2 position, PointerPhase phase) {
        Feed(PointerEvent{pointerId, position, phase});
    }
    // Routes what was fed (and refreshes the mouse's hover). Runs every frame.
    static void Process();

    // The object of the topmost raycast target at a screen point, over every canvas.
    static GameObject* Raycast(Vec2 screen);
    // Whether a pointer currently down (or the hovering mouse) is over the UI.
    static bool IsPointerOverUi(int pointerId);
    static bool IsPointerDown(int pointerId);

    // Pixels a pointer must move before a drag starts.
    static void SetDragThreshold(float pixels);
    // Forgets every pointer (tests, scene loads).
    static void Reset();
};

}  // namespace Engine
