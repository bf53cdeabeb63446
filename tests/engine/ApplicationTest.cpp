// The main loop run headless in-process: hooks, limits, fixed time per frame, screenshots.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "tests/support/ServiceSandbox.h"
#include "tests/support/TestScene.h"

using namespace Engine;

namespace {

// Counts its updates and keeps the last unscaled delta, so a test can compare the frames a
// component saw with those the application reports.
class CountFrames : public Component {
public:
    int updates = 0;
    double lastDelta = 0;
    void Update() override {
        ++updates;
        lastDelta = Time::UnscaledDeltaTime();
    }
};

class ApplicationTest : public TestSupport::FreshRuntime {};

AppOptions Headless() {
    AppOptions o;
    o.headless = true;
    return o;
}

}  // namespace

// Twelve headless frames of 1/60 s must give 0.2 s of unscaled time, however long they really
// take.
TEST_F(ApplicationTest, HeadlessRunsTheFramesAskedWithFixedSteps) {
    AppOptions o = Headless();
    o.frames = 12;
    Application app(o);
    CountFrames* counter = nullptr;
    int exits = 0, updates = 0;
    double lastDelta = 0, unscaled = 0;
    app.onStart = [&](const AppOptions& opts) {
        EXPECT_EQ(opts.frames, 12);
        EXPECT_EQ(Application::Current(), &app);
        counter = runtime().CurrentScene().CreateGameObject("c")->AddComponent<CountFrames>();
    };
    // The counter is read here because the scene, and the component with it, is gone by the time
    // Run returns.
    app.onExit = [&](const AppOptions&) {
        ++exits;
        updates = counter->updates;
        lastDelta = counter->lastDelta;
        unscaled = Time::UnscaledTime();
    };
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(updates, 12);
    EXPECT_EQ(app.FramesRun(), 12);
    EXPECT_EQ(exits, 1);
    EXPECT_NEAR(lastDelta, 1.0 / 60, 1e-9);
    EXPECT_NEAR(unscaled, 12.0 / 60, 1e-9);
    EXPECT_EQ(Application::Current(), nullptr);
    EXPECT_EQ(runtime().CurrentScene().Objects().size(), 0u) << "the scene is unloaded at the end";
}

// At half speed a frame of 1/60 s adds 1/120 s of game time, so one game second takes 120 frames.
TEST_F(ApplicationTest, SecondsCountGameTime) {
    AppOptions o = Headless();
    o.seconds = 1.0;
    Application app(o);
    double gameTime = 0;
    app.onStart = [](const AppOptions&) { Time::SetTimeScale(0.5f); };
    app.onExit = [&](const AppOptions&) { gameTime = Time::GameTime(); };
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.FramesRun(), 120) << "half speed: two real seconds of frames";
    EXPECT_NEAR(gameTime, 1.0, 1e-6);
}

// No frame or time limit is set, so Quit is what ends the loop. The frame in which it is called is
// the last one counted, and the event fires once.
TEST_F(ApplicationTest, QuitEndsTheLoopAndIsAnnounced) {
    AppOptions o = Headless();
    Application app(o);
    int quitting = 0;
    auto sub = runtime().Quitting().Subscribe([&] { ++quitting; });
    app.onFrame = [&] {
        if (app.FramesRun() == 5) runtime().Quit();
    };
    EXPECT_EQ(app.Run(), 0);
    sub.Dispose();
    EXPECT_EQ(app.FramesRun(), 5);
    EXPECT_EQ(quitting, 1);
}

// The loader is installed in onStart, so the test also relies on the start scene being loaded
// after that hook. A refused scene makes Run return 1 before a single frame.
TEST_F(ApplicationTest, StartSceneThatFailsToLoadIsAnError) {
    AppOptions o = Headless();
    o.frames = 1;
    o.scene = 3;
    Application app(o);
    app.onStart = [](const AppOptions&) { Runtime::Instance().SetSceneLoader([](Scene&, int) { return false; }); };
    EXPECT_EQ(app.Run(), 1);
    EXPECT_EQ(app.FramesRun(), 0);
    Runtime::Instance().SetSceneLoader(nullptr);
}

TEST_F(ApplicationTest, StartSceneLoadsByIndex) {
    AppOptions o = Headless();
    o.frames = 1;
    o.scene = 42;
    Application app(o);
    int loaded = -1, running = -1;
    app.onStart = [&](const AppOptions&) {
        Runtime::Instance().SetSceneLoader([&](Scene&, int index) {
            loaded = index;
            return true;
        });
    };
    app.onExit = [&](const AppOptions&) { running = runtime().CurrentScene().BuildIndex(); };
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(loaded, 42);
    EXPECT_EQ(running, 42);
    // The loader captures this test's locals by reference and the Runtime outlives the
    // application, so it is taken out before they go.
    Runtime::Instance().SetSceneLoader(nullptr);
}

