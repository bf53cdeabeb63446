// Moving between buttons with a pad: the d-pad or stick moves the focus to the nearest button
// that way among those a pointer could press, A presses the focused one, a modal layer on top
// offers only its own buttons, and switched off nothing is focused or pressed.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PadNavigation.h"
#include "tests/support/UiBuilders.h"

namespace {

using Engine::Input;
using Engine::PadButton;
using Engine::PadNavigation;

// Sets up a pad and a grid of buttons, and counts clicks by button name. PadNavigation and Input
// are used through static calls, so their state outlives a test and is reset around it.
class UiPadNavigation : public TestSupport::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        PadNavigation::Reset();
        // Id 1 is the pad that Press and the axis events below refer to.
        Input::PadAdded(1);
        canvas = MakeCanvas();
        // A 2x2 grid, with an inactive and a disabled button between the columns.
        tl = MakeButton(canvas, "TopLeft", {500, 800});
        tr = MakeButton(canvas, "TopRight", {1400, 800});
        bl = MakeButton(canvas, "BottomLeft", {500, 300});
        br = MakeButton(canvas, "BottomRight", {1400, 300});
        // These two lie on the straight line between the columns, nearer than the button on the
        // far side: Hidden is 450 units from TopLeft and TopRight is 900. A move that did not
        // leave them out would stop on them.
        MakeButton(canvas, "Hidden", {950, 800})->gameObject()->SetActive(false);
        MakeButton(canvas, "Disabled", {950, 300})->interactable = false;
    }
    void TearDown() override {
        PadNavigation::Reset();
        UiFixture::TearDown();
        Input::Reset();
    }
    // The name is the key of the click count, so it should be unique within a test. The handler
    // captures it by value because the parameter is gone by the time a click comes.
    Engine::Button* MakeButton(Engine::Component* parent, const std::string& name, Engine::Vec2 at) {
        auto* img = MakeImage(parent, name, at, {200, 120});
        auto* b = img->gameObject()->AddComponent<Engine::Button>();
        clicks[name] = 0;
        bag.push_back(b->onClick.Subscribe([this, name] { ++clicks[name]; }));
        return b;
    }
    // Tick comes first so that the frame sees the events sent before it; BeginFrame then starts
    // the next input frame.
    static void Frame() {
        Engine::Runtime::Instance().Tick(1.0 / 60.0);
        Input::BeginFrame();
    }
    // One frame with the button down and one with it up, so two calls in a row are two separate
    // presses.
    static void Press(PadButton b) {
        Input::PadButtonEvent(1, b, true);
        Frame();
        Input::PadButtonEvent(1, b, false);
        Frame();
    }
    // Focused() is null while nothing has the focus. Turning that into a string lets tests compare
    // without a null check.
    std::string FocusName() const {
        Engine::Button* f = PadNavigation::Focused();
        return f ? f->gameObject()->name : "";
    }
    Engine::Canvas* canvas = nullptr;
    Engine::Button *tl = nullptr, *tr = nullptr, *bl = nullptr, *br = nullptr;
    std::map<std::string, int> clicks;
    // Declared after clicks, so it is destroyed first and the subscriptions go before the map
    // their handlers write to.
    std::vector<Engine::Subscription> bag;
};

TEST_F(UiPadNavigation, TheDpadWalksTheVisibleInteractableButtonsAndAPresses) {
    EXPECT_EQ(PadNavigation::Candidates().size(), 4u) << "hidden and disabled buttons are not on offer";
    Press(PadButton::A);
    EXPECT_EQ(FocusName(), "") << "nothing focused before the first move";
    struct Step {
        PadButton press;
        const char* focus;
    };
    const Step steps[] = {
        {PadButton::DpadRight, "TopLeft"},  // the first move focuses the first button
        {PadButton::DpadRight, "TopRight"},   {PadButton::DpadRight, "TopRight"},  // nothing further: stays
        {PadButton::DpadDown, "BottomRight"}, {PadButton::LeftStickLeft, "BottomLeft"}, {PadButton::DpadUp, "TopLeft"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(Engine::PadButtonName(s.press));
        // The stick is driven through its axis and not as a button. It goes back to 0 within the
        // step, so a stick still held over cannot affect the next one.
        if (s.press == PadButton::LeftStickLeft) {
            Input::PadAxisEvent(1, Engine::PadAxis::LeftX, -1.f);
            Frame();
            Input::PadAxisEvent(1, Engine::PadAxis::LeftX, 0.f);
            Frame();
        } else {
            Press(s.press);
        }
        EXPECT_EQ(FocusName(), s.focus);
    }
    Press(PadButton::A);
    // Exactly one click: the A press made before anything was focused must not have counted.
    EXPECT_EQ(clicks["TopLeft"], 1);
    EXPECT_EQ(clicks["TopRight"] + clicks["BottomLeft"] + clicks["BottomRight"] + clicks["Disabled"], 0);
}

TEST_F(UiPadNavigation, AModalLayerOnTopOffersOnlyItsOwnButtons) {
    Press(PadButton::DpadRight);
    ASSERT_EQ(FocusName(), "TopLeft");
    Engine::Canvas* top = MakeCanvas(5, "Popup");
    // The shade is no button, yet it covers the whole reference screen on a higher canvas, so a
    // pointer could not reach the grid. Continue is made after it and so lies above it.
    MakeImage(top, "Shade", {960, 540}, {1920, 1080});
    MakeButton(top, "Continue", {960, 540});
    const auto offered = PadNavigation::Candidates();
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered.front()->gameObject()->name, "Continue");
    // No move has been made since the popup opened, so the last button focused by a move is
    // TopLeft, now covered.
    Press(PadButton::A);
    EXPECT_EQ(clicks["TopLeft"], 0) << "a covered button is not pressed";
    Press(PadButton::DpadDown);
    EXPECT_EQ(FocusName(), "Continue");
    Press(PadButton::A);
    EXPECT_EQ(clicks["Continue"], 1);
}

TEST_F(UiPadNavigation, SwitchedOffItNeitherFocusesNorPresses) {
    Press(PadButton::DpadRight);
    ASSERT_EQ(FocusName(), "TopLeft");
    PadNavigation::SetEnabled(false);
    // Read with no frame in between: switching off has to clear the focus at once.
    EXPECT_EQ(FocusName(), "");
    Press(PadButton::DpadRight);
    Press(PadButton::A);
    EXPECT_EQ(FocusName(), "");
    EXPECT_EQ(clicks["TopLeft"] + clicks["TopRight"], 0);
}

}  // namespace
