// Key scripts as text: good files, each kind of bad line with its line number, the frame rule,
// formatting and reading back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/input/InputScript.h"
#include "tests/support/ServiceSandbox.h"

using namespace Engine;

namespace {
using Events = std::vector<ScriptKeyEvent>;
// Length of one frame at 60 frames a second, about 0.0166667 s. Six decimals cannot hold it
// exactly, and the frame tests below depend on how that rounding is absorbed.
constexpr double kFrame = 1.0 / 60.0;

// These helpers fill ScriptKeyEvent by position: time, down, key, two mouse flags, then x and y.
// Reordering its fields would change what they build.
ScriptKeyEvent Down(double t, Key k) { return {t, true, k}; }
ScriptKeyEvent Up(double t, Key k) { return {t, false, k}; }
ScriptKeyEvent Click(double t, bool down, float x, float y) { return {t, down, Key::None, true, false, x, y}; }
// A move carries down = false and Key::None. Parsed events are compared with this value, so the
// parser has to leave those two the same way.
ScriptKeyEvent Move(double t, float x, float y) { return {t, false, Key::None, true, true, x, y}; }

// Turns events back into script text, so that a failed comparison can be read beside the input.
std::string Describe(const Events& events) { return InputScript::Format(events); }
}  // namespace

TEST(InputScript, GoodScripts) {
    struct Case {
        const char* text;
        Events expected;
    };
    // Actions and key names match in any letter case, and a # ends a word even without a space
    // before it: "1 UP left#" gives Up(1, Key::Left). Tabs, carriage returns and a missing last
    // newline are accepted too.
    const Case cases[] = {
        {"", {}},
        {"\n\n   \n", {}},
        {"# only a comment\n", {}},
        {"0 down D\n2 up D\n", {Down(0, Key::D), Up(2, Key::D)}},
        {"0.5 down Space", {Down(0.5, Key::Space)}},  // no newline at the end
        {"  1.25\tdown   LeftShift  \n", {Down(1.25, Key::LeftShift)}},
        {"1 down left # walk back\n1 UP left#\n", {Down(1, Key::Left), Up(1, Key::Left)}},
        {"# header\n\n.5 Down digit1\r\n0.75 up Digit1\r\n", {Down(0.5, Key::Digit1), Up(0.75, Key::Digit1)}},
        {"3 down W\n3 down S\n3 up W\n", {Down(3, Key::W), Down(3, Key::S), Up(3, Key::W)}},  // equal times keep order
        {"0.016667 down Right\n", {Down(0.016667, Key::Right)}},
        {"1 down Mouse 160 250\n1.05 UP mouse 160.5 250 # a tap\n",
         {Click(1, true, 160, 250), Click(1.05, false, 160.5f, 250)}},
        {"0 down D\n0 down Mouse 0 0\n", {Down(0, Key::D), Click(0, true, 0, 0)}},
        {"0 down Mouse 10 20\n0.1 MOVE mouse 30.5 40\n0.2 up Mouse 30.5 40\n",
         {Click(0, true, 10, 20), Move(0.1, 30.5f, 40), Click(0.2, false, 30.5f, 40)}},
    };
    for (const Case& c : cases) {
        const ParsedInputScript r = InputScript::Parse(c.text);
        EXPECT_TRUE(r.ok()) << c.text << " -> line " << r.errorLine << ": " << r.error;
        EXPECT_EQ(r.errorLine, 0) << c.text;
        EXPECT_EQ(r.events, c.expected) << c.text << " gave\n" << Describe(r.events);
    }
}

