// The fighters' command sources: the four keyboard layouts, driven through the input layer one
// frame at a time, and the touch controls, driven through an on-screen joystick and grab button
// built here.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Code/Input/InputDesktop.h"
#include "Code/Input/InputDummy.h"
#include "Code/Input/InputMobile.h"
#include "Code/Prefs.h"
#include "Code/SDK.h"
#include "Code/Tutor/MobileInputTutor.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/services/Services.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "tests/support/ServiceSandbox.h"
#include "tests/support/UiBuilders.h"

namespace {

using namespace Code;
using Engine::Input;
using Engine::Key;
using Engine::Runtime;

// How often each stream of one source published.
struct Counts {
    // Tests copy the whole struct as a snapshot and compare differences, so signals raised while
    // setting up do not matter.
    int jump = 0, kick = 0, grab = 0, ungrab = 0, any = 0, restart = 0;
};

// Gives each test its own preference store and service state, and counts the signals of every
// source passed to Watch. Sources are driven by simulated keys or pointers, and nothing polled
// shows until a frame or physics step has run.
class InputSourcesTest : public TestSupport::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The touch source reports its first move through the preference store and analytics:
        // keep both in a folder of this test's own.
        data = std::make_unique<TestSupport::TempDataDir>();
        // The shared store is dropped after the test's folder is in place, so values cached by an
        // earlier test are not read here.
        Engine::KeyValueStore::ResetShared();
        Engine::Services::Reset();
        SDK::ResetForTests();
    }
    void TearDown() override {
        // The callbacks write into the counters, so they are unsubscribed first, while the sources
        // still exist.
        bag.Dispose();
        UiFixture::TearDown();
        Engine::Services::Reset();
        Engine::KeyValueStore::ResetShared();
        // The folder goes last, after the store and the services that may use it have been reset.
        data.reset();
    }

    // A source on an object of its own, with its streams counted.
    template <class T>
    T* Make(const std::string& name = "Input") {
        auto* source = scene().CreateGameObject(name)->AddComponent<T>();
        Watch(source);
        return source;
    }
    Counts& Watch(InputBase* source) {
        // Each counter set has its own heap allocation because the callbacks keep a raw pointer to
        // it: the vector may move its elements as it grows, but the counters stay put.
        counts.push_back(std::make_unique<Counts>());
        Counts* c = counts.back().get();
        bag.Add(source->JumpSubject.Subscribe([c] { ++c->jump; }));
        bag.Add(source->KickSubject.Subscribe([c] { ++c->kick; }));
        bag.Add(source->GrabSubject.Subscribe([c] { ++c->grab; }));
        bag.Add(source->UngrabSubject.Subscribe([c] { ++c->ungrab; }));
        bag.Add(source->AnySubject.Subscribe([c] { ++c->any; }));
        bag.Add(source->RestartSubject.Subscribe([c] { ++c->restart; }));
        return *c;
    }
    // Index 0 is the first source watched in the test. An index past the end throws instead of
    // reading stray memory.
    const Counts& Of(size_t i) const { return *counts.at(i); }
    const Counts& Last() const { return *counts.back(); }

    // One frame: what was pressed or released since the previous frame shows in it.
    static void Frame() {
        // The sources must run before BeginFrame moves the input on to the next frame. In the
        // opposite order a key pressed just before this call would no longer be new when they
        // look.
        Runtime::Instance().Tick(1.0 / 60.0);
        Input::BeginFrame();
    }
    static void Down(Key k) { Input::SimulateKey(k, true); }
    static void Up(Key k) { Input::SimulateKey(k, false); }
    // Press and release fall in separate frames, so a source sees the key down once and then up. A
    // press and release within one frame is tested on its own for the grab key.
    static void Tap(Key k) {
        Down(k);
        Frame();
        Up(k);
        Frame();
    }

    std::unique_ptr<TestSupport::TempDataDir> data;
    std::vector<std::unique_ptr<Counts>> counts;
    Engine::SubscriptionBag bag;
};

// ---------------------------------------------------------------------------------------------
// Keyboard layouts

