// The service facade over local providers: start-up, remote configuration, analytics events,
// interstitial cadence and rewarded ads.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "Code/AdMediation.h"
#include "Code/GameBase.h"
#include "Code/Prefs.h"
#include "Code/SDK.h"
#include "Code/Saving.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/services/AppEvents.h"
#include "engine/services/HeadlessAdPresenter.h"
#include "engine/services/LocalAnalytics.h"
#include "engine/services/LocalRemoteConfig.h"
#include "engine/services/LocalTestAds.h"
#include "engine/services/Services.h"
#include "tests/game/StoreSandbox.h"
#include "tests/support/ServiceSandbox.h"

namespace {

using namespace Code;
using Engine::AdFormat;
using Engine::FillPolicy;
using Engine::LogType;
using Engine::Runtime;
using Engine::Time;
using TestSupport::LinesNamed;
using TestSupport::OJson;
using TestSupport::ParamNames;

// Fixture shared by the facade tests. SDK, Services and Runtime hold process-wide state, so it is
// reset both before and after each test. The test then plays three parts: it installs local
// providers, advances the frames on which they answer, and reads back what reached the analytics
// file in dir_.
class SdkTest : public TestSupport::StoreSandbox {
protected:
    void SetUp() override {
        StoreSandbox::SetUp();
        Runtime::Reset();
        // SDK starts its services once per reset. Without this, a start-up left over from an
        // earlier test would make Init skip the providers installed on the next line.
        SDK::ResetForTests();
        InstallServices();
    }
    // Takes things down in the reverse order of SetUp: the facade goes first, while the services
    // it uses are still installed, and the store sandbox goes last.
    void TearDown() override {
        SDK::ResetForTests();
        // The hook is static and a test may have put a lambda in it that captures its own locals
        // by reference. Left in place, it would dangle into the next test.
        Code::AdMediation::NoInternetWindow() = nullptr;
        Engine::Services::Reset();
        Runtime::Reset();
        StoreSandbox::TearDown();
    }
    // Builds a fresh set of providers and replaces the members with it. After a second call in the
    // same test, presenter, ads and log mean the new objects, so anything counted on the old ones
    // is gone.
    void InstallServices() {
        presenter = std::make_shared<Engine::HeadlessAdPresenter>();
        // The ad provider shows its ads on this very presenter, which is how a test can close or
        // finish an ad that the facade opened.
        ads = std::make_shared<Engine::LocalTestAds>(presenter);
        log = std::make_shared<Engine::AnalyticsLog>();
        remote = std::make_shared<Engine::LocalRemoteConfig>();
        // Starts online. Tests that need no connection switch it off through the network member.
        network = std::make_shared<Engine::LocalNetwork>(true);
        appEvents = std::make_shared<Engine::LocalAppEvents>();
        Engine::ServiceSet set;
        // Analytics, event log and attribution write to one shared log, so a single file holds the
        // records of all three. The "source" field tells them apart.
        set.analytics = std::make_shared<Engine::LocalAnalytics>(log);
        set.eventLog = std::make_shared<Engine::LocalEventLog>(log);
        set.attribution = std::make_shared<Engine::LocalAttribution>(log);
        set.remoteConfig = remote;
        set.ads = ads;
        set.network = network;
        set.appEvents = appEvents;
        Engine::Services::Install(set);
    }
    // Init and the answers of every service (mediation start, remote values, first loads).
    void Start() {
        SDK::Init();
        // Init only begins the work; the answers arrive on later frames. Fewer frames could leave
        // the mediation wrapper or the remote values not there yet when the test goes on.
        Runtime::Instance().RunFrames(6);
    }
    std::vector<OJson> Lines() {
        // Records may still be waiting in the log, so they are written out before the file is
        // read. A test about flushing must therefore read the file itself instead of calling this.
        log->Flush();
        return TestSupport::ReadAnalyticsLines(dir_ / "analytics.jsonl");
    }
    std::vector<OJson> Named(const std::string& event) { return LinesNamed(Lines(), event); }
    // The ad results reported so far, as "<event> <result>".
    std::vector<std::string> AdResults() {
        std::vector<std::string> out;
        for (const auto& l : Lines()) {
            const std::string e = l["event"];
            // rfind with position 0 matches only at the start of the name, so it is a prefix test.
            // A started ad gives "video_ads_started started"; activations and level events are
            // skipped, which matters because they have no "result" to read.
            if (e.rfind("video_ads_", 0) == 0) out.push_back(e + " " + l["params"]["result"].get<std::string>());
        }
        return out;
    }
    // The temporary stream closes at the end of the statement, so the file is complete on return.
    // Call it before Start, since the values are read by the fetch that Start sets off.
    void WriteRemote(const std::string& json) { std::ofstream(dir_ / "remote_config.json") << json; }

