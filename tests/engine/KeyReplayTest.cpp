// The loop's ends of a key script: the player presses keys in their frames, the recorder
// writes a file that only appears, whole, when it is finished.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/app/KeyReplay.h"
#include "engine/input/Input.h"
#include "tests/support/ServiceSandbox.h"

using namespace Engine;

namespace {
// Scripts keep time in seconds while the loop counts frames; at this length frame 60 starts at 1 s
// and frame 90 at 1.5 s.
constexpr double kFrame = 1.0 / 60.0;

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class KeyReplayTest : public ::testing::Test {
protected:
    // Input is shared by the whole process, so it is cleared on both sides of a test; a key left
    // held would otherwise show in the next one.
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
    TestSupport::TempDataDir dir;
};
}  // namespace

TEST_F(KeyReplayTest, ThePlayerPressesEachKeyInItsFrame) {
    // Events run in list order, and the two Space events share one time, so down has to be listed
    // before up for the pair to be a tap.
    KeyScriptPlayer player({{0, true, Key::D},
                            {0.02, true, Key::Space},
                            {0.02, false, Key::Space},
                            {2 * kFrame, false, Key::D},
                            {1.0, true, Key::W}},
                           kFrame);
    struct Seen {
        bool dDown, dHeld, dUp, spaceDown, spaceUp, wDown;
    };
    // An event plays in the first frame that starts at or after its time: 0.02 s is 1.2 frames, so
    // it waits for frame 2, where the tap's down and up edges both show.
    const Seen seen[] = {
        {true, true, false, false, false, false},   // frame 0 starts at 0: D goes down
        {false, true, false, false, false, false},  // frame 1 starts at 1/60 s, before the tap at 0.02
        {false, false, true, true, true, false},    // frame 2 (2/60 s): the tap, and D up at 2/60
        {false, false, false, false, false, false},
    };
    for (int frame = 0; frame < 4; ++frame) {
        // BeginFrame goes before Play: it ends the last frame's edges, which is why D reads as
        // down in frame 0 and merely held in frame 1.
        Input::BeginFrame();
        player.Play(frame);
        const Seen& e = seen[frame];
        EXPECT_EQ(Input::GetKeyDown(Key::D), e.dDown) << "frame " << frame;
        EXPECT_EQ(Input::GetKey(Key::D), e.dHeld) << "frame " << frame;
        EXPECT_EQ(Input::GetKeyUp(Key::D), e.dUp) << "frame " << frame;
        EXPECT_EQ(Input::GetKeyDown(Key::Space), e.spaceDown) << "frame " << frame;
        EXPECT_EQ(Input::GetKeyUp(Key::Space), e.spaceUp) << "frame " << frame;
        EXPECT_EQ(Input::GetKeyDown(Key::W), e.wDown) << "frame " << frame;
    }
    EXPECT_FALSE(player.Finished());
    Input::BeginFrame();
    // Play is handed frame 60 straight after frame 3; nothing in the script falls due between
    // them, and W at 1.0 s is the one event left.
    player.Play(60);
    EXPECT_TRUE(Input::GetKeyDown(Key::W)) << "1 s is frame 60";
    EXPECT_TRUE(player.Finished());
}

TEST_F(KeyReplayTest, TheRecordingAppearsWholeOnlyWhenFinished) {
    const auto file = dir / "session.txt";
    const auto temp = dir / "session.txt.tmp";
    // The older file lets the test tell a late replacement from a write in place.
    std::ofstream(file) << "an older recording\n";
    KeyRecorder recorder(kFrame);
    std::string error;
    ASSERT_TRUE(recorder.Open(file.string(), "made by a test, seed 9", error)) << error;
    // Record takes a frame number but the file holds seconds: 90 / 60 gives the 1.5 looked for
    // below.
    recorder.Record(0, Key::D, true);
    recorder.Record(90, Key::D, false);
    recorder.Record(90, Key::LeftShift, true);
    EXPECT_EQ(recorder.Count(), 3);
    EXPECT_EQ(ReadAll(file), "an older recording\n") << "the old file stands until the end";
    EXPECT_NE(ReadAll(temp).find("1.5 up D\n"), std::string::npos) << "events are written through as they come";

    ASSERT_TRUE(recorder.Finish("ended after 91 frames", error)) << error;
    EXPECT_FALSE(std::filesystem::exists(temp));
    EXPECT_EQ(ReadAll(file),
              "# made by a test, seed 9\n"
              "0 down D\n"
              "1.5 up D\n"
              "1.5 down LeftShift\n"
              "# ended after 91 frames\n");
    std::vector<ScriptKeyEvent> events;
    ASSERT_TRUE(InputScript::Load(file.string(), events, error)) << error;
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(InputScript::FrameOf(events[1].seconds, kFrame), 90);
}

TEST_F(KeyReplayTest, AnAbandonedRecordingLeavesNothing) {
    const auto file = dir / "never.txt";
    {
        // The inner scope ends the recorder without Finish, so its destructor has to drop the
        // temporary file.
        KeyRecorder recorder(kFrame);
        std::string error;
        ASSERT_TRUE(recorder.Open(file.string(), "x", error)) << error;
        recorder.Record(3, Key::A, true);
    }
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(std::filesystem::exists(dir / "never.txt.tmp"));
}

TEST_F(KeyReplayTest, ARecordingThatCannotBeCreatedSaysWhere) {
    KeyRecorder recorder(kFrame);
    std::string error;
    const std::string file = (dir / "no-such-folder" / "r.txt").string();
    EXPECT_FALSE(recorder.Open(file, "x", error));
    EXPECT_NE(error.find(file), std::string::npos) << error;
    // After a failed Open there is nothing to put in place, so Finish fails too.
    EXPECT_FALSE(recorder.Finish("", error));
}

TEST_F(KeyReplayTest, ADragMovesThePointerWithTheButtonHeld) {
    // In pointer events the second value is false for a move and for a release alike, so the fifth
    // value has to tell them apart; otherwise the move in frame 1 would let go of the button.
    KeyScriptPlayer player({{0, true, Key::None, true, false, 10, 20},
                            {kFrame, false, Key::None, true, true, 60, 25},
                            {2 * kFrame, false, Key::None, true, false, 60, 25}},
                           kFrame);
    Input::BeginFrame();
    player.Play(0);
    EXPECT_TRUE(Input::GetMouseButtonDown(Input::kMouseLeft));
    EXPECT_EQ(Input::MousePosition(), (Vec2{10, 20}));
    Input::BeginFrame();
    player.Play(1);
    EXPECT_TRUE(Input::GetMouseButton(Input::kMouseLeft)) << "a move leaves the button held";
    EXPECT_FALSE(Input::GetMouseButtonUp(Input::kMouseLeft));
    EXPECT_EQ(Input::MousePosition(), (Vec2{60, 25}));
    Input::BeginFrame();
    player.Play(2);
    EXPECT_TRUE(Input::GetMouseButtonUp(Input::kMouseLeft));
    EXPECT_TRUE(player.Finished());
}
