/*
 * Maps keys to their names and back with a linear scan of one constant table, and checks at
 * compile time that the Key numbers agree with SDL. InputScript writes the names from KeyName and
 * reads them through KeyFromName, so renaming an entry makes existing scripts that use the old
 * name fail to parse.
 */
#include "engine/input/Key.h"

#include <SDL_scancode.h>

#include <cctype>

namespace Engine {

// Our numbers are SDL's scancodes; the compiler checks a few of each run.
static_assert(static_cast<int>(Key::A) == SDL_SCANCODE_A && static_cast<int>(Key::Z) == SDL_SCANCODE_Z);
// The digits run from 1 to 9 and then 0, so Digit1 is 30 and Digit0 is 39. Checking both ends
// catches an entry added or dropped in between, which would shift the rest of the run.
static_assert(static_cast<int>(Key::Digit1) == SDL_SCANCODE_1 && static_cast<int>(Key::Digit0) == SDL_SCANCODE_0);
static_assert(static_cast<int>(Key::Space) == SDL_SCANCODE_SPACE &&
              static_cast<int>(Key::Return) == SDL_SCANCODE_RETURN);
static_assert(static_cast<int>(Key::F1) == SDL_SCANCODE_F1 && static_cast<int>(Key::F12) == SDL_SCANCODE_F12);
static_assert(static_cast<int>(Key::Up) == SDL_SCANCODE_UP && static_cast<int>(Key::Left) == SDL_SCANCODE_LEFT);
// Keypad0 closes a counted run that starts at Keypad1 = 89 and so must come out as 98, right
// before KeypadPeriod at 99.
static_assert(static_cast<int>(Key::Keypad0) == SDL_SCANCODE_KP_0 &&
              static_cast<int>(Key::KeypadPeriod) == SDL_SCANCODE_KP_PERIOD);
static_assert(static_cast<int>(Key::LeftCtrl) == SDL_SCANCODE_LCTRL &&
              static_cast<int>(Key::RightGui) == SDL_SCANCODE_RGUI);
// Key.h spells out 512 without including SDL, so the build stops here if SDL's count differs.
static_assert(kKeyCount == SDL_NUM_SCANCODES);

namespace {
struct Named {
    Key key;
    const char* name;
};
// Every enumerator except None has a row, so None has no name and the word "None" matches no key.
// A key added to the enum needs a row here, or KeyName gives "" for it and scripts cannot name it.
// Names must stay distinct even when case is ignored, since the first match wins.
constexpr Named kNames[] = {
    {Key::A, "A"},
    {Key::B, "B"},
    {Key::C, "C"},
    {Key::D, "D"},
    {Key::E, "E"},
    {Key::F, "F"},
    {Key::G, "G"},
    {Key::H, "H"},
    {Key::I, "I"},
    {Key::J, "J"},
    {Key::K, "K"},
    {Key::L, "L"},
    {Key::M, "M"},
    {Key::N, "N"},
    {Key::O, "O"},
    {Key::P, "P"},
    {Key::Q, "Q"},
    {Key::R, "R"},
    {Key::S, "S"},
    {Key::T, "T"},
    {Key::U, "U"},
    {Key::V, "V"},
    {Key::W, "W"},
    {Key::X, "X"},
    {Key::Y, "Y"},
    {Key::Z, "Z"},
    {Key::Digit1, "Digit1"},
    {Key::Digit2, "Digit2"},
    {Key::Digit3, "Digit3"},
    {Key::Digit4, "Digit4"},
    {Key::Digit5, "Digit5"},
    {Key::Digit6, "Digit6"},
    {Key::Digit7, "Digit7"},
    {Key::Digit8, "Digit8"},
    {Key::Digit9, "Digit9"},
    {Key::Digit0, "Digit0"},
    {Key::Return, "Return"},
    {Key::Escape, "Escape"},
    {Key::Backspace, "Backspace"},
    {Key::Tab, "Tab"},
    {Key::Space, "Space"},
    {Key::Minus, "Minus"},
    {Key::Equals, "Equals"},
    {Key::LeftBracket, "LeftBracket"},
    {Key::RightBracket, "RightBracket"},
    {Key::Backslash, "Backslash"},
    {Key::Semicolon, "Semicolon"},
    {Key::Apostrophe, "Apostrophe"},
    {Key::Grave, "Grave"},
    {Key::Comma, "Comma"},
    {Key::Period, "Period"},
    {Key::Slash, "Slash"},
    {Key::CapsLock, "CapsLock"},
    {Key::F1, "F1"},
    {Key::F2, "F2"},
    {Key::F3, "F3"},
    {Key::F4, "F4"},
    {Key::F5, "F5"},
    {Key::F6, "F6"},
    {Key::F7, "F7"},
    {Key::F8, "F8"},
    {Key::F9, "F9"},
    {Key::F10, "F10"},
    {Key::F11, "F11"},
    {Key::F12, "F12"},
    {Key::PrintScreen, "PrintScreen"},
    {Key::ScrollLock, "ScrollLock"},
    {Key::Pause, "Pause"},
    {Key::Insert, "Insert"},
    {Key::Home, "Home"},
    {Key::PageUp, "PageUp"},
    {Key::Delete, "Delete"},
    {Key::End, "End"},
    {Key::PageDown, "PageDown"},
    {Key::Right, "Right"},
    {Key::Left, "Left"},
    {Key::Down, "Down"},
    {Key::Up, "Up"},
    {Key::NumLock, "NumLock"},
    {Key::KeypadDivide, "KeypadDivide"},
    {Key::KeypadMultiply, "KeypadMultiply"},
    {Key::KeypadMinus, "KeypadMinus"},
    {Key::KeypadPlus, "KeypadPlus"},
    {Key::KeypadEnter, "KeypadEnter"},
    {Key::Keypad1, "Keypad1"},
    {Key::Keypad2, "Keypad2"},
    {Key::Keypad3, "Keypad3"},
    {Key::Keypad4, "Keypad4"},
    {Key::Keypad5, "Keypad5"},
    {Key::Keypad6, "Keypad6"},
    {Key::Keypad7, "Keypad7"},
    {Key::Keypad8, "Keypad8"},
    {Key::Keypad9, "Keypad9"},
    {Key::Keypad0, "Keypad0"},
    {Key::KeypadPeriod, "KeypadPeriod"},
    {Key::LeftCtrl, "LeftCtrl"},
    {Key::LeftShift, "LeftShift"},
    {Key::LeftAlt, "LeftAlt"},
    {Key::LeftGui, "LeftGui"},
    {Key::RightCtrl, "RightCtrl"},
    {Key::RightShift, "RightShift"},
    {Key::RightAlt, "RightAlt"},
    {Key::RightGui, "RightGui"},
};

// Both sides are lowered, so the table can keep its mixed case. The casts are needed because
// tolower is undefined for negative char values.
bool SameIgnoringCase(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    // Both strings must end together: "F1" against "F12" leaves the loop at index 2, where the
    // table name still has a '2', so they differ.
    return i == a.size() && b[i] == 0;
}
}  // namespace

// The result is never null and points to a string literal, so callers need not copy or free it.
const char* KeyName(Key key) {
    for (const Named& n : kNames)
        if (n.key == key) return n.name;
    return "";
}

bool KeyFromName(const std::string& name, Key& out) {
    for (const Named& n : kNames)
        if (SameIgnoringCase(name, n.name)) {
            // `out` is written only on a match; a failed lookup leaves the caller's value as it
            // was.
            out = n.key;
            return true;
        }
    return false;
}

}  // namespace Engine
