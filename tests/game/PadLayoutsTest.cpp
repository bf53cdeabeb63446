// Game controllers drive the fighters' input sources with the same commands as the keys: the
// one-player source takes any pad, the two-player sources pad 0 (left) and pad 1 (right,
// mirrored); a pad pulled out mid-fight leaves nothing held, and the keyboard works beside pads.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Code/Input/InputDesktop.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/flow/Subscription.h"
#include "engine/input/Input.h"
#include "tests/support/UiBuilders.h"

namespace {

using namespace Code;
using Engine::Input;
using Engine::PadAxis;
using Engine::PadButton;

// Feeds made-up pad and key events into Input and checks what an input source answers, both when
// polled and through its subjects. Watch ties the fixture's counters to the source under test; a
// test then injects events, calls Frame and compares. The table tests send one list of pad
// controls through CheckRow for each layout, while the remaining tests play a short scene against
// a single source. An event has no visible effect until the next Frame, so each injection has to
// be followed by one before anything is checked.
constexpr int64_t kFirstPad = 10, kSecondPad = 11;  // device ids; slots 0 and 1

// Running totals over a whole test. Nothing resets them between checks, so CheckRow works with
// differences from a copy.
struct Counts {
    int jump = 0, kick = 0, grab = 0, ungrab = 0, any = 0, restart = 0;
};

// A control on a pad: a button, or a stick or trigger pushed all the way.
struct Control {
    const char* name;
    std::function<void(int64_t device, bool on)> set;
};
// The button is captured by value because the returned function lives on in the static table after
// this call has ended.
Control Button(const char* name, PadButton b) {
    return {name, [b](int64_t d, bool on) { Input::PadButtonEvent(d, b, on); }};
}
// The sign of full picks the direction, so one axis can serve two rows: LeftX at 1 and at -1.
// Letting go sends 0, the resting position.
Control Axis(const char* name, PadAxis a, float full) {
    return {name, [a, full](int64_t d, bool on) { Input::PadAxisEvent(d, a, on ? full : 0.f); }};
}

enum class Command { Clockwise, CounterClockwise, Jump, Kick, Grab, Restart };

class PadLayouts : public TestSupport::UiFixture {
protected:
    // The order of the two calls decides the slots: the first pad added gets slot 0 and the second
    // slot 1, which the two-player cases depend on.
    void SetUp() override {
        UiFixture::SetUp();
        Input::PadAdded(kFirstPad);
        Input::PadAdded(kSecondPad);
    }
    void TearDown() override {
        // The subscriptions go first, because their callbacks write to this fixture's counters.
        // Input is reset last: its state is static, and pads or held keys would otherwise carry
        // over into the next test.
        bag.Dispose();
        UiFixture::TearDown();
        Input::Reset();
    }
    template <class T>
    T* Make() {
        T* in = scene().CreateGameObject("Input")->AddComponent<T>();
        Watch(in);
        return in;
    }
    // Subscribes one counter to each subject and then runs a frame, so that the source has been
    // ticked once before a test injects anything. Watching the same source twice would count each
    // press twice.
    void Watch(InputBase* in) {
        bag.Add(in->JumpSubject.Subscribe([this] { ++counts.jump; }));
        bag.Add(in->KickSubject.Subscribe([this] { ++counts.kick; }));
        bag.Add(in->GrabSubject.Subscribe([this] { ++counts.grab; }));
        bag.Add(in->UngrabSubject.Subscribe([this] { ++counts.ungrab; }));
        bag.Add(in->AnySubject.Subscribe([this] { ++counts.any; }));
        bag.Add(in->RestartSubject.Subscribe([this] { ++counts.restart; }));
        Frame();
    }
    // The tick comes first so that components see the events injected since the last call;
    // BeginFrame then opens the next input frame. The other way round, a fresh press could be gone
    // before the source looked at it.
    static void Frame() {
        Engine::Runtime::Instance().Tick(1.0 / 60.0);
        Input::BeginFrame();
    }
    Counts counts;
    Engine::SubscriptionBag bag;
};

// Every pad control of the one-player layout and the command it gives (the two-player right
// layout swaps the two rotations, as its arrows do).
struct PadRow {
    Control control;
    Command command;
};
const std::vector<PadRow>& PadTable() {
    static const std::vector<PadRow> rows{
        {Button("DpadRight", PadButton::DpadRight), Command::Clockwise},
        {Axis("left stick right", PadAxis::LeftX, 1.f), Command::Clockwise},
        {Button("DpadLeft", PadButton::DpadLeft), Command::CounterClockwise},
        {Axis("left stick left", PadAxis::LeftX, -1.f), Command::CounterClockwise},
        {Button("A", PadButton::A), Command::Jump},
        {Button("B", PadButton::B), Command::Kick},
        {Button("LeftShoulder", PadButton::LeftShoulder), Command::Grab},
        {Button("RightShoulder", PadButton::RightShoulder), Command::Grab},
        {Axis("left trigger", PadAxis::TriggerLeft, 1.f), Command::Grab},
        {Axis("right trigger", PadAxis::TriggerRight, 1.f), Command::Grab},
        {Button("Back", PadButton::Back), Command::Restart},
    };
    return rows;
}

struct LayoutCase {
    const char* name;
    // A plain pointer to one instantiation of Create, so that sources of different types fit in
    // the same table behind InputBase.
    InputBase* (*make)(Engine::Scene&);
    int64_t device;       // the pad that plays it
    int64_t otherDevice;  // a pad that must not (0: every pad plays it)
    bool mirrored;
    bool restarts;
};

// Presses one control, checks the command while it is held and after it is let go.
void CheckRow(PadLayouts& t, InputBase* in, const Counts& counts, const PadRow& row, int64_t device, bool mirrored,
              bool restarts, bool expectCommand, const std::function<void()>& frame) {
    SCOPED_TRACE(row.control.name);
    Command c = row.command;
    // The else matters: without it a Clockwise just turned into CounterClockwise would be turned
    // back. For the right player DpadRight is therefore expected to rotate counter-clockwise.
    if (mirrored && c == Command::Clockwise) c = Command::CounterClockwise;
    else if (mirrored && c == Command::CounterClockwise) c = Command::Clockwise;
    // On a layout without restart the Back button must give no command at all, so every
    // expectation below turns to false or 0.
    if (c == Command::Restart && !restarts) expectCommand = false;
    // A copy is needed, since counts refers to the fixture's live counters, which change during
    // the frames below.
    const Counts before = counts;
    row.control.set(device, true);
    // The frame step is handed in because PadLayouts::Frame is protected and this is a free
    // function; the test bodies have access and wrap it in a lambda.
    frame();
    // All commands are checked for each control, not just the expected one, so a control that also
    // triggers a second command fails here.
    EXPECT_EQ(in->RotateClockwise(), expectCommand && c == Command::Clockwise);
    EXPECT_EQ(in->RotateCounterClockwise(), expectCommand && c == Command::CounterClockwise);
    EXPECT_EQ(in->IsJumpDown(), expectCommand && c == Command::Jump);
    EXPECT_EQ(counts.jump - before.jump, expectCommand && c == Command::Jump ? 1 : 0);
    EXPECT_EQ(counts.kick - before.kick, expectCommand && c == Command::Kick ? 1 : 0);
    EXPECT_EQ(counts.grab - before.grab, expectCommand && c == Command::Grab ? 1 : 0);
    EXPECT_EQ(in->IsGrabbing(), expectCommand && c == Command::Grab) << "held like Space";
    EXPECT_EQ(counts.restart - before.restart, expectCommand && c == Command::Restart ? 1 : 0);
    // The control is still held during this second frame, so a source that repeated the jump while
    // held would show a difference of 2.
    frame();
    EXPECT_EQ(counts.jump - before.jump, expectCommand && c == Command::Jump ? 1 : 0) << "one press, one jump";
    row.control.set(device, false);
    frame();
    EXPECT_FALSE(in->RotateClockwise());
    EXPECT_FALSE(in->RotateCounterClockwise());
    EXPECT_FALSE(in->IsGrabbing());
    // Only a control that started a grab may end one; releasing any other control must leave this
    // count alone.
    EXPECT_EQ(counts.ungrab - before.ungrab, expectCommand && c == Command::Grab ? 1 : 0);
}

template <class T>
InputBase* Create(Engine::Scene& s) {
    return s.CreateGameObject("Input")->AddComponent<T>();
}

class PadLayoutTable : public PadLayouts, public ::testing::WithParamInterface<LayoutCase> {};

// Runs the whole table with the layout's own pad and, where another pad is named, once more with
// that one, this time expecting no command. Each row releases its control before the next begins,
// so rows do not disturb each other.
TEST_P(PadLayoutTable, PadButtonsGiveTheCommandsOfTheKeys) {
    const LayoutCase& l = GetParam();
    InputBase* in = l.make(scene());
    Watch(in);
    for (const PadRow& row : PadTable())
        CheckRow(*this, in, counts, row, l.device, l.mirrored, l.restarts, true, [] { Frame(); });
    if (l.otherDevice) {
        SCOPED_TRACE("the other player's pad");
        for (const PadRow& row : PadTable())
            CheckRow(*this, in, counts, row, l.otherDevice, l.mirrored, l.restarts, false, [] { Frame(); });
    }
}

// Two different controls are pressed in separate frames and both stay down; only the first may
// publish on AnySubject.
TEST_P(PadLayoutTable, AnyPadControlStartsTheFightOnce) {
    const LayoutCase& l = GetParam();
    Watch(l.make(scene()));
    Input::PadButtonEvent(l.device, PadButton::DpadLeft, true);
    Frame();
    Input::PadButtonEvent(l.device, PadButton::A, true);
    Frame();
    EXPECT_EQ(counts.any, 1);
}

// The one-player case is played with the second pad, which shows that the source is not tied to
// slot 0. The two-player cases name each other's pad as the one to ignore. The last argument takes
// the test names from the cases, so they have to be unique and valid as identifiers.
INSTANTIATE_TEST_SUITE_P(Layouts, PadLayoutTable,
                         ::testing::Values(LayoutCase{"OnePlayerTakesAnyPad", &Create<InputDesktop>, kSecondPad, 0,
                                                      false, true},
                                           LayoutCase{"LeftPlayerIsTheFirstPad", &Create<InputDesktopLeft>, kFirstPad,
                                                      kSecondPad, false, false},
                                           LayoutCase{"RightPlayerIsTheSecondPadMirrored", &Create<InputDesktopRight>,
                                                      kSecondPad, kFirstPad, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PadLayouts, APadPulledOutMidFightLeavesNothingHeldAndComesBack) {
    InputBase* in = Make<InputDesktop>();
    Input::PadButtonEvent(kFirstPad, PadButton::LeftShoulder, true);
    Input::PadAxisEvent(kFirstPad, PadAxis::LeftX, 1.f);
    Input::PadButtonEvent(kFirstPad, PadButton::A, true);
    Frame();
    ASSERT_TRUE(in->IsGrabbing());
    ASSERT_TRUE(in->RotateClockwise());
    ASSERT_TRUE(in->IsJumpDown());
    // No release events are sent for the three held controls; removing the pad alone has to end
    // them, and the grab must publish exactly one ungrab.
    Input::PadRemoved(kFirstPad);
    Frame();
    EXPECT_FALSE(in->IsGrabbing());
    EXPECT_EQ(counts.ungrab, 1) << "the hands let go";
    EXPECT_FALSE(in->RotateClockwise());
    EXPECT_FALSE(in->IsJumpDown());
    Frame();
    EXPECT_EQ(counts.ungrab, 1);
    // Plugged in again: it takes the free slot and plays at once.
    EXPECT_EQ(Input::PadAdded(kFirstPad), 0);
    Input::PadButtonEvent(kFirstPad, PadButton::B, true);
    Frame();
    EXPECT_EQ(counts.kick, 1);
}

TEST_F(PadLayouts, TheKeyboardWorksBesideAPadAndAGrabLastsWhileEitherHoldsIt) {
    InputBase* in = Make<InputDesktop>();
    Input::SimulateKey(Engine::Key::D, true);
    Input::PadButtonEvent(kFirstPad, PadButton::DpadLeft, true);
    Frame();
    // Opposite rotations from key and pad are both reported; neither cancels the other at this
    // level.
    EXPECT_TRUE(in->RotateClockwise());
    EXPECT_TRUE(in->RotateCounterClockwise());
    Input::SimulateKey(Engine::Key::Space, true);
    Frame();
    // The pad joins a grab that Space already holds and leaves it again. The ungrab may be
    // published only when the last holder lets go, so the count stays 0 until Space is released.
    Input::PadButtonEvent(kFirstPad, PadButton::RightShoulder, true);
    Frame();
    Input::PadButtonEvent(kFirstPad, PadButton::RightShoulder, false);
    Frame();
    EXPECT_TRUE(in->IsGrabbing()) << "Space still holds it";
    EXPECT_EQ(counts.ungrab, 0);
    Input::PadRemoved(kFirstPad);
    Frame();
    EXPECT_TRUE(in->IsGrabbing()) << "pulling a pad out does not let go of Space's grab";
    EXPECT_TRUE(in->RotateClockwise());
    // DpadLeft was still down when the pad was removed, so its rotation ends while the one from
    // the D key goes on.
    EXPECT_FALSE(in->RotateCounterClockwise());
    Input::SimulateKey(Engine::Key::Space, false);
    Frame();
    EXPECT_FALSE(in->IsGrabbing());
    EXPECT_EQ(counts.ungrab, 1);
}

TEST_F(PadLayouts, WhileTheGameStandsStillPadPressesAreTheMenusButReleasesStillCount) {
    InputBase* in = Make<InputDesktop>();
    Input::PadButtonEvent(kFirstPad, PadButton::LeftShoulder, true);
    Frame();
    ASSERT_TRUE(in->IsGrabbing());
    // The time scale is global, so it is remembered here and put back at the end for the tests
    // that follow.
    const float scale = Engine::Time::TimeScale();
    Engine::Time::SetTimeScale(0);  // the pause menu is up
    Input::PadButtonEvent(kFirstPad, PadButton::A, true);
    Input::PadButtonEvent(kFirstPad, PadButton::B, true);
    Frame();
    EXPECT_EQ(counts.jump, 0) << "A pressed a menu button, not the jump";
    EXPECT_EQ(counts.kick, 0);
    // The grab began before the pause. If its release were ignored like the presses are, the hands
    // would still be holding on after the menu closes.
    Input::PadButtonEvent(kFirstPad, PadButton::LeftShoulder, false);
    Frame();
    EXPECT_FALSE(in->IsGrabbing()) << "a release is never lost";
    EXPECT_EQ(counts.ungrab, 1);
    Input::SimulateKey(Engine::Key::W, true);
    Frame();
    EXPECT_EQ(counts.jump, 1) << "the keyboard is as before";
    Engine::Time::SetTimeScale(scale);
}

TEST_F(PadLayouts, TheKickLessonStartsWithBAndIgnoresTheRestUntilThen) {
    InputBase* in = Make<InputDesktop_Tutor_S>();
    Input::PadButtonEvent(kFirstPad, PadButton::A, true);
    Input::PadButtonEvent(kFirstPad, PadButton::DpadRight, true);
    Frame();
    EXPECT_EQ(counts.jump, 0);
    EXPECT_FALSE(in->RotateClockwise());
    EXPECT_EQ(counts.any, 0);
    Input::PadButtonEvent(kFirstPad, PadButton::B, true);
    Frame();
    EXPECT_EQ(counts.kick, 1);
    EXPECT_EQ(counts.any, 1);
    // No new press is sent: DpadRight has been down since before the kick, and the source reports
    // it once B has brought it to life.
    Frame();
    EXPECT_TRUE(in->RotateClockwise()) << "alive after the first kick";
}

}  // namespace