    // The fixture keeps its own pointers to the installed providers, so a test can steer them and
    // read their counters while the facade is using them.
    std::shared_ptr<Engine::HeadlessAdPresenter> presenter;
    std::shared_ptr<Engine::LocalTestAds> ads;
    std::shared_ptr<Engine::AnalyticsLog> log;
    std::shared_ptr<Engine::LocalRemoteConfig> remote;
    std::shared_ptr<Engine::LocalNetwork> network;
    std::shared_ptr<Engine::LocalAppEvents> appEvents;
};

// ---- start-up ----

TEST_F(SdkTest, InitSetsTheGameClockOnEveryCallButStartsTheServicesOnce) {
    // Any value other than 0.8 will do here; it proves that the 0.8 below was set by Init and was
    // not there already.
    Time::SetTimeScale(1);
    Start();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.8f);
    EXPECT_EQ(Time::TargetFrameRate(), 60);
    SDK::ZeroTimeScale();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.f);
    Start();  // the next scene
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.8f);
    SDK::ZeroTimeScale();
    SDK::ResetTimeScale();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.8f);

    EXPECT_TRUE(SDK::IsInited());
    // Two starts have run by now, yet each counter stands at one. Only the clock settings are
    // applied again by the second Init.
    EXPECT_EQ(Named("activate").size(), 1u);
    EXPECT_EQ(appEvents->Activations(), 1);
    EXPECT_EQ(remote->FetchCount(), 1);
    ASSERT_NE(SDK::Mediation(), nullptr);
    EXPECT_EQ(ads->LoadRequests(AdFormat::Interstitial), 1);
    EXPECT_EQ(ads->LoadRequests(AdFormat::Rewarded), 1);
}

TEST_F(SdkTest, TheWrapperExistsOnlyOnceTheMediationServiceHasStarted) {
    // Init alone, with no frame run, holds the facade in the state where mediation has been asked
    // to start but has not answered.
    SDK::Init();
    EXPECT_EQ(SDK::Mediation(), nullptr);
    SDK::ShowInterstitial(AdPlacement::inter_level);
    bool granted = false;
    SDK::ShowReward(AdPlacement::reward_get_100coins, [&] { granted = true; });
    Runtime::Instance().RunFrames(1);
    EXPECT_NE(SDK::Mediation(), nullptr);
    // The wrapper exists after the first frame. The further frames show that the two early
    // requests were not queued to be played once it arrived.
    Runtime::Instance().RunFrames(3);
    EXPECT_FALSE(granted);
    EXPECT_TRUE(AdResults().empty());  // dropped silently
    EXPECT_FALSE(presenter->IsShowing());
}

TEST_F(SdkTest, FirstActivationCountsAsAnUpdateOnlyAfterTheFirstLaunch) {
    Start();
    auto first = Named("activate");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0]["params"]["first_activation_as_update"], false);
    EXPECT_EQ(first[0]["params"]["session_timeout"], 300);
    EXPECT_EQ(first[0]["params"]["location_tracking"], false);
    EXPECT_FALSE(Prefs::IsFirstLaunchWithAnalytics());
    // The first launch has cleared its flag, and the flag must be in the saved store to be found
    // by the next launch.
    ASSERT_TRUE(Prefs::Save());

    // The next launch.
    SDK::ResetForTests();
    Restart();
    Start();
    auto both = Named("activate");
    // The log and its file outlive the simulated relaunch, so both activations are in it: index 0
    // is the first launch and index 1 the second.
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[1]["params"]["first_activation_as_update"], true);
}

TEST_F(SdkTest, AccountKeysAreNeverWrittenOrLogged) {
    SDK::Settings().AnalyticsApiKey = "0f8e3c2a-1111-4b4b-8c8c-abcdefabcdef";
    SDK::Settings().MediationSdkKey = "mediation-key-never-logged";
    // The collectors are created before Start, so that lines logged during start-up are caught
    // too.
    TestSupport::LogLines infos(LogType::Info), warnings(LogType::Warning);
    Start();
    log->Flush();
    std::stringstream text;
    // The raw text is searched, not the parsed fields, so a key would be found under whatever name
    // or nesting it was written.
    text << std::ifstream(dir_ / "analytics.jsonl").rdbuf();
    for (const std::string& key : {SDK::Settings().AnalyticsApiKey, SDK::Settings().MediationSdkKey}) {
        EXPECT_EQ(text.str().find(key), std::string::npos);
        EXPECT_FALSE(infos.Contains(key));
        EXPECT_FALSE(warnings.Contains(key));
    }
}

// ---- remote configuration ----

