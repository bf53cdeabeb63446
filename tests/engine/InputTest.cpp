// Keyboard, mouse and touch state across frames, through SDL events and through injection.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"

using namespace Engine;

namespace {

// Input is static and shared by the whole test program, so it is reset on both sides of each test
// to keep held keys and touches from leaking into the next one.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override {
        Input::Reset();
        // Logging and the screen size are changed by single tests below and put back here, which
        // also runs when an ASSERT leaves a test early.
        Input::SetLogging(false);
        Screen::Set(1280, 720);
    }
};

// Fills in the scancode and leaves the keycode at zero, so keys are found by their physical place
// and not by the keyboard layout. A nonzero repeat marks the system's auto-repeat.
SDL_Event KeyEvent(SDL_Scancode code, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// The position travels with the button, in window points, so a click can place the pointer without
// a motion event first.
SDL_Event ButtonEvent(Uint8 button, bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// The three flags are independent: press, release and press again within one frame sets them all.
struct State {
    bool held, down, up;
};

}  // namespace

TEST_F(InputTest, KeyHeldPressedReleasedAcrossFrames) {
    // Frame by frame: what happens in the frame, then what the game sees during it.
    struct Step {
        const char* events;  // d = down, u = up, "" = nothing
        State seen;
    };
    // State carries over from row to row. After "dud" the key is still held, so the next row's
    // lone "u" shows a release and no press.
    const Step steps[] = {
        {"", {false, false, false}}, {"d", {true, true, false}},  {"", {true, false, false}},
        {"", {true, false, false}},  {"u", {false, false, true}}, {"", {false, false, false}},
        {"du", {false, true, true}},  // tapped within one frame
        {"", {false, false, false}}, {"dud", {true, true, true}}, {"u", {false, false, true}},
    };
    int frame = 0;
    for (const Step& s : steps) {
        // Starts the frame by dropping the last one's press and release edges, so it has to come
        // before the events; held keys stay held.
        Input::BeginFrame();
        for (const char* c = s.events; *c; ++c) Input::SimulateKey(Key::Space, *c == 'd');
        EXPECT_EQ(Input::GetKey(Key::Space), s.seen.held) << "frame " << frame;
        EXPECT_EQ(Input::GetKeyDown(Key::Space), s.seen.down) << "frame " << frame;
        EXPECT_EQ(Input::GetKeyUp(Key::Space), s.seen.up) << "frame " << frame;
        EXPECT_FALSE(Input::GetKey(Key::A)) << "other keys untouched";
        ++frame;
    }
}

TEST_F(InputTest, SdlKeyEventsByScancodeIgnoringRepeats) {
    Input::BeginFrame();
    Input::HandleEvent(KeyEvent(SDL_SCANCODE_W, true));
    EXPECT_TRUE(Input::GetKeyDown(Key::W));
    EXPECT_TRUE(Input::AnyKeyDown());
    Input::BeginFrame();
    // The repeat arrives in a new frame, where the first press no longer shows. A press seen here
    // could come only from the repeat.
    Input::HandleEvent(KeyEvent(SDL_SCANCODE_W, true, true));
    EXPECT_FALSE(Input::GetKeyDown(Key::W)) << "a held key's repeats are not presses";
    EXPECT_TRUE(Input::GetKey(Key::W));
    EXPECT_FALSE(Input::AnyKeyDown());
    EXPECT_TRUE(Input::AnyKey());
    Input::HandleEvent(KeyEvent(SDL_SCANCODE_LSHIFT, true));
    EXPECT_TRUE(Input::GetKey(Key::LeftShift));
    EXPECT_FALSE(Input::GetKey(Key::RightShift));
    Input::BeginFrame();
    // No key-up event is sent. Losing focus must itself act as a release, clearing the held state
    // and showing the up edge in this frame.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Input::HandleEvent(focus);
    EXPECT_FALSE(Input::GetKey(Key::W)) << "losing focus releases held keys";
    EXPECT_TRUE(Input::GetKeyUp(Key::LeftShift));
}

TEST_F(InputTest, MouseButtonsAndPosition) {
    Input::BeginFrame();
    Input::HandleEvent(ButtonEvent(SDL_BUTTON_LEFT, true, 100, 50));
    EXPECT_TRUE(Input::GetMouseButtonDown(Input::kMouseLeft));
    EXPECT_TRUE(Input::GetMouseButton(Input::kMouseLeft));
    EXPECT_FALSE(Input::GetMouseButton(Input::kMouseRight));
    EXPECT_EQ(Input::MousePosition(), (Vec2{100, 50}));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetMouseButtonDown(Input::kMouseLeft));
    EXPECT_TRUE(Input::GetMouseButton(Input::kMouseLeft));
    // This event is sent again further down with another pointer scale, so its coordinates serve
    // both checks.
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 130;
    move.motion.y = 40;
    Input::HandleEvent(move);
    // From (100, 50) to (130, 40): y grows downwards, so moving up gives a negative delta.
    EXPECT_EQ(Input::MouseDelta(), (Vec2{30, -10}));
    Input::BeginFrame();
    Input::HandleEvent(ButtonEvent(SDL_BUTTON_LEFT, false, 130, 40));
    Input::HandleEvent(ButtonEvent(SDL_BUTTON_RIGHT, true, 130, 40));
    EXPECT_TRUE(Input::GetMouseButtonUp(Input::kMouseLeft));
    EXPECT_FALSE(Input::GetMouseButton(Input::kMouseLeft));
    EXPECT_TRUE(Input::GetMouseButtonDown(Input::kMouseRight));
    // High-DPI windows: window points scale to pixels.
    Input::SetPointerScale(2, 2);
    // The same point (130, 40) now reads as (260, 80), because the scale is applied as the event
    // comes in.
    Input::HandleEvent(move);
    EXPECT_EQ(Input::MousePosition(), (Vec2{260, 80}));
    // The fixture's TearDown does not name the pointer scale, so it is put back here.
    Input::SetPointerScale(1, 1);
}

