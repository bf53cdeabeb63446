/*
 * Checks how text with colour tags is split into runs, how the tags are stripped and how a colour
 * value is read. A table pairs each input with the runs it should give, and ExpectRuns compares
 * text, colour flag and colour. The common rule is that anything not understood as a tag stays in
 * the text as written, so malformed input loses nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RichText.h"

using namespace Engine;

namespace {

constexpr Color kRed{1, 0, 0, 1};
// Hex channels divided by 255, as colours here run from 0 to 1: 0x67 is about 0.404 and 0xA5 about
// 0.647.
constexpr Color kBlue{0x67 / 255.f, 0xA5 / 255.f, 1, 1};
constexpr Color kHalfGreen{0, 1, 0, 0x80 / 255.f};

// The colour is a filler: ExpectRuns skips it when the flag is false.
TextRun Plain(const char* s) { return {s, false, Color{}}; }
TextRun Tinted(const char* s, Color c) { return {s, true, c}; }

struct Case {
    const char* name;
    const char* text;
    std::vector<TextRun> runs;
};

void ExpectRuns(const std::vector<TextRun>& got, const std::vector<TextRun>& want) {
    // A wrong count returns from this helper before the loop, which would otherwise index past the
    // shorter list.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].text, want[i].text);
        EXPECT_EQ(got[i].hasColor, want[i].hasColor);
        if (want[i].hasColor) {
            EXPECT_NEAR(got[i].color.r, want[i].color.r, 1e-4f);
            EXPECT_NEAR(got[i].color.g, want[i].color.g, 1e-4f);
            EXPECT_NEAR(got[i].color.b, want[i].color.b, 1e-4f);
            EXPECT_NEAR(got[i].color.a, want[i].color.a, 1e-4f);
        }
    }
}

}  // namespace

TEST(UiRichTextTest, ParsesColourTags) {
    // An inner tag's close brings back the outer colour, so c is red again in the nested case.
    // Neighbouring runs of one colour become one, even when it is written as a name and as hex.
    // When an opening tag is rejected nothing is open, so its closing tag shows as text too.
    const Case cases[] = {
        {"plain", "关卡 12", {Plain("关卡 12")}},
        {"empty", "", {}},
        {"one tag", "<color=#67A5FF>BLUE</color> WINS", {Tinted("BLUE", kBlue), Plain(" WINS")}},
        {"lower-case hex and tag name", "<COLOR=#ff0000>x</Color>", {Tinted("x", kRed)}},
        {"hex with alpha", "a<color=#00FF0080>b</color>c", {Plain("a"), Tinted("b", kHalfGreen), Plain("c")}},
        {"short hex", "<color=#F00>r</color>", {Tinted("r", kRed)}},
        {"named", "<color=red>hot</color>", {Tinted("hot", kRed)}},
        {"quoted", "<color=\"red\">hot</color>", {Tinted("hot", kRed)}},
        {"nested",
         "<color=red>a<color=#67A5FF>b</color>c</color>d",
         {Tinted("a", kRed), Tinted("b", kBlue), Tinted("c", kRed), Plain("d")}},
        {"same colour twice merges", "<color=red>a</color><color=#FF0000>b</color>", {Tinted("ab", kRed)}},
        {"unclosed tag colours the rest", "x<color=red>y z", {Plain("x"), Tinted("y z", kRed)}},
        {"stray close shows as text", "a</color>b", {Plain("a</color>b")}},
        {"bad colour shows as text", "<color=#12345>x</color>", {Plain("<color=#12345>x</color>")}},
        {"unknown name shows as text", "<color=reddish>x</color>", {Plain("<color=reddish>x</color>")}},
        {"unknown tag shows as text", "<b>bold</b>", {Plain("<b>bold</b>")}},
        {"unterminated tag shows as text", "a<color=red", {Plain("a<color=red")}},
        {"lone angle brackets", "1 < 2 > 0", {Plain("1 < 2 > 0")}},
    };
    // Shared by all the cases, so Parse has to replace the old contents: the empty case follows
    // one that left a run and expects none.
    std::vector<TextRun> runs;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RichText::Parse(c.text, runs);
        ExpectRuns(runs, c.runs);
    }
}

TEST(UiRichTextTest, StripKeepsOnlyTheText) {
    EXPECT_EQ(RichText::Strip("完成 <color=#CDFF66>关卡 5</color> 解锁"), "完成 关卡 5 解锁");
    // The first close ends the open tag and is dropped; the second has nothing to close and is
    // kept.
    EXPECT_EQ(RichText::Strip("<color=red>a</color></color>"), "a</color>");
}

TEST(UiRichTextTest, ParseColorRejectsMalformedValues) {
    // Four different values, so a failed parse that wrote even one channel would show.
    Color c{0.1f, 0.2f, 0.3f, 0.4f};
    // These have 0, 2, 5 and 7 hex digits, where 3, 6 and 8 are accepted, then digits that are not
    // hex, an unknown name and a quote that is never closed.
    for (const char* bad : {"", "#", "#12", "#12345", "#1234567", "#GG0000", "nope", "\"red"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(RichText::ParseColor(bad, c));
    }
    EXPECT_EQ(c, (Color{0.1f, 0.2f, 0.3f, 0.4f})) << "left untouched";
    ASSERT_TRUE(RichText::ParseColor("#E55C5C", c));
    EXPECT_NEAR(c.r, 0xE5 / 255.f, 1e-5f);
    EXPECT_NEAR(c.g, 0x5C / 255.f, 1e-5f);
    EXPECT_NEAR(c.b, 0x5C / 255.f, 1e-5f);
    // Six digits carry no alpha, so the parse sets it to opaque and does not keep the 0.4 from
    // before.
    EXPECT_EQ(c.a, 1);
}
