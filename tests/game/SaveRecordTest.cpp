// The save record: its stored form, loading of old and damaged records, and the commands that
// change levels, coins and possessions.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "Code/Data/Skins.h"
#include "Code/Data/Weapons.h"
#include "Code/LocalStorage.h"
#include "Code/Prefs.h"
#include "Code/Saving.h"
#include "engine/core/Random.h"
#include "tests/game/StoreSandbox.h"

namespace {

using Code::LocalStorage;
using Code::Saving;
using Code::UnlockType;
using TestSupport::LogCapture;

// The tests compare against this as exact text, so member order, the spelling of the keys and the
// lack of spaces are all part of the stored form. Skin 0 is owned from the start, and for that
// reason the skin list is not empty while the weapon list is.
constexpr const char* FreshJson =
    R"({"Level":1,"UserLevel":1,"Skulls":0,"BoughtWepons":[],"BoughtSkins":[0],"RewardAdImpressionsBySkins":[]})";

// The parent folder is made first because an output stream does not create folders. The stream is
// a temporary, so the file is closed when the statement ends, and binary mode keeps line ends as
// given.
void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::vector<std::string> BrokenKeys() {
    std::vector<std::string> keys;
    // rfind with position 0 can match only at the start of the key, which makes it a prefix test
    // without a search through the rest.
    for (auto& k : Engine::KeyValueStore::Shared().Keys())
        if (k.rfind(LocalStorage::BrokenKeyPrefix, 0) == 0) keys.push_back(k);
    return keys;
}

// The record as stored on disk right now, read through a store of its own.
std::string StoredOnDisk(const std::filesystem::path& file) {
    // The shared store could also show values that were set but not saved. A missing key gives an
    // empty string, which differs from even a fresh record.
    Engine::KeyValueStore disk(file);
    return disk.GetString(LocalStorage::Key, "");
}

// One call of the unlock hook. The id and type are copied, so entries stay valid after the item
// passed to the hook is gone.
struct UnlockCall {
    int id;
    std::string type;
    UnlockType unlockType;
};

class SaveRecordTest : public TestSupport::StoreSandbox {
protected:
    // The base class sets up first, then the hooks are pointed at this fixture's members. They
    // capture this, so they must not run after the fixture is destroyed.
    void SetUp() override {
        StoreSandbox::SetUp();
        Saving::Hooks().UnlockEvent = [this](const Code::Item& item, const std::string& type, UnlockType u) {
            unlocks.push_back({item.ID, type, u});
        };
        Saving::Hooks().PlayCoins = [this] { ++coinSounds; };
    }
    // Plants text directly in the store, without going through Saving, so that damaged records can
    // be set up too. It is saved and followed by a restart, so the next GetSave() has to load it
    // from disk. A failed ASSERT leaves only this helper, not the test that called it.
    void StoreRecord(const std::string& json) {
        Store().SetString(LocalStorage::Key, json);
        ASSERT_TRUE(Store().Save());
        Restart();
    }

    std::vector<UnlockCall> unlocks;
    int coinSounds = 0;
};

TEST_F(SaveRecordTest, FreshInstallationSerialisesWithDefaults) {
    Saving& save = LocalStorage::GetSave();
    EXPECT_EQ(save.ToJson(), FreshJson);
    ASSERT_TRUE(save.Save());
    EXPECT_EQ(StoredOnDisk(StoreFile()), FreshJson);
    // The default skin counts as a possession, so the combined check is false while the one for
    // weapons alone is true.
    EXPECT_FALSE(save.NoBoughtWeaponsAndSkins());
    EXPECT_TRUE(save.NoBoughtWeapons());
    EXPECT_EQ(save.BoughtSkinsCount(), 1);
}

// Both texts are full records in JSON. Where they differ, the difference is the repair or
// normalisation the case is about.
struct LoadCase {
    const char* name;
    const char* stored;
    const char* expected;  // the record re-serialised after loading
    friend void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }
};

class SaveRecordLoadTest : public SaveRecordTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(SaveRecordLoadTest, LoadsAndRepairs) {
    StoreRecord(GetParam().stored);
    // The capture starts after the record is planted, so it sees only what loading logs.
    LogCapture errors;
    EXPECT_EQ(LocalStorage::GetSave().ToJson(), GetParam().expected);
    // A repair is not treated as damage: it logs nothing and sets no copy aside, unlike the
    // malformed records further down.
    EXPECT_TRUE(errors.lines.empty());
    EXPECT_TRUE(BrokenKeys().empty());
}

