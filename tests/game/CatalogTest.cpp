// The authored catalog: loading and its failures, item names, the palette, and the prize wheel's
// weighted pick and owned-prize replacement.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Code/Data/Catalog.h"
#include "Code/Saving.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "tests/game/StoreSandbox.h"

namespace {

using TestSupport::LogCapture;

// Writes a small valid catalog of four JSON files into a temporary folder, loads it and checks
// lookups, colours and the prize wheel; the failure cases replace or remove one of those files and
// look for the right message. Loading takes a checker that decides which template names exist, so
// these tests need no real templates. The wheel is tested both through a loaded catalog, where its
// sectors point to the catalog's own skins and weapons, and on hand-built sectors for the choice
// by weight. The last tests load the shipped files instead.
const std::map<std::string, std::string>& BaseFiles() {
    // The data is uneven on purpose for the checks below: skins are listed as 0, 2, 1, 3, 4, so
    // position and id differ, and weapon ids jump from 2 to 7. Changing a chance or a rarity here
    // also changes the expected prizes.
    static const std::map<std::string, std::string> files = {
        {"weapons.json", R"({"Weapons": [
            {"ID": 1, "Template": "weapons/stick", "Price": 100, "Name": "Stick", "Rarity": "Common"},
            {"ID": 2, "Template": "weapons/blade", "Price": 900, "Name": "Blade", "Rarity": "Legendary"},
            {"ID": 7, "Template": "weapons/club", "Price": 300, "Name": "Club", "Rarity": "Rare",
             "IsReward": true, "RewardCount": 1, "Description": "棍", "Sprite": "icons/club"}]})"},
        {"skins.json", R"({"Skins": [
            {"ID": 0, "Template": "fighters/base", "Price": 0, "Name": "Base", "Rarity": "Common"},
            {"ID": 2, "Template": "fighters/knight", "Price": 0, "Name": "Knight", "Rarity": "Legendary", "UniqueWeapon": 2},
            {"ID": 1, "Template": "fighters/ninja", "Price": 500, "Name": "Ninja", "Rarity": "Epic"},
            {"ID": 3, "Template": "fighters/wolf", "Price": 0, "Name": "Big Bad-Wolf", "Rarity": "Legendary",
             "IsReward": true, "RewardCount": 3},
            {"ID": 4, "Template": "fighters/ball", "Price": 250, "Name": "Ball", "Rarity": "Rare", "UniqueWeapon": 0}]})"},
        {"colors.json", R"({"White": "#FFFFFF", "Green": "#00FF00", "AccentGreen": "#80FF80", "Yellow": "#FFFF00",
            "YellowBody": "#FFCC00", "LightGrey": "#DDDDDD", "Grey": "#888888", "Background": "#CCE0F0",
            "Black": "#000000", "Red": "#FF0000", "Blue": "#0000FF", "Legendary": "#FF8800", "Rare": "#00AAFFCC"})"},
        {"roulette.json", R"({
            "Coins200": {"Name": "200", "Sprite": "icons/c200"},
            "Coins1000": {"Name": "1000", "Rarity": "Legendary"},
            "Spin": {"Name": "Spin"},
            "Data": [
              {"Prize": "skin", "ID": 2, "Chance": 5},
              {"Prize": "weapon", "ID": 1, "Chance": 20},
              {"Prize": "weapon", "ID": 7, "Chance": 10},
              {"Prize": "coins", "Item": "Coins200", "Count": 200, "Chance": 50},
              {"Prize": "spin", "Chance": 15},
              {"Prize": "skin", "ID": 1, "Chance": 5}]})"},
    };
    return files;
}

class CatalogTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = TestSupport::MakeTempDir("brawlick-catalog");
        // All four files are written before each test, so a case can spoil one of them and still
        // have three good ones.
        for (auto& [name, text] : BaseFiles()) Write(name, text);
    }
    void TearDown() override {
        std::error_code ec;
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not fail a test during clean-up.
        std::filesystem::remove_all(dir_, ec);
    }
    void Write(const std::string& name, const std::string& text) {
        // Opening for writing empties an existing file, which is how a case replaces one. Binary
        // mode keeps the bytes as given, and the temporary stream closes at the end of the
        // statement, so the file is complete before it is loaded.
        std::ofstream(dir_ / name, std::ios::binary) << text;
    }
    std::unique_ptr<Code::Catalog> Load(std::string& error) { return Code::Catalog::Load(dir_, Checker(), error); }
    // Returns null after a failed expectation, which does not stop the caller. Tests therefore
    // assert the pointer before they use it.
    std::unique_ptr<Code::Catalog> LoadOk() {
        std::string error;
        auto catalog = Load(error);
        EXPECT_TRUE(catalog) << error;
        return catalog;
    }
    static Code::TemplateChecker Checker() {
        return [](const std::string& name) {
            // Contains each template named by the base files and nothing else. A base entry with a
            // new template has to be added here, or loading fails in all tests that use the base
            // files.
            static const std::set<std::string> known = {"weapons/stick", "weapons/blade",   "weapons/club",
                                                        "fighters/base", "fighters/knight", "fighters/ninja",
                                                        "fighters/wolf", "fighters/ball"};
            return known.count(name) != 0;
        };
    }
    std::filesystem::path dir_;
};

std::vector<int> Ids(const std::vector<const Code::SkinEntry*>& skins) {
    std::vector<int> ids;
    for (auto* s : skins) ids.push_back(s->ID);
    return ids;
}

TEST_F(CatalogTest, LoadsSkinsAndWeaponsInAuthoredOrder) {
    auto catalog = LoadOk();
    ASSERT_TRUE(catalog);
    const Code::Skins& skins = catalog->Skins;
    EXPECT_EQ(skins.Count(), 5);
    std::vector<int> order;
    for (const auto& s : skins) order.push_back(s.ID);
    // Iteration follows the list in the file and does not sort by id.
    EXPECT_EQ(order, (std::vector<int>{0, 2, 1, 3, 4}));
    // The index operator takes an id. Id 2 shows the difference, as it stands at position 1 in the
    // file but is found under 2.
    EXPECT_EQ(skins[3].Name, "Big Bad-Wolf");
    EXPECT_EQ(skins[3].Template, "fighters/wolf");
    EXPECT_TRUE(skins[3].IsReward);
    EXPECT_EQ(skins[3].RewardCount, 3);
    ASSERT_NE(skins[2].UniqueWeapon, nullptr);
    // Compares addresses: the skin points at the catalog's own weapon entry and holds no copy.
    EXPECT_EQ(skins[2].UniqueWeapon, &catalog->Weapons[2]);
    // A UniqueWeapon of 0 in the file means that the skin has none; no weapon can have that id.
    EXPECT_EQ(skins[4].UniqueWeapon, nullptr);

    EXPECT_EQ(Ids(skins.Legendary()), (std::vector<int>{2, 3}));
    EXPECT_EQ(Ids(skins.Epic()), std::vector<int>{1});
    EXPECT_EQ(Ids(skins.Rare()), std::vector<int>{4});
    EXPECT_EQ(Ids(skins.Common()), std::vector<int>{0});
    // The result does not follow the order of the request, 4, 0, 2, and the unknown id 42 is
    // dropped.
    EXPECT_EQ(Ids(skins.Get({4, 0, 2, 42})), (std::vector<int>{0, 2, 4}));

    const Code::WeaponEntry& club = catalog->Weapons[7];
    EXPECT_EQ(club.Price, 300);
    EXPECT_EQ(club.Description, "棍");
    EXPECT_EQ(club.Sprite, "icons/club");
    EXPECT_TRUE(club.IsRare());
    EXPECT_EQ(catalog->Weapons.Find(5), nullptr);
}

