// Preference keys: exact key strings, defaults, stored forms, and clearing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "Code/LocalStorage.h"
#include "Code/Prefs.h"
#include "tests/game/StoreSandbox.h"

namespace {

using Code::Prefs;
using Value = std::variant<int, bool, float, std::string>;

// Each row ties one key to its default, a sample and a pair of accessors, so the tests loop over
// one table instead of naming each preference. Two variants are equal only when both the active
// alternative and the content match, so a getter that returned an int where a bool is expected
// would fail even if the numbers agreed.
struct PrefRow {
    const char* key;
    Value defaultValue;
    Value sample;  // differs from the default
    std::function<Value()> get;
    // The setters unpack with std::get, which throws when the alternative differs, so pass only
    // the row's own sample or default.
    std::function<void(const Value&)> set;
};

// The name is pasted into both accessors, so they must be called X and SetX: the Spins row calls
// Prefs::Spins() and Prefs::SetSpins(). The int casts fix which variant alternative the row holds.
#define PREF_INT(Name, key, def, sample)                                               \
    PrefRow {                                                                          \
        key, Value(int(def)), Value(int(sample)), [] { return Value(Prefs::Name()); }, \
            [](const Value& v) { Prefs::Set##Name(std::get<int>(v)); }                 \
    }
// The sample is the negated default, so a preference that is on by default is tested by switching
// it off.
#define PREF_BOOL(Name, key, def)                                                      \
    PrefRow {                                                                          \
        key, Value(bool(def)), Value(!bool(def)), [] { return Value(Prefs::Name()); }, \
            [](const Value& v) { Prefs::Set##Name(std::get<bool>(v)); }                \
    }
#define PREF_FLOAT(Name, key, def, sample)                                                 \
    PrefRow {                                                                              \
        key, Value(float(def)), Value(float(sample)), [] { return Value(Prefs::Name()); }, \
            [](const Value& v) { Prefs::Set##Name(std::get<float>(v)); }                   \
    }
// There is no default argument because a text preference that was never set reads as the empty
// string.
#define PREF_STRING(Name, key, sample)                                                              \
    PrefRow {                                                                                       \
        key, Value(std::string()), Value(std::string(sample)), [] { return Value(Prefs::Name()); }, \
            [](const Value& v) { Prefs::Set##Name(std::get<std::string>(v)); }                      \
    }

// The table is built on the first call and then shared by the tests, hence the const reference.
// Each key may appear only once, because a test below compares the number of stored keys with the
// number of rows.
const std::vector<PrefRow>& Rows() {
    // A key need not resemble its accessor: BotColor is kept under enemy_color and SelectedSkin
    // under picked_skin. Do not adjust a string to match its name, since values already stored are
    // found only by the exact key.
    static const std::vector<PrefRow> rows = {
        PREF_INT(Spins, "spins", 0, 3),
        PREF_INT(LaunchNumber, "launch_number", 0, 12),
        PREF_BOOL(IsXmas, "is_xmas", false),
        PREF_STRING(RateUsMessage, "rate_us_message", "喜欢吗？\n给我们评分"),
        PREF_INT(RateUsFirstLevel, "rate_us_first_level", 30, 45),
        PREF_INT(InterFirstLevel, "inter_first_level", 0, 4),
        PREF_INT(InterInterval, "inter_interval", 30, 90),
        PREF_BOOL(RateUsShown, "rate_us_shown", false),
        PREF_BOOL(RateUsRequested, "rate_us_requested", false),
        PREF_FLOAT(EnemyHealthFactor, "enemy_heath_factor", 0.f, 1.75f),
        PREF_BOOL(IsFirstLaunchWithAnalytics, "is_first_launch_with_am", true),
        PREF_INT(PlayTime, "play_time", 0, 3725),
        PREF_INT(LevelStarts, "level_starts", 0, 8),
        PREF_STRING(Daily50CoinsLastTime, "daily_50_coins_last_time", "2025-03-01T10:20:30.0000000Z"),
        PREF_BOOL(IsSkinShopScrolled, "is_skin_shop_scrolled", false),
        PREF_BOOL(IsSkinShopOpenedFirstTime, "is_skin_shop_opened_1", false),
        PREF_BOOL(IsFiredFirstMoveEvent, "first_move", false),
        PREF_BOOL(IsFiredFirstGrabEvent, "first_grab", false),
        PREF_BOOL(IsSoundEnabled, "is_sound_enabled", true),
        PREF_BOOL(IsBloodEnabled, "is_blood_enabled", true),
        PREF_BOOL(IsDecalsEnabled, "is_decals_enabled", true),
        PREF_BOOL(IsShakingEnabled, "is_shaking_enabled", true),
        PREF_BOOL(IsCrossesEnabled, "is_crosses_enabled", true),
        PREF_BOOL(IsWeaponBuyTutorShowed, "weapon_buy_tutor", false),
        PREF_INT(BloodColor, "blood_color", 2, 0),
        PREF_INT(PlayerColor, "player_color", 1, 4),
        PREF_INT(BotColor, "enemy_color", 1, 5),
        PREF_INT(BackgroundColor, "background_color", 2, 0),
        PREF_INT(SelectedWeapon, "picked_weapon", 0, 7),
        PREF_INT(SelectedWeaponP1, "picked_weapon_p1", 0, 3),
        PREF_INT(SelectedWeaponP2, "picked_weapon_p2", 0, 9),
        PREF_INT(SelectedSkin, "picked_skin", 0, 14),
    };
    return rows;
}

// The value as the store itself holds it under the key.
Value StoredForm(const PrefRow& row) {
    // Going round Prefs matters here: a setter and getter that agreed on a wrong key or form would
    // still pass a plain round trip.
    auto& store = Engine::KeyValueStore::Shared();
    // The sample is visited only for its type and its content is ignored, so this also works after
    // the default has been written.
    return std::visit(
        [&](const auto& v) -> Value {
            using T = std::decay_t<decltype(v)>;
            // A bool is looked up as an integer because it is stored as 1 or 0. No row uses -1000
            // as a value, so a missing key shows up as a mismatch and not as a plausible default.
            if constexpr (std::is_same_v<T, bool>) return Value(store.GetInt(row.key, -1000));
            else if constexpr (std::is_same_v<T, int>) return Value(store.GetInt(row.key, -1000));
            else if constexpr (std::is_same_v<T, float>) return Value(store.GetFloat(row.key, -1000.f));
            else return Value(store.GetString(row.key, "<missing>"));
        },
        row.sample);
}

Value ExpectedStoredForm(const Value& v) {
    // get_if gives null for the other alternatives, which pass through unchanged. True becomes an
    // int 1, the same alternative that StoredForm returns for a bool row.
    if (auto b = std::get_if<bool>(&v)) return Value(*b ? 1 : 0);
    return v;
}

class PrefsTest : public TestSupport::StoreSandbox {};

TEST_F(PrefsTest, FreshInstallationReadsEveryDefault) {
    for (const auto& row : Rows()) EXPECT_EQ(row.get(), row.defaultValue) << row.key;
    EXPECT_TRUE(Store().Keys().empty());  // reading stores nothing
}

TEST_F(PrefsTest, EveryPropertyWritesItsKeyInItsFormAndSurvivesRestart) {
    for (const auto& row : Rows()) {
        row.set(row.sample);
        EXPECT_EQ(StoredForm(row), ExpectedStoredForm(row.sample)) << row.key;
        EXPECT_EQ(row.get(), row.sample) << row.key;
    }
    // Equal counts show that no two rows share a key and that no setter leaves an extra key
    // behind.
    EXPECT_EQ(Store().Keys().size(), Rows().size());
    // The save has to come before the restart, because the loop after it expects the samples to
    // come back from disk.
    ASSERT_TRUE(Prefs::Save());
    Restart();
    for (const auto& row : Rows()) EXPECT_EQ(row.get(), row.sample) << row.key;

    // Setting a default must store it like other values. If the setter dropped the key instead,
    // StoredForm would return its fallback and the comparison would fail.
    for (const auto& row : Rows()) row.set(row.defaultValue);
    for (const auto& row : Rows()) EXPECT_EQ(StoredForm(row), ExpectedStoredForm(row.defaultValue)) << row.key;
}

struct BoolCase {
    int stored;
    bool expected;
    friend void PrintTo(const BoolCase& c, std::ostream* os) { *os << "stored " << c.stored; }
};

class PrefsBoolTest : public PrefsTest, public ::testing::WithParamInterface<BoolCase> {};

TEST_P(PrefsBoolTest, TrueOnlyForOne) {
    // The two keys have opposite defaults. With 2 stored, the sound setting must read false
    // although its default is true, so an odd integer counts as off and does not fall back to the
    // default.
    Store().SetInt("is_sound_enabled", GetParam().stored);  // default on
    Store().SetInt("first_move", GetParam().stored);        // default off
    EXPECT_EQ(Prefs::IsSoundEnabled(), GetParam().expected);
    EXPECT_EQ(Prefs::IsFiredFirstMoveEvent(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(StoredIntegers, PrefsBoolTest,
                         ::testing::Values(BoolCase{1, true}, BoolCase{0, false}, BoolCase{2, false},
                                           BoolCase{-1, false}, BoolCase{INT32_MAX, false}));

TEST_F(PrefsTest, ValueOfAnotherTypeReadsAsDefault) {
    // Nothing is converted between types: the float 12 does not become the integer 12 but gives
    // the default 30, and the integer 3 gives 0.
    Store().SetString("is_blood_enabled", "1");
    Store().SetFloat("inter_interval", 12.f);
    Store().SetInt("enemy_heath_factor", 3);
    EXPECT_TRUE(Prefs::IsBloodEnabled());
    EXPECT_EQ(Prefs::InterInterval(), 30);
    EXPECT_EQ(Prefs::EnemyHealthFactor(), 0.f);
}

TEST_F(PrefsTest, ClearResetsPreferencesAndTheRecordForGood) {
    for (const auto& row : Rows()) row.set(row.sample);
    // This reference is taken before the clear and read after it, so clearing has to reset the
    // record in place.
    Code::Saving& save = Code::LocalStorage::GetSave();
    // 700 coins are enough for an immediate write, so the store already holds an advanced record
    // when the clear comes.
    save.AddCoins(700, false);
    save.IncreaseLevel();

    Prefs::Clear();
    for (const auto& row : Rows()) EXPECT_EQ(row.get(), row.defaultValue) << row.key;
    EXPECT_TRUE(Store().Keys().empty());
    EXPECT_EQ(save.Skulls, 0);  // the record in memory is fresh too

    // The quit-time flush must not bring the old progress back.
    ASSERT_TRUE(Code::LocalStorage::Flush());
    Restart();
    // Comparing the whole text catches a leftover in any member, not only in the coins.
    EXPECT_EQ(
        Code::LocalStorage::GetSave().ToJson(),
        R"({"Level":1,"UserLevel":1,"Skulls":0,"BoughtWepons":[],"BoughtSkins":[0],"RewardAdImpressionsBySkins":[]})");
    EXPECT_EQ(Prefs::Spins(), 0);
}

TEST_F(PrefsTest, FlushOnQuitWritesPendingRecordAndPreferences) {
    Code::Saving& save = Code::LocalStorage::GetSave();
    save.AddCoins(40, false);  // below the immediate-write amount
    Prefs::SetPlayTime(610);
    // The test calls neither Save() nor Prefs::Save(), so this one flush has to bring both the 40
    // coins and the play time to disk.
    ASSERT_TRUE(Code::LocalStorage::Flush());
    Restart();
    EXPECT_EQ(Code::LocalStorage::GetSave().Skulls, 40);
    EXPECT_EQ(Prefs::PlayTime(), 610);
}

}  // namespace