struct Layout {
    // One row describes a layout completely, so every keyboard test can loop over the table. The
    // key lists must not be empty, since tests take their first entry.
    const char* name;
    // A plain function pointer lets rows of one type create different component classes.
    InputBase* (*make)(Engine::Scene&);
    std::vector<Key> clockwise, counterClockwise, jump, kick;
    Key grab;
    bool restarts;
    std::vector<Key> start;
    // Keys that must not start it.
    std::vector<Key> notStart;
    // Only the kick works until the first start key.
    bool kickLesson;
};

template <class T>
InputBase* Create(Engine::Scene& s) {
    return s.CreateGameObject("Input")->AddComponent<T>();
}

const std::vector<Layout>& Layouts() {
    using K = Key;
    // Built on first use and shared by all the tests, which only read it.
    static const std::vector<Layout> all{
        {"InputDesktop",
         &Create<InputDesktop>,
         {K::D, K::Right},
         {K::A, K::Left},
         {K::W, K::Up},
         {K::S, K::Down},
         K::Space,
         true,
         {K::W, K::A, K::S, K::D, K::Up, K::Left, K::Down, K::Right, K::Space},
         {K::R, K::LeftShift, K::Q},
         false},
        {"InputDesktop_Tutor_S",
         &Create<InputDesktop_Tutor_S>,
         {K::D, K::Right},
         {K::A, K::Left},
         {K::W, K::Up},
         {K::S, K::Down},
         K::Space,
         false,
         {K::S, K::Down},
         {K::W, K::A, K::D, K::Space, K::Up, K::Left, K::Right, K::R},
         true},
        {"InputDesktopLeft",
         &Create<InputDesktopLeft>,
         {K::D},
         {K::A},
         {K::W},
         {K::S},
         K::LeftShift,
         false,
         {K::W, K::A, K::S, K::D, K::LeftShift},
         {K::Up, K::Left, K::Down, K::Right, K::RightShift, K::Space, K::R},
         false},
        // The right-hand player faces the other way: its arrows are mirrored.
        {"InputDesktopRight",
         &Create<InputDesktopRight>,
         {K::Left},
         {K::Right},
         {K::Up},
         {K::Down},
         K::RightShift,
         false,
         {K::Up, K::Left, K::Down, K::Right, K::RightShift},
         {K::W, K::A, K::S, K::D, K::LeftShift, K::Space, K::R},
         false},
    };
    return all;
}

class KeyboardLayouts : public InputSourcesTest {
protected:
    // A fresh scene with the layout's source in it, started.
    InputBase* Fresh(const Layout& l) {
        // Resetting the runtime removes the previous layout's source, and resetting the input lets
        // go of keys that an earlier loop pass left down. Watch then adds zeroed counters, so
        // Last() refers to this source alone.
        Runtime::Reset();
        Input::Reset();
        InputBase* in = l.make(scene());
        Watch(in);
        // The source gets its first frame before any key is touched, so the first press a test
        // makes is not mixed up with starting.
        Frame();
        return in;
    }
    // The kick lesson's movement keys come alive with its first kick.
    void Unlock(const Layout& l) {
        // Unlocking costs one kick and one Any signal. Tests that count either of these take their
        // snapshot afterwards or leave the unlocking out.
        if (l.kickLesson) Tap(Key::S);
    }
    static const std::vector<Layout>& All() { return Layouts(); }
};

TEST_F(KeyboardLayouts, RotationsFollowTheHeldKeys) {
    for (const Layout& l : All()) {
        SCOPED_TRACE(l.name);
        InputBase* in = Fresh(l);
        Unlock(l);
        for (Key k : l.clockwise) {
            SCOPED_TRACE(static_cast<int>(k));
            Down(k);
            Frame();
            EXPECT_TRUE(in->RotateClockwise());
            EXPECT_FALSE(in->RotateCounterClockwise());
            Frame();
            EXPECT_TRUE(in->RotateClockwise()) << "held, not only pressed";
            Up(k);
            Frame();
            EXPECT_FALSE(in->RotateClockwise());
        }
        for (Key k : l.counterClockwise) {
            SCOPED_TRACE(static_cast<int>(k));
            Down(k);
            Frame();
            EXPECT_TRUE(in->RotateCounterClockwise());
            EXPECT_FALSE(in->RotateClockwise());
            Up(k);
            Frame();
            EXPECT_FALSE(in->RotateCounterClockwise());
        }
        // Both held: the source reports both; the fighter decides (counter-clockwise wins).
        Down(l.clockwise.front());
        Down(l.counterClockwise.front());
        Frame();
        EXPECT_TRUE(in->RotateClockwise());
        EXPECT_TRUE(in->RotateCounterClockwise());
        // Letting go of one of two held keys must clear only its own direction.
        Up(l.clockwise.front());
        Frame();
        EXPECT_FALSE(in->RotateClockwise());
        EXPECT_TRUE(in->RotateCounterClockwise());
        Up(l.counterClockwise.front());
        Frame();
        EXPECT_FALSE(in->RotateCounterClockwise());
    }
}

