// Game-controller state in Input: player slots in connection order, button edges, the dead
// zone, sticks and triggers read as buttons, and pads pulled out mid-press; then SDL's own
// virtual controllers through Gamepads, headless.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/Gamepads.h"
#include "engine/input/Input.h"

namespace {

using Engine::Input;
using Engine::PadAxis;
using Engine::PadButton;

class InputPads : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

TEST_F(InputPads, SlotsFollowTheOrderOfConnectionAndAFreedSlotIsReused) {
    EXPECT_EQ(Input::PadAdded(70), 0);
    EXPECT_EQ(Input::PadAdded(12), 1) << "first connected is slot 0, whatever its device id";
    EXPECT_EQ(Input::PadAdded(70), 0) << "a known device keeps its slot";
    EXPECT_EQ(Input::PadCount(), 2);
    Input::PadRemoved(70);
    EXPECT_FALSE(Input::PadConnected(0));
    EXPECT_TRUE(Input::PadConnected(1));
    EXPECT_EQ(Input::PadAdded(99), 0) << "the lowest free slot";
    EXPECT_EQ(Input::PadAdded(100), 2);
    EXPECT_EQ(Input::PadAdded(101), 3);
    EXPECT_EQ(Input::PadAdded(102), -1) << "more pads than slots: ignored";
    Input::PadButtonEvent(102, PadButton::A, true);
    for (int pad = 0; pad < Input::kMaxPads; ++pad) EXPECT_FALSE(Input::GetPadButton(pad, PadButton::A));
    Input::PadRemoved(5555);  // unknown: nothing happens
    EXPECT_EQ(Input::PadCount(), 4);
}

TEST_F(InputPads, ButtonsHaveFrameEdgesPerSlotAndAnyPadAsksEverySlot) {
    Input::PadAdded(1);
    Input::PadAdded(2);
    Input::PadButtonEvent(2, PadButton::B, true);
    EXPECT_TRUE(Input::GetPadButtonDown(1, PadButton::B));
    EXPECT_TRUE(Input::GetPadButton(1, PadButton::B));
    EXPECT_FALSE(Input::GetPadButton(0, PadButton::B)) << "the other pad";
    EXPECT_TRUE(Input::GetPadButton(Input::kAnyPad, PadButton::B));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetPadButtonDown(1, PadButton::B));
    EXPECT_TRUE(Input::GetPadButton(1, PadButton::B));
    Input::PadButtonEvent(2, PadButton::B, true);  // a repeat is no new press
    EXPECT_FALSE(Input::GetPadButtonDown(1, PadButton::B));
    Input::PadButtonEvent(2, PadButton::B, false);
    EXPECT_TRUE(Input::GetPadButtonUp(1, PadButton::B));
    EXPECT_FALSE(Input::GetPadButton(1, PadButton::B));
    EXPECT_FALSE(Input::GetPadButton(7, PadButton::B)) << "a slot out of range";
}