// Repairs are made member by member. A missing skin 0 is appended, so [4] becomes [4,0] and the
// order of purchase stays. UserLevel 12 under Level 50 is raised to 50. Level 130 is no valid
// scene, so it is derived from UserLevel 245: with 120 levels to a round, (245 - 1) % 120 + 1 = 5.
INSTANTIATE_TEST_SUITE_P(
    StoredRecords, SaveRecordLoadTest,
    ::testing::Values(
        LoadCase{"EarlierInstallationInStoredOrder",
                 R"({"Level":37,"UserLevel":157,"Skulls":4210,"BoughtWepons":[3,1],"BoughtSkins":[0,12,5],)"
                 R"("RewardAdImpressionsBySkins":[{"SkinID":12,"Count":2},{"SkinID":30,"Count":0}]})",
                 R"({"Level":37,"UserLevel":157,"Skulls":4210,"BoughtWepons":[3,1],"BoughtSkins":[0,12,5],)"
                 R"("RewardAdImpressionsBySkins":[{"SkinID":12,"Count":2},{"SkinID":30,"Count":0}]})"},
        LoadCase{
            "UnknownMembersIgnoredMissingListKeepsDefault",
            R"({"Level":4,"UserLevel":4,"Skulls":90,"BoughtWepons":[2],"BoughtSkins":[0],"Version":3,"Extra":{"a":[1]}})",
            R"({"Level":4,"UserLevel":4,"Skulls":90,"BoughtWepons":[2],"BoughtSkins":[0],"RewardAdImpressionsBySkins":[]})"},
        LoadCase{
            "MembersInAnotherOrder",
            R"({"Skulls":7,"BoughtSkins":[0,2],"Level":3,"RewardAdImpressionsBySkins":[{"Count":1,"SkinID":9}],"UserLevel":3})",
            R"({"Level":3,"UserLevel":3,"Skulls":7,"BoughtWepons":[],"BoughtSkins":[0,2],"RewardAdImpressionsBySkins":[{"SkinID":9,"Count":1}]})"},
        LoadCase{
            "LostDefaultSkinComesBack", R"({"BoughtSkins":[4]})",
            R"({"Level":1,"UserLevel":1,"Skulls":0,"BoughtWepons":[],"BoughtSkins":[4,0],"RewardAdImpressionsBySkins":[]})"},
        LoadCase{
            "UserLevelBelowLevelRaised", R"({"Level":50,"UserLevel":12})",
            R"({"Level":50,"UserLevel":50,"Skulls":0,"BoughtWepons":[],"BoughtSkins":[0],"RewardAdImpressionsBySkins":[]})"},
        LoadCase{
            "LevelOutsideScenesFollowsUserLevel", R"({"Level":130,"UserLevel":245})",
            R"({"Level":5,"UserLevel":245,"Skulls":0,"BoughtWepons":[],"BoughtSkins":[0],"RewardAdImpressionsBySkins":[]})"},
        LoadCase{"NegativeBalanceClamped", R"({"Skulls":-40})", FreshJson}, LoadCase{"EmptyObject", "{}", FreshJson}),
    [](const auto& info) { return std::string(info.param.name); });

class MalformedRecordTest : public SaveRecordTest, public ::testing::WithParamInterface<const char*> {};

// One bad member is enough to reject the whole record: nothing is salvaged from it, the original
// text moves to a key of its own, and play starts from a fresh record.
TEST_P(MalformedRecordTest, KeptAsideAndStartsFresh) {
    const std::string text = GetParam();
    StoreRecord(text);
    LogCapture errors;
    Saving& save = LocalStorage::GetSave();
    EXPECT_EQ(save.ToJson(), FreshJson);

    const auto kept = BrokenKeys();
    // This is an ASSERT because kept[0] is read below and would be out of range on an empty list.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(Store().GetString(kept[0]), text);
    // There must be exactly one message, and it must name both the record's key and the key of the
    // kept copy, so that the copy can be found from the log.
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("_data"), std::string::npos);
    EXPECT_NE(errors.lines[0].find(kept[0]), std::string::npos);

    // The kept copy and the fresh record are already on disk, and a later start finds no
    // damage to report again.
    Restart();
    LogCapture later;
    EXPECT_EQ(LocalStorage::GetSave().ToJson(), FreshJson);
    EXPECT_TRUE(later.lines.empty());
    // The list of kept keys is unchanged, so the second start did not set another copy aside.
    EXPECT_EQ(BrokenKeys(), kept);
    EXPECT_EQ(Store().GetString(kept[0]), text);
}

// The cases cover cut-off text, text that is no JSON, a top level that is not an object, members
// of the wrong type and numbers that do not fit: 99999999999 is above the 32-bit maximum of
// 2147483647, and 12.5 is not whole. A negative balance, by contrast, is merely clamped in the
// tests above.
INSTANTIATE_TEST_SUITE_P(Damaged, MalformedRecordTest,
                         ::testing::Values(R"({"Level":12,"UserLevel":12,"Sku)", "not json at all", "[1,2,3]",
                                           R"("just a string")", R"({"Level":"twelve"})", R"({"Skulls":12.5})",
                                           R"({"BoughtSkins":[0,"7"]})", R"({"Level":99999999999})",
                                           R"({"Skulls":1e999})", R"({"RewardAdImpressionsBySkins":[5]})",
                                           R"({"RewardAdImpressionsBySkins":{"SkinID":1}})"));