TEST(InputScript, MalformedLinesNameTheirLine) {
    struct Case {
        const char* text;
        // Counted from 1, with blank and comment lines included, so it matches what an editor
        // shows.
        int line;
        // A part of the message that has to appear; the rest of the wording may change freely.
        const char* mentions;
    };
    const Case cases[] = {
        {"abc down D\n", 1, "time 'abc' is not a number"},
        {"# fine\n0 down D\n1x up D\n", 3, "time '1x'"},
        {"1e3 down D\n", 1, "time '1e3'"},
        {"inf down D\n", 1, "time 'inf'"},
        {"1.2.3 down D\n", 1, "time '1.2.3'"},
        {"0 down D\n-1 up D\n", 2, "time '-1' is negative"},
        {"0 down D\n\n2 up D\n1.5 down A\n", 4, "before the previous event's 2"},
        {"0 press D\n", 1, "unknown action 'press'"},
        {"0 down Dee\n", 1, "unknown key 'Dee'"},
        {"0 down None\n", 1, "unknown key 'None'"},
        {"0 down D\n1 up D now\n", 2, "unexpected 'now' after the key"},
        {"0 down\n", 1, "expected '<seconds> <down|up> <key>', got '0 down'"},
        {"\n\n  5  # half a line\n", 3, "got '5'"},
        {"0 down Mouse 10\n", 1, "Mouse <x> <y>"},
        {"0 down Mouse -10 20\n", 1, "Mouse <x> <y>"},
        {"0 down Mouse 10 20 30\n", 1, "unexpected '30' after the position"},
        {"0 move D\n", 1, "only the mouse moves"},
        {"0 move Mouse 10\n", 1, "move Mouse <x> <y>"},
        {"0 move Mouse 1 2 3\n", 1, "unexpected '3' after the position"},
    };
    for (const Case& c : cases) {
        const ParsedInputScript r = InputScript::Parse(c.text);
        EXPECT_FALSE(r.ok()) << c.text;
        EXPECT_EQ(r.errorLine, c.line) << c.text << " -> " << r.error;
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << c.text << " -> " << r.error;
        // Load puts the path and line number in front of this text, so a line break here would
        // split its report.
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << "one line";
        // Parsing is all or nothing: in the "1x up D" case the valid "0 down D" read before it is
        // dropped as well.
        EXPECT_TRUE(r.events.empty()) << "a bad script gives no events";
    }
}

TEST(InputScript, AnEventIsAppliedInTheFirstFrameStartingAtOrAfterIt) {
    struct Case {
        double seconds;
        long long frame;
    };
    // The frame is seconds / kFrame rounded up, less a small slack. 0.016667 s is 1.00002 frames
    // and still counts as frame 1, while 0.0167 s is 1.002 frames and goes to frame 2. The slack
    // must therefore lie between those two excesses.
    const Case cases[] = {
        {0, 0},        {0.001, 1},                      // just after frame 0 starts: the next frame
        {kFrame, 1},   {2 * kFrame, 2}, {0.016667, 1},  // 1/60 written to six decimals, rounded up
        {0.033333, 2},                                  // 2/60 rounded down
        {0.0167, 2},                                    // beyond 1/60 by more than the slack
        {0.5, 30},     {2, 120},        {2.0001, 121}, {100 * kFrame, 100},
    };
    for (const Case& c : cases) EXPECT_EQ(InputScript::FrameOf(c.seconds, kFrame), c.frame) << c.seconds;
}