TEST_F(KeyboardLayouts, JumpHeldAndPressedKickPressed) {
    for (const Layout& l : All()) {
        SCOPED_TRACE(l.name);
        InputBase* in = Fresh(l);
        Unlock(l);
        // Taken after Unlock, whose opening kick would otherwise be counted in the kick lesson.
        const Counts before = Last();
        for (Key k : l.jump) {
            Down(k);
            Frame();
            EXPECT_TRUE(in->IsJumpDown());
            Frame();
            Frame();
            EXPECT_TRUE(in->IsJumpDown());
            Up(k);
            Frame();
            EXPECT_FALSE(in->IsJumpDown());
        }
        // Each key was held for three frames, so a source that published while held would exceed
        // this. Two jump keys give 2 and a one-key layout gives 1.
        EXPECT_EQ(Last().jump - before.jump, static_cast<int>(l.jump.size())) << "one jump per press";
        for (Key k : l.kick) {
            Down(k);
            Frame();
            Frame();
            Up(k);
            Frame();
        }
        EXPECT_EQ(Last().kick - before.kick, static_cast<int>(l.kick.size())) << "one kick per press";
        // The jump count is checked again to show that the kick keys added no jumps.
        EXPECT_EQ(Last().jump - before.jump, static_cast<int>(l.jump.size()));
    }
}

TEST_F(KeyboardLayouts, JumpAndKickInOneFrameOnlyJump) {
    for (const Layout& l : All()) {
        SCOPED_TRACE(l.name);
        Fresh(l);
        Unlock(l);
        const Counts before = Last();
        // Both presses happen before the frame runs, so the source finds them together and has to
        // choose.
        Down(l.jump.front());
        Down(l.kick.front());
        Frame();
        EXPECT_EQ(Last().jump - before.jump, 1);
        EXPECT_EQ(Last().kick - before.kick, 0);
        Up(l.jump.front());
        Up(l.kick.front());
        Frame();
        EXPECT_EQ(Last().kick - before.kick, 0) << "releasing does not kick later";
    }
}

TEST_F(KeyboardLayouts, EachStartKeyRaisesAnyOnceAndOthersDoNot) {
    for (const Layout& l : All()) {
        SCOPED_TRACE(l.name);
        for (Key first : l.start) {
            SCOPED_TRACE(static_cast<int>(first));
            // A source starts only once, so each start key needs a fresh one to prove that it can
            // do so alone.
            Fresh(l);
            // Unlock is left out on purpose: in the kick lesson it would already have raised the
            // signal being counted.
            for (Key k : l.notStart) Tap(k);
            EXPECT_EQ(Last().any, 0) << "not a start key of this layout";
            Tap(first);
            EXPECT_EQ(Last().any, 1);
            for (Key again : l.start) Tap(again);
            Tap(first);
            EXPECT_EQ(Last().any, 1) << "later presses do not start it again";
        }
    }
}

TEST_F(KeyboardLayouts, RestartOnlyOnTheSinglePlayerKeyboard) {
    for (const Layout& l : All()) {
        SCOPED_TRACE(l.name);
        Fresh(l);
        Unlock(l);
        // R is tapped twice to show that restart, unlike the start signal, is published for each
        // press.
        Tap(Key::R);
        Tap(Key::R);
        EXPECT_EQ(Last().restart, l.restarts ? 2 : 0);
    }
}

