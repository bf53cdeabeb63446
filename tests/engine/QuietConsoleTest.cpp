// A quiet console: info lines reach stderr only when verbose (--verbose), warnings and errors
// always; a missing sound device is one line of ours and none of the sound libraries'; a missing
// remote_config.json is one info line; and the game binary's own output follows suit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/CommandLine.h"
#include "engine/app/WindowPrefs.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/services/LocalRemoteConfig.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/support/GameBinary.h"
#include "tests/support/ServiceSandbox.h"
#include "tests/support/TestScene.h"

namespace {

using Engine::Log;

// Empty lines are dropped, so "a\n\nb\n" gives two lines and the counts below don't depend on
// blank lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        if (!l.empty()) out.push_back(l);
    return out;
}

// Restores the process-wide switches a test turns.
class ConsoleScope {
public:
    // The verbose flag is read before the test changes it; the destructor puts it back even when a
    // failed ASSERT leaves the test early.
    ConsoleScope() : verbose_(Log::Verbose()) { Log::SetQuiet(false); }
    ~ConsoleScope() { Log::SetVerbose(verbose_); }

private:
    bool verbose_;
};

TEST(QuietConsole, InfoLinesPrintOnlyWhenVerboseWarningsAndErrorsAlways) {
    ConsoleScope scope;
    struct Case {
        bool verbose;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*write)();
        bool printed;
    };
    const Case cases[] = {
        {false, [] { Log::Info("x"); }, false},  {true, [] { Log::Info("x"); }, true},
        {false, [] { Log::Notice("x"); }, true}, {false, [] { Log::Warning("x"); }, true},
        {false, [] { Log::Error("x"); }, true},
    };
    for (const Case& c : cases) {
        Log::SetVerbose(c.verbose);
        // Fresh for each case, so exactly one entry is expected. The subscriber holds it by
        // reference, which is why the subscription is disposed of before the case ends.
        std::vector<Engine::LogType> heard;
        auto sub = Log::Messages().Subscribe([&](const Engine::LogMessage& m) { heard.push_back(m.type); });
        // Only the one write is captured. The capture ends before the expectations, so the test
        // framework's own failure text cannot end up in it.
        testing::internal::CaptureStderr();
        c.write();
        const std::string err = testing::internal::GetCapturedStderr();
        sub.Dispose();
        EXPECT_EQ(!err.empty(), c.printed) << err;
        EXPECT_EQ(heard.size(), 1u) << "listeners hear every message, printed or not";
    }
}