TEST_F(InputPads, SticksHaveADeadZoneAndReadAsButtonsWithHysteresis) {
    Input::PadAdded(1);
    struct Case {
        float raw, axis;
        bool right;
    };
    // In order: each row moves the stick on from the row before.
    const Case cases[] = {
        {0.2f, 0.f, false},    // inside the dead zone
        {0.45f, 0.f, false},   // moving, not yet a press
        {0.625f, 0.5f, true},  // past half way: pressed
        {0.45f, 0.f, true},    // still held above the release point
        {0.3f, 0.f, false},    // released
        {1.f, 1.f, true},     {-1.f, -1.f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        Input::PadAxisEvent(1, PadAxis::LeftX, c.raw);
        if (c.axis != 0) EXPECT_NEAR(Input::GetPadAxis(0, PadAxis::LeftX), c.axis, 1e-4);
        else EXPECT_LT(std::fabs(Input::GetPadAxis(0, PadAxis::LeftX)), 0.3f);
        EXPECT_EQ(Input::GetPadButton(0, PadButton::LeftStickRight), c.right);
    }
    EXPECT_TRUE(Input::GetPadButton(0, PadButton::LeftStickLeft));
    EXPECT_NEAR(Input::GetPadAxis(0, PadAxis::LeftX), -1.f, 1e-4);
    Input::PadAxisEvent(1, PadAxis::LeftX, 0.1f);
    EXPECT_EQ(Input::GetPadAxis(0, PadAxis::LeftX), 0.f);
    EXPECT_FALSE(Input::GetPadButton(0, PadButton::LeftStickLeft));
    Input::PadAxisEvent(1, PadAxis::TriggerRight, 0.9f);
    EXPECT_TRUE(Input::GetPadButtonDown(0, PadButton::RightTrigger));
    Input::PadAxisEvent(1, PadAxis::LeftY, std::nanf(""));
    EXPECT_EQ(Input::GetPadAxis(0, PadAxis::LeftY), 0.f) << "a value that is not a number reads as centred";
}

TEST_F(InputPads, APadPulledOutReleasesEverythingItHeld) {
    Input::PadAdded(4);
    Input::PadButtonEvent(4, PadButton::LeftShoulder, true);
    Input::PadAxisEvent(4, PadAxis::LeftX, 1.f);
    Input::BeginFrame();
    Input::PadRemoved(4);
    EXPECT_FALSE(Input::GetPadButton(0, PadButton::LeftShoulder));
    EXPECT_TRUE(Input::GetPadButtonUp(Input::kAnyPad, PadButton::LeftShoulder)) << "readers see the release";
    EXPECT_TRUE(Input::GetPadButtonUp(Input::kAnyPad, PadButton::LeftStickRight));
    EXPECT_EQ(Input::GetPadAxis(Input::kAnyPad, PadAxis::LeftX), 0.f);
    // Plugged straight back in within the frame: the releases still show, nothing is held.
    EXPECT_EQ(Input::PadAdded(4), 0);
    EXPECT_TRUE(Input::GetPadButtonUp(0, PadButton::LeftShoulder));
    EXPECT_FALSE(Input::GetPadButton(0, PadButton::LeftShoulder));
}

// SDL's virtual controllers, as a real pad arrives: the added event opens it, its buttons and
// sticks reach Input, and detaching it releases what it held.
class VirtualPads : public InputPads {
protected:
    void SetUp() override {
        InputPads::SetUp();
        if (!Engine::Gamepads::Start()) GTEST_SKIP() << "no game controller support: " << SDL_GetError();
    }
    void TearDown() override {
        for (int index : attached) SDL_JoystickDetachVirtual(index);
        Engine::Gamepads::Stop();
        InputPads::TearDown();
    }
    // Attaches a virtual controller and pumps SDL's events until Input has it; its joystick.
    SDL_Joystick* Attach() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "test pad";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        if (index < 0) return nullptr;
        attached.push_back(index);
        const int before = Input::PadCount();
        Pump();
        if (Input::PadCount() != before + 1) return nullptr;
        return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    }
    static void Pump() {
        SDL_Event e;
        SDL_PumpEvents();
        while (SDL_PollEvent(&e)) Engine::Gamepads::HandleEvent(e);
    }
    std::vector<int> attached;
};

TEST_F(VirtualPads, ButtonsAndSticksOfARealControllerReachInput) {
    SDL_Joystick* first = Attach();
    ASSERT_NE(first, nullptr) << SDL_GetError();
    SDL_Joystick* second = Attach();
    ASSERT_NE(second, nullptr) << SDL_GetError();
    ASSERT_EQ(Input::PadCount(), 2);

    struct Case {
        SDL_GameControllerButton sdl;
        PadButton button;
    };
    const Case cases[] = {{SDL_CONTROLLER_BUTTON_A, PadButton::A},
                          {SDL_CONTROLLER_BUTTON_B, PadButton::B},
                          {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
                          {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::DpadLeft},
                          {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::LeftShoulder}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Engine::PadButtonName(c.button));
        ASSERT_EQ(SDL_JoystickSetVirtualButton(second, c.sdl, 1), 0);
        Pump();
        EXPECT_TRUE(Input::GetPadButton(1, c.button));
        EXPECT_FALSE(Input::GetPadButton(0, c.button)) << "the second pad is slot 1";
        SDL_JoystickSetVirtualButton(second, c.sdl, 0);
        Pump();
        EXPECT_FALSE(Input::GetPadButton(1, c.button));
    }
    // SDL's sticks are y-down; Input's are y-up.
    SDL_JoystickSetVirtualAxis(first, SDL_CONTROLLER_AXIS_LEFTY, -32767);
    SDL_JoystickSetVirtualAxis(first, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    Pump();
    EXPECT_NEAR(Input::GetPadAxis(0, PadAxis::LeftY), 1.f, 1e-3);
    EXPECT_TRUE(Input::GetPadButton(0, PadButton::LeftStickRight));

    // Pulled out while the shoulder is held: released, and the other pad keeps its slot.
    SDL_JoystickSetVirtualButton(first, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 1);
    Pump();
    ASSERT_TRUE(Input::GetPadButton(0, PadButton::LeftShoulder));
    SDL_JoystickDetachVirtual(attached.front());
    attached.erase(attached.begin());
    Pump();
    EXPECT_FALSE(Input::PadConnected(0));
    EXPECT_FALSE(Input::GetPadButton(Input::kAnyPad, PadButton::LeftShoulder));
    EXPECT_TRUE(Input::PadConnected(1));
}

}  // namespace
