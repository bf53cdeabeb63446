#pragma once
// Typed preference keys over the shared key-value store. Every read and write goes straight to
// the store; nothing is cached here. Booleans are stored as 1 and 0 and read true only for 1.
#include <string>

namespace Code {

class Prefs {
public:
    static int Spins();
    static void SetSpins(int value);
    static int LaunchNumber();
    static void SetLaunchNumber(int value);
    static bool IsXmas();
    static void SetIsXmas(bool value);
    static std::string RateUsMessage();
    static void SetRateUsMessage(const std::string& value);
    static int RateUsFirstLevel();
    static void SetRateUsFirstLevel(int value);
    static int InterFirstLevel();
    static void SetInterFirstLevel(int value);
    static int InterInterval();  // seconds
    static void SetInterInterval(int value);
    static bool RateUsShown();
    static void SetRateUsShown(bool value);
    static bool RateUsRequested();
    static void SetRateUsRequested(bool value);
    static float EnemyHealthFactor();
    static void SetEnemyHealthFactor(float value);
    static bool IsFirstLaunchWithAnalytics();
    static void SetIsFirstLaunchWithAnalytics(bool value);
    static int PlayTime();  // seconds
    // The play-time timer stores the total here every minute and on quit.
    static void SetPlayTime(int value);
    static int LevelStarts();
    static void SetLevelStarts(int value);
    static std::string Daily50CoinsLastTime();
    static void SetDaily50CoinsLastTime(const std::string& value);
    static bool IsSkinShopScrolled();
    static void SetIsSkinShopScrolled(bool value);
    static bool IsSkinShopOpenedFirstTime();
    static void SetIsSkinShopOpenedFirstTime(bool value);
    static bool IsFiredFirstMoveEvent();
    static void SetIsFiredFirstMoveEvent(bool value);
    static bool IsFiredFirstGrabEvent();
    static void SetIsFiredFirstGrabEvent(bool value);
    static bool IsSoundEnabled();
    static void SetIsSoundEnabled(bool value);
    static bool IsBloodEnabled();
    static void SetIsBloodEnabled(bool value);
    static bool IsDecalsEnabled();
    static void SetIsDecalsEnabled(bool value);
    static bool IsShakingEnabled();
    static void SetIsShakingEnabled(bool value);
    static bool IsCrossesEnabled();
    static void SetIsCrossesEnabled(bool value);
    static bool IsWeaponBuyTutorShowed();
    static void SetIsWeaponBuyTutorShowed(bool value);
    static int BloodColor();  // palette indices from here on
    static void SetBloodColor(int value);
    static int PlayerColor();
    static void SetPlayerColor(int value);
    static int BotColor();
    static void SetBotColor(int value);
    static int BackgroundColor();
    static void SetBackgroundColor(int value);
    // Whether the palette has written each colour (until then the scenes keep their authored ones).
    static bool IsPlayerColorChosen();
    static bool IsBotColorChosen();
    static bool IsBackgroundColorChosen();
    static int SelectedWeapon();  // weapon id, 0 = none
    static void SetSelectedWeapon(int value);
    static int SelectedWeaponP1();
    static void SetSelectedWeaponP1(int value);
    static int SelectedWeaponP2();
    static void SetSelectedWeaponP2(int value);
    static int SelectedSkin();
    static void SetSelectedSkin(int value);
    // The language of the game's texts, "zh" or "en"; empty until the first start chose one.
    static std::string Language();
    static void SetLanguage(const std::string& value);

    // Flushes the store to disk. False (logged by the store) when the write failed.
    static bool Save();
    // Deletes every key, the save record's included, and puts the record in memory back to a
    // new one so that no later save brings the old progress back.
    static void Clear();

private:
    static int GetInt(const char* key, int defaultValue);
    static void SetInt(const char* key, int value);
    static bool GetBool(const char* key, bool defaultValue);
    static void SetBool(const char* key, bool value);
    static float GetFloat(const char* key, float defaultValue);
    static void SetFloat(const char* key, float value);
    static std::string GetString(const char* key, const std::string& defaultValue);
    static void SetString(const char* key, const std::string& value);
};

}  // namespace Code