// A record stored as a number rather than text: kept aside with a word, like malformed text.
class NonTextRecordTest : public SaveRecordTest,
                          public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(NonTextRecordTest, KeptAsideWithAWord) {
    const auto& [stored, kept] = GetParam();
    // The file is written by hand because SetString would store the value as text, and this case
    // needs a bare number such as "_data": 12. The stream closes at the end of the statement,
    // before the restart reads the file.
    std::ofstream(StoreFile()) << R"({"spins": 2, "_data": )" << stored << "}";
    Restart();
    LogCapture errors;
    EXPECT_EQ(LocalStorage::GetSave().ToJson(), FreshJson);
    const auto keys = BrokenKeys();
    ASSERT_EQ(keys.size(), 1u);
    // The copy is read with GetString, so the number has been turned into text: 2.5 is kept as
    // "2.5".
    EXPECT_EQ(Store().GetString(keys[0]), kept);
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("_data"), std::string::npos) << errors.lines[0];
    EXPECT_EQ(Store().GetInt("spins", 0), 2) << "the other keys stay";
    Restart();
    LogCapture later;
    EXPECT_EQ(LocalStorage::GetSave().ToJson(), FreshJson);
    EXPECT_TRUE(later.lines.empty());
    EXPECT_EQ(BrokenKeys(), keys);
}

INSTANTIATE_TEST_SUITE_P(Numbers, NonTextRecordTest,
                         ::testing::Values(std::pair{"12", "12"}, std::pair{"-3", "-3"}, std::pair{"2.5", "2.5"}));

TEST_F(SaveRecordTest, KeptCopiesSurviveLaterSavesAndLaterDamage) {
    // The text breaks off after "Skulls":, so it cannot be parsed even though its level is
    // readable.
    const std::string first = R"({"Level":40,"Skulls":)";
    StoreRecord(first);
    Saving& save = LocalStorage::GetSave();
    // Both this call and IncreaseLevel() write the record, so the damaged text under the main key
    // is replaced while the copy must stay.
    save.AddCoins(500, false);
    save.IncreaseLevel();
    Restart();

    const auto kept = BrokenKeys();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(Store().GetString(kept[0]), first);

    const std::string second = "{{{";
    StoreRecord(second);
    // The result is not needed: loading is what discovers the damage and sets the second copy
    // aside.
    LocalStorage::GetSave();
    auto now = BrokenKeys();
    ASSERT_EQ(now.size(), 2u);
    EXPECT_EQ(Store().GetString(kept[0]), first);
    // The first key is removed by value, so the test does not depend on the order in which the
    // store lists its keys.
    now.erase(std::find(now.begin(), now.end(), kept[0]));
    EXPECT_EQ(Store().GetString(now[0]), second);
}

TEST_F(SaveRecordTest, CrashDuringSaveLeavesLastCompleteRecord) {
    Saving& save = LocalStorage::GetSave();
    // 300 coins are enough to be written at once, which makes this the last complete record on
    // disk.
    save.AddCoins(300, false);  // written
    const std::string complete = save.ToJson();

    // The block runs in a child process, so the crash hook and the extra coins never reach this
    // process. The first AddCoins() triggers a write, whose hook ends the child with code 9. That
    // code therefore proves the crash point was reached, and _exit runs no destructors or exit
    // handlers that might still write something.
    EXPECT_EXIT(
        {
            Engine::KeyValueStore::SetCrashPointForTests([] { ::_exit(9); });
            LocalStorage::GetSave().AddCoins(1000, false);
            LocalStorage::GetSave().IncreaseLevel();
        },
        ::testing::ExitedWithCode(9), "");

    // The interrupted write left its temporary file; the next start ignores it.
    EXPECT_TRUE(std::filesystem::exists(StoreFile().string() + ".tmp"));
    Restart();
    EXPECT_EQ(LocalStorage::GetSave().ToJson(), complete);
    EXPECT_EQ(LocalStorage::GetSave().Skulls, 300);
}

struct LevelCase {
    int level, userLevel;
    int expectedLevel, expectedUserLevel;
    friend void PrintTo(const LevelCase& c, std::ostream* os) {
        *os << "Level " << c.level << " UserLevel " << c.userLevel;
    }
};

class IncreaseLevelTest : public SaveRecordTest, public ::testing::WithParamInterface<LevelCase> {};

// Level is the scene to play and wraps after the last one, while UserLevel is the running count
// and does not.
TEST_P(IncreaseLevelTest, WrapsSceneAndCountsOnAndWrites) {
    const auto c = GetParam();
    Saving& save = LocalStorage::GetSave();
    save.Level = c.level;
    save.UserLevel = c.userLevel;
    EXPECT_EQ(save.IncreaseLevel(), c.expectedLevel);
    EXPECT_EQ(save.UserLevel, c.expectedUserLevel);
    // There is no Save() before the restart, because IncreaseLevel() has to write by itself.
    Restart();
    EXPECT_EQ(LocalStorage::GetSave().Level, c.expectedLevel);
    EXPECT_EQ(LocalStorage::GetSave().UserLevel, c.expectedUserLevel);
}

