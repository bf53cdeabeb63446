// The whole game driven by a script of clicks and keys: on level 3 the player taps a weapon in
// the strip, pays for it, starts the fight with a key and fights holding it; the next launch on
// the same data folder arms the player with it again without a tap.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "Code/Data/Catalog.h"
#include "tests/support/GameBinary.h"
#include "tests/support/ServiceSandbox.h"

namespace {

using nlohmann::json;

// At 1280x720 the strip's second button sits at (90, 353) once its opening scroll is done (the
// first and third, bokken and axe, come with legendary skins every player owns from the start).
const char* const kBuySecondAndFight =
    "# tap the second weapon of the strip, then start and walk at the bot swinging\n"
    "2 down Mouse 90 353\n"
    "2.05 up Mouse 90 353\n"
    "3 down D # the first key starts the fight\n"
    "7 up D\n";

class ShopClickScript : public ::testing::Test {
protected:
    void SetUp() override {
        if (!TestSupport::GameBinaryBuilt()) GTEST_SKIP() << "the game binary is not built";
        data = dir / "data";
        std::filesystem::create_directories(data);
        const json record = {{"Level", 3},         {"UserLevel", 3},
                             {"Skulls", 1500},     {"BoughtWepons", json::array()},
                             {"BoughtSkins", {0}}, {"RewardAdImpressionsBySkins", json::array()}};
        std::ofstream(data / "store.json") << json{{"_data", record.dump()}, {"language", "zh"}}.dump();
    }
    json Run(const std::string& extra) {
        std::string out;
        const int code = TestSupport::RunGame(
            "", "--headless --scene 3 --seed 4 --width 1280 --height 720 --data-dir '" + data.string() + "' " + extra,
            &out);
        EXPECT_EQ(code, 0) << out;
        return json::parse(TestSupport::OutcomeLineOf(out), nullptr, false);
    }
    TestSupport::TempDataDir dir;
    std::filesystem::path data;
};

TEST_F(ShopClickScript, ThePlayerBuysAWeaponOnLevelThreeAndFightsWithIt) {
    const Code::Catalog* catalog = Code::Catalog::Shared();
    ASSERT_NE(catalog, nullptr);
    ASSERT_GE(catalog->Weapons.Count(), 2);
    const Code::WeaponEntry& bought = catalog->Weapons.Data()[1];
    ASSERT_LE(bought.Price, 1500);

    std::ofstream(dir / "buy.txt") << kBuySecondAndFight;
    const json fought = Run("--frames 480 --input-script '" + (dir / "buy.txt").string() + "'");
    ASSERT_TRUE(fought.is_object());
    EXPECT_EQ(fought["coins"], 1500 - bought.Price) << fought;
    ASSERT_TRUE(fought["held"].is_array() && !fought["held"].empty()) << fought;
    for (const auto& held : fought["held"]) EXPECT_EQ(held, bought.Template) << fought;
    EXPECT_GT(fought["player_x"].get<double>(), -4.5) << "walked from the start at about -5: " << fought;
    EXPECT_GT(fought["time"].get<double>(), 3.0) << "the fight ran";

    // The next launch: owned, still selected, in the hand at once.
    const json again = Run("--frames 60");
    ASSERT_TRUE(again.is_object());
    EXPECT_EQ(again["coins"], 1500 - bought.Price) << again;
    ASSERT_TRUE(again["held"].is_array() && !again["held"].empty()) << again;
    EXPECT_EQ(again["held"][0], bought.Template) << again;
}

}  // namespace
