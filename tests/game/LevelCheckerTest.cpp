/*
 * Runs the level checker over game data and compares the problem lines it returns with the ones
 * expected. Small handwritten scenes and templates cover the rules for one scene, while a scratch
 * copy of the shipped assets is damaged to test the check of the whole set. Loaded templates are
 * cached, so the scratch copy's fixture clears that cache whenever it switches the asset folder or
 * writes a file. The last test covers the separate search for scenes that are copies of one
 * another.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "Code/Data/LevelChecker.h"
#include "tests/support/TestScene.h"

namespace {
class LevelCheckerTest : public TestSupport::FreshRuntime {};
}  // namespace

TEST_F(LevelCheckerTest, EveryShippedSceneAndCatalogTemplateIsSound) {
    const auto problems = Code::LevelChecker::CheckAll();
    std::string all;
    // The lines are joined so that a failure prints the whole list of problems, not just the fact
    // that there were some.
    for (const auto& p : problems) all += p + "\n";
    EXPECT_TRUE(problems.empty()) << all;
}

#include "engine/core/ComponentRegistry.h"
#include "tests/support/TempAssets.h"

TEST_F(LevelCheckerTest, ReportsEveryBrokenInvariantOfAScene) {
    TestSupport::TempAssets assets;
    // A level with two players and no bot, an arena without P2, and a scene with a bad field.
    assets.Template("f", R"({"name": "F", "tag": "Player", "components": [{"type": "Stickman"}]})");
    // Both objects take the Player tag from template f and neither is a bot, so this scene breaks
    // two rules at once. Scene number 3 is read from 003.json, padded to three digits.
    assets.Write("scenes/003.json", R"({"objects": [{"template": "f", "name": "A"}, {"template": "f", "name": "B"}]})");
    assets.Write("scenes/122.json", R"({"objects": [{"template": "f", "name": "P1"}]})");
    assets.Write("scenes/004.json",
                 R"({"objects": [{"name": "X", "components": [{"type": "Stickman", "InitHealth": "lots"}]}]})");
    auto three = Code::LevelChecker::CheckScene(3);
    // An assertion that stops the test, because the next lines index both entries. They also fix
    // the order: the player count comes before the missing bot.
    ASSERT_EQ(three.size(), 2u);
    EXPECT_NE(three[0].find("exactly one player, found 2"), std::string::npos);
    EXPECT_NE(three[1].find("at least one bot"), std::string::npos);
    auto arena = Code::LevelChecker::CheckScene(122);
    // Scene 122 has no bot either, yet one problem is expected: an arena is held to having P1 and
    // P2, not to the bot rule that scene 3 breaks.
    ASSERT_EQ(arena.size(), 1u);
    EXPECT_NE(arena[0].find("P1 and P2"), std::string::npos);
    auto four = Code::LevelChecker::CheckScene(4);
    // A lower bound, since this scene also has no player and no bot and may earn further lines.
    // The bad field must still come first.
    ASSERT_GE(four.size(), 1u);
    EXPECT_NE(four[0].find("Stickman.InitHealth: expected a number"), std::string::npos);
    EXPECT_EQ(Code::LevelChecker::CheckScene(77).size(), 1u) << "a missing scene is a problem";
}

#include "Code/Stickman.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "tests/game/StoreSandbox.h"

namespace {

// A two-segment fighter whose segments list `sprites` sprite references each ("null" or a path).
std::string FighterWithSprites(const std::string& spritesA, const std::string& spritesB, const std::string& parts) {
    // The three arguments are pasted in as raw JSON arrays, so they must be valid JSON themselves.
    // Segment A has a child S with a SpriteRenderer, which is what the path "A/S" refers to; B has
    // no children.
    return R"({"name": "F", "tag": "Player", "components": [{"type": "Stickman", "BodyParts": )" + parts + R"(}],
               "children": [
                 {"name": "A", "components": [{"type": "BodyPart", "SpiteRenderers": )" +
           spritesA + R"(}],
                  "children": [{"name": "S", "components": [{"type": "SpriteRenderer"}]}]},
                 {"name": "B", "components": [{"type": "BodyPart", "SpiteRenderers": )" +
           spritesB + R"(}]}]})";
}

struct ValidateCase {
    const char* name;
    const char* spritesA;
    const char* spritesB;
    const char* parts;
    // How many null entries the three arrays hold together, which is also the number of lines
    // expected from Validate.
    size_t nulls;
};

// WithParamInterface adds GetParam to the existing fixture, so these cases run with the same setup
// as the plain checker tests.
class FighterValidate : public LevelCheckerTest, public ::testing::WithParamInterface<ValidateCase> {};

}  // namespace

TEST_P(FighterValidate, LogsNullOnceForEveryEmptyReference) {
    const ValidateCase& c = GetParam();
    TestSupport::TempAssets assets;
    assets.Template("f", FighterWithSprites(c.spritesA, c.spritesB, c.parts));
    // Capture starts before the fighter is instantiated, so a warning logged during loading would
    // also make the comparison with Validate's lines fail.
    TestSupport::LogCapture warnings(Engine::LogType::Warning);
    std::vector<std::string> lines;
    Engine::GameObject* go = Engine::Templates::Instantiate("f", {0, 0});
    ASSERT_NE(go, nullptr);
    lines = go->GetComponent<Code::Stickman>()->Validate();
    EXPECT_EQ(lines.size(), c.nulls);
    EXPECT_EQ(warnings.lines, lines) << "each line is logged as a warning";
    for (const std::string& line : lines) EXPECT_NE(line.find("Null"), std::string::npos) << line;

    // The level checker runs the same check over the fighters of a scene.
    assets.Write("scenes/005.json", R"({"objects": [{"template": "f", "name": "P"},
                                                    {"name": "Bot", "components": [{"type": "Stickman"}]}]})");
    // The scene has one player and one bot, so the counting rules add nothing and the null
    // references are all that is left to report. The lines must name 'P', the name given in the
    // scene, not the template's own "F".
    const auto problems = Code::LevelChecker::CheckScene(5);
    EXPECT_EQ(problems.size(), c.nulls);
    for (const std::string& p : problems) EXPECT_NE(p.find("005.json: Stickman 'P'"), std::string::npos) << p;
}

// The expected count adds up nulls wherever they stand: EmptySpritesInBothSegments has two in A
// and one in B, giving 3, while EmptySegment has its single null in BodyParts. The lambda turns
// the case name into the test name, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Fighters, FighterValidate,
                         ::testing::Values(ValidateCase{"Sound", R"(["A/S"])", "[]", R"(["A", "B"])", 0},
                                           ValidateCase{"OneEmptySprite", R"(["A/S", null])", "[]", R"(["A", "B"])", 1},
                                           ValidateCase{"EmptySpritesInBothSegments", R"([null, "A/S", null])",
                                                        "[null]", R"(["A", "B"])", 3},
                                           ValidateCase{"EmptySegment", R"(["A/S"])", "[]", R"(["A", null, "B"])", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// The shipped assets copied to a scratch folder, to be damaged one file at a time.
class CheckerOverShippedCopy : public ::testing::Test {
protected:
    void SetUp() override {
        // Remembered before the asset folder is redirected, because TearDown needs it to put the
        // global setting back.
        shipped_ = Engine::Paths::AssetDir();
        dir_ = TestSupport::MakeTempDir("brawlick-check");
        std::filesystem::copy(shipped_, dir_ / "assets", std::filesystem::copy_options::recursive);
        Engine::Paths::SetAssetDir(dir_ / "assets");
        Engine::Templates::ClearCache();
    }
    void TearDown() override {
        // The global folder is restored before the scratch copy is deleted, so later tests don't
        // look for assets in a removed folder. The error code keeps a failed deletion from
        // throwing.
        Engine::Paths::SetAssetDir(shipped_);
        Engine::Templates::ClearCache();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // Replaces the whole file, creating its folder if needed. The temporary stream closes at the
    // end of its statement, so the text is on disk before the cache is cleared and the next check
    // reads it.
    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((dir_ / "assets" / relative).parent_path());
        std::ofstream(dir_ / "assets" / relative) << text;
        Engine::Templates::ClearCache();
    }
    // The problems that mention `part`.
    static std::vector<std::string> Mentioning(const std::vector<std::string>& problems, const std::string& part) {
        std::vector<std::string> out;
        for (const auto& p : problems)
            if (p.find(part) != std::string::npos) out.push_back(p);
        return out;
    }
    std::filesystem::path shipped_, dir_;
};

// The baseline for the damage cases: they expect exactly one problem, which holds only if the
// undamaged copy has none.
TEST_F(CheckerOverShippedCopy, TheShippedCopyIsSound) {
    EXPECT_EQ(Code::LevelChecker::CheckAll(), std::vector<std::string>{});
}

struct DamageCase {
    const char* name;
    // Relative to the assets folder. It may name a shipped file, which is then overwritten, or a
    // new one.
    const char* file;
    const char* text;
    const char* reported;  // part of the one problem line
};

class CheckerDamageTest : public CheckerOverShippedCopy, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(CheckerDamageTest, WhatTheGameRefusesTheCheckerRefuses) {
    const DamageCase& c = GetParam();
    Write(c.file, c.text);
    const auto problems = Code::LevelChecker::CheckAll();
    // Exactly one line is required, so damage that sets off follow-up problems fails too. The
    // conditional keeps the message from indexing an empty list.
    ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : problems[0]);
    EXPECT_NE(problems[0].find(c.reported), std::string::npos) << problems[0];
}

// Each text is meant to break one rule and satisfy the rest. In BallWithAJetpack segment A has a
// SpriteRenderer, so the ball can be drawn and only the add-on is refused; in
// SkinIconThatDrawsNothing no segment has one. LayerMask 8589934591 is 2^33 - 1, above the int
// limit of 2147483647. The zz_ templates are new files that the catalog text here never mentions,
// so CheckAll must find them in the template folders.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckerDamageTest,
    ::testing::Values(
        DamageCase{"EffectTemplate", "templates/effects/zz_broken.json",
                   R"({"name": "E", "components": [{"type": "Rigidbody2D", "mass": 1e38}]})",
                   "template effects/zz_broken: "},
        DamageCase{"InterfaceTemplate", "templates/ui/zz_broken.json",
                   R"({"name": "U", "components": [{"type": "Nope"}]})", "unknown component type 'Nope'"},
        DamageCase{"CatalogError", "catalog/colors.json", R"({"White": "red"})", "catalog: "},
        DamageCase{
            "BallWithAJetpack", "templates/fighters/skins/kolobok.json",
            R"({"name": "K", "tag": "Player", "components": [{"type": "Kolobok", "BodyParts": ["A", "B", "C", "D", "E"],
                       "Inputable": "P"}], "children": [
                       {"name": "A", "components": [{"type": "BodyPart"}, {"type": "SpriteRenderer"}]},
                       {"name": "B", "components": [{"type": "BodyPart"}]}, {"name": "C", "components": [{"type": "BodyPart"}]},
                       {"name": "D", "components": [{"type": "BodyPart"}]}, {"name": "E", "components": [{"type": "BodyPart"}]},
                       {"name": "P", "components": [{"type": "Jetpack"}]}]})",
            "field 'Inputable': a P add-on needs a torso and kicks"},
        DamageCase{
            "SkinIconThatDrawsNothing", "templates/fighters/skins/cowboy.json",
            R"({"name": "C", "tag": "Player", "components": [{"type": "Squid", "BodyParts": ["A", "A", "A", "A", "A",
                       "A", "A", "A", "A", "A", "A", "A", "A", "A", "A", "A", "A"]}],
                       "children": [{"name": "A", "components": [{"type": "BodyPart"}]}]})",
            "skin 1: field 'Sprite': template \"fighters/skins/cowboy\" has no sprite to draw"},
        DamageCase{"SkinWithTooFewSegments", "templates/fighters/player.json",
                   R"({"name": "Player", "tag": "Player", "components": [{"type": "Stickman", "BodyParts": ["A"]}],
                       "children": [{"name": "A", "components": [{"type": "BodyPart"}]}]})",
                   "expected 13 body parts, found 1"},
        DamageCase{"TearOffChanceAboveOne", "templates/effects/zz_part.json",
                   R"({"name": "P", "components": [{"type": "BodyPart", "TearOffChance": 1.5}]})",
                   "BodyPart.TearOffChance: expected a number from 0 to 1, got 1.5"},
        DamageCase{"LayerMaskBeyond32Layers", "templates/effects/zz_grab.json",
                   R"({"name": "G", "components": [{"type": "Grabbing", "LayerMask": 8589934591}]})",
                   "Grabbing.LayerMask: expected an integer from -2147483648 to 2147483647"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CheckerOverShippedCopy, ACatalogEntryMustBeTheKindItsListHolds) {
    const auto catalogText = [&](const char* file) {
        std::ifstream in(dir_ / "assets" / "catalog" / file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // Sound as a template, so the one problem expected below comes from listing it as a weapon.
    Write("templates/effects/zz_plain.json", R"({"name": "Plain"})");
    std::string weapons = catalogText("weapons.json");
    // Swaps the first mention of the template. The shipped file must contain "weapons/bokken":
    // otherwise find returns npos and replace throws std::out_of_range.
    weapons.replace(weapons.find("weapons/bokken"), std::string("weapons/bokken").size(), "effects/zz_plain");
    Write("catalog/weapons.json", weapons);
    auto problems = Code::LevelChecker::CheckAll();
    ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : problems[0]);
    EXPECT_NE(problems[0].find("weapon 1: the template is not a weapon"), std::string::npos) << problems[0];

    std::string skins = catalogText("skins.json");
    skins.replace(skins.find("fighters/player"), std::string("fighters/player").size(), "weapons/bokken");
    Write("catalog/skins.json", skins);
    // The weapons list is still damaged here, and the changed skin may break other rules as well,
    // so the test counts just the lines about the skin's kind.
    problems = Mentioning(Code::LevelChecker::CheckAll(), "skin 0: the template is not a fighter");
    EXPECT_EQ(problems.size(), 1u);
}

}  // namespace

#include "Code/Data/SceneDuplicates.h"

// A scene that differs from an earlier one only in its names is a copy; any other change is not.
TEST(SceneDuplicatesTest, RefusesScenesEqualApartFromTheirNames) {
    // Scene 2 differs from the first in its own name and its object's name, scene 3 in a position
    // of 3.5 instead of 3, and scene 5 not at all.
    TestSupport::TempAssets assets;
    const std::string base = R"({"name": "Level 1", "objects": [{"name": "Bot", "position": [3, 0]}]})";
    assets.Write("scenes/001.json", base);
    assets.Write("scenes/002.json", R"({"name": "Level 2", "objects": [{"name": "Enemy", "position": [3, 0]}]})");
    assets.Write("scenes/003.json", R"({"name": "Level 3", "objects": [{"name": "Bot", "position": [3.5, 0]}]})");
    // Text that can't be parsed must neither stop the search nor add a line, as the count of two
    // below shows.
    assets.Write("scenes/004.json", "{ not json");
    assets.Write("scenes/005.json", base);
    const auto problems = Code::SceneDuplicates::Find(assets.Dir() / "scenes", 1, 6);
    // One line per copy, in file order, each pointing to the earliest match: 005 is reported
    // against 001 and not a second time against 002, which it equals too.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("002.json: the same scene as 001.json"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("005.json: the same scene as 001.json"), std::string::npos) << problems[1];
}
