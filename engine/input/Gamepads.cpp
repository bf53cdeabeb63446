/*
 * Turns SDL controller events into calls on Input and owns the open SDL handles. Pads are kept in
 * a map by instance id, the id that button, axis and removal events carry, so an event needs no
 * lookup before it is passed on. HandleEvent adds pads to the map, and Close takes them out both
 * on removal and when Stop shuts down.
 */
#include "engine/input/Gamepads.h"

#include <SDL.h>

#include <map>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace Engine {

namespace {
bool g_started = false;
std::map<SDL_JoystickID, SDL_GameController*>& Open() {
    static std::map<SDL_JoystickID, SDL_GameController*> open;
    return open;
}

// Leaves out untouched when it returns false, so the caller may read it only after true.
bool ToButton(Uint8 sdl, PadButton& out) {
    switch (sdl) {
        case SDL_CONTROLLER_BUTTON_A: out = PadButton::A; return true;
        case SDL_CONTROLLER_BUTTON_B: out = PadButton::B; return true;
        case SDL_CONTROLLER_BUTTON_X: out = PadButton::X; return true;
        case SDL_CONTROLLER_BUTTON_Y: out = PadButton::Y; return true;
        case SDL_CONTROLLER_BUTTON_BACK: out = PadButton::Back; return true;
        case SDL_CONTROLLER_BUTTON_GUIDE: out = PadButton::Guide; return true;
        case SDL_CONTROLLER_BUTTON_START: out = PadButton::Start; return true;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: out = PadButton::LeftStick; return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: out = PadButton::RightStick; return true;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: out = PadButton::LeftShoulder; return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: out = PadButton::RightShoulder; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: out = PadButton::DpadUp; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: out = PadButton::DpadDown; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: out = PadButton::DpadLeft; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: out = PadButton::DpadRight; return true;
        default: return false;  // paddles, touchpads and the like are not used
    }
}

// An id that is not in the map is ignored, so a removal event for a pad that was never kept, or is
// already closed, does nothing. The entry is gone from the map before Input hears of the removal.
void Close(SDL_JoystickID id) {
    auto it = Open().find(id);
    if (it == Open().end()) return;
    SDL_GameControllerClose(it->second);
    Open().erase(it);
    Input::PadRemoved(id);
}
}  // namespace

// Calling it again after success does nothing, which keeps one SDL_InitSubSystem matched by the
// one SDL_QuitSubSystem in Stop.
bool Gamepads::Start() {
    if (g_started) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Info(std::string("input: no game controller support (") + SDL_GetError() + ")");
        return false;
    }
    g_started = true;
    return true;
}

// Pads are closed while the subsystem is still up. Close erases the entry it is given, so taking
// begin() afresh each time empties the map.
void Gamepads::Stop() {
    if (!g_started) return;
    while (!Open().empty()) Close(Open().begin()->first);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    g_started = false;
}

bool Gamepads::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // cdevice.which is a device index here, an instance id in every other event.
            SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
            // Still true: the event was a controller's, even though the pad could not be opened.
            if (!pad) return true;
            const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
            // SDL counts opens of the same device. Closing the extra one here drops that count and
            // leaves the handle in the map open.
            if (Open().count(id)) {
                SDL_GameControllerClose(pad);
                return true;
            }
            Open()[id] = pad;
            // A negative result means Input did not take the pad, so it is not kept open. It has
            // to be in the map by now, because Close looks it up there.
            if (Input::PadAdded(id) < 0) Close(id);
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED: Close(e.cdevice.which); return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            PadButton b;
            if (ToButton(e.cbutton.button, b))
                Input::PadButtonEvent(e.cbutton.which, b, e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            // SDL's sticks are y-down; ours are y-up. Triggers run 0..32767.
            const float v = e.caxis.value / 32767.f;
            // The value is passed on unclamped: a stick at -32768 gives about -1.00003, which the
            // sign change on a y axis turns into 1.00003.
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX: Input::PadAxisEvent(e.caxis.which, PadAxis::LeftX, v); break;
                case SDL_CONTROLLER_AXIS_LEFTY: Input::PadAxisEvent(e.caxis.which, PadAxis::LeftY, -v); break;
                case SDL_CONTROLLER_AXIS_RIGHTX: Input::PadAxisEvent(e.caxis.which, PadAxis::RightX, v); break;
                case SDL_CONTROLLER_AXIS_RIGHTY: Input::PadAxisEvent(e.caxis.which, PadAxis::RightY, -v); break;
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
                    Input::PadAxisEvent(e.caxis.which, PadAxis::TriggerLeft, v);
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
                    Input::PadAxisEvent(e.caxis.which, PadAxis::TriggerRight, v);
                    break;
                default: break;
            }
            return true;
        }
        default: return false;
    }
}

}  // namespace Engine
