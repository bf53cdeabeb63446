/*
 * Runs the level checker over the real assets, where it must find nothing, and over small broken
 * scenes, where the number and text of its findings are compared. Findings come back as strings,
 * so an empty list means a sound scene.
 */
#include <gtest/gtest.h>

#include "Code/Data/LevelChecker.h"
#include "tests/support/TestScene.h"

namespace {
// Adds nothing to FreshRuntime; it only gives the tests their suite name.
class LevelCheckerTest : public TestSupport::FreshRuntime {};
}  // namespace

TEST_F(LevelCheckerTest, EveryShippedSceneAndCatalogTemplateIsSound) {
    const auto problems = Code::LevelChecker::CheckAll();
    std::string all;
    // Joined so that one failing run lists all the problems.
    for (const auto& p : problems) all += p + "\n";
    EXPECT_TRUE(problems.empty()) << all;
}

#include "engine/core/ComponentRegistry.h"
#include "tests/support/TempAssets.h"

TEST_F(LevelCheckerTest, ReportsEveryBrokenInvariantOfAScene) {
    TestSupport::TempAssets assets;
    // A level with two players and no bot, an arena without P2, and a scene with a bad field.
    assets.Template("f", R"({"name": "F", "tag": "Player", "components": [{"type": "Stickman"}]})");
    assets.Write("scenes/003.json", R"({"objects": [{"template": "f", "name": "A"}, {"template": "f", "name": "B"}]})");
    assets.Write("scenes/122.json", R"({"objects": [{"template": "f", "name": "P1"}]})");
    assets.Write("scenes/004.json", R"({"objects": [{"name": "X", "components": [{"type": "Stickman", "InitHealth": "lots"}]}]})");
    auto three = Code::LevelChecker::CheckScene(3);
    // Scene 3 breaks two rules at once, and the order of the findings matters below. The assertion
    // on the size guards the indexing.
    ASSERT_EQ(three.size(), 2u);
    EXPECT_NE(three[0].find("exactly one player, found 2"), std::string::npos);
    EXPECT_NE(three[1].find("at least one bot"), std::string::npos);
    auto arena = Code::LevelChecker::CheckScene(122);
    ASSERT_EQ(arena.size(), 1u);
    EXPECT_NE(arena[0].find("P1 and P2"), std::string::npos);
    auto four = Code::LevelChecker::CheckScene(4);
    ASSERT_GE(four.size(), 1u);
    EXPECT_NE(four[0].find("Stickman.InitHealth: expected a number"), std::string::npos);
    EXPECT_EQ(Code::LevelChecker::CheckScene(77).size(), 1u) << "a missing scene is a problem";
}