TEST_F(InputTest, TouchPhasesAcrossFrames) {
    Input::BeginFrame();
    Input::SimulateTouch(7, {10, 10}, TouchPhase::Began);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    // A touch with no event in the new frame turns from Began to Stationary without being told.
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::SimulateTouch(8, {300, 300}, TouchPhase::Began);
    // Finger 8 is reported first in this frame, yet finger 7 keeps index 0, since the order is
    // that of arrival. Its delta is (20, 15) - (10, 10) = (10, 5).
    Input::SimulateTouch(7, {20, 15}, TouchPhase::Moved);
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{10, 5}));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    Input::BeginFrame();
    // An ended touch stays listed for the rest of its frame so that readers can see the phase.
    // Once it goes, finger 8 moves from index 1 to 0, so a finger is followed by fingerId and not
    // by index.
    Input::SimulateTouch(7, {20, 15}, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 1) << "ended touches go at the next frame";
    EXPECT_EQ(Input::GetTouch(0).fingerId, 8);
}

TEST_F(InputTest, TapWithinOneFrameShowsBeganThenEnded) {
    Input::BeginFrame();
    Input::SimulateTouch(3, {5, 5}, TouchPhase::Began);
    // A touch has one phase at a time, so an end in the same frame as the beginning is held back
    // until the next. Otherwise a quick tap would hide its Began from readers; keys differ, as
    // they show both edges at once.
    Input::SimulateTouch(3, {5, 5}, TouchPhase::Ended);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, SdlFingersArriveInScreenPixels) {
    // SDL gives finger positions as fractions of the window, so the size must be set first: 0.25 *
    // 1000 = 250 and 0.5 * 500 = 250.
    Screen::Set(1000, 500);
    Input::BeginFrame();
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 42;
    e.tfinger.x = 0.25f;
    e.tfinger.y = 0.5f;
    Input::HandleEvent(e);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{250, 250}));
    // No key or mouse button was pressed: a new touch alone counts as a press here.
    EXPECT_TRUE(Input::AnyKeyDown());
}

TEST_F(InputTest, MouseCanActAsATouch) {
    Input::SetMouseAsTouch(true);
    Input::BeginFrame();
    Input::SimulateMouse({40, 60}, Input::kMouseLeft, true);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, Input::kMouseTouchId);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Input::BeginFrame();
    Input::SimulateMouseMove({50, 60});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // This overload takes no position. The end replaces Moved within the same frame, whereas one
    // following Began would wait.
    Input::SimulateMouse(Input::kMouseLeft, false);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Input::SetMouseAsTouch(false);
}

TEST_F(InputTest, LogsPressesWhenAsked) {
    std::vector<std::string> lines;
    // The handler writes to the local list by reference, so it must be gone before the list is. It
    // is disposed of ahead of the first ASSERT, which may return early.
    auto sub = Log::Messages().Subscribe([&](const LogMessage& m) { lines.push_back(m.text); });
    Input::BeginFrame();
    // Pressed before logging is on, so it must leave no line, then or later: the count of two
    // below covers only E and the click.
    Input::SimulateKey(Key::Q, true);
    EXPECT_TRUE(lines.empty());
    Input::SetLogging(true);
    Input::HandleEvent(KeyEvent(SDL_SCANCODE_E, true));
    Input::HandleEvent(ButtonEvent(SDL_BUTTON_LEFT, true, 12, 34));
    sub.Dispose();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "input: key down E");
    // Button 0 is Input's own number for the left button; SDL's SDL_BUTTON_LEFT is 1.
    EXPECT_EQ(lines[1], "input: mouse down button 0 at (12, 34)");
}

TEST(KeyNames, RoundTripAndLookup) {
    const std::pair<Key, const char*> table[] = {
        {Key::A, "A"},
        {Key::Z, "Z"},
        {Key::Digit0, "Digit0"},
        {Key::Space, "Space"},
        {Key::Return, "Return"},
        {Key::Escape, "Escape"},
        {Key::F1, "F1"},
        {Key::F12, "F12"},
        {Key::Left, "Left"},
        {Key::Up, "Up"},
        {Key::LeftShift, "LeftShift"},
        {Key::RightShift, "RightShift"},
        {Key::LeftCtrl, "LeftCtrl"},
        {Key::RightCtrl, "RightCtrl"},
    };
    for (auto [key, name] : table) {
        EXPECT_STREQ(KeyName(key), name);
        // Starts as None, so a lookup that reports success without writing its result is caught.
        Key back = Key::None;
        EXPECT_TRUE(KeyFromName(name, back)) << name;
        EXPECT_EQ(back, key) << name;
    }
    Key k = Key::None;
    // Lookup ignores letter case but needs the whole name, so "Spacebar" fails although it begins
    // with a known one.
    EXPECT_TRUE(KeyFromName("space", k));
    EXPECT_EQ(k, Key::Space);
    EXPECT_FALSE(KeyFromName("Spacebar", k));
    EXPECT_FALSE(KeyFromName("", k));
    // A value without a name gives an empty string and not null, which EXPECT_STREQ tells apart,
    // so callers can print the result directly.
    EXPECT_STREQ(KeyName(static_cast<Key>(300)), "");
}
