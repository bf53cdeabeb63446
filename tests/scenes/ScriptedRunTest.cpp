// Whole runs of the game binary driven by key scripts: a held key walks the player, a script
// and seed give the same outcome every time, a recorded window session replays headless to
// the same outcome, and a bad script stops the game before it starts.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/input/InputScript.h"
#include "tests/support/GameBinary.h"
#include "tests/support/ServiceSandbox.h"

namespace {

using nlohmann::json;

// Every run is a separate game process, so a test sees only its exit code, its captured output and
// the files it leaves under `dir`.
class ScriptedRun : public ::testing::Test {
protected:
    // GTEST_SKIP in SetUp keeps the test body from running, so a build without the game reports
    // skipped tests, not failures.
    void SetUp() override {
        if (!TestSupport::GameBinaryBuilt()) GTEST_SKIP() << "the game binary is not built";
    }
    std::string Script(const std::string& name, const std::string& text) {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before a game is started with the returned path.
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
    // Runs level 1 headless (each run with a fresh data folder) and returns its outcome line.
    std::string Headless(const std::string& args) {
        std::string out;
        // The counter gives data0, then data1 and so on within one test, so no run starts from
        // what an earlier one saved.
        const std::string data = (dir / ("data" + std::to_string(runs++))).string();
        const int code = TestSupport::RunGame("", "--headless --scene 1 --data-dir '" + data + "' " + args, &out);
        // ASSERT needs a function returning void, so a failed run is only recorded here and the
        // caller still gets a line, possibly empty.
        EXPECT_EQ(code, 0) << out;
        const std::string line = TestSupport::OutcomeLineOf(out);
        EXPECT_FALSE(line.empty()) << out;
        return line;
    }
    // With exceptions off, bad or empty text gives a discarded value whose is_object() is false,
    // which callers must check before indexing.
    static json Parsed(const std::string& line) { return json::parse(line, nullptr, false); }

    TestSupport::TempDataDir dir;
    int runs = 0;
};

// D stays down through the hop, and Space is held from 2.6 to 4 s, across the whole turn back. The
// last event is at 4 s, so runs must last longer than that.
const char* const kWalkAndGrab =
    "# walk right, hop, grab and turn back\n"
    "0.1 down D\n"
    "2 down W\n"
    "2.05 up W\n"
    "2.5 up D\n"
    "2.6 down Space # hold on\n"
    "3 down A\n"
    "3.8 up A\n"
    "4 up Space\n";

}  // namespace

TEST_F(ScriptedRun, HoldingDForTwoSecondsWalksThePlayerRight) {
    // Same seed and length as the scripted run, so the key is the only difference between the two.
    const json still = Parsed(Headless("--seed 3 --seconds 4"));
    const json walked = Parsed(Headless("--seed 3 --seconds 4 --input-script '" +
                                        Script("hold_d.txt", "0 down D\n2 up D # two seconds\n") + "'"));
    ASSERT_TRUE(still.is_object() && walked.is_object());
    for (const json* j : {&still, &walked}) {
        EXPECT_EQ((*j)["scene"], 1);
        EXPECT_TRUE((*j)["held"].is_array() && (*j)["held"].empty()) << *j;
        EXPECT_TRUE((*j)["player_x"].is_number()) << *j;
        EXPECT_GE((*j)["player_tilt"].get<double>(), 0) << *j;
        EXPECT_LE((*j)["player_tilt"].get<double>(), 180) << *j;
        EXPECT_TRUE(std::isfinite((*j)["max_body_speed"].get<double>())) << *j;
        EXPECT_TRUE((*j).contains("health") && (*j).contains("coins") && (*j).contains("result")) << *j;
    }
    // Measured against the standing run, not the starting point, so a shift that happens without
    // any key does not count as walking.
    EXPECT_GT(walked["player_x"].get<double>(), still["player_x"].get<double>() + 0.5)
        << "still " << still << "\nwalked " << walked;
    EXPECT_GT(walked["max_body_speed"].get<double>(), still["max_body_speed"].get<double>())
        << "swinging arms move faster than standing";
}

TEST_F(ScriptedRun, TheSameScriptAndSeedGiveTheSameOutcome) {
    const std::string script = Script("walk.txt", kWalkAndGrab);
    // The outcome lines are compared as raw text, so every printed digit has to match.
    const std::string first = Headless("--seed 11 --seconds 6 --input-script '" + script + "'");
    const std::string second = Headless("--seed 11 --seconds 6 --input-script '" + script + "'");
    EXPECT_EQ(first, second);
    // Without this check, a game that ignored its script would pass too.
    EXPECT_NE(first, Headless("--seed 11 --seconds 6")) << "and the script made a difference";
}

TEST_F(ScriptedRun, ARecordedWindowSessionReplaysHeadlessToTheSameOutcome) {
    // A window on SDL's dummy display, its keys coming from a script; the recording holds
    // every key change the session saw.
    const std::string script = Script("walk.txt", kWalkAndGrab);
    const std::string recording = (dir / "session.txt").string();
    std::string out;
    // Called directly because Headless() would add --headless. 330 frames at 1/60 s are 5.5 s,
    // past the script's last key.
    const int code = TestSupport::RunGame("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy",
                                          "--scene 1 --seed 7 --frames 330 --data-dir '" + (dir / "window").string() +
                                              "' --input-script '" + script + "' --record '" + recording + "'",
                                          &out);
    ASSERT_EQ(code, 0) << out;
    const std::string windowed = TestSupport::OutcomeLineOf(out);
    ASSERT_FALSE(windowed.empty()) << "a recorded session prints its outcome too:\n" << out;

    std::ifstream in(recording);
    std::string first;
    std::getline(in, first);
    // rfind with position 0 is a prefix test: the header must be a comment line for the recording
    // to load as a script.
    EXPECT_EQ(first.rfind("# ", 0), 0u) << first;
    EXPECT_NE(first.find("seed 7"), std::string::npos) << first;
    std::vector<Engine::ScriptKeyEvent> recorded, played;
    std::string error;
    ASSERT_TRUE(Engine::InputScript::Load(recording, recorded, error)) << error;
    ASSERT_TRUE(Engine::InputScript::Load(script, played, error)) << error;
    // Must stop the test on a mismatch, since the loop indexes both lists by the length of
    // `played`.
    ASSERT_EQ(recorded.size(), played.size());
    for (size_t i = 0; i < played.size(); ++i) {
        EXPECT_EQ(recorded[i].key, played[i].key) << i;
        EXPECT_EQ(recorded[i].down, played[i].down) << i;
        // Times are compared as frames because keys act per frame: 2.05 s is 123 steps of 1/60 s,
        // and a small difference in the written seconds does not matter.
        EXPECT_EQ(Engine::InputScript::FrameOf(recorded[i].seconds, 1.0 / 60),
                  Engine::InputScript::FrameOf(played[i].seconds, 1.0 / 60))
            << i;
    }
    EXPECT_FALSE(std::filesystem::exists(recording + ".tmp"));

    // The replay needs the session's seed and frame count, and reads the recording instead of the
    // script that produced it.
    EXPECT_EQ(Headless("--seed 7 --frames 330 --input-script '" + recording + "'"), windowed);
}

TEST_F(ScriptedRun, ABadScriptIsRefusedBeforeTheGameStarts) {
    const std::string script = Script("bad.txt", "0 down D\n# fine so far\n1 down Shift\n");
    std::string out;
    EXPECT_EQ(TestSupport::RunGame("",
                                   "--headless --scene 1 --frames 5 --data-dir '" + (dir / "bad").string() +
                                       "' --input-script '" + script + "'",
                                   &out),
              2);
    EXPECT_NE(out.find(script + ":3: unknown key 'Shift'"), std::string::npos) << out;
    EXPECT_TRUE(TestSupport::OutcomeLineOf(out).empty()) << "nothing ran:\n" << out;
    // The test only names this folder and never creates it, so if it exists the game made it.
    EXPECT_FALSE(std::filesystem::exists(dir / "bad")) << "not even the data folder was touched";
}