TEST_F(CatalogTest, UnknownIdsAnswerSafeEntriesAndAreLogged) {
    auto catalog = LoadOk();
    ASSERT_TRUE(catalog);
    // Starts after loading, so it counts just the lines of the lookups below.
    LogCapture errors;
    // An unknown skin gives skin 0 itself, the same object and not a copy.
    EXPECT_EQ(&catalog->Skins[99], &catalog->Skins[0]);
    // Id 0 marks the answer as no real weapon, because listed weapons need a positive id.
    EXPECT_EQ(catalog->Weapons[99].ID, 0);
    // The wheel has six sectors, 0 to 5, so 6 is the first index past the end. Callers have to
    // expect null here, unlike with skins and weapons.
    EXPECT_EQ(catalog->RouletteItems[6], nullptr);
    // One line for each of the three failed lookups; the valid lookup of skin 0 adds none.
    EXPECT_EQ(errors.lines.size(), 3u);
}

struct ItemNameCase {
    int id;
    const char* name;
    const char* expected;
    // GoogleTest finds this function by its argument type and prints the name in failure messages
    // instead of the raw bytes of the struct.
    friend void PrintTo(const ItemNameCase& c, std::ostream* os) { *os << c.name; }
};

class ItemNameTest : public ::testing::TestWithParam<ItemNameCase> {};