// At 120 the scene returns to 1 and the count goes on: 120 and 360 become 1 and 361. Away from the
// edge both simply rise by one, in later rounds too, as with 7 and 247.
INSTANTIATE_TEST_SUITE_P(Levels, IncreaseLevelTest,
                         ::testing::Values(LevelCase{1, 1, 2, 2}, LevelCase{119, 119, 120, 120},
                                           LevelCase{120, 120, 1, 121}, LevelCase{120, 360, 1, 361},
                                           LevelCase{7, 247, 8, 248}));

struct PlaceCase {
    const char* name;
    int level, userLevel;  // the saved progress
    int scene;             // opened directly
    int shownLevel, shownUserLevel;
    int storedLevel, storedUserLevel;  // what a new process loads after the record is written
    friend void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }
};

class PlaceAtSceneTest : public SaveRecordTest, public ::testing::WithParamInterface<PlaceCase> {};

// During a replay the record in memory shows the chosen scene, while what is written keeps the
// higher progress. The two may therefore differ, and the test checks them separately.
TEST_P(PlaceAtSceneTest, ShowsTheScenesLevelAndNeverLowersTheStoredProgress) {
    const PlaceCase& c = GetParam();
    Saving& save = LocalStorage::GetSave();
    save.Level = c.level;
    save.UserLevel = c.userLevel;
    // The progress is stored before the scene is opened, so the later write has something it could
    // wrongly lower.
    ASSERT_TRUE(save.Save());
    save.PlaceAtScene(c.scene);
    EXPECT_EQ(save.Level, c.shownLevel);
    EXPECT_EQ(save.UserLevel, c.shownUserLevel);
    // 200 is over the immediate-write amount. This write happens in the middle of the replay and
    // has to combine the new coins with the saved levels, not the shown ones.
    save.AddCoins(200, false);  // a boss's pay writes the record
    Restart();
    EXPECT_EQ(LocalStorage::GetSave().Level, c.storedLevel);
    EXPECT_EQ(LocalStorage::GetSave().UserLevel, c.storedUserLevel);
    EXPECT_EQ(LocalStorage::GetSave().Skulls, 200) << "the coins of the replay are kept";
}