TEST_F(KeyboardLayouts, GrabPressAndRelease) {
    for (const Layout& l : All()) {
        SCOPED_TRACE(l.name);
        InputBase* in = Fresh(l);
        Unlock(l);
        Down(l.grab);
        Frame();
        // Plain totals are enough here, because the key used by Unlock is not a grab key and
        // leaves both grab counts at zero.
        EXPECT_EQ(Last().grab, 1);
        EXPECT_TRUE(in->IsGrabbing());
        Frame();
        EXPECT_EQ(Last().grab, 1) << "one grab per press";
        EXPECT_TRUE(in->IsGrabbing());
        Up(l.grab);
        Frame();
        EXPECT_EQ(Last().ungrab, 1);
        EXPECT_FALSE(in->IsGrabbing());
        // A tap shorter than a frame grabs and lets go again, rather than leaving the grab on.
        Down(l.grab);
        // The key is already up when the frame runs, yet both changes are pending. The source has
        // to handle the press before the release, or IsGrabbing would stay true.
        Up(l.grab);
        Frame();
        EXPECT_EQ(Last().grab, 2);
        EXPECT_EQ(Last().ungrab, 2);
        EXPECT_FALSE(in->IsGrabbing());
    }
}

TEST_F(KeyboardLayouts, ReleasingGrabUngrabsEvenWithoutAGrab) {
    for (const Layout& l : All()) {
        SCOPED_TRACE(l.name);
        InputBase* in = Fresh(l);
        Unlock(l);
        // The press is swallowed by a tutorial window; the release still lets go.
        in->IsShowingTutor = true;
        Down(l.grab);
        // This frame uses up the press while the window is showing, so closing the window later
        // does not turn the held key into a grab.
        Frame();
        EXPECT_EQ(Last().grab, 0);
        in->IsShowingTutor = false;
        Up(l.grab);
        Frame();
        EXPECT_EQ(Last().ungrab, 1);
        EXPECT_FALSE(in->IsGrabbing());
    }
}

TEST_F(KeyboardLayouts, ShowingATutorIgnoresKeysAndKeepsHeldStates) {
    for (const Layout& l : All()) {
        SCOPED_TRACE(l.name);
        // Fresh is not used because it runs a frame at once, and here the window has to be up
        // before the source's very first frame.
        Runtime::Reset();
        Input::Reset();
        InputBase* in = l.make(scene());
        Watch(in);
        in->IsShowingTutor = true;
        Frame();
        // No start while the window is up.
        for (Key k : l.start) Tap(k);
        EXPECT_EQ(Last().any, 0);
        in->IsShowingTutor = false;
        Unlock(l);
        // The kick lesson was started by Unlock and the others start with this tap, so both arrive
        // at exactly one Any signal.
        if (!l.kickLesson) Tap(l.start.front());
        ASSERT_EQ(Last().any, 1);
        // The start key may itself be a jump key, as W is for the first layout, so jumps are
        // compared from this point on.
        const Counts before = Last();
        Down(l.clockwise.front());
        Down(l.jump.front());
        Down(l.grab);
        Frame();
        ASSERT_TRUE(in->RotateClockwise());
        ASSERT_TRUE(in->IsJumpDown());
        ASSERT_TRUE(in->IsGrabbing());
        in->IsShowingTutor = true;
        // The keys really are released, but only while the window is up. A source that kept
        // reading them would clear its states here.
        Up(l.clockwise.front());
        Up(l.jump.front());
        Up(l.grab);
        Frame();
        Tap(l.kick.front());
        Tap(l.jump.front());
        Tap(Key::R);
        // Stays down until after the window closes, where it must be picked up without a new
        // press.
        Down(l.counterClockwise.front());
        Frame();
        EXPECT_TRUE(in->RotateClockwise()) << "held states keep their last values";
        EXPECT_FALSE(in->RotateCounterClockwise());
        EXPECT_TRUE(in->IsJumpDown());
        EXPECT_TRUE(in->IsGrabbing());
        // The one jump comes from the press before the window opened; the tap beneath it added
        // none.
        EXPECT_EQ(Last().jump - before.jump, 1);
        EXPECT_EQ(Last().kick - before.kick, 0);
        EXPECT_EQ(Last().ungrab - before.ungrab, 0);
        EXPECT_EQ(Last().restart, 0);
        in->IsShowingTutor = false;
        Frame();
        EXPECT_FALSE(in->RotateClockwise()) << "the keys count again once the window is gone";
        EXPECT_TRUE(in->RotateCounterClockwise());
        EXPECT_FALSE(in->IsJumpDown());
    }
}