TEST_F(SdkTest, RemoteConfigurationOverwritesExactlyTheFiveKeys) {
    // In this raw string "\\n" is a JSON escape for a backslash followed by the letter n. The
    // facade turns those two characters into a real line break, as the check of the message shows.
    // The last four entries are keys of the player's own progress, put there to be ignored.
    WriteRemote(R"({"is_xmas":"1","rate_us_message":"Like it?\\nRate us","rate_us_first_level":"40",
                    "inter_interval":"45","inter_first_level":"3",
                    "spins":"9","picked_skin":"4","play_time":"100","_data":"{}"})");
    Start();
    EXPECT_TRUE(Prefs::IsXmas());
    EXPECT_EQ(Prefs::RateUsMessage(), "Like it?\nRate us");
    EXPECT_EQ(Prefs::RateUsFirstLevel(), 40);
    EXPECT_EQ(Prefs::InterInterval(), 45);
    EXPECT_EQ(Prefs::InterFirstLevel(), 3);

    // Comparing the whole set of stored keys catches an extra key as well as a missing one, which
    // checks on single values would not. A std::set also makes the order of the keys irrelevant.
    std::set<std::string> keys;
    for (const auto& k : Store().Keys()) keys.insert(k);
    keys.erase("is_first_launch_with_am");  // the analytics start-up's own key
    EXPECT_EQ(keys, (std::set<std::string>{"is_xmas", "rate_us_message", "rate_us_first_level", "inter_interval",
                                           "inter_first_level"}));
    EXPECT_EQ(Prefs::Spins(), 0);
    EXPECT_EQ(Prefs::SelectedSkin(), 0);
}

// The value is raw JSON text pasted into the file, so the quotes inside it decide whether the
// provider sees a string or a number.
struct XmasRow {
    const char* value;
    bool xmas;
};