TEST(InputScript, FormattedEventsReadBackTheSame) {
    // Times on a microsecond grid come back exactly, in order, with every key name.
    Events grid;
    // Kept as an integer so that no rounding error builds up. Dividing by 1e6 once gives the
    // double nearest to the six-decimal text, which lets the comparison below be exact.
    long long micros = 0;
    for (Key k : {Key::A, Key::Left, Key::Space, Key::LeftShift, Key::RightShift, Key::Digit0, Key::KeypadEnter,
                  Key::F11, Key::Up}) {
        grid.push_back(Down(static_cast<double>(micros) / 1e6, k));
        micros += 123457;
        // The next key goes down at this same time, so the round trip also checks that events with
        // equal times keep their order.
        grid.push_back(Up(static_cast<double>(micros) / 1e6, k));
    }
    // 430.5 and 121.25 are exact in binary, so the positions can be compared without a tolerance.
    grid.push_back(Click(static_cast<double>(micros) / 1e6, true, 120, 430.5f));
    grid.push_back(Move(static_cast<double>(micros) / 1e6, 121.25f, 431));
    grid.push_back(Click(static_cast<double>(micros) / 1e6, false, 120, 430.5f));
    // The header has a line break on purpose. Format must turn it into a space, or "over two
    // lines" would stand outside the comment and be parsed as an event.
    const std::string text = InputScript::Format(grid, "made by a test\nover two lines");
    EXPECT_EQ(text.rfind("# made by a test over two lines\n", 0), 0u) << text;
    const ParsedInputScript back = InputScript::Parse(text);
    ASSERT_TRUE(back.ok()) << back.error;
    EXPECT_EQ(back.events, grid) << text;
    EXPECT_EQ(InputScript::Format(back.events, "made by a test\nover two lines"), text) << "and the text again";

    // Frame times (as a recording stamps them) read back as the same frames.
    Events frames;
    // Rounding goes both ways here: 7/60 is written as 0.116667, just late, and 59/60 as 0.983333,
    // just early. Both must land on their own frame.
    for (long long f : {0LL, 1LL, 2LL, 7LL, 59LL, 60LL, 61LL, 1001LL, 35999LL})
        frames.push_back(Down(static_cast<double>(f) * kFrame, Key::W));
    const ParsedInputScript framesBack = InputScript::Parse(InputScript::Format(frames));
    ASSERT_TRUE(framesBack.ok()) << framesBack.error;
    ASSERT_EQ(framesBack.events.size(), frames.size());
    // The seconds differ slightly after rounding, so frames are compared instead of whole events.
    // The size check above keeps the index in range.
    for (size_t i = 0; i < frames.size(); ++i)
        EXPECT_EQ(InputScript::FrameOf(framesBack.events[i].seconds, kFrame),
                  InputScript::FrameOf(frames[i].seconds, kFrame))
            << InputScript::FormatEvent(frames[i]);
}

TEST(InputScript, FormatWritesPlainDecimals) {
    // Trailing zeros and a bare decimal point are dropped. Exponents must not appear either, since
    // Parse refuses them.
    EXPECT_EQ(InputScript::FormatEvent(Down(2, Key::D)), "2 down D");
    EXPECT_EQ(InputScript::FormatEvent(Up(0.5, Key::LeftShift)), "0.5 up LeftShift");
    EXPECT_EQ(InputScript::FormatEvent(Down(kFrame, Key::Space)), "0.016667 down Space");
    EXPECT_EQ(InputScript::FormatEvent(Down(0, Key::Left)), "0 down Left");
}

TEST(InputScript, LoadNamesTheFileAndLine) {
    TestSupport::TempDataDir dir;
    dir.Write("good.txt", "# two seconds of walking\n0 down D\n2 up D\n");
    dir.Write("bad.txt", "0 down D\n\n1 up D # fine\n1.5 jump W\n");
    Events events;
    std::string error;
    ASSERT_TRUE(InputScript::Load((dir / "good.txt").string(), events, error)) << error;
    EXPECT_EQ(events, (Events{Down(0, Key::D), Up(2, Key::D)}));

    // Events still holds the two from the good file at this point, so the empty check below proves
    // that a failed load clears its output.
    const std::string bad = (dir / "bad.txt").string();
    EXPECT_FALSE(InputScript::Load(bad, events, error));
    // The form is path, line, message. rfind with position 0 tests for a prefix, so text after the
    // quoted action is left open.
    EXPECT_EQ(error.rfind(bad + ":4: unknown action 'jump'", 0), 0u) << error;
    EXPECT_TRUE(events.empty());

    const std::string missing = (dir / "missing.txt").string();
    EXPECT_FALSE(InputScript::Load(missing, events, error));
    EXPECT_EQ(error.rfind(missing + ": cannot be read", 0), 0u) << error;
    // On some platforms a folder opens as a stream and fails only when read, so checking that the
    // open succeeded is not enough.
    EXPECT_FALSE(InputScript::Load(dir.Dir().string(), events, error)) << "a folder is no script";
}