TEST_F(KeyboardLayouts, KickLessonOnlyKicksUntilTheFirstKick) {
    struct Case {
        const char* name;
        Key opener;
    };
    // Either kick key has to open the lesson, so each one gets its own fresh source.
    for (const Case& c : {Case{"S", Key::S}, Case{"Down arrow", Key::Down}}) {
        SCOPED_TRACE(c.name);
        Runtime::Reset();
        Input::Reset();
        auto* in = Make<InputDesktop_Tutor_S>();
        Frame();
        // Every key of this layout except the two that open it. Each is checked while held and
        // then released, so a locked release must not publish an ungrab either.
        for (Key k : {Key::W, Key::A, Key::D, Key::Space, Key::Up, Key::Left, Key::Right}) {
            Down(k);
            Frame();
            EXPECT_FALSE(in->RotateClockwise());
            EXPECT_FALSE(in->RotateCounterClockwise());
            EXPECT_FALSE(in->IsJumpDown());
            EXPECT_FALSE(in->IsGrabbing());
            Up(k);
            Frame();
        }
        EXPECT_EQ(Last().jump, 0);
        EXPECT_EQ(Last().grab, 0);
        EXPECT_EQ(Last().ungrab, 0);
        EXPECT_EQ(Last().any, 0);
        Tap(c.opener);
        EXPECT_EQ(Last().kick, 1) << "the first press already kicks";
        EXPECT_EQ(Last().any, 1);
        Tap(Key::W);
        EXPECT_EQ(Last().jump, 1);
        Down(Key::A);
        Frame();
        EXPECT_TRUE(in->RotateCounterClockwise());
        // A goes up and D goes down within one frame, so the turn has to change direction without
        // a neutral frame between.
        Up(Key::A);
        Down(Key::D);
        Frame();
        EXPECT_TRUE(in->RotateClockwise());
        Up(Key::D);
        Tap(Key::Space);
        EXPECT_EQ(Last().grab, 1);
        EXPECT_EQ(Last().ungrab, 1);
    }
}

TEST_F(KeyboardLayouts, TwoPlayersOnOneKeyboardDoNotHearEachOther) {
    // Creation order matters: Of(0) is the left player's counters and Of(1) the right player's.
    auto* left = Make<InputDesktopLeft>("Left");
    auto* right = Make<InputDesktopRight>("Right");
    Frame();
    // D and left shift belong to the left player and the right arrow to the right one. All go down
    // in the same frame, so any key heard by the wrong source shows up in the checks below.
    Down(Key::D);
    Down(Key::Right);
    Down(Key::LeftShift);
    Frame();
    EXPECT_TRUE(left->RotateClockwise());
    EXPECT_FALSE(left->RotateCounterClockwise());
    EXPECT_TRUE(right->RotateCounterClockwise()) << "Right arrow turns the right player counter-clockwise";
    EXPECT_FALSE(right->RotateClockwise());
    EXPECT_EQ(Of(0).grab, 1);
    EXPECT_EQ(Of(1).grab, 0);
    // Each player is started by a key of their own: one signal apiece, not two.
    EXPECT_EQ(Of(0).any, 1);
    EXPECT_EQ(Of(1).any, 1);
}

// ---------------------------------------------------------------------------------------------
// Touch controls