// The shown count keeps the finished rounds. With 10 and 130 saved, one round of 120 is done, so
// scene 2 shows 122, which is behind 130 and not stored, while scene 15 shows 135, which is ahead
// and is stored. After 120 and 120, scene 1 shows 1 and not 121. Scenes 0, 125 and 130 lie outside
// 1 to 120 and change nothing.
INSTANTIATE_TEST_SUITE_P(Scenes, PlaceAtSceneTest,
                         ::testing::Values(PlaceCase{"FreshRecordSecondLevel", 1, 1, 2, 2, 2, 2, 2},
                                           PlaceCase{"TheSavedLevel", 7, 7, 7, 7, 7, 7, 7},
                                           PlaceCase{"AheadOfTheSave", 7, 7, 10, 10, 10, 10, 10},
                                           PlaceCase{"ReplayBehindTheSave", 7, 7, 2, 2, 2, 7, 7},
                                           PlaceCase{"ReplayInTheSecondRound", 10, 130, 2, 2, 122, 10, 130},
                                           PlaceCase{"AheadInTheSecondRound", 10, 130, 15, 15, 135, 15, 135},
                                           PlaceCase{"FirstLevelAfterTheLast", 120, 120, 1, 1, 1, 120, 120},
                                           PlaceCase{"Bootstrap", 7, 7, 0, 7, 7, 7, 7},
                                           PlaceCase{"AnArena", 7, 7, 125, 7, 7, 7, 7},
                                           PlaceCase{"TheWheel", 7, 7, 130, 7, 7, 7, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveRecordTest, AReplayThatPassesTheSavedProgressRecordsItsOwn) {
    Saving& save = LocalStorage::GetSave();
    save.Level = 7;
    save.UserLevel = 7;
    // The 7 is only in memory at this point, as nothing has been saved. The write in
    // IncreaseLevel() must still store it in place of the replay's 6.
    save.PlaceAtScene(5);
    EXPECT_EQ(save.IncreaseLevel(), 6);
    Restart();
    EXPECT_EQ(LocalStorage::GetSave().UserLevel, 7) << "level 6 of the replay is still behind";
    Saving& again = LocalStorage::GetSave();
    // Placed at 6, the first step reaches 7 and only draws level with the save. The second reaches
    // 8, passes it, and becomes the stored progress.
    again.PlaceAtScene(6);
    again.IncreaseLevel();  // 7: level with the save
    again.IncreaseLevel();  // 8: past it
    Restart();
    EXPECT_EQ(LocalStorage::GetSave().Level, 8);
    EXPECT_EQ(LocalStorage::GetSave().UserLevel, 8);
}

TEST_F(SaveRecordTest, AReloadEndsTheReplay) {
    Saving& save = LocalStorage::GetSave();
    save.Level = 7;
    save.UserLevel = 7;
    ASSERT_TRUE(save.Save());
    save.PlaceAtScene(3);
    // GetSave() reads the stored record again even when one is already in memory, so the shown
    // level 3 gives way to 7.
    Saving& reloaded = LocalStorage::GetSave();  // back to what the store holds
    EXPECT_EQ(reloaded.Level, 7);
    // This shows that the replay is really over: were it still active, the write would protect
    // level 7 and the restart would not find 6.
    reloaded.DecreaseLevel();  // the developers' previous level lowers the record as before
    // DecreaseLevel() does not write, so the lower level needs an explicit save.
    ASSERT_TRUE(reloaded.Save());
    Restart();
    EXPECT_EQ(LocalStorage::GetSave().Level, 6);
    EXPECT_EQ(LocalStorage::GetSave().UserLevel, 6);
}

TEST_F(SaveRecordTest, DecreaseLevelStopsAtOneAndIsNotWritten) {
    Saving& save = LocalStorage::GetSave();
    ASSERT_TRUE(save.Save());
    const std::string stored = StoredOnDisk(StoreFile());

    // Going back drops the finished rounds: from 7 and 130 the count becomes 6, the same as the
    // level, and not 129.
    save.Level = 7;
    save.UserLevel = 130;
    EXPECT_EQ(save.DecreaseLevel(), 6);
    EXPECT_EQ(save.UserLevel, 6);
    // At level 1 the scene cannot go lower, but the count is still brought into line, from 5 to 1.
    save.Level = 1;
    save.UserLevel = 5;
    EXPECT_EQ(save.DecreaseLevel(), 1);
    EXPECT_EQ(save.UserLevel, 1);
    EXPECT_EQ(StoredOnDisk(StoreFile()), stored);
}

// The written flag stands for two effects that go together: the record reaches the disk and the
// coin sound plays.
struct CoinCase {
    const char* name;
    int start, coins;
    bool forceSound;
    int expected;
    bool written;
    friend void PrintTo(const CoinCase& c, std::ostream* os) { *os << c.name; }
};

class AddCoinsTest : public SaveRecordTest, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(AddCoinsTest, PublishesAndWritesOnlyLargeOrForced) {
    const auto c = GetParam();
    Saving& save = LocalStorage::GetSave();
    save.Skulls = c.start;
    // The starting balance is stored first, so a change that was not written shows after the
    // restart as the old value.
    ASSERT_TRUE(save.Save());
    std::vector<int> published;
    Engine::SubscriptionBag bag;
    bag += save.CoinsChanged.Subscribe([&](const int32_t& v) { published.push_back(v); });

    save.AddCoins(c.coins, c.forceSound);

    EXPECT_EQ(save.Skulls, c.expected);
    // Subscribers hear each change once, and they get the new total, not the amount added.
    EXPECT_EQ(published, std::vector<int>{c.expected});
    EXPECT_EQ(coinSounds, c.written ? 1 : 0);
    Restart();
    EXPECT_EQ(LocalStorage::GetSave().Skulls, c.written ? c.expected : c.start);
}

// The limit is 100: 99 stays in memory and 100 is written. A forced sound writes even a gain of
// 50. A debit is not written whatever its size, so -200 stays in memory. The balance is held
// between 0 and INT_MAX: 30 - 50 gives 0, and INT_MAX - 10 plus 100000 gives INT_MAX instead of
// wrapping to a negative number.
INSTANTIATE_TEST_SUITE_P(Coins, AddCoinsTest,
                         ::testing::Values(CoinCase{"SmallGainOnlyPublished", 0, 50, false, 50, false},
                                           CoinCase{"HundredWrites", 0, 100, false, 100, true},
                                           CoinCase{"ForcedSmallGainWrites", 10, 50, true, 60, true},
                                           CoinCase{"JustBelowHundredNotWritten", 0, 99, false, 99, false},
                                           CoinCase{"DebitNotWritten", 500, -200, false, 300, false},
                                           CoinCase{"OverdraftClampsToZero", 30, -50, false, 0, false},
                                           CoinCase{"NoOverflowPastMaximum", INT_MAX - 10, 100000, false, INT_MAX,
                                                    true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveRecordTest, TryDebitCoins) {
    Saving& save = LocalStorage::GetSave();
    int refusals = 0;
    Engine::SubscriptionBag bag;
    bag += save.NotEnoughCoinsSubject.Subscribe([&] { ++refusals; });

    // Spending the exact balance is allowed: 250 - 250 leaves 0 and raises no refusal.
    save.Skulls = 250;
    EXPECT_TRUE(save.TryDebitCoins(250));
    EXPECT_EQ(save.Skulls, 0);
    EXPECT_EQ(refusals, 0);

    // One coin short refuses the whole debit: the balance stays at 249 and the refusal is
    // published once.
    save.Skulls = 249;
    EXPECT_FALSE(save.TryDebitCoins(250));
    EXPECT_EQ(save.Skulls, 249);
    EXPECT_EQ(refusals, 1);

    LogCapture errors;
    // A negative price is rejected with a logged error, because subtracting -100 would add coins.
    EXPECT_FALSE(save.TryDebitCoins(-100));
    EXPECT_EQ(save.Skulls, 249);
    EXPECT_EQ(errors.lines.size(), 1u);
}

// Ownership is kept as lists of ids, so the other members can stay at their defaults.
Code::Item MakeItem(int id, Code::Rarity rarity = Code::Rarity::Common) {
    Code::Item item;
    item.ID = id;
    item.Rarity = rarity;
    return item;
}

TEST_F(SaveRecordTest, OnGetSkinWithSignatureWeapon) {
    Saving& save = LocalStorage::GetSave();
    const Code::Item skin = MakeItem(8), weapon = MakeItem(4);

    // Weapon already owned: only the skin is added.
    save.BoughtWepons = {4};
    // With the first flag false the unlock is reported. With the second false nothing is selected
    // and the record is not written.
    save.OnGetSkin(skin, &weapon, UnlockType::coins, false, false);
    EXPECT_EQ(save.BoughtWepons, std::vector<int32_t>{4});
    EXPECT_EQ(save.BoughtSkins, (std::vector<int32_t>{0, 8}));
    ASSERT_EQ(unlocks.size(), 1u);
    EXPECT_EQ(unlocks[0].type, "hero");

    // Skin already owned, signature weapon new: only the weapon is added.
    unlocks.clear();
    save.BoughtWepons.clear();
    // The skin and its weapon are checked separately, so an owned skin does not stop a missing
    // weapon from being granted.
    save.OnGetSkin(skin, &weapon, UnlockType::roulette, false, false);
    EXPECT_EQ(save.BoughtWepons, std::vector<int32_t>{4});
    EXPECT_EQ(save.BoughtSkins, (std::vector<int32_t>{0, 8}));
    ASSERT_EQ(unlocks.size(), 1u);
    EXPECT_EQ(unlocks[0].id, 4);
    EXPECT_EQ(unlocks[0].type, "weapon");
    // The weapon's event carries the way the skin was obtained, not one of its own.
    EXPECT_EQ(unlocks[0].unlockType, UnlockType::roulette);

    // Owning both changes nothing and reports nothing.
    unlocks.clear();
    // Auto-select is on here, to show that it does not cause an event for things already owned.
    save.OnGetSkin(skin, &weapon, UnlockType::coins, false, true);
    EXPECT_TRUE(unlocks.empty());
    EXPECT_EQ(save.BoughtSkins.size(), 2u);
}

TEST_F(SaveRecordTest, OnGetSkinSelectsAndWritesOnlyWithAutoSelect) {
    Saving& save = LocalStorage::GetSave();
    // The fresh record is put on disk first, so that the comparison below can tell that the
    // restore wrote nothing.
    ASSERT_TRUE(save.Save());
    const Code::Item skin = MakeItem(3), weapon = MakeItem(6), other = MakeItem(5);
    std::vector<int> skinSel, weaponSel;
    Engine::SubscriptionBag bag;
    bag += save.SelectSkinSubject.Subscribe([&](const int32_t& id) { skinSel.push_back(id); });
    bag += save.SelectWeaponSubject.Subscribe([&](const int32_t& id) { weaponSel.push_back(id); });

    // Skin 5 is now owned in memory only, without an event.
    save.OnGetSkin(other, nullptr, UnlockType::reward, true, false);  // restore: no event, no write
    EXPECT_TRUE(unlocks.empty());
    EXPECT_EQ(StoredOnDisk(StoreFile()), FreshJson);

    // With auto-select, both items are granted, selected and published, and the record is written.
    save.OnGetSkin(skin, &weapon, UnlockType::reward, false, true);
    ASSERT_EQ(unlocks.size(), 2u);
    EXPECT_EQ(unlocks[0].type, "weapon");  // the signature weapon comes first
    EXPECT_EQ(unlocks[1].type, "hero");
    EXPECT_EQ(skinSel, std::vector<int>{3});
    EXPECT_EQ(weaponSel, std::vector<int>{6});
    EXPECT_EQ(Code::Prefs::SelectedSkin(), 3);
    EXPECT_EQ(Code::Prefs::SelectedWeapon(), 6);
    Restart();
    // The write stores the whole record, so skin 5 from the silent restore reaches the disk as
    // well. The list keeps the order of acquisition: 0, 5, 3.
    EXPECT_EQ(LocalStorage::GetSave().BoughtSkins, (std::vector<int32_t>{0, 5, 3}));
    EXPECT_EQ(LocalStorage::GetSave().BoughtWepons, std::vector<int32_t>{6});
    EXPECT_EQ(Code::Prefs::SelectedSkin(), 3);
}

TEST_F(SaveRecordTest, SelectionOrderOfStoreAndStream) {
    Saving& save = LocalStorage::GetSave();
    // Known old selections are set first, so that each listener can tell the old value from the
    // new one.
    Code::Prefs::SetSelectedSkin(1);
    Code::Prefs::SetSelectedWeapon(2);
    int storedSkinSeen = -1, storedWeaponSeen = -1;
    Engine::SubscriptionBag bag;
    // The listeners ignore the published id and note what the preferences hold at the moment of
    // the call.
    bag += save.SelectSkinSubject.Subscribe([&](const int32_t&) { storedSkinSeen = Code::Prefs::SelectedSkin(); });
    bag +=
        save.SelectWeaponSubject.Subscribe([&](const int32_t&) { storedWeaponSeen = Code::Prefs::SelectedWeapon(); });

    save.SelectSkin(9);
    save.SelectWeapon(7);
    EXPECT_EQ(storedSkinSeen, 9);    // stored before publishing
    // A weapon listener that reads the preference still gets the previous weapon, so it has to use
    // the id it is given. Swapping the two steps in either selection would break this test.
    EXPECT_EQ(storedWeaponSeen, 2);  // published before storing
    EXPECT_EQ(Code::Prefs::SelectedWeapon(), 7);
}

TEST_F(SaveRecordTest, RewardAdImpressionsCreatedOnceAndStored) {
    Saving& save = LocalStorage::GetSave();
    // The second call finds the existing entry, so skin 12 appears once in the list.
    save.ValidateRewardAdImpressions(12);
    save.ValidateRewardAdImpressions(12);
    // The call returns a reference into the record's vector. Asking for a new skin appends an
    // entry and may move the others, so do not hold the reference across such a call.
    save.RewardAdImpressions(12).Count = 2;
    save.RewardAdImpressions(30).Count += 1;  // a skin never validated gets an entry, not a crash
    EXPECT_EQ(save.RewardAdImpressionsBySkins, (std::vector<Code::RewardAdImpressions>{{12, 2}, {30, 1}}));
    ASSERT_TRUE(save.Save());
    Restart();
    EXPECT_EQ(LocalStorage::GetSave().RewardAdImpressions(12).Count, 2);
}

// Each GetSave() goes back to what the store holds, so calling it between a small change and its
// write loses that change: here the 40 coins vanish and 200 remain.
TEST_F(SaveRecordTest, ReloadKeepsTheSameRecordAndDropsUnwrittenChanges) {
    Saving& save = LocalStorage::GetSave();
    save.AddCoins(200, false);  // written
    save.AddCoins(40, false);   // not written
    int heard = -1;
    Engine::SubscriptionBag bag;
    bag += save.CoinsChanged.Subscribe([&](const int32_t& v) { heard = v; });

    Saving& reloaded = LocalStorage::GetSave();
    // The record is reloaded in place, so references taken earlier stay valid.
    EXPECT_EQ(&reloaded, &save);
    EXPECT_EQ(reloaded.Skulls, 200);
    // The subscription made before the reload is still active and hears 200 + 1 = 201.
    reloaded.AddCoins(1, false);
    EXPECT_EQ(heard, 201);
}

TEST_F(SaveRecordTest, SaveReportsAFailedWrite) {
    Saving& save = LocalStorage::GetSave();
    // Put a plain file where the data folder should be: the store cannot write.
    std::filesystem::remove_all(dir_);
    // WriteText() creates only the parent folder and then writes the file under the data folder's
    // own name, so the store has no folder to write into.
    WriteText(dir_, "x");
    LogCapture errors;
    save.Skulls = 5;
    EXPECT_FALSE(save.Save());
    EXPECT_FALSE(errors.lines.empty());
}

// A catalog of skins written to the sandbox: ids, rarity, reward flag, signature weapon.
struct SkinRow {
    int id;
    const char* rarity;
    // A reward skin also gets a RewardCount of 2 in the catalog text.
    bool isReward;
    // 0 stands for no signature weapon.
    int uniqueWeapon;
};

class SaveWithCatalogTest : public SaveRecordTest {
protected:
    // Weapons are loaded before skins because the skin loader takes the weapon catalog as an
    // argument.
    void Build(const std::vector<SkinRow>& rows) {
        std::string error;
        // The catalog holds weapons 2 and 5 only, the two ids that the rows below refer to.
        WriteText(dir_ / "cat" / "weapons.json",
                  R"({"Weapons":[{"ID":2,"Template":"w/a","Price":10,"Name":"A","Rarity":"Common"},)"
                  R"({"ID":5,"Template":"w/b","Price":10,"Name":"B","Rarity":"Legendary"}]})");
        // This callback says yes to each string it gets, so it does not reject the made-up
        // template names.
        auto always = [](const std::string&) { return true; };
        weapons = Code::Weapons::Load(dir_ / "cat" / "weapons.json", always, error);
        ASSERT_TRUE(weapons) << error;
        std::string list;
        for (auto& s : rows) {
            // A comma goes before each entry except the first, which is recognised by the list
            // still being empty.
            list += std::string(list.empty() ? "" : ",") + R"({"ID":)" + std::to_string(s.id) +
                    R"(,"Template":"f/x","Price":100,"Name":"S)" + std::to_string(s.id) + R"(","Rarity":")" + s.rarity +
                    R"(","IsReward":)" + (s.isReward ? "true,\"RewardCount\":2" : "false") + R"(,"UniqueWeapon":)" +
                    std::to_string(s.uniqueWeapon) + "}";
        }
        WriteText(dir_ / "cat" / "skins.json", R"({"Skins":[)" + list + "]}");
        skins = Code::Skins::Load(dir_ / "cat" / "skins.json", *weapons, always, error);
        ASSERT_TRUE(skins) << error;
    }
    // Both are empty until Build() has run, so tests must call it before using *skins.
    std::optional<Code::Weapons> weapons;
    std::optional<Code::Skins> skins;
};

TEST_F(SaveWithCatalogTest, FirstLoadGrantsNonRewardLegendarySkinsWithTheirWeapons) {
    // Skins 1, 3 and 5 qualify. Skin 2 is left out as a reward and skin 4 because it is only Epic.
    // Skin 1 brings weapon 5, skin 3 has none, and skin 5 would bring weapon 2, which the stored
    // record already has.
    Build({{0, "Common", false, 0},
           {1, "Legendary", false, 5},
           {2, "Legendary", true, 2},
           {3, "Legendary", false, 0},
           {4, "Epic", false, 2},
           {5, "Legendary", false, 2}});
    StoreRecord(R"({"BoughtWepons":[2],"BoughtSkins":[0]})");

    Saving& save = LocalStorage::GetSave(*skins);
    EXPECT_EQ(save.BoughtSkins, (std::vector<int32_t>{0, 1, 3, 5}));
    EXPECT_EQ(save.BoughtWepons, (std::vector<int32_t>{2, 5}));  // weapon 2 was owned already
    // The grants are silent: no unlock is reported and the selected skin does not change.
    EXPECT_TRUE(unlocks.empty());
    EXPECT_EQ(Code::Prefs::SelectedSkin(), 0);

    Restart();
    // This load takes no catalog, so it cannot grant anything itself. The skins it finds must have
    // been written by the first load.
    EXPECT_EQ(LocalStorage::GetSave().BoughtSkins, (std::vector<int32_t>{0, 1, 3, 5}));
}

TEST_F(SaveWithCatalogTest, NothingToGrantWritesNothing) {
    Build({{0, "Common", false, 0}, {1, "Legendary", true, 5}});
    Saving& save = LocalStorage::GetSave(*skins);
    EXPECT_EQ(save.ToJson(), FreshJson);
    // The only legendary skin is a reward, so there is nothing to grant, and the record's key is
    // not even created.
    EXPECT_FALSE(Store().HasKey(LocalStorage::Key));
}

TEST_F(SaveWithCatalogTest, SkinsLeftToBuy) {
    std::vector<SkinRow> rows;
    for (int id = 0; id < 60; ++id)
        rows.push_back({id, id >= 56 ? "Legendary" : "Common", id >= 56, 0});  // 56..59 legendary reward skins
    Build(rows);
    Saving& save = LocalStorage::GetSave(*skins);
    // Skin 0 is owned from the start, so adding 1 to 55 completes the skins that are not
    // legendary.
    for (int id = 1; id < 56; ++id) save.BoughtSkins.push_back(id);

    EXPECT_FALSE(save.HasOtherToBuy(*skins));
    EXPECT_EQ(save.GetNotBoughtOtherSkin(*skins), nullptr);
    EXPECT_TRUE(save.HasLegendaryToBuy(*skins));
    // A fixed seed makes the draws repeatable. Twenty of them give an ineligible skin many chances
    // to turn up.
    Engine::Random::Seed(11);
    for (int i = 0; i < 20; ++i) {
        const Code::SkinEntry* pick = save.GetNotBoughtLegendarySkin(*skins);
        ASSERT_NE(pick, nullptr);
        EXPECT_EQ(pick->ID, 56);  // 57, 58 and 59 are never offered
    }
    // Owning 56 empties the offer although 57, 58 and 59 are still missing, so the check and the
    // pick follow the same rule.
    save.BoughtSkins.push_back(56);
    EXPECT_FALSE(save.HasLegendaryToBuy(*skins));
    EXPECT_EQ(save.GetNotBoughtLegendarySkin(*skins), nullptr);

    save.BoughtSkins.pop_back();
    // Skin 20 is now the only other skin left to buy, so the pick can be compared with an exact
    // id.
    save.BoughtSkins.erase(std::find(save.BoughtSkins.begin(), save.BoughtSkins.end(), 20));
    EXPECT_TRUE(save.HasOtherToBuy(*skins));
    EXPECT_EQ(save.GetNotBoughtOtherSkin(*skins)->ID, 20);
}

}  // namespace