TEST(QuietConsole, VerboseIsAFlagOfItsOwn) {
    // The vector type is spelled out so that the empty braces mean no arguments at all.
    EXPECT_FALSE(Engine::CommandLine::Parse(std::vector<std::string>{}).options.verbose);
    const auto r = Engine::CommandLine::Parse(std::vector<std::string>{"--verbose", "--headless"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(r.options.verbose);
    EXPECT_TRUE(r.options.headless);
    // The flag takes no value: giving it one is a parse error, not another way to turn it on.
    EXPECT_FALSE(Engine::CommandLine::Parse(std::vector<std::string>{"--verbose=1"}).ok());
    EXPECT_NE(Engine::CommandLine::Usage().find("--verbose"), std::string::npos);
}

TEST(QuietConsole, NoSoundDeviceIsOneLineOfOursAndNothingFromTheLibraries) {
    ConsoleScope scope;
    Log::SetVerbose(false);
    // Closes whatever an earlier test may have opened, so that Init has to try the driver named in
    // the loop.
    Engine::Audio::Shutdown();
    // ALSA with no card prints its probing straight to stderr; a driver that does not exist fails
    // at once. Either way only our line is seen.
    for (const char* driver : {"alsa", "no_such_driver"}) {
        SCOPED_TRACE(driver);
        std::optional<std::string> previous;
        // Copied into a string because setenv may invalidate the pointer getenv returned. The
        // optional tells an unset variable from one set to an empty value.
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) previous = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
        testing::internal::CaptureStderr();
        const bool open = Engine::Audio::Init(true);
        const std::string err = testing::internal::GetCapturedStderr();
        // Closed whether or not it opened, so the next driver starts from the same state.
        Engine::Audio::Shutdown();
        // The environment is put back before the first ASSERT, which would leave the function and
        // let the changed driver reach later tests.
        if (previous) setenv("SDL_AUDIODRIVER", previous->c_str(), 1);
        else unsetenv("SDL_AUDIODRIVER");
        if (open) continue;  // a machine with a real card: nothing to say
        const auto lines = Lines(err);
        // Fatal because lines[0] is read next, and an empty list has none.
        ASSERT_EQ(lines.size(), 1u) << err;
        EXPECT_NE(lines[0].find("no sound device"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("runs silent"), std::string::npos) << lines[0];
    }
}

class QuietRemoteConfig : public TestSupport::FreshRuntime {
protected:
    // A member, so the directory is there before SetUp runs and outlasts the test body.
    TestSupport::TempDataDir data_;
};

TEST_F(QuietRemoteConfig, AMissingFileIsOneInfoLineAndNoWarningOrError) {
    // The collectors must exist before Fetch, or they would miss lines it logs at once.
    TestSupport::LogLines infos(Engine::LogType::Info), warnings(Engine::LogType::Warning),
        errors(Engine::LogType::Error);
    Engine::LocalRemoteConfig rc;
    rc.Fetch(0, [](Engine::TaskStatus) {});
    // One frame passes before the counts, so a line put off until then is seen as well.
    runtime().RunFrames(1);
    EXPECT_TRUE(warnings.lines.empty());
    EXPECT_TRUE(errors.lines.empty());
    int mentions = 0;
    // Counts only lines naming the file; other info lines are allowed.
    for (const auto& l : infos.lines) mentions += l.find("remote_config.json") != std::string::npos;
    EXPECT_EQ(mentions, 1);
}

TEST(WindowPrefsTest, RemembersTheWindowedSizeAndFullScreenAndIgnoresUnusableSizes) {
    TestSupport::TempDataDir data;
    Engine::KeyValueStore store(data / "store.json");
    EXPECT_EQ(Engine::WindowPrefs::Load(store).width, 0) << "nothing remembered";
    struct Case {
        int w, h;
        bool full;
        int loadedW, loadedH;  // what the next start opens
    };
    // The rows share one store and depend on their order: the second expects the size saved by the
    // first, the fourth that of the third. The full-screen flag must come back as saved even where
    // the size is not taken over.
    const Case cases[] = {
        {1600, 900, false, 1600, 900},
        {0, 0, true, 1600, 900},  // full screen keeps the last windowed size
        {2560, 1080, false, 2560, 1080},
        {100, 50, false, 2560, 1080},  // too small to use: not stored
    };
    for (const Case& c : cases) {
        Engine::WindowPrefs::Save(store, c.w, c.h, c.full);
        const Engine::WindowPrefs p = Engine::WindowPrefs::Load(store);
        EXPECT_EQ(p.width, c.loadedW);
        EXPECT_EQ(p.height, c.loadedH);
        EXPECT_EQ(p.fullScreen, c.full);
    }
    // Written straight to the key, past the check in Save, so Load must reject the size itself and
    // answer 0, the same as for an empty store.
    store.SetInt(Engine::WindowPrefs::kWidthKey, 99999);  // a damaged store
    EXPECT_EQ(Engine::WindowPrefs::Load(store).width, 0);
}

TEST(QuietConsole, TheGameSaysNothingButItsOutcomeUnlessVerbose) {
    if (!TestSupport::GameBinaryBuilt()) GTEST_SKIP() << "the game binary is not built";
    TestSupport::TempDataDir data;
    const std::string args = "--headless --scene 1 --frames 30 --data-dir '" + data.Dir().string() + "'";
    std::string quiet, verbose;
    ASSERT_EQ(TestSupport::RunGame("", args, &quiet), 0) << quiet;
    const auto lines = Lines(quiet);
    ASSERT_EQ(lines.size(), 1u) << quiet;
    // Searching backwards from position 0 can match only at the very start, so this is a "starts
    // with" test; any other line gives npos.
    EXPECT_EQ(lines[0].rfind("{", 0), 0u) << "the outcome line";
    // Same arguments and data directory as the quiet run, so only the flag accounts for the added
    // lines.
    ASSERT_EQ(TestSupport::RunGame("", args + " --verbose", &verbose), 0) << verbose;
    EXPECT_NE(verbose.find("[info] scene 1 loaded"), std::string::npos) << verbose;
    EXPECT_EQ(verbose.find("[warning]"), std::string::npos) << verbose;
    EXPECT_EQ(verbose.find("[error]"), std::string::npos) << verbose;
}

}  // namespace
