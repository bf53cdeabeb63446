#pragma once
// Turns the engine's polled input (Input: mouse and touches) into pointer reports for the UI,
// once a frame just before routing. Touch ids become small pointer ids (0, 1, ...) for as long
// as the finger is down; the mouse is pointer -1 (left button). With the mouse emulating a touch
// (--touch) only the touch is reported. Tests feed UiEvents directly and may switch this off.
namespace Engine {

class UiInputBridge {
public:
    // Reports what changed since the last poll.
    static void Poll();
    static void SetEnabled(bool on);
    static bool Enabled();
    // Forgets the fingers and mouse state seen so far.
    static void Reset();
};

}  // namespace Engine