// The key goes down once and is not released. GetKeyDown is true just in the frame of the press,
// so the count stays 1 although later frames still see the key held.
TEST_F(ApplicationTest, ScriptedInputIsSeenByEveryComponentThatFrame) {
    AppOptions o = Headless();
    o.frames = 3;
    Application app(o);
    int pressedFrames = 0;
    struct Watcher : Component {
        int* seen;
        void Update() override { *seen += Input::GetKeyDown(Key::J); }
    };
    app.onStart = [&](const AppOptions&) {
        runtime().CurrentScene().CreateGameObject("w")->AddComponent<Watcher>()->seen = &pressedFrames;
    };
    app.onInput = [&] {
        if (app.FramesRun() == 1) Input::SimulateKey(Key::J, true);
    };
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(pressedFrames, 1);
    Input::Reset();
}

TEST_F(ApplicationTest, ScreenshotOfTheLastFrame) {
    const std::filesystem::path png = std::filesystem::temp_directory_path() / "brawlick_app_test.png";
    // A picture left by an earlier run would make the existence check pass by itself.
    std::filesystem::remove(png);
    AppOptions o = Headless();
    o.frames = 2;
    o.width = 320;
    o.height = 200;
    o.screenshot = png.string();
    Application app(o);
    EXPECT_EQ(app.Run(), 0);
    EXPECT_TRUE(std::filesystem::exists(png));
    std::filesystem::remove(png);
}

// Script times are turned into frames at 60 per second: 0.05 s is frame 3 and 0.1 s is frame 6. If
// the half-speed game clock were used, they would fall on frames 6 and 12, the second beyond the 8
// frames run. The two entries at 0 check that a press and release within one frame both reach the
// component.
TEST_F(ApplicationTest, AnInputScriptPressesKeysOnTheFrameClock) {
    TestSupport::TempDataDir dir;
    // Frame n starts at n/60 s whatever the game clock does (half speed here).
    std::ofstream(dir / "keys.txt") << "# taps\n0 down J\n0 up J\n0.05 down J # frame 3\n0.1 up J\n";
    AppOptions o = Headless();
    o.frames = 8;
    o.inputScript = (dir / "keys.txt").string();
    Application app(o);
    struct Watcher : Component {
        std::vector<int>* downs;
        std::vector<int>* ups;
        int frame = 0;
        void Update() override {
            if (Input::GetKeyDown(Key::J)) downs->push_back(frame);
            if (Input::GetKeyUp(Key::J)) ups->push_back(frame);
            ++frame;
        }
    };
    std::vector<int> downs, ups;
    app.onStart = [&](const AppOptions&) {
        Time::SetTimeScale(0.5f);
        // The pointers are set before the first Update, which writes through them.
        auto* w = runtime().CurrentScene().CreateGameObject("w")->AddComponent<Watcher>();
        w->downs = &downs;
        w->ups = &ups;
    };
    EXPECT_EQ(app.Run(), 0);
    EXPECT_TRUE(app.HasFixedFrames());
    EXPECT_EQ(downs, (std::vector<int>{0, 3}));
    EXPECT_EQ(ups, (std::vector<int>{0, 6}));
    Input::Reset();
}

// Covers a script with an error on its second line and one that does not exist. Run must return 2,
// not the 1 of a failed scene load, without calling onStart. The good first line of bad.txt shows
// that the script is checked as a whole before anything runs.
TEST_F(ApplicationTest, ABadInputScriptStopsTheRunBeforeItStarts) {
    TestSupport::TempDataDir dir;
    // The temporary stream closes at the end of this statement, so the text is on disk before Run
    // reads it.
    std::ofstream(dir / "bad.txt") << "0 down J\n1 down Jay\n";
    const std::pair<std::string, std::string> cases[] = {
        {(dir / "bad.txt").string(), ":2: unknown key 'Jay'"},
        {(dir / "missing.txt").string(), ": cannot be read"},
    };
    for (const auto& [script, says] : cases) {
        AppOptions o = Headless();
        o.frames = 3;
        o.inputScript = script;
        Application app(o);
        int starts = 0;
        app.onStart = [&](const AppOptions&) { ++starts; };
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(app.Run(), 2) << script;
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(starts, 0) << script;
        EXPECT_EQ(app.FramesRun(), 0);
        // The message must begin with the script's path, followed directly by the line number or
        // the reason, so the two are searched for as one string.
        EXPECT_NE(said.find(script + says), std::string::npos) << said;
        EXPECT_EQ(Application::Current(), nullptr);
    }
}
