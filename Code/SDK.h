#pragma once
// The static facade between the game and its outside services (analytics, remote
// configuration, ads, app events) and a few platform facts. Game code calls SDK, never a
// service. It also owns the interstitial cadence and the game-clock speed. Providers come from
// Engine::Services, so the whole facade runs on local ones offline and in tests.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Code/Data/Item.h"
#include "engine/services/Platform.h"

namespace Code {

enum class UnlockType;
class AdMediation;

// Reported to analytics by name.
enum class AdType { inter, reward };
enum class AdPlacement {
    inter_level,                 // between levels and on restart
    inter_pvp,                   // between two-player rounds
    reward_get_100coins,         // menu coins button
    reward_get_weapon,           // weapon shop
    reward_get_skin,             // skin shop and finish-popup offer
    reward_skip_level_finish,    // skip from the finish popup
    reward_skip_level_gameplay,  // skip during the fight
    reward_roulette_spin,        // extra wheel spin
};
enum class AdResult { available, not_available, started, failed, clicked, closed, completed };
enum class FinishButton { button_next, button_skip, button_restart, button_get_hero_coins, button_get_hero_reward };
enum class MainButton {
    button_play,
    button_skin_shop,
    button_1player_mode,
    button_2players_mode,
    button_roulette,
    button_100coins_reward,
    button_skip_reward,
};

const char* ToString(AdType v);
const char* ToString(AdPlacement v);
const char* ToString(AdResult v);
const char* ToString(FinishButton v);
const char* ToString(MainButton v);

// Account values and ids of the services: build settings, never logged. The local providers
// need no account; the unit ids only tell the two local ad units apart.
struct SdkSettings {
    std::string AnalyticsApiKey;  // primary analytics, UUID form
    std::string MediationSdkKey;
    std::string InterstitialUnitId = "0000000000000001";  // 16 hex digits
    std::string RewardedUnitId = "0000000000000002";
    std::string RevenueSource = "local_test_ads";  // names the mediation platform in revenue reports
    int AnalyticsSessionTimeoutSeconds = 300;
};

class SDK {
public:
    static constexpr float GameTimeScale = 0.8f;

    // Developer mode: no interstitials; rewarded ads are granted at once without showing anything.
    static inline bool IsEditorMode = Engine::Platform::IsEditor();

    static SdkSettings& Settings();

    // Start-up and platform facts.
    // Sets the game clock to 0.8 on every call; starts the services on the first call only.
    static void Init();
    // Starts the services that need the network (also the no-internet window's retry).
    static void InitInternetDependent();
    static bool IsInited() { return isInited; }
    static bool NoInterstitials() { return noInterstitials; }
    // The phone build (touch controls); the app sets it with --touch.
    static bool IsMobile() { return isMobile; }
    static void SetMobile(bool mobile) { isMobile = mobile; }
    static bool HasInternet();
    // Shape of the screen (Engine::Screen, which the application sets from the window).
    static bool IsScreenRatioLess16x9();
    static bool IsScreenRatioLess16x10();
    static void ZeroTimeScale();
    static void ResetTimeScale();
    static void EditorMode() { IsEditorMode = true; }
    static void DisableInterstitials() { noInterstitials = true; }

    // Ads.
    static void ShowInterstitial(AdPlacement placement);
    // onCompleted runs only when the player earned the reward.
    static void ShowReward(AdPlacement placement, std::function<void()> onCompleted);
    // The scene flow's own condition for an interstitial on a level transition: no rewarded ad
    // completed in the scene and the level past the remote first level.
    static bool InterstitialAllowed(bool rewardShowed, int userLevel);
    // The mediation service's debugging screen (developer control); nothing before it started.
    static void ShowMediationDebugger();
    // The ad wrapper; null until the mediation service has started.
    static AdMediation* Mediation();

    // Analytics events.
    static void FirstMoveEvent();
    static void FirstGrabEvent();
    // Start of a fight. Counts the start (reported as "level_count") and logs "level_start" on
    // the second service once the remote services are up.
    static void LevelStartEvent(int number);
    static void LevelFinishEvent(int32_t levelNumber, int finishType, int32_t timeSeconds);
    // Any result record with Level, FinishType and Time.
    template <class Result>
    static void LevelFinishEvent(const Result& result) {
        LevelFinishEvent(result.Level, static_cast<int>(result.FinishType), result.Time);
    }
    static void UnlockSkinEvent(const Item& item, const std::string& type, UnlockType unlockType);
    static void FinishScreenEvent(FinishButton button);
    static void MainScreenEvent(MainButton button);
    static void GetDaily50CoinsEvent();
    static void SpinRouletteEvent();
    static void SpinRouletteRewardEvent();
    static void RateUsEvent(bool requestReview);

    // Whether the remote services have started (dependencies found, fetch under way).
    static bool IsRemoteServicesInited() { return isRemoteServicesInited; }
    // Forgets everything above (tests): not inited, no wrapper, no interstitial shown yet.
    static void ResetForTests();

private:
    static void OnMediationInited();
    static void InitAnalytics();
    static void InitRemoteServices();
    static void FetchRemoteConfig();
    static void ApplyRemoteConfig();
    static void InitAppEvents();
    static void AdEvent(AdType type, AdPlacement placement, AdResult result);
    static void Event(const std::string& name);
    static void Event(const std::string& name, const std::string& jsonParams);

    static inline bool isInited = false;
    static inline bool noInterstitials = false;
    static inline bool isRemoteServicesInited = false;
    static inline bool remoteStartPending = false;
    static inline bool isMobile = false;
    // Game-clock time of the last interstitial shown in this process; none yet when empty.
    static inline std::optional<double> lastInterTime;
};

}  // namespace Code
