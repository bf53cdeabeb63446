/*
 * Typed access to the game's saved settings and progress, each value under a fixed string key. The
 * named getters and setters go through the Get and Set helpers at the end, which pass the key on
 * to one shared key-value store. A getter supplies its default when the key is missing and does
 * not write it back, so the store holds just what was set. Setters do not call Save; the caller
 * does that when the values should be kept.
 */
#include "Code/Prefs.h"

#include "Code/LocalStorage.h"
#include "engine/storage/KeyValueStore.h"

namespace Code {

namespace {
// The single way to the store for this class, so changing what backs the preferences means
// changing this line.
Engine::KeyValueStore& Store() { return Engine::KeyValueStore::Shared(); }
}  // namespace

int Prefs::Spins() { return GetInt("spins", 0); }
void Prefs::SetSpins(int value) { SetInt("spins", value); }
int Prefs::LaunchNumber() { return GetInt("launch_number", 0); }
void Prefs::SetLaunchNumber(int value) { SetInt("launch_number", value); }
// Flags are stored as integers through GetBool and SetBool, so they share one key space with the
// numbers: a key must not serve both a flag and a count.
bool Prefs::IsXmas() { return GetBool("is_xmas", false); }
void Prefs::SetIsXmas(bool value) { SetBool("is_xmas", value); }
std::string Prefs::RateUsMessage() { return GetString("rate_us_message", ""); }
void Prefs::SetRateUsMessage(const std::string& value) { SetString("rate_us_message", value); }
int Prefs::RateUsFirstLevel() { return GetInt("rate_us_first_level", 30); }
void Prefs::SetRateUsFirstLevel(int value) { SetInt("rate_us_first_level", value); }
int Prefs::InterFirstLevel() { return GetInt("inter_first_level", 0); }
void Prefs::SetInterFirstLevel(int value) { SetInt("inter_first_level", value); }
int Prefs::InterInterval() { return GetInt("inter_interval", 30); }
void Prefs::SetInterInterval(int value) { SetInt("inter_interval", value); }
bool Prefs::RateUsShown() { return GetBool("rate_us_shown", false); }
void Prefs::SetRateUsShown(bool value) { SetBool("rate_us_shown", value); }
bool Prefs::RateUsRequested() { return GetBool("rate_us_requested", false); }
void Prefs::SetRateUsRequested(bool value) { SetBool("rate_us_requested", value); }
// Getter and setter must keep this exact key spelling; with another one, values already saved
// would no longer be found and the factor would read as 0.
float Prefs::EnemyHealthFactor() { return GetFloat("enemy_heath_factor", 0.f); }
void Prefs::SetEnemyHealthFactor(float value) { SetFloat("enemy_heath_factor", value); }
// Defaults to true, unlike the other one-time flags here, so an empty store counts as a first
// launch until false is set.
bool Prefs::IsFirstLaunchWithAnalytics() { return GetBool("is_first_launch_with_am", true); }
void Prefs::SetIsFirstLaunchWithAnalytics(bool value) { SetBool("is_first_launch_with_am", value); }
int Prefs::PlayTime() { return GetInt("play_time", 0); }
void Prefs::SetPlayTime(int value) { SetInt("play_time", value); }
int Prefs::LevelStarts() { return GetInt("level_starts", 0); }
void Prefs::SetLevelStarts(int value) { SetInt("level_starts", value); }
std::string Prefs::Daily50CoinsLastTime() { return GetString("daily_50_coins_last_time", ""); }
void Prefs::SetDaily50CoinsLastTime(const std::string& value) { SetString("daily_50_coins_last_time", value); }
bool Prefs::IsSkinShopScrolled() { return GetBool("is_skin_shop_scrolled", false); }
void Prefs::SetIsSkinShopScrolled(bool value) { SetBool("is_skin_shop_scrolled", value); }
bool Prefs::IsSkinShopOpenedFirstTime() { return GetBool("is_skin_shop_opened_1", false); }
void Prefs::SetIsSkinShopOpenedFirstTime(bool value) { SetBool("is_skin_shop_opened_1", value); }
bool Prefs::IsFiredFirstMoveEvent() { return GetBool("first_move", false); }
void Prefs::SetIsFiredFirstMoveEvent(bool value) { SetBool("first_move", value); }
bool Prefs::IsFiredFirstGrabEvent() { return GetBool("first_grab", false); }
void Prefs::SetIsFiredFirstGrabEvent(bool value) { SetBool("first_grab", value); }
// This switch and the blood, decal, shaking and cross switches below default to on, so a player
// who never changed them gets everything enabled.
bool Prefs::IsSoundEnabled() { return GetBool("is_sound_enabled", true); }
void Prefs::SetIsSoundEnabled(bool value) { SetBool("is_sound_enabled", value); }
// The effect pools test the flags of the same name in Statics rather than calling these getters.
bool Prefs::IsBloodEnabled() { return GetBool("is_blood_enabled", true); }
void Prefs::SetIsBloodEnabled(bool value) { SetBool("is_blood_enabled", value); }
bool Prefs::IsDecalsEnabled() { return GetBool("is_decals_enabled", true); }
void Prefs::SetIsDecalsEnabled(bool value) { SetBool("is_decals_enabled", value); }
bool Prefs::IsShakingEnabled() { return GetBool("is_shaking_enabled", true); }
void Prefs::SetIsShakingEnabled(bool value) { SetBool("is_shaking_enabled", value); }
bool Prefs::IsCrossesEnabled() { return GetBool("is_crosses_enabled", true); }
void Prefs::SetIsCrossesEnabled(bool value) { SetBool("is_crosses_enabled", value); }
bool Prefs::IsWeaponBuyTutorShowed() { return GetBool("weapon_buy_tutor", false); }
void Prefs::SetIsWeaponBuyTutorShowed(bool value) { SetBool("weapon_buy_tutor", value); }
int Prefs::BloodColor() { return GetInt("blood_color", 2); }
void Prefs::SetBloodColor(int value) { SetInt("blood_color", value); }
int Prefs::PlayerColor() { return GetInt("player_color", 1); }
void Prefs::SetPlayerColor(int value) { SetInt("player_color", value); }
// The key says enemy where the method says bot; IsBotColorChosen must test the same key.
int Prefs::BotColor() { return GetInt("enemy_color", 1); }
void Prefs::SetBotColor(int value) { SetInt("enemy_color", value); }
// Tells a chosen colour from a default one, which PlayerColor cannot: it returns 1 both when
// nothing is stored and when 1 was picked. Setting any value, even the default, makes this true.
bool Prefs::IsPlayerColorChosen() { return Store().HasKey("player_color"); }
bool Prefs::IsBotColorChosen() { return Store().HasKey("enemy_color"); }
bool Prefs::IsBackgroundColorChosen() { return Store().HasKey("background_color"); }
int Prefs::BackgroundColor() { return GetInt("background_color", 2); }
void Prefs::SetBackgroundColor(int value) { SetInt("background_color", value); }
// The general pick and the P1 and P2 picks have separate keys, so setting one leaves the other two
// as they were.
int Prefs::SelectedWeapon() { return GetInt("picked_weapon", 0); }
void Prefs::SetSelectedWeapon(int value) { SetInt("picked_weapon", value); }
int Prefs::SelectedWeaponP1() { return GetInt("picked_weapon_p1", 0); }
void Prefs::SetSelectedWeaponP1(int value) { SetInt("picked_weapon_p1", value); }
int Prefs::SelectedWeaponP2() { return GetInt("picked_weapon_p2", 0); }
void Prefs::SetSelectedWeaponP2(int value) { SetInt("picked_weapon_p2", value); }
int Prefs::SelectedSkin() { return GetInt("picked_skin", 0); }
void Prefs::SetSelectedSkin(int value) { SetInt("picked_skin", value); }
std::string Prefs::Language() { return GetString("language", ""); }
void Prefs::SetLanguage(const std::string& value) { SetString("language", value); }

// Returns the store's own result, so a caller can notice a failed write.
bool Prefs::Save() { return Store().Save(); }

// Empties the whole shared store, not just the keys named here, and then resets the record in
// LocalStorage. Afterwards the getters give their defaults again, for example 2 for BloodColor,
// and the colour-chosen checks turn false. Save is not called here.
void Prefs::Clear() {
    Store().DeleteAll();
    LocalStorage::ResetRecord();
}

// The default applies to a missing key only: a stored 0 comes back as 0, even for
// RateUsFirstLevel, whose default is 30.
int Prefs::GetInt(const char* key, int defaultValue) { return Store().GetInt(key, defaultValue); }
void Prefs::SetInt(const char* key, int value) { Store().SetInt(key, value); }
// A missing key gives the default; any stored integer other than 1 reads as false.
bool Prefs::GetBool(const char* key, bool defaultValue) { return Store().GetInt(key, defaultValue ? 1 : 0) == 1; }
// Writes exactly 1 or 0, because GetBool accepts 1 alone as true.
void Prefs::SetBool(const char* key, bool value) { Store().SetInt(key, value ? 1 : 0); }
float Prefs::GetFloat(const char* key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
void Prefs::SetFloat(const char* key, float value) { Store().SetFloat(key, value); }
std::string Prefs::GetString(const char* key, const std::string& defaultValue) {
    return Store().GetString(key, defaultValue);
}
void Prefs::SetString(const char* key, const std::string& value) { Store().SetString(key, value); }

}  // namespace Code