TEST_P(ItemNameTest, IdName) {
    Code::Item item;
    item.ID = GetParam().id;
    item.Name = GetParam().name;
    // The id comes first, then the name in lower case with each space and hyphen turned into an
    // underscore. They are replaced one by one, so two spaces give two underscores, as in
    // 3_iron__man_2. Letters outside ASCII pass through unchanged.
    EXPECT_EQ(item.ID_Name(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Names, ItemNameTest,
                         ::testing::Values(ItemNameCase{5, "Big Bad-Wolf", "5_big_bad_wolf"},
                                           ItemNameCase{17, "Kolobok", "17_kolobok"},
                                           ItemNameCase{3, "Iron  MAN-2", "3_iron__man_2"},
                                           ItemNameCase{-1, "Spin", "-1_spin"},
                                           ItemNameCase{8, "Ninja 忍者", "8_ninja_忍者"}));

TEST(RarityTest, NamesAndChecks) {
    const std::vector<std::pair<Code::Rarity, const char*>> names = {{Code::Rarity::Common, "common"},
                                                                     {Code::Rarity::Rare, "rare"},
                                                                     {Code::Rarity::Epic, "epic"},
                                                                     {Code::Rarity::Legendary, "legendary"}};
    for (int i = 0; i < 4; ++i) {
        // Fixes the numeric values 0 to 3 in rising order, so code that relies on the numbers is
        // covered.
        EXPECT_EQ(int(names[size_t(i)].first), i);
        EXPECT_STREQ(Code::RarityName(names[size_t(i)].first), names[size_t(i)].second);
        Code::Item item;
        item.Rarity = names[size_t(i)].first;
        // Compares the four answers together, so a rarity that matched two checks would fail as
        // well.
        EXPECT_EQ(std::vector<bool>({item.IsCommon(), item.IsRare(), item.IsEpic(), item.IsLegendary()}),
                  std::vector<bool>({i == 0, i == 1, i == 2, i == 3}));
    }
}

TEST_F(CatalogTest, PaletteMappings) {
    auto catalog = LoadOk();
    ASSERT_TRUE(catalog);
    const Code::Colors& c = catalog->Colors;
    // The text is #00AAFFCC: AA is 170, FF is 255 and the last pair, CC, is an alpha of 204. With
    // six digits there is no such pair and the colour is opaque.
    EXPECT_EQ(c.Rare, Engine::Color(0.f, 170.f / 255.f, 1.f, 204.f / 255.f));
    // Indices 0 to 5 have a fixed colour. Those outside, here 6, 9 and -1, fall back to the colour
    // of index 1, so a bad index still gives a visible body.
    const std::vector<std::pair<int, Engine::Color>> bodies = {
        {0, c.Red},   {1, c.YellowBody}, {2, c.Green},      {3, c.Blue},       {4, c.Grey},
        {5, c.Black}, {6, c.YellowBody}, {9, c.YellowBody}, {-1, c.YellowBody}};
    for (auto& [index, colour] : bodies) EXPECT_EQ(c.StickmanColor(index), colour) << index;
    // Here the fallback is Background, which is also the answer for index 2.
    const std::vector<std::pair<int, Engine::Color>> backgrounds = {
        {0, c.White}, {1, c.LightGrey}, {2, c.Background}, {7, c.Background}, {-3, c.Background}};
    for (auto& [index, colour] : backgrounds) EXPECT_EQ(c.BackgroundColor(index), colour) << index;
    // Epic and Common have no entry of their own in the colour file. They borrow Yellow and White,
    // whereas Legendary and Rare are read from it.
    EXPECT_EQ(c.Epic(), c.Yellow);
    EXPECT_EQ(c.Common(), c.White);
    EXPECT_EQ(c.OfRarity(Code::Rarity::Legendary), c.Legendary);
    EXPECT_EQ(c.OfRarity(Code::Rarity::Rare), c.Rare);
}

struct BadFileCase {
    const char* name;
    const char* file;     // the catalog file replaced
    const char* content;  // nullptr: the file is removed
    // Pieces that must each appear somewhere in the message. Their order and the words between
    // them are free, so the wording can change as long as place, field and bad value stay.
    std::vector<const char*> fragments;
    friend void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }
};

class CatalogLoadFailureTest : public CatalogTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(CatalogLoadFailureTest, FailsWithOneClearLine) {
    const auto& c = GetParam();
    // Just one file is touched, so the failure has to come from it.
    if (c.content) Write(c.file, c.content);
    else std::filesystem::remove(dir_ / c.file);
    std::string error;
    EXPECT_EQ(Load(error), nullptr);
    // The full path must be in the message, because the same kind of mistake can occur in several
    // files.
    EXPECT_NE(error.find((dir_ / c.file).string()), std::string::npos) << error;
    for (const char* fragment : c.fragments) EXPECT_NE(error.find(fragment), std::string::npos) << error;
    // Some cases contain line breaks in the bad JSON itself. Quoting it must not spread the
    // message over several lines.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

// These macros rely on the compiler joining neighbouring string literals, so the arguments must be
// literals, not variables. The ID is left out and has to be passed, since most cases built with
// them are about ids or fields added to a valid entry.
#define SKIN(fields) R"({"Template": "fighters/base", "Price": 0, "Name": "S", "Rarity": "Common", )" fields "}"
#define WEAPON(fields) R"({"Template": "weapons/stick", "Price": 1, "Name": "W", "Rarity": "Common", )" fields "}"
// Supplies the three items a wheel needs, so that the sectors are the one thing a case can get
// wrong.
#define WHEEL(sectors) \
    R"({"Coins200": {"Name": "200"}, "Coins1000": {"Name": "1000"}, "Spin": {"Name": "Spin"}, "Data": [)" sectors "]}"

// Some cases need a second look. Skin ids 1 and 2 are reported at Skins[1] and not at Skins[0],
// because with two skins 1 is an allowed id and 2 is not. 1e999 does not fit a double and is
// refused as JSON, whereas 1e39 does fit but exceeds a float, so it gets as far as the check of
// the Chance field. 3000000000 is above the 32-bit limit of 2147483647. A chance of 0 is wrong
// only when no sector has more.
INSTANTIATE_TEST_SUITE_P(
    BadFiles, CatalogLoadFailureTest,
    ::testing::Values(
        BadFileCase{"SkinIdGap",
                    "skins.json",
                    "{\"Skins\": [" SKIN("\"ID\": 0") "," SKIN("\"ID\": 2") "]}",
                    {"Skins[1]", "'ID'", "without gaps", "got 2"}},
        BadFileCase{"SkinIdsNotFromZero",
                    "skins.json",
                    "{\"Skins\": [" SKIN("\"ID\": 1") "," SKIN("\"ID\": 2") "]}",
                    {"Skins[1]", "'ID'", "without gaps"}},
        BadFileCase{"SkinIdTwice",
                    "skins.json",
                    "{\"Skins\": [" SKIN("\"ID\": 0") "," SKIN("\"ID\": 0") "]}",
                    {"Skins[1]", "listed twice"}},
        BadFileCase{
            "SkinTemplateMissing",
            "skins.json",
            R"({"Skins": [{"ID": 0, "Template": "fighters/ghost", "Price": 0, "Name": "S", "Rarity": "Common"}]})",
            {"Skins[0]", "'Template'", "fighters/ghost"}},
        BadFileCase{
            "WeaponTemplateMissing",
            "weapons.json",
            R"({"Weapons": [{"ID": 1, "Template": "weapons/none", "Price": 1, "Name": "W", "Rarity": "Common"}]})",
            {"Weapons[0]", "'Template'", "weapons/none"}},
        BadFileCase{"PriceNotANumber",
                    "skins.json",
                    "{\"Skins\": ["
                    R"({"ID": 0, "Template": "fighters/base",
                    "Price": "cheap", "Name": "S", "Rarity": "Common"})"
                    "]}",
                    {"Skins[0]", "'Price'", "expected an integer", "\"cheap\""}},
        BadFileCase{"PriceFractional",
                    "weapons.json",
                    "{\"Weapons\": ["
                    R"({"ID": 1, "Template": "weapons/stick",
                    "Price": 12.5, "Name": "W", "Rarity": "Common"})"
                    "]}",
                    {"Weapons[0]", "'Price'", "expected an integer"}},
        BadFileCase{"PriceNegative",
                    "weapons.json",
                    "{\"Weapons\": ["
                    R"({"ID": 1, "Template": "weapons/stick",
                    "Price": -5, "Name": "W", "Rarity": "Common"})"
                    "]}",
                    {"'Price'", "at least 0"}},
        BadFileCase{"PriceBeyond32Bits",
                    "weapons.json",
                    "{\"Weapons\": ["
                    R"({"ID": 1, "Template": "weapons/stick",
                    "Price": 3000000000, "Name": "W", "Rarity": "Common"})"
                    "]}",
                    {"'Price'", "3000000000"}},
        BadFileCase{"UnknownRarity",
                    "skins.json",
                    "{\"Skins\": ["
                    R"({"ID": 0, "Template": "fighters/base",
                    "Price": 0, "Name": "S", "Rarity": "Mythic"})"
                    "]}",
                    {"Skins[0]", "'Rarity'", "Legendary", "Mythic"}},
        BadFileCase{"RewardFlagNotBool",
                    "skins.json",
                    "{\"Skins\": [" SKIN("\"ID\": 0, \"IsReward\": \"yes\"") "]}",
                    {"'IsReward'", "true or false"}},
        BadFileCase{"RewardSkinWithoutAds",
                    "skins.json",
                    "{\"Skins\": [" SKIN("\"ID\": 0, \"IsReward\": true") "]}",
                    {"Skins[0]", "'RewardCount'", "at least 1"}},
        BadFileCase{"SignatureWeaponMissing",
                    "skins.json",
                    "{\"Skins\": [" SKIN("\"ID\": 0, \"UniqueWeapon\": 99") "]}",
                    {"Skins[0]", "'UniqueWeapon'", "99"}},
        BadFileCase{"MisspeltField",
                    "skins.json",
                    "{\"Skins\": [" SKIN("\"ID\": 0, \"Rarirty\": \"Epic\"") "]}",
                    {"Skins[0]", "unknown field 'Rarirty'"}},
        BadFileCase{"NameMissing",
                    "skins.json",
                    R"({"Skins": [{"ID": 0, "Template": "fighters/base", "Price": 0, "Rarity": "Common"}]})",
                    {"Skins[0]", "'Name' is missing"}},
        BadFileCase{"TruncatedJson", "skins.json", R"({"Skins": [{"ID": 0, "Templ)", {"not valid JSON"}},
        BadFileCase{"TopLevelArray", "skins.json", "[1, 2]", {"expected an object", "array"}},
        BadFileCase{"NoSkins", "skins.json", R"({"Skins": []})", {"'Skins'", "non-empty"}},
        BadFileCase{"EntryNotAnObject", "weapons.json", R"({"Weapons": [7]})", {"Weapons[0]", "expected an object"}},
        BadFileCase{"WeaponIdZero",
                    "weapons.json",
                    "{\"Weapons\": [" WEAPON("\"ID\": 0") "]}",
                    {"Weapons[0]", "'ID'", "positive"}},
        BadFileCase{"WeaponIdTwice",
                    "weapons.json",
                    "{\"Weapons\": [" WEAPON("\"ID\": 1") "," WEAPON("\"ID\": 1") "]}",
                    {"Weapons[1]", "listed twice"}},
        BadFileCase{"ColourMissing",
                    "colors.json",
                    R"({"White": "#FFFFFF", "Green": "#00FF00", "AccentGreen": "#80FF80", "Yellow": "#FFFF00",
                        "YellowBody": "#FFCC00", "LightGrey": "#DDDDDD", "Grey": "#888888", "Background": "#CCE0F0",
                        "Black": "#000000", "Red": "#FF0000", "Legendary": "#FF8800", "Rare": "#00AAFF"})",
                    {"'Blue' is missing"}},
        BadFileCase{"ColourBadHex",
                    "colors.json",
                    R"({"White": "#FFFFFF", "Green": "#00FF0", "AccentGreen": "#80FF80", "Yellow": "#FFFF00",
                        "YellowBody": "#FFCC00", "LightGrey": "#DDDDDD", "Grey": "#888888", "Background": "#CCE0F0",
                        "Black": "#000000", "Red": "#FF0000", "Blue": "#0000FF", "Legendary": "#FF8800", "Rare": "#00AAFF"})",
                    {"'Green'", "#RRGGBB", "#00FF0"}},
        BadFileCase{"NumberBeyondDouble",
                    "roulette.json",
                    WHEEL(R"({"Prize": "spin", "Chance": 1e999})"),
                    {"not valid JSON", "1e999"}},
        BadFileCase{"ChanceBeyondFloat",
                    "roulette.json",
                    WHEEL(R"({"Prize": "spin", "Chance": 1e39})"),
                    {"Data[0]", "'Chance'", "finite"}},
        BadFileCase{
            "ChanceNegative", "roulette.json", WHEEL(R"({"Prize": "spin", "Chance": -1})"), {"Data[0]", "'Chance'"}},
        BadFileCase{"ChanceText",
                    "roulette.json",
                    WHEEL(R"({"Prize": "spin", "Chance": "NaN"})"),
                    {"Data[0]", "'Chance'", "expected a number"}},
        BadFileCase{"AllChancesZero",
                    "roulette.json",
                    WHEEL(R"({"Prize": "spin", "Chance": 0}, {"Prize": "spin", "Chance": 0})"),
                    {"'Data'", "positive"}},
        BadFileCase{
            "UnknownPrize", "roulette.json", WHEEL(R"({"Prize": "gem", "Chance": 1})"), {"Data[0]", "'Prize'", "gem"}},
        BadFileCase{"PrizeSkinMissing",
                    "roulette.json",
                    WHEEL(R"({"Prize": "skin", "ID": 42, "Chance": 1})"),
                    {"Data[0]", "'ID'", "no skin with id 42"}},
        BadFileCase{"PrizeCoinItemUnknown",
                    "roulette.json",
                    WHEEL(R"({"Prize": "coins", "Item": "Coins500", "Count": 500, "Chance": 1})"),
                    {"Data[0]", "'Item'", "Coins500"}},
        BadFileCase{"PrizeCountZero",
                    "roulette.json",
                    WHEEL(R"({"Prize": "coins", "Item": "Coins200", "Count": 0, "Chance": 1})"),
                    {"Data[0]", "'Count'"}},
        BadFileCase{"SpinItemMissing",
                    "roulette.json",
                    R"({"Coins200": {}, "Coins1000": {}, "Data": [{"Prize": "spin", "Chance": 1}]})",
                    {"'Spin'"}},
        BadFileCase{"FileMissing", "weapons.json", nullptr, {"cannot be opened"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct DrawCase {
    std::vector<float> chances;
    float draw;
    int expected;
    friend void PrintTo(const DrawCase& c, std::ostream* os) { *os << "draw " << c.draw; }
};

class WinIndexTest : public ::testing::TestWithParam<DrawCase> {};

TEST_P(WinIndexTest, FirstSectorReachingTheDraw) {
    Code::RouletteItems wheel;
    Code::RouletteCoin coin;
    // The prize and the count do not matter for the choice, so the sectors share one coin and
    // differ in their weight alone.
    for (float c : GetParam().chances) wheel.Data.emplace_back(&coin, 1, c);
    EXPECT_EQ(wheel.WinIndexFor(GetParam().draw), GetParam().expected);
}

// The weights 10, 30, 60 add up to 10, 40, 100, and the first sum that is not below the draw wins:
// 10 still gives sector 0, 10.5 gives 1 and 40.01 gives 2. A draw past the total gives sector 0.
// With 0, 10, 0, 5 the sums are 0, 10, 10, 15. A draw of 0 would reach the first sector, but its
// weight is 0 and it is passed over, so 1 wins; 12 gives 3.
INSTANTIATE_TEST_SUITE_P(Boundaries, WinIndexTest,
                         ::testing::Values(DrawCase{{10, 30, 60}, 0.f, 0}, DrawCase{{10, 30, 60}, 10.f, 0},
                                           DrawCase{{10, 30, 60}, 10.5f, 1}, DrawCase{{10, 30, 60}, 40.f, 1},
                                           DrawCase{{10, 30, 60}, 40.01f, 2}, DrawCase{{10, 30, 60}, 100.f, 2},
                                           DrawCase{{10, 30, 60}, 100.5f, 0},  // past the total: rounding
                                           DrawCase{{0, 10, 0, 5}, 0.f, 1},    // weight 0 never wins
                                           DrawCase{{0, 10, 0, 5}, 10.f, 1}, DrawCase{{0, 10, 0, 5}, 12.f, 3}));

TEST(WinIndexDrawTest, SeededDrawsHitEveryWeightedSectorOnly) {
    Code::RouletteItems wheel;
    Code::RouletteCoin coin;
    // The weights total 100, so 2000 draws give about 100, 0, 400 and 1500 hits. These lie far
    // enough apart for the comparisons below to be stable.
    for (float c : {5.f, 0.f, 20.f, 75.f}) wheel.Data.emplace_back(&coin, 1, c);
    // A fixed seed makes the draws the same in each run.
    Engine::Random::Seed(2024);
    std::vector<int> hits(4, 0);
    for (int i = 0; i < 2000; ++i) {
        const int index = wheel.SelectWinIndex();
        // Both limits stop the test, because the index is used as a subscript next.
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 4);
        ++hits[size_t(index)];
    }
    EXPECT_GT(hits[0], 0);
    EXPECT_EQ(hits[1], 0);
    EXPECT_GT(hits[2], hits[0]);
    EXPECT_GT(hits[3], hits[2]);
}

TEST_F(CatalogTest, OwnedPrizesBecomeCoinPrizes) {
    auto catalog = LoadOk();
    ASSERT_TRUE(catalog);
    Code::RouletteItems& wheel = catalog->RouletteItems;
    // Kept before the replacement, to show afterwards that this sector still holds the same item.
    const Code::Item* spin = wheel[4];
    Code::Saving save;
    // Skin 2 and weapon 1 are on the wheel and owned, so exactly sectors 0 and 1 should change.
    // Weapon 2 has no sector and must have no effect.
    save.BoughtSkins = {0, 2};   // legendary skin 2 owned; epic skin 1 not
    save.BoughtWepons = {1, 2};  // common weapon 1 owned; weapon 2 (not on the wheel) owned too

    wheel.CheckBoughtWeaponsAndSkins(save);

    struct Expected {
        const Code::Item* item;
        int count;
        float chance;
    };
    // An owned prize becomes coins in its own sector, so the indices stay the same. The legendary
    // skin gives 1000 coins, the common weapon 200. In both cases the chance triples, 5 to 15 and
    // 20 to 60. The other sectors keep item, count and chance, including the one that held 200
    // coins from the start with 50.
    const std::vector<Expected> expected = {{wheel.Coins1000, 1000, 15},
                                            {wheel.Coins200, 200, 60},
                                            {&catalog->Weapons[7], 1, 10},
                                            {wheel.Coins200, 200, 50},
                                            {spin, 1, 15},
                                            {&catalog->Skins[1], 1, 5}};
    ASSERT_EQ(wheel.Count(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(wheel[i], expected[i].item) << i;
        EXPECT_EQ(wheel.Data[i].Count, expected[i].count) << i;
        EXPECT_EQ(wheel.Data[i].Chance, expected[i].chance) << i;
    }
    // Coins and spins carry the id -1, so they cannot be mistaken for a skin or weapon, whose ids
    // start at 0 and 1.
    EXPECT_EQ(wheel.Coins1000->ID, -1);
    EXPECT_EQ(spin->ID, -1);

    // A later visit sees the replaced sectors and replaces newly owned ones only.
    save.BoughtWepons.push_back(7);
    // The same wheel is passed a second time. The sectors that already hold coins must be left as
    // they are, and weapon 7, a rare one, now turns into 200 coins.
    wheel.CheckBoughtWeaponsAndSkins(save);
    EXPECT_EQ(wheel[2], wheel.Coins200);
    EXPECT_EQ(wheel[0], wheel.Coins1000);
    EXPECT_EQ(wheel[5], &catalog->Skins[1]);
}

TEST_F(CatalogTest, NothingReplacedWhenNothingIsOwned) {
    auto catalog = LoadOk();
    ASSERT_TRUE(catalog);
    Code::Saving save;
    // Cleared explicitly so that the case does not depend on which skins a new save starts with.
    save.BoughtSkins.clear();
    std::vector<const Code::Item*> before;
    for (size_t i = 0; i < catalog->RouletteItems.Count(); ++i) before.push_back(catalog->RouletteItems[i]);
    catalog->RouletteItems.CheckBoughtWeaponsAndSkins(save);
    // Compares the item pointers taken before the call, so an equal copy put in place of an item
    // would also be noticed.
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(catalog->RouletteItems[i], before[i]);
}

// The shipped files must be well-formed whatever templates exist yet.
TEST(ShippedCatalogTest, FilesAreWellFormed) {
    std::vector<std::string> named;
    std::string error;
    auto catalog = Code::Catalog::Load(
        Engine::Paths::AssetDir() / "catalog",
        [&](const std::string& name) {
            named.push_back(name);
            // Accepts each name, so a failure here is about the content of the files and not about
            // templates.
            return true;
        },
        error);
    ASSERT_TRUE(catalog) << error;
    // Skin 0 matters most, since unknown skin ids fall back to it.
    EXPECT_EQ(catalog->Skins[0].Template, "fighters/player");
    // Listed by id, starting with 1: id 1 is the bokken and id 10 the shield, hence the index of
    // id less one below. Reordering the shipped ids would give a saved weapon id another weapon.
    const std::vector<std::string> weapons = {"bokken", "spear",   "axe",  "kunai",    "bat",
                                              "staff",  "machete", "mace", "nunchaku", "shield"};
    for (int id = 1; id <= 10; ++id) {
        const Code::WeaponEntry* w = catalog->Weapons.Find(id);
        ASSERT_NE(w, nullptr) << id;
        EXPECT_EQ(w->Template, "weapons/" + weapons[size_t(id - 1)]);
    }
    for (auto& c : {catalog->Colors.White, catalog->Colors.YellowBody, catalog->Colors.Background}) EXPECT_EQ(c.a, 1.f);
}

TEST(ShippedCatalogTest, LoadsAgainstTheTemplatesOnDisk) {
    std::vector<std::string> missing;
    std::string error;
    // This first load is there for its checker, which notes the missing templates but accepts
    // them, so the walk goes on past the first one. The returned catalog is dropped.
    Code::Catalog::Load(
        Engine::Paths::AssetDir() / "catalog",
        [&](const std::string& name) {
            if (!Engine::Paths::TemplateExists(name)) missing.push_back(name);
            return true;
        },
        error);
    // Missing templates skip the test instead of failing it, and the message names the first. Only
    // when none is missing can the shared catalog be expected to load.
    if (!missing.empty()) GTEST_SKIP() << missing.size() << " catalog templates not authored yet, e.g. " << missing[0];
    Code::Catalog* shipped = Code::Catalog::Shared();
    ASSERT_NE(shipped, nullptr);
    EXPECT_GE(shipped->Skins.Count(), 1);
}

}  // namespace
