/*
 * Starts the outside services and turns game events into analytics reports. Init wires the unlock
 * hook, then starts ads, analytics, remote configuration and app events; several of these finish
 * later in callbacks. The ad wrapper exists only after OnMediationInited, and until then ad
 * requests outside editor mode are dropped. Fetched configuration goes into Prefs, where the
 * interstitial checks read it. Ad results come back through AdEvent, which reports them by name.
 */
#include "Code/SDK.h"

#include <climits>
#include <nlohmann/json.hpp>

#include "Code/AdMediation.h"
#include "Code/GameBase.h"
#include "Code/Prefs.h"
#include "Code/Saving.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/services/Services.h"

namespace Code {

using Engine::Log;
using Engine::Services;
using OJson = nlohmann::ordered_json;

namespace {

// Holds the wrapper in this source file because the header only forward-declares AdMediation, and
// a unique_ptr needs the complete type to destroy it. Empty until OnMediationInited.
std::unique_ptr<AdMediation>& MediationSlot() {
    static std::unique_ptr<AdMediation> mediation;
    return mediation;
}

// Writes compact JSON. The replace handler swaps invalid UTF-8 for the replacement character,
// where the default handler would throw.
std::string Dump(const OJson& j) { return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

// The remote text of an integer key, or nothing (logged) when it is missing or not a number.
std::optional<int> RemoteInt(const Engine::IRemoteConfig& rc, const char* key) {
    auto text = rc.GetValue(key);
    std::optional<int64_t> n = text ? Engine::ParseWholeInt(*text) : std::nullopt;
    if (!text) return std::nullopt;  // not configured: the stored value stays, nothing to say
    // The range is checked before narrowing: "3000000000" parses as a 64-bit number but exceeds
    // INT_MAX, so it is refused instead of changing value in the cast.
    if (!n || *n < INT_MIN || *n > INT_MAX) {
        Log::Info(std::string("Remote configuration: \"") + key + "\" is " +
                  (text ? "not an integer (\"" + *text + "\")" : std::string("missing")) + "; the stored value stays");
        return std::nullopt;
    }
    return static_cast<int>(*n);
}

std::string ReplaceEscapedNewlines(std::string s) {
    // Turns a backslash followed by n into one real line break. The step past pos skips the
    // character just inserted, so the search goes on behind it.
    for (size_t pos = 0; (pos = s.find("\\n", pos)) != std::string::npos; ++pos) s.replace(pos, 2, "\n");
    return s;
}

}  // namespace

const char* ToString(AdType v) { return v == AdType::inter ? "inter" : "reward"; }

const char* ToString(AdPlacement v) {
    // Without a default case, compilers can warn when a new enumerator has no name here; a value
    // outside the enum falls through to "?".
    switch (v) {
        case AdPlacement::inter_level: return "inter_level";
        case AdPlacement::inter_pvp: return "inter_pvp";
        case AdPlacement::reward_get_100coins: return "reward_get_100coins";
        case AdPlacement::reward_get_weapon: return "reward_get_weapon";
        case AdPlacement::reward_get_skin: return "reward_get_skin";
        case AdPlacement::reward_skip_level_finish: return "reward_skip_level_finish";
        case AdPlacement::reward_skip_level_gameplay: return "reward_skip_level_gameplay";
        case AdPlacement::reward_roulette_spin: return "reward_roulette_spin";
    }
    return "?";
}

const char* ToString(AdResult v) {
    switch (v) {
        case AdResult::available: return "available";
        case AdResult::not_available: return "not_available";
        case AdResult::started: return "started";
        case AdResult::failed: return "failed";
        case AdResult::clicked: return "clicked";
        case AdResult::closed: return "closed";
        case AdResult::completed: return "completed";
    }
    return "?";
}

const char* ToString(FinishButton v) {
    switch (v) {
        case FinishButton::button_next: return "button_next";
        case FinishButton::button_skip: return "button_skip";
        case FinishButton::button_restart: return "button_restart";
        case FinishButton::button_get_hero_coins: return "button_get_hero_coins";
        case FinishButton::button_get_hero_reward: return "button_get_hero_reward";
    }
    return "?";
}

const char* ToString(MainButton v) {
    switch (v) {
        case MainButton::button_play: return "button_play";
        case MainButton::button_skin_shop: return "button_skin_shop";
        case MainButton::button_1player_mode: return "button_1player_mode";
        case MainButton::button_2players_mode: return "button_2players_mode";
        case MainButton::button_roulette: return "button_roulette";
        case MainButton::button_100coins_reward: return "button_100coins_reward";
        case MainButton::button_skip_reward: return "button_skip_reward";
    }
    return "?";
}

// Returns the shared, writable settings. Fill them before Init, which passes on the keys; the ad
// unit ids are read later, when mediation reports that it is ready.
SdkSettings& SDK::Settings() {
    static SdkSettings settings;
    return settings;
}

// ---- start-up ----

void SDK::Init() {
    Engine::Time::SetTimeScale(GameTimeScale);
    if (isInited) return;
    // Set before the services start, so a callback that calls Init again stops at the check above.
    isInited = true;
    Engine::Time::SetTargetFrameRate(60);

    // Lets Saving report unlocks without calling SDK itself; it skips this hook for restored
    // items.
    Saving::Hooks().UnlockEvent = [](const Item& item, const std::string& type, UnlockType unlockType) {
        UnlockSkinEvent(item, type, unlockType);
    };
    // Once per process: the stream outlives runtime resets, and so does this subscription.
    static Engine::Subscription flushOnQuit;
    // ResetForTests clears isInited, so this code can run again in one process; the check prevents
    // a second subscription.
    if (flushOnQuit.IsEmpty())
        flushOnQuit = Engine::Runtime::Instance().Quitting().Subscribe([] { Services::Get().analytics->Flush(); });

    auto ads = Services::Get().ads;
    // Registered before Initialize, so a provider that finishes at once still finds the callback.
    ads->SetInitializedCallback(&SDK::OnMediationInited);
    ads->Initialize(Settings().MediationSdkKey);

    InitAnalytics();
    InitInternetDependent();
}

// Builds the wrapper from the settings as they are now. Pointers obtained from Mediation() are
// valid only until the slot is refilled or reset.
void SDK::OnMediationInited() {
    const auto& s = Services::Get();
    AdMediationSettings settings{Settings().InterstitialUnitId, Settings().RewardedUnitId, Settings().RevenueSource};
    MediationSlot() = std::make_unique<AdMediation>(s.ads, s.eventLog, s.attribution, settings);
}

void SDK::InitAnalytics() {
    const bool firstLaunch = Prefs::IsFirstLaunchWithAnalytics();
    Engine::AnalyticsConfig config;
    config.apiKey = Settings().AnalyticsApiKey;
    // False on the first launch with analytics and true on later ones, once the stored flag has
    // been cleared.
    config.handleFirstActivationAsUpdate = !firstLaunch;
    config.sessionTimeoutSeconds = Settings().AnalyticsSessionTimeoutSeconds;
    config.locationTracking = false;
    Services::Get().analytics->Activate(config);
    // Cleared after Activate, so a start that breaks off earlier still counts as the first launch
    // next time.
    if (firstLaunch) Prefs::SetIsFirstLaunchWithAnalytics(false);
}

// May be called repeatedly: remote configuration is skipped once it has started, while app events
// are activated again on each call.
void SDK::InitInternetDependent() {
    if (!isRemoteServicesInited) InitRemoteServices();
    InitAppEvents();
}

void SDK::InitRemoteServices() {
    if (remoteStartPending) return;  // a dependency check is already under way
    remoteStartPending = true;
    Services::Get().remoteConfig->CheckDependencies([](Engine::DependencyStatus status) {
        // Cleared for either outcome, so after a failed check the next InitInternetDependent can
        // try again.
        remoteStartPending = false;
        if (status == Engine::DependencyStatus::Available && HasInternet()) {
            // Started for good: later calls (the no-internet retry) do not start it again, and the
            // start-of-level event may be sent.
            isRemoteServicesInited = true;
            FetchRemoteConfig();
        } else {
            Log::Info(std::string("Remote configuration not started: dependencies ") +
                      Engine::DependencyStatusName(status) + (HasInternet() ? "" : ", no internet"));
        }
    });
}

void SDK::FetchRemoteConfig() {
    auto rc = Services::Get().remoteConfig;
    // Two results are checked: the task must run to completion, and the fetch it made must also
    // report success. If either fails, the values in Prefs stay as they are.
    rc->Fetch(0, [rc](Engine::TaskStatus task) {
        if (task != Engine::TaskStatus::RanToCompletion) {
            Log::Warning(std::string("Fetching incomplete: Status '") + Engine::TaskStatusName(task) + "'");
            return;
        }
        if (rc->LastFetchStatus() != Engine::FetchStatus::Success) {
            Log::Warning(std::string("Fetching was unsuccessful LastFetchStatus: ") +
                         Engine::FetchStatusName(rc->LastFetchStatus()));
            return;
        }
        // The flag is ignored, so the values are applied whatever activation reports.
        rc->Activate([](bool) { ApplyRemoteConfig(); });
    });
}

// The Christmas flag and the message are overwritten each time, and any text other than "1" turns
// the flag off. The three integers change only when RemoteInt accepts them.
void SDK::ApplyRemoteConfig() {
    const auto& rc = *Services::Get().remoteConfig;
    Prefs::SetIsXmas(rc.GetString("is_xmas") == "1");
    Prefs::SetRateUsMessage(ReplaceEscapedNewlines(rc.GetString("rate_us_message")));
    if (auto v = RemoteInt(rc, "rate_us_first_level")) Prefs::SetRateUsFirstLevel(*v);
    if (auto v = RemoteInt(rc, "inter_interval")) Prefs::SetInterInterval(*v);
    if (auto v = RemoteInt(rc, "inter_first_level")) Prefs::SetInterFirstLevel(*v);
}

void SDK::InitAppEvents() {
    auto events = Services::Get().appEvents;
    // ActivateApp has to follow initialization: directly if that is done, otherwise from the Init
    // callback.
    if (events->IsInitialized()) {
        events->ActivateApp();
        return;
    }
    events->Init([events] { events->ActivateApp(); });
}

// ---- platform facts ----

bool SDK::HasInternet() { return Services::Get().network->HasInternet(); }

// Exact integer comparisons: 1920x1080 is 16:9, not below it.
bool SDK::IsScreenRatioLess16x9() {
    // The 64-bit products cannot overflow. 1024x768 gives 9216 < 12288, so it counts as narrower.
    return int64_t(Engine::Screen::Width()) * 9 < int64_t(Engine::Screen::Height()) * 16;
}

bool SDK::IsScreenRatioLess16x10() {
    // 1280x800 gives 12800 on both sides and is not below 16:10; 1280x1024 gives 12800 < 16384 and
    // is.
    return int64_t(Engine::Screen::Width()) * 10 < int64_t(Engine::Screen::Height()) * 16;
}

void SDK::ZeroTimeScale() { Engine::Time::SetTimeScale(0); }
// Resumes at 0.8, the speed Init sets, and not at 1.
void SDK::ResetTimeScale() { Engine::Time::SetTimeScale(GameTimeScale); }

// ---- ads ----

AdMediation* SDK::Mediation() { return MediationSlot().get(); }

void SDK::ShowInterstitial(AdPlacement placement) {
    AdMediation* mediation = Mediation();
    if (IsEditorMode || noInterstitials || !mediation) return;
    // Never over a running fight: only between fights (a finished level, a menu, a transition).
    if (const GameBase* game = Engine::Runtime::Instance().CurrentScene().Find<GameBase>();
        game && game->IsPlaying() && !game->IsFinished()) {
        Engine::Log::Info("SDK: no interstitial while a fight is running");
        return;
    }
    const double now = Engine::Time::GameTime();
    // The first request passes because no time is stored. With an interval of 60 and the last ad
    // at 100, a request at 160 is still refused and one at 161 goes on.
    if (lastInterTime && now - *lastInterTime <= Prefs::InterInterval()) return;
    // Only an ad that is ready restarts the interval, so an attempt without one does not delay the
    // next. ShowInter is called either way.
    if (mediation->IsInterReady()) lastInterTime = now;
    mediation->ShowInter([placement](AdResult result) { AdEvent(AdType::inter, placement, result); });
}

void SDK::ShowReward(AdPlacement placement, std::function<void()> onCompleted) {
    // Comes before the wrapper check, so developer mode grants rewards even when mediation has not
    // started.
    if (IsEditorMode) {
        if (onCompleted) onCompleted();
        return;
    }
    AdMediation* mediation = Mediation();
    if (!mediation) return;  // the mediation service has not started: dropped
    mediation->ShowReward([placement](AdResult result) { AdEvent(AdType::reward, placement, result); },
                          std::move(onCompleted));
}

bool SDK::InterstitialAllowed(bool rewardShowed, int userLevel) {
    // With a first level of 3, user level 4 gives 3 < 3 and is refused; level 5 is the first
    // allowed.
    return !rewardShowed && Prefs::InterFirstLevel() < userLevel - 1;
}

void SDK::ShowMediationDebugger() {
    if (AdMediation* m = Mediation()) m->ShowDebugger();
}

// ---- analytics ----

void SDK::AdEvent(AdType type, AdPlacement placement, AdResult result) {
    // The default name covers failed, clicked, closed and completed; the result member tells them
    // apart.
    const char* name = "video_ads_watch";
    if (result == AdResult::available || result == AdResult::not_available) name = "video_ads_available";
    else if (result == AdResult::started) name = "video_ads_started";
    OJson p;
    p["ad_type"] = ToString(type);
    p["placement"] = ToString(placement);
    p["result"] = ToString(result);
    p["connection"] = HasInternet() ? 1 : 0;
    Event(name, Dump(p));
}

void SDK::Event(const std::string& name) { Services::Get().analytics->ReportEvent(name); }

void SDK::Event(const std::string& name, const std::string& jsonParams) {
    Services::Get().analytics->ReportEvent(name, jsonParams);
}

void SDK::FirstMoveEvent() {
    // The flag lives in Prefs and not in this class, so ResetForTests does not make the event fire
    // again. It is set before the event is sent.
    if (Prefs::IsFiredFirstMoveEvent()) return;
    Prefs::SetIsFiredFirstMoveEvent(true);
    Event("first_move");
}

void SDK::FirstGrabEvent() {
    if (Prefs::IsFiredFirstGrabEvent()) return;
    Prefs::SetIsFiredFirstGrabEvent(true);
    Event("first_grab");
}

void SDK::LevelStartEvent(int number) {
    // Counted even when the remote services are down, because LevelFinishEvent sends this number
    // as level_count.
    Prefs::SetLevelStarts(Prefs::LevelStarts() + 1);
    if (isRemoteServicesInited) Services::Get().eventLog->LogEvent("level_start", "level_id", number);
}

void SDK::LevelFinishEvent(int32_t levelNumber, int finishType, int32_t timeSeconds) {
    OJson p;
    p["level_number"] = levelNumber;
    p["level_count"] = Prefs::LevelStarts();
    p["result"] = finishType;
    p["time"] = timeSeconds;
    Event("level_finish", Dump(p));
    // Sends the queued events now instead of leaving the finished level to the flush at quit.
    Services::Get().analytics->Flush();
}

void SDK::UnlockSkinEvent(const Item& item, const std::string& type, UnlockType unlockType) {
    OJson p;
    p["skin_type"] = type;
    p["skin_name"] = item.ID_Name();
    p["skin_rarity"] = RarityName(item.Rarity);
    p["unlock_type"] = UnlockTypeName(unlockType);
    Event("skin_unlock", Dump(p));
}

void SDK::FinishScreenEvent(FinishButton button) {
    OJson p;
    p["button"] = ToString(button);
    Event("finish_screen", Dump(p));
}

void SDK::MainScreenEvent(MainButton button) {
    OJson p;
    p["button"] = ToString(button);
    Event("main_screen", Dump(p));
}

void SDK::GetDaily50CoinsEvent() { Event("get_daily_50_coins"); }
void SDK::SpinRouletteEvent() { Event("roulette_spin"); }
void SDK::SpinRouletteRewardEvent() { Event("roulette_spin_reward"); }

void SDK::RateUsEvent(bool requestReview) {
    OJson p;
    p["button"] = requestReview ? "tell_us" : "close";
    Event("rate_us", Dump(p));
}

// Prefs, the hook in Saving, the quit subscription and the clock speed are left as they are.
void SDK::ResetForTests() {
    MediationSlot().reset();
    isInited = false;
    noInterstitials = false;
    isRemoteServicesInited = false;
    remoteStartPending = false;
    isMobile = false;
    lastInterTime.reset();
    // Returns to the platform's own answer, undoing an earlier EditorMode call.
    IsEditorMode = Engine::Platform::IsEditor();
    Settings() = SdkSettings{};
}

}  // namespace Code