class TouchControls : public InputSourcesTest {
protected:
    // A 200-unit joystick centred at canvas (400, 300) and a grab button at (1600, 300).
    InputMobile* MakeTouch(bool isRight = false, MobileInputTutor* tutor = nullptr) {
        Engine::Canvas* canvas = MakeCanvas();
        Engine::Image* bg = MakeImage(canvas, "Joystick", {400, 300}, {200, 200});
        bg->shape = Engine::ImageShape::Circle;
        stick = bg->gameObject()->AddComponent<Engine::Joystick>();
        Engine::Image* button = MakeImage(canvas, "GrabButton", {1600, 300}, {200, 200});
        grabButton = button->gameObject()->AddComponent<Engine::Button>();
        auto* in = scene().CreateGameObject("InputMobile")->AddComponent<InputMobile>();
        // The controls are assigned after the component is added but before its first frame, so
        // they are in place when it starts.
        in->Joystick = stick;
        in->GrabButton = grabButton;
        in->IsRight = isRight;
        in->Tutor = tutor;
        // Watching begins before that frame, so a signal raised during the start would be counted.
        Watch(in);
        Frame();  // starts it
        return in;
    }
    // Screen point at an offset (canvas units, y up) from the stick's centre.
    static Engine::Vec2 Stick(float dx, float dy) { return {400 + dx, 1080 - (300 + dy)}; }
    // Pointer positions have y running down a 1080-high screen, while the canvas counts up from
    // the bottom: canvas height 300 becomes 780.
    static Engine::Vec2 ButtonAt() { return {1600, 1080 - 300}; }
    // Takes stick values from -1 to 1. The joystick is 200 units wide, so a value of 0.9 is a drag
    // of 90 units from the centre.
    void Push(float x, float y) {
        // The finger goes down at the centre only if the stick is free. Later calls drag the same
        // finger, so a test can change direction without letting go.
        if (!stick->IsHeld()) Pointer(0, Stick(0, 0), Engine::PointerPhase::Down);
        Pointer(0, Stick(x * 100, y * 100), Engine::PointerPhase::Move);
    }
    void Let() { Pointer(0, Stick(0, 0), Engine::PointerPhase::Up); }
    // The stick is read in physics steps rather than in frames, so its tests advance time this
    // way.
    static void Steps(int n) {
        for (int i = 0; i < n; ++i) Runtime::Instance().StepPhysics();
    }

    Engine::Joystick* stick = nullptr;
    Engine::Button* grabButton = nullptr;
};

TEST_F(TouchControls, StickUpJumpsAtOnceThenEveryTenthOfASecond) {
    InputMobile* in = MakeTouch();
    // The step numbers expected below hold only for this step length: 0.1 s between jumps is 5
    // steps of 0.02 s.
    ASSERT_FLOAT_EQ(Engine::Time::FixedDeltaTime(), 0.02f);
    Push(0, 0.9f);
    // Confirms the joystick's own reading first, so that a wrong layout or drag is not mistaken
    // for a fault in the jumping.
    ASSERT_NEAR(stick->Vertical(), 0.9f, 1e-4f);
    Steps(1);
    EXPECT_EQ(Last().jump, 1) << "at once";
    EXPECT_TRUE(in->IsJumpDown());
    // 0.55 s of steps in all: jumps at 0, 0.1, 0.2, 0.3, 0.4 and 0.5 s.
    const int steps = static_cast<int>(0.55f / 0.02f);
    std::vector<int> jumpSteps{0};
    for (int i = 1; i < steps; ++i) {
        const int before = Last().jump;
        Steps(1);
        if (Last().jump != before) jumpSteps.push_back(i);
    }
    EXPECT_EQ(jumpSteps, (std::vector<int>{0, 5, 10, 15, 20, 25}));
    EXPECT_EQ(Last().kick, 0);
    Let();
    Steps(1);
    EXPECT_FALSE(in->IsJumpDown());
    const int held = Last().jump;
    // 20 steps are 0.4 s, long enough for four more jumps if the repeat were still running.
    Steps(20);
    EXPECT_EQ(Last().jump, held) << "no jumps once the stick is back";
}

TEST_F(TouchControls, StickDownKicksEveryStep) {
    InputMobile* in = MakeTouch();
    Push(0.2f, -0.8f);
    Steps(12);
    // Unlike the jump there is no waiting time between kicks: 12 steps give 12.
    EXPECT_EQ(Last().kick, 12);
    EXPECT_EQ(Last().jump, 0);
    EXPECT_FALSE(in->IsJumpDown());
    // Inside the thresholds nothing fires.
    Push(0.3f, -0.5f);
    Steps(5);
    EXPECT_EQ(Last().kick, 12);
    EXPECT_FALSE(in->RotateClockwise());
}