TEST_F(SdkTest, XmasIsOnOnlyForTheTextOne) {
    // The number 1 reads as the text "1" and so counts as on. "true" is off, and so is " 1",
    // because the leading space is not trimmed.
    const XmasRow rows[] = {{"\"1\"", true}, {"1", true}, {"\"0\"", false}, {"\"true\"", false}, {"\" 1\"", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        WriteRemote(std::string(R"({"is_xmas":)") + row.value + "}");
        // The fetch belongs to the start-up that runs once, so each row needs a reset to have its
        // file read.
        SDK::ResetForTests();
        // The opposite of the expected value is stored first. For "0" the flag starts as true and
        // must be turned off, so a row passes only if the remote value was really written.
        Prefs::SetIsXmas(!row.xmas);
        Start();
        EXPECT_EQ(Prefs::IsXmas(), row.xmas);
    }
}

TEST_F(SdkTest, AMalformedRemoteFileIsLoggedAndChangesNoKey) {
    // All five remote keys get a stored value first, so that a partial update would show up in one
    // of the checks below.
    Prefs::SetIsXmas(true);
    Prefs::SetRateUsMessage("kept");
    Prefs::SetRateUsFirstLevel(50);
    Prefs::SetInterInterval(60);
    Prefs::SetInterFirstLevel(2);
    // The text breaks off after a comma. Two complete pairs stand before the break, but neither
    // may be applied: a file that does not parse changes nothing at all.
    WriteRemote(R"({"is_xmas":"0","inter_interval":"5",)");
    TestSupport::LogLines errors(LogType::Error), warnings(LogType::Warning);
    Start();
    // Exactly one error is expected, and it names the file. The failed fetch is reported
    // separately, as a warning.
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_TRUE(errors.Contains((dir_ / "remote_config.json").string()));
    EXPECT_TRUE(warnings.Contains("Fetching was unsuccessful LastFetchStatus: Failure"));
    EXPECT_TRUE(Prefs::IsXmas());
    EXPECT_EQ(Prefs::RateUsMessage(), "kept");
    EXPECT_EQ(Prefs::RateUsFirstLevel(), 50);
    EXPECT_EQ(Prefs::InterInterval(), 60);
    EXPECT_EQ(Prefs::InterFirstLevel(), 2);
}

TEST_F(SdkTest, AnIntegerThatIsMissingOrNotANumberKeepsItsStoredValue) {
    Prefs::SetRateUsFirstLevel(50);
    Prefs::SetInterInterval(60);
    Prefs::SetInterFirstLevel(2);
    // Each integer is judged by itself. "soon" is no number, and "12.5" is refused as a whole, not
    // cut to 12, so 50 and 60 stay. The good "7" still replaces the stored 2.
    WriteRemote(R"({"rate_us_first_level":"soon","inter_interval":"12.5","inter_first_level":"7"})");
    Start();
    EXPECT_EQ(Prefs::RateUsFirstLevel(), 50);
    EXPECT_EQ(Prefs::InterInterval(), 60);
    EXPECT_EQ(Prefs::InterFirstLevel(), 7);
}

TEST_F(SdkTest, AFetchTaskThatDoesNotCompleteOnlyLogs) {
    // Here the fetch task itself is cancelled, unlike the malformed file above, where the task
    // ends and the fetch status reports the failure. The two cases log different warnings.
    remote->SetFetchTaskStatus(Engine::TaskStatus::Canceled);
    Prefs::SetInterInterval(60);
    WriteRemote(R"({"inter_interval":"5"})");
    TestSupport::LogLines warnings(LogType::Warning), errors(LogType::Error);
    Start();
    EXPECT_TRUE(warnings.Contains("Fetching incomplete: Status 'Canceled'"));
    EXPECT_TRUE(errors.lines.empty());
    EXPECT_EQ(Prefs::InterInterval(), 60);
}

TEST_F(SdkTest, OfflineNothingIsFetchedUntilTheRetryFindsAConnection) {
    network->SetOnline(false);
    WriteRemote(R"({"inter_interval":"45"})");
    Start();
    EXPECT_EQ(remote->FetchCount(), 0);
    EXPECT_FALSE(SDK::IsRemoteServicesInited());
    // Nothing is stored for this key, so 30 is the default interval that the cadence tests below
    // count on.
    EXPECT_EQ(Prefs::InterInterval(), 30);

    network->SetOnline(true);
    SDK::InitInternetDependent();  // the no-internet window's retry
    Runtime::Instance().RunFrames(4);
    EXPECT_EQ(remote->FetchCount(), 1);
    EXPECT_EQ(Prefs::InterInterval(), 45);
    EXPECT_TRUE(SDK::IsRemoteServicesInited());

    SDK::InitInternetDependent();  // started for good: no second fetch
    Runtime::Instance().RunFrames(4);
    EXPECT_EQ(remote->FetchCount(), 1);
    // The activations come from Start, the retry and the extra call. InitInternetDependent records
    // one even when the fetch is already done, whereas a second Init, as in the first test, adds
    // none.
    EXPECT_EQ(appEvents->Activations(), 3);  // every start-up records an activation
}

TEST_F(SdkTest, UnavailableDependenciesOnlyWriteALogLine) {
    // Must be set before Start, because the dependency check comes ahead of the fetch and decides
    // whether there will be one.
    remote->SetDependencyStatus(Engine::DependencyStatus::UnavailableMissing);
    TestSupport::LogLines infos(LogType::Info), errors(LogType::Error);
    Start();
    EXPECT_EQ(remote->FetchCount(), 0);
    EXPECT_TRUE(infos.Contains("UnavailableMissing"));
    EXPECT_TRUE(errors.lines.empty());
}

// ---- interstitials ----

TEST_F(SdkTest, TheFirstInterstitialShowsAndTheNextWaitsForTheIntervalOnTheGameClock) {
    Start();
    ASSERT_TRUE(SDK::Mediation()->IsInterReady());
    SDK::ShowInterstitial(AdPlacement::inter_level);
    ASSERT_TRUE(presenter->IsShowing());
    presenter->WatchToEnd();
    EXPECT_EQ(AdResults(), (std::vector<std::string>{"video_ads_started started", "video_ads_watch closed"}));
    auto started = Named("video_ads_started");
    // The names are compared as a vector, so the order in which the parameters are written is
    // checked along with their presence.
    EXPECT_EQ(ParamNames(started[0]), (std::vector<std::string>{"ad_type", "placement", "result", "connection"}));
    EXPECT_EQ(started[0]["params"]["ad_type"], "inter");
    EXPECT_EQ(started[0]["params"]["placement"], "inter_level");
    // The connection is sent as a number: 1 when online, 0 when offline.
    EXPECT_EQ(started[0]["params"]["connection"], 1);

    // 20 game-seconds later: ignored with the default interval of 30.
    Runtime::Instance().RunSeconds(20);
    // An ad is ready at this point, so the refusal that follows can only come from the interval.
    // The event count also stays at two: a request made too early is not reported.
    ASSERT_TRUE(SDK::Mediation()->IsInterReady());
    SDK::ShowInterstitial(AdPlacement::inter_level);
    EXPECT_FALSE(presenter->IsShowing());
    EXPECT_EQ(AdResults().size(), 2u);

    // Paused: real time passes, the game clock does not.
    SDK::ZeroTimeScale();
    // 1200 frames of 1/60 s make 20 real seconds. Added to the 20 before them they would pass the
    // interval of 30, so an interval measured in real time would wrongly open the ad.
    Runtime::Instance().RunFrames(1200, 1.0 / 60);
    SDK::ShowInterstitial(AdPlacement::inter_pvp);
    EXPECT_FALSE(presenter->IsShowing());

    SDK::ResetTimeScale();
    // On the game clock that is 20 + 0 + 11 = 31 seconds, just past the interval of 30.
    Runtime::Instance().RunSeconds(11);
    SDK::ShowInterstitial(AdPlacement::inter_pvp);
    EXPECT_TRUE(presenter->IsShowing());
    EXPECT_EQ(Named("video_ads_started").back()["params"]["placement"], "inter_pvp");
}

// A scene controller whose fight state a test sets.
class FightState : public Code::GameBase {
public:
    using GameBase::SetPlaying;
};

TEST_F(SdkTest, NoInterstitialOpensWhileAFightIsRunning) {
    Start();
    ASSERT_TRUE(SDK::Mediation()->IsInterReady());
    // The controller is only added to the current scene and is not handed to SDK; the facade finds
    // it there by itself.
    auto* game = Runtime::Instance().CurrentScene().CreateGameObject("Game")->AddComponent<FightState>();
    game->SetPlaying(true);
    SDK::ShowInterstitial(AdPlacement::inter_level);
    EXPECT_FALSE(presenter->IsShowing());
    EXPECT_TRUE(AdResults().empty());
    game->SetPlaying(false);
    // Opens at once with no time run in between, so the request refused during the fight did not
    // start the interval.
    SDK::ShowInterstitial(AdPlacement::inter_level);
    EXPECT_TRUE(presenter->IsShowing()) << "between fights it opens";
}

TEST_F(SdkTest, TheRemoteIntervalApplies) {
    WriteRemote(R"({"inter_interval":"5"})");
    Start();
    SDK::ShowInterstitial(AdPlacement::inter_level);
    presenter->WatchToEnd();
    // Six seconds is past the remote interval of 5 but far short of the default 30, so the second
    // ad opens only if the remote value is in use.
    Runtime::Instance().RunSeconds(6);
    SDK::ShowInterstitial(AdPlacement::inter_level);
    EXPECT_TRUE(presenter->IsShowing());
}

TEST_F(SdkTest, WithNoInterstitialReadyTheRequestReportsNotAvailableAndKeepsTheClock) {
    // The first load fails and a later one succeeds, which leaves a gap after Start in which no
    // interstitial is ready.
    ads->SetFill(AdFormat::Interstitial, FillPolicy::AfterFailures(1));
    Start();
    ASSERT_FALSE(SDK::Mediation()->IsInterReady());
    SDK::ShowInterstitial(AdPlacement::inter_level);
    // A request with no ad ready is reported, unlike one refused for the interval or a running
    // fight, which leaves no event.
    auto available = Named("video_ads_available");
    ASSERT_EQ(available.size(), 1u);
    EXPECT_EQ(available[0]["params"]["result"], "not_available");
    EXPECT_EQ(available[0]["params"]["ad_type"], "inter");

    Runtime::Instance().RunSeconds(3);  // the retry after 2 s fills
    ASSERT_TRUE(SDK::Mediation()->IsInterReady());
    SDK::ShowInterstitial(AdPlacement::inter_level);  // no interval since nothing was shown
    EXPECT_TRUE(presenter->IsShowing());
}

TEST_F(SdkTest, DeveloperModeAndDisabledInterstitialsShowNothing) {
    Start();
    SDK::DisableInterstitials();
    SDK::ShowInterstitial(AdPlacement::inter_level);
    EXPECT_FALSE(presenter->IsShowing());

    // The second half tests developer mode alone. The reset lifts the block set by
    // DisableInterstitials, and the new providers start with a fresh presenter, so the two
    // switches cannot hide each other.
    SDK::ResetForTests();
    InstallServices();
    Start();
    ASSERT_TRUE(SDK::Mediation() && SDK::Mediation()->IsInterReady());
    SDK::EditorMode();
    SDK::ShowInterstitial(AdPlacement::inter_level);
    EXPECT_FALSE(presenter->IsShowing());
    EXPECT_TRUE(AdResults().empty());
}

struct AllowedRow {
    bool rewardShowed;
    int userLevel;
    int interFirstLevel;
    bool allowed;
};

// The rows fit one rule: no reward was shown and userLevel is greater than interFirstLevel + 1.
// With 3 as the first level, level 4 gives 4 > 4 and is refused, while level 5 gives 5 > 4 and is
// allowed. A reward blocks the ad at level 12 as well.
TEST_F(SdkTest, TheTransitionConditionForInterstitials) {
    const AllowedRow rows[] = {
        {false, 1, 0, false}, {false, 2, 0, true},  {false, 12, 0, true},
        {true, 12, 0, false}, {false, 4, 3, false}, {false, 5, 3, true},
    };
    for (const auto& r : rows) {
        Prefs::SetInterFirstLevel(r.interFirstLevel);
        EXPECT_EQ(SDK::InterstitialAllowed(r.rewardShowed, r.userLevel), r.allowed)
            << r.rewardShowed << " " << r.userLevel << " " << r.interFirstLevel;
    }
}

TEST_F(SdkTest, NoInterstitialAfterARewardCompletedInTheScene) {
    Start();
    bool rewardShowed = false;  // what the scene controller keeps
    SDK::ShowReward(AdPlacement::reward_get_skin, [&] { rewardShowed = true; });
    presenter->WatchToEnd();
    ASSERT_TRUE(rewardShowed);
    EXPECT_FALSE(SDK::InterstitialAllowed(rewardShowed, 12));
    // The same question with false is allowed straight after the reward. SDK does not remember the
    // reward itself, so the caller has to keep the flag and pass it in.
    EXPECT_TRUE(SDK::InterstitialAllowed(false, 12));
}

// ---- rewarded ads ----

TEST_F(SdkTest, ARewardedAdClosedEarlyGrantsNothing) {
    Start();
    int granted = 0;
    SDK::ShowReward(AdPlacement::reward_get_weapon, [&] { ++granted; });
    ASSERT_TRUE(presenter->IsShowing());
    // Closes without completing. The grant hangs on completion, so the callback must not run, and
    // the frames after this leave room for a late one to show up.
    presenter->Close();
    Runtime::Instance().RunFrames(3);
    EXPECT_EQ(granted, 0);
    EXPECT_EQ(AdResults(), (std::vector<std::string>{"video_ads_started started", "video_ads_watch closed"}));
}

TEST_F(SdkTest, ARewardedAdWatchedToTheEndGrantsOnce) {
    Start();
    int granted = 0;
    SDK::ShowReward(AdPlacement::reward_skip_level_gameplay, [&] { ++granted; });
    presenter->Complete();
    // The grant comes with completion, while the ad is still open. Closing it afterwards adds the
    // "closed" event but must not grant a second time.
    EXPECT_EQ(granted, 1);
    presenter->Close();
    Runtime::Instance().RunFrames(3);
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(AdResults(), (std::vector<std::string>{"video_ads_started started", "video_ads_watch completed",
                                                     "video_ads_watch closed"}));
    // Watching to the end writes two video_ads_watch records; index 0 is the "completed" one and
    // index 1 the "closed" one.
    EXPECT_EQ(Named("video_ads_watch")[0]["params"]["placement"], "reward_skip_level_gameplay");
    EXPECT_EQ(Named("video_ads_watch")[0]["params"]["ad_type"], "reward");
    // The next rewarded ad is loaded again after the close.
    EXPECT_TRUE(SDK::Mediation()->IsRewardReady());
}

TEST_F(SdkTest, InDeveloperModeARewardIsGrantedAtOnceWithoutAnEvent) {
    Start();
    SDK::EditorMode();
    int granted = 0;
    SDK::ShowReward(AdPlacement::reward_skip_level_finish, [&] { ++granted; });
    // No frame is run before this check, so the callback was called inside ShowReward.
    // Interstitials differ in this mode: they are simply not shown.
    EXPECT_EQ(granted, 1);
    EXPECT_FALSE(presenter->IsShowing());
    EXPECT_TRUE(AdResults().empty());
}

TEST_F(SdkTest, ARewardNotReadyOfflineReportsNotAvailableAndOpensTheNoInternetWindow) {
    // With no fill at all, a rewarded ad is missing whatever the connection, so the network state
    // is the only thing that changes between the two requests.
    ads->SetFill(AdFormat::Rewarded, FillPolicy::Never());
    int windows = 0;
    Code::AdMediation::NoInternetWindow() = [&] { ++windows; };
    Start();
    // The connection is cut only after Start, because the mediation wrapper must exist by then;
    // without it the request would be dropped with no event.
    network->SetOnline(false);
    int granted = 0;
    SDK::ShowReward(AdPlacement::reward_roulette_spin, [&] { ++granted; });
    EXPECT_EQ(granted, 0);
    EXPECT_EQ(windows, 1);
    auto available = Named("video_ads_available");
    ASSERT_EQ(available.size(), 1u);
    EXPECT_EQ(available[0]["params"]["result"], "not_available");
    EXPECT_EQ(available[0]["params"]["connection"], 0);

    network->SetOnline(true);
    SDK::ShowReward(AdPlacement::reward_roulette_spin, [&] { ++granted; });
    // Still no ad, but the connection is back, so the count stays at one: the window is opened for
    // a missing connection, not for a missing ad.
    EXPECT_EQ(windows, 1);
}

// ---- analytics events ----

TEST_F(SdkTest, FirstMoveAndFirstGrabAreSentOncePerInstallation) {
    // Start is not called here: these events are sent even before Init.
    SDK::FirstMoveEvent();
    SDK::FirstMoveEvent();
    SDK::FirstGrabEvent();
    EXPECT_TRUE(Prefs::IsFiredFirstMoveEvent());
    EXPECT_TRUE(Prefs::IsFiredFirstGrabEvent());
    // The fired flags have to be saved, as they are what stops the relaunched game from sending
    // the same events again.
    ASSERT_TRUE(Prefs::Save());
    SDK::ResetForTests();
    Restart();
    SDK::FirstMoveEvent();
    SDK::FirstGrabEvent();
    auto lines = Lines();
    EXPECT_EQ(LinesNamed(lines, "first_move").size(), 1u);
    EXPECT_EQ(LinesNamed(lines, "first_grab").size(), 1u);
    EXPECT_TRUE(LinesNamed(lines, "first_move")[0]["params"].is_null());
}

TEST_F(SdkTest, LevelFinishIsSentWithItsFourNumbersAndFlushedAtOnce) {
    // A type local to this test is accepted, so the facade goes by the member names Level,
    // FinishType and Time, not by one particular result type. Renaming one of them in the game's
    // own type would break the call.
    struct Result {
        int32_t Level = 12;
        enum class Kind { win, lose, restart, skip, game_closed } FinishType = Kind::win;
        int32_t Time = 35;
    };
    // The level_count parameter is taken from this stored counter, not from the result passed in.
    Prefs::SetLevelStarts(3);
    SDK::LevelFinishEvent(Result{});
    // No explicit flush: the facade wrote it already.
    auto lines = LinesNamed(TestSupport::ReadAnalyticsLines(dir_ / "analytics.jsonl"), "level_finish");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(ParamNames(lines[0]), (std::vector<std::string>{"level_number", "level_count", "result", "time"}));
    EXPECT_EQ(lines[0]["params"]["level_number"], 12);
    EXPECT_EQ(lines[0]["params"]["level_count"], 3);
    // The result is sent as the number of the enumerator, so win is 0 and game_closed, the fifth,
    // is 4. Reordering the enumerators would change the meaning of the reported numbers.
    EXPECT_EQ(lines[0]["params"]["result"], 0);
    EXPECT_EQ(lines[0]["params"]["time"], 35);

    SDK::LevelFinishEvent(Result{7, Result::Kind::game_closed, 4});
    EXPECT_EQ(Named("level_finish")[1]["params"]["result"], 4);
}

TEST_F(SdkTest, LevelStartCountsStartsAndIsLoggedOnceTheRemoteServicesAreUp) {
    // Counted but not logged, since the remote services are not up. The counter is therefore 2
    // after the next start, while the file holds one record, the one for level 6.
    SDK::LevelStartEvent(5);
    EXPECT_TRUE(Named("level_start").empty());
    Start();
    SDK::LevelStartEvent(6);
    EXPECT_EQ(Prefs::LevelStarts(), 2);
    auto starts = Named("level_start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]["source"], "event_log");
    EXPECT_EQ(starts[0]["params"]["level_id"], 6);
    // The overload with plain numbers takes level, result and time in that order, and also adds
    // the stored start count by itself.
    SDK::LevelFinishEvent(6, 1, 20);
    EXPECT_EQ(Named("level_finish")[0]["params"]["level_count"], 2);
}

TEST_F(SdkTest, UnlocksAreReportedThroughTheSaveRecordOnceStarted) {
    Start();
    Item skin;
    skin.ID = 17;
    skin.Name = "Kolobok";
    skin.Rarity = Rarity::Epic;
    // Start-up fills this hook. The check comes first because calling an empty function object
    // would throw instead of failing the test cleanly.
    ASSERT_TRUE(Saving::Hooks().UnlockEvent);
    Saving::Hooks().UnlockEvent(skin, "hero", UnlockType::reward);
    auto unlocks = Named("skin_unlock");
    ASSERT_EQ(unlocks.size(), 1u);
    EXPECT_EQ(ParamNames(unlocks[0]),
              (std::vector<std::string>{"skin_type", "skin_name", "skin_rarity", "unlock_type"}));
    EXPECT_EQ(unlocks[0]["params"]["skin_type"], "hero");
    // The name is built from the ID, an underscore and the name in lower case: 17 and "Kolobok"
    // give "17_kolobok".
    EXPECT_EQ(unlocks[0]["params"]["skin_name"], "17_kolobok");
    EXPECT_EQ(unlocks[0]["params"]["skin_rarity"], "epic");
    EXPECT_EQ(unlocks[0]["params"]["unlock_type"], "reward");
}

struct EventRow {
    std::function<void()> send;
    const char* event;
    const char* button;  // nullptr: no parameters
};

TEST_F(SdkTest, ButtonAndFeatureEvents) {
    const EventRow rows[] = {
        {[] { SDK::FinishScreenEvent(FinishButton::button_get_hero_reward); }, "finish_screen",
         "button_get_hero_reward"},
        {[] { SDK::FinishScreenEvent(FinishButton::button_next); }, "finish_screen", "button_next"},
        {[] { SDK::MainScreenEvent(MainButton::button_2players_mode); }, "main_screen", "button_2players_mode"},
        {[] { SDK::MainScreenEvent(MainButton::button_100coins_reward); }, "main_screen", "button_100coins_reward"},
        {[] { SDK::RateUsEvent(true); }, "rate_us", "tell_us"},
        {[] { SDK::RateUsEvent(false); }, "rate_us", "close"},
        {[] { SDK::GetDaily50CoinsEvent(); }, "get_daily_50_coins", nullptr},
        {[] { SDK::SpinRouletteEvent(); }, "roulette_spin", nullptr},
        {[] { SDK::SpinRouletteRewardEvent(); }, "roulette_spin_reward", nullptr},
    };
    for (const auto& r : rows) r.send();
    // Start is not called, so no activation record is in the file and line i belongs to row i.
    auto lines = Lines();
    // An ASSERT, because the loop indexes lines by row and would run past the end if an event were
    // missing.
    ASSERT_EQ(lines.size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(lines[i]["event"], rows[i].event);
        if (rows[i].button) {
            EXPECT_EQ(ParamNames(lines[i]), std::vector<std::string>{"button"});
            EXPECT_EQ(lines[i]["params"]["button"], rows[i].button);
        } else {
            EXPECT_TRUE(lines[i]["params"].is_null()) << rows[i].event;
        }
    }
}

// Needs no fixture, as ToString uses no service. The ad and button names go into the events as
// they are, so renaming an enumerator also changes what is reported. EXPECT_STREQ compares the
// characters, not the pointers.
TEST(SdkNames, EnumsAreReportedByTheirNames) {
    EXPECT_STREQ(ToString(AdType::inter), "inter");
    EXPECT_STREQ(ToString(AdType::reward), "reward");
    EXPECT_STREQ(ToString(AdPlacement::reward_get_100coins), "reward_get_100coins");
    EXPECT_STREQ(ToString(AdPlacement::reward_skip_level_finish), "reward_skip_level_finish");
    EXPECT_STREQ(ToString(AdResult::not_available), "not_available");
    EXPECT_STREQ(ToString(FinishButton::button_get_hero_coins), "button_get_hero_coins");
    EXPECT_STREQ(ToString(MainButton::button_1player_mode), "button_1player_mode");
}

// ---- platform facts ----

struct RatioRow {
    int w, h;
    bool less16x9, less16x10;
};

TEST_F(SdkTest, ScreenShape) {
    // Both comparisons are strict. 1920x1200 is exactly 1.6, so it is below 16:9 (about 1.78) but
    // not below 16:10, and 1920x1080 is not below 16:9. Portrait 1080x1920 is about 0.56 and falls
    // below both.
    const RatioRow rows[] = {
        {1920, 1080, false, false}, {2560, 1080, false, false}, {1920, 1200, true, false},
        {1440, 1080, true, true},   {1080, 1920, true, true},   {2400, 1080, false, false},
    };
    // The screen size is global and TearDown does not restore it, so the test puts it back itself.
    // The loop uses EXPECT so that a failing row cannot skip that step.
    const int w0 = Engine::Screen::Width(), h0 = Engine::Screen::Height();
    for (const auto& r : rows) {
        Engine::Screen::Set(r.w, r.h);
        EXPECT_EQ(SDK::IsScreenRatioLess16x9(), r.less16x9) << r.w << "x" << r.h;
        EXPECT_EQ(SDK::IsScreenRatioLess16x10(), r.less16x10) << r.w << "x" << r.h;
    }
    Engine::Screen::Set(w0, h0);
}

TEST_F(SdkTest, MobileFlagAndReachability) {
    EXPECT_FALSE(SDK::IsMobile());
    SDK::SetMobile(true);
    EXPECT_TRUE(SDK::IsMobile());
    EXPECT_TRUE(SDK::HasInternet());
    // The answer follows the provider at once; no frame and no new start-up is needed.
    network->SetOnline(false);
    EXPECT_FALSE(SDK::HasInternet());
    EXPECT_FALSE(SDK::IsEditorMode);
}

TEST_F(SdkTest, TheMediationDebuggerOpensOnceStarted) {
    // Before start-up the request is dropped, not kept for later: after Start and a second request
    // the count is 1, not 2.
    SDK::ShowMediationDebugger();
    EXPECT_EQ(ads->DebuggerShown(), 0);
    Start();
    SDK::ShowMediationDebugger();
    EXPECT_EQ(ads->DebuggerShown(), 1);
}

}  // namespace