TEST_F(TouchControls, SidewaysRotatesAndTheRightHandSetIsMirrored) {
    struct Case {
        bool isRight;
        float x;
        bool clockwise, counterClockwise;
    };
    const Case cases[] = {
        {false, 0.8f, true, false}, {false, -0.8f, false, true}, {false, 0.25f, false, false},
        {true, 0.8f, false, true},  {true, -0.8f, true, false},  {true, -0.25f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.isRight ? "right set, x " : "left set, x ") + std::to_string(c.x));
        // Each case builds its own canvas. Both the scene and the pointer state are reset so that
        // no finger or control from the previous case remains.
        Runtime::Reset();
        Engine::UiEvents::Reset();
        InputMobile* in = MakeTouch(c.isRight);
        Push(c.x, 0);
        Steps(1);
        EXPECT_EQ(in->RotateClockwise(), c.clockwise);
        EXPECT_EQ(in->RotateCounterClockwise(), c.counterClockwise);
        Let();
        Steps(1);
        EXPECT_FALSE(in->RotateClockwise());
        EXPECT_FALSE(in->RotateCounterClockwise());
    }
}

TEST_F(TouchControls, FirstStickMoveStartsOnlyWithoutATutorWindow) {
    InputMobile* in = MakeTouch();
    Steps(3);
    EXPECT_EQ(Last().any, 0) << "a resting stick starts nothing";
    in->IsShowingTutor = true;
    // Far too small a push to turn or jump, but enough to leave the rest position, which is all
    // that the start signal needs.
    Push(0.1f, 0.1f);
    Steps(3);
    EXPECT_EQ(Last().any, 0);
    in->IsShowingTutor = false;
    // The stick has not moved since the window closed. Its being off centre is enough, so a player
    // already pushing starts at once.
    Steps(1);
    EXPECT_EQ(Last().any, 1) << "a slight push counts, not only past the thresholds";
    Let();
    Push(0.9f, 0);
    Steps(5);
    EXPECT_EQ(Last().any, 1) << "once";
}

TEST_F(TouchControls, FirstMoveIsReportedOnlyPastTheThresholds) {
    MakeTouch();
    Push(0.2f, 0.2f);
    Steps(2);
    // The flag lives in the preference store that SetUp resets, so it begins unset, and this
    // slight push must leave it that way.
    EXPECT_FALSE(Prefs::IsFiredFirstMoveEvent());
    // Only the upward part grows past its limit, so one direction is enough to count as a first
    // move.
    Push(0.2f, 0.7f);
    Steps(1);
    EXPECT_TRUE(Prefs::IsFiredFirstMoveEvent());
}

TEST_F(TouchControls, GrabButtonGrabsAndLetsGoAndStartsWithoutATutor) {
    InputMobile* in = MakeTouch();
    in->IsShowingTutor = true;
    // The button uses finger 1, which leaves finger 0 free for the stick later in this test.
    Pointer(1, ButtonAt(), Engine::PointerPhase::Down);
    // No frame or step has run since the press: the button acts from the pointer event itself,
    // while the stick waits for a physics step.
    EXPECT_EQ(Last().grab, 1) << "grabs even under a tutor window";
    EXPECT_TRUE(in->IsGrabbing());
    EXPECT_EQ(Last().any, 0);
    Pointer(1, ButtonAt(), Engine::PointerPhase::Up);
    EXPECT_EQ(Last().ungrab, 1);
    EXPECT_FALSE(in->IsGrabbing());
    in->IsShowingTutor = false;
    Pointer(1, ButtonAt(), Engine::PointerPhase::Down);
    EXPECT_EQ(Last().grab, 2);
    EXPECT_EQ(Last().any, 1);
    // The stick and the button work with two fingers at once.
    Push(0.9f, 0);
    Steps(1);
    EXPECT_TRUE(in->RotateClockwise());
    EXPECT_TRUE(in->IsGrabbing());
    Pointer(1, ButtonAt(), Engine::PointerPhase::Up);
    EXPECT_EQ(Last().ungrab, 2);
    EXPECT_FALSE(in->IsGrabbing());
    // The stick's first push came after the button had already started the source, so it adds no
    // second signal.
    EXPECT_EQ(Last().any, 1);
}

struct GrabPressCase {
    const char* name;
    std::vector<bool> tutorShownAtPress;  // one entry per press of the grab button
    // Equals the number of false entries in the list above, since a press made under the window
    // grabs but does not signal.
    int any;                              // Any signals expected after all presses
};

class GrabButtonAny : public TouchControls, public ::testing::WithParamInterface<GrabPressCase> {};

TEST_P(GrabButtonAny, EveryPressWithoutATutorSignalsAny) {
    InputMobile* in = MakeTouch();
    for (bool tutor : GetParam().tutorShownAtPress) {
        // The window state is set before each press and then holds for both the press and its
        // release.
        in->IsShowingTutor = tutor;
        Pointer(1, ButtonAt(), Engine::PointerPhase::Down);
        Pointer(1, ButtonAt(), Engine::PointerPhase::Up);
    }
    EXPECT_EQ(Last().grab, static_cast<int>(GetParam().tutorShownAtPress.size())) << "every press grabs";
    EXPECT_EQ(Last().any, GetParam().any);
    // One signalled press is enough to mark the source as started; presses made only under the
    // window leave it unstarted.
    EXPECT_EQ(in->HasStarted(), GetParam().any > 0);
}

// The table pins down that the button signals on each open press, not only the first: {false,
// true, false} gives 2. The lambda turns each case name into a test name, so names must be unique
// and use only letters and digits.
INSTANTIATE_TEST_SUITE_P(Presses, GrabButtonAny,
                         ::testing::Values(GrabPressCase{"One", {false}, 1},
                                           GrabPressCase{"Three", {false, false, false}, 3},
                                           GrabPressCase{"OnlyUnderATutor", {true, true}, 0},
                                           GrabPressCase{"TutorBetween", {false, true, false}, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TouchControls, FirstInputStopsTheTutorNudge) {
    Engine::Canvas* canvas = MakeCanvas(1, "Tutor");
    Engine::Image* thumb = MakeImage(canvas, "Thumb", {400, 300}, {60, 60});
    auto* tutor = scene().CreateGameObject("MobileInputTutor")->AddComponent<MobileInputTutor>();
    tutor->Thumb = thumb;
    InputMobile* in = MakeTouch(false, tutor);
    // Init is what sets the nudge going, so the tween has to be active before the test can show
    // that input stops it.
    in->Init(3);
    ASSERT_TRUE(tutor->PunchTween().IsActive());
    // Stops partway through the nudge, with the thumb clearly off its rest height. Otherwise a
    // stopped tween and a finished one would look alike.
    Engine::Runtime::Instance().RunSeconds(0.47);
    const float y = thumb->Rect()->anchoredPosition.y;
    ASSERT_GT(y, 10) << "the nudge is under way";
    Push(0.9f, 0);
    Steps(1);
    EXPECT_EQ(Last().any, 1);
    EXPECT_FALSE(tutor->PunchTween().IsActive());
    // Read straight after the stop. The two frames that follow would move the thumb again if the
    // tween were still writing to it.
    const float stopped = thumb->Rect()->anchoredPosition.y;
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(thumb->Rect()->anchoredPosition.y, stopped) << "stopped where it was, not completed";
}

// ---------------------------------------------------------------------------------------------
// Scripted source

TEST_F(InputSourcesTest, ScriptedSourceMakesItsOwnGrabTipAndHoldsJumpAtStart) {
    auto* in = Make<InputDummy>();
    in->Init(1);
    // The test assigns no grab tip, so Init has to provide one.
    ASSERT_TRUE(in->GrabTip);
    EXPECT_EQ(in->GrabTip->name, "TipDummy");
    Frame();
    EXPECT_TRUE(in->IsJumpDown());
    // The hold lasts 1.6 s: still on after 1.5 s and off 0.2 s later, so the two checks bracket
    // the release.
    Runtime::Instance().RunSeconds(1.5);
    EXPECT_TRUE(in->IsJumpDown());
    Runtime::Instance().RunSeconds(0.2);
    EXPECT_FALSE(in->IsJumpDown()) << "released 1.6 s after the start";
    in->StartJump();
    // A total of one shows that the jump held at the start published nothing; only the StartJump
    // call did.
    EXPECT_EQ(Last().jump, 1);
    EXPECT_TRUE(in->IsJumpDown());
    in->StopJump();
    EXPECT_FALSE(in->IsJumpDown());
    EXPECT_EQ(Last().any, 0) << "no start watcher";
}

}  // namespace
