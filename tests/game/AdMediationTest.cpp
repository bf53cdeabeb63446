// The ad wrapper: load retries with back-off on the game clock, show outcomes as AdResult
// values, one reward per watched ad, and revenue reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Code/AdMediation.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/services/HeadlessAdPresenter.h"
#include "engine/services/LocalAnalytics.h"
#include "engine/services/LocalTestAds.h"
#include "engine/services/Services.h"
#include "tests/support/ServiceSandbox.h"
#include "tests/support/TestScene.h"

namespace {

using namespace Code;
using Engine::AdCallbacks;
using Engine::AdFormat;
using Engine::FillPolicy;
using Engine::Time;

const AdMediationSettings kSettings{"00000000000000a1", "00000000000000b2", "local_test_ads"};

// Passes everything to the local test ads and notes the game time of each load request and
// each reported load failure.
class RecordingAds : public Engine::IAdMediation {
public:
    explicit RecordingAds(std::shared_ptr<Engine::LocalTestAds> inner) : inner(std::move(inner)) {}
    void SetInitializedCallback(std::function<void()> f) override { inner->SetInitializedCallback(std::move(f)); }
    void Initialize(const std::string& key) override { inner->Initialize(key); }
    bool IsInitialized() const override { return inner->IsInitialized(); }
    // Wraps the failure callback only when one is set, so an absent one stays absent. The original
    // is copied out first because the assignment replaces it. The time is noted before forwarding,
    // so it is recorded before the wrapper reacts to the failure. The lambda keeps a plain this,
    // so the recorder must outlive any callback the inner service can still fire.
    void SetCallbacks(AdFormat format, AdCallbacks cb) override {
        if (cb.onLoadFailed) {
            auto f = cb.onLoadFailed;
            cb.onLoadFailed = [this, format, f](const std::string& u, const Engine::AdError& e) {
                failures[int(format)].push_back(Time::GameTime());
                f(u, e);
            };
        }
        inner->SetCallbacks(format, std::move(cb));
    }
    void Load(AdFormat format, const std::string& unit) override {
        loads[int(format)].push_back(Time::GameTime());
        inner->Load(format, unit);
    }
    bool IsReady(AdFormat format, const std::string& unit) const override { return inner->IsReady(format, unit); }
    void Show(AdFormat format, const std::string& unit) override { inner->Show(format, unit); }
    void ShowDebugger() override { inner->ShowDebugger(); }

    std::shared_ptr<Engine::LocalTestAds> inner;
    // Game times in seconds, indexed by the format's integer value: 0 is the interstitial and 1
    // the rewarded ad.
    std::vector<double> loads[2], failures[2];
};

// A service whose callbacks the test fires by hand.
class ScriptedAds : public Engine::IAdMediation {
public:
    void SetInitializedCallback(std::function<void()>) override {}
    void Initialize(const std::string&) override {}
    // The initialized callback above is dropped, so the wrapper's first load depends on this being
    // true from the start.
    bool IsInitialized() const override { return true; }
    void SetCallbacks(AdFormat format, AdCallbacks cb) override { callbacks[int(format)] = std::move(cb); }
    void Load(AdFormat format, const std::string&) override { ++loads[int(format)]; }
    bool IsReady(AdFormat format, const std::string&) const override { return ready[int(format)]; }
    void Show(AdFormat format, const std::string&) override { ++shows[int(format)]; }
    void ShowDebugger() override {}

    AdCallbacks callbacks[2];
    // Both formats stay ready whatever happens, so a second show needs no completed reload.
    bool ready[2] = {true, true};
    int loads[2] = {0, 0}, shows[2] = {0, 0};
};

class AdMediationTest : public TestSupport::FreshRuntime {
protected:
    // The base comes first because it sets up the runtime. The time scale is global state, so it
    // is set here for tests that measure delays on the game clock. The wrapper is not created yet:
    // its constructor requests loads, and tests first choose how those turn out.
    void SetUp() override {
        FreshRuntime::SetUp();
        Time::SetTimeScale(1);
        presenter = std::make_shared<Engine::HeadlessAdPresenter>();
        local = std::make_shared<Engine::LocalTestAds>(presenter);
        recording = std::make_shared<RecordingAds>(local);
        log = std::make_shared<Engine::AnalyticsLog>(data / "analytics.jsonl");
        eventLog = std::make_shared<Engine::LocalEventLog>(log);
        attribution = std::make_shared<Engine::LocalAttribution>(log);
        network = std::make_shared<Engine::LocalNetwork>(true);
        Engine::ServiceSet set;
        set.network = network;
        Engine::Services::Install(set);
        local->Initialize("");
        // The frame after Initialize lets the local ads get ready, so that Create can request its
        // loads immediately.
        runtime().RunFrames(1);
    }
    void TearDown() override {
        // The wrapper goes first, while the services are still installed. The window hook is
        // static and may hold a lambda that refers to a finished test's locals, so it is cleared
        // before the next test can call it.
        mediation.reset();
        AdMediation::NoInternetWindow() = nullptr;
        Engine::Services::Reset();
        FreshRuntime::TearDown();
    }
    // Uses the recording service unless one is given. Fill policies must be set before this call
    // to affect the first load.
    void Create(std::shared_ptr<Engine::IAdMediation> service = nullptr) {
        mediation = std::make_unique<AdMediation>(service ? service : recording, eventLog, attribution, kSettings);
    }
    // Handlers from several shows append to the same list, so one comparison checks the order
    // across all of them. They hold this and must not run after the fixture is gone.
    AdMediation::AdEventHandler Recorder() {
        return [this](AdResult r) { results.push_back(ToString(r)); };
    }

    // Declared first and so destroyed last, which keeps the directory in place for the log that
    // writes into it.
    TestSupport::TempDataDir data;
    std::shared_ptr<Engine::HeadlessAdPresenter> presenter;
    std::shared_ptr<Engine::LocalTestAds> local;
    std::shared_ptr<RecordingAds> recording;
    std::shared_ptr<Engine::AnalyticsLog> log;
    std::shared_ptr<Engine::LocalEventLog> eventLog;
    std::shared_ptr<Engine::LocalAttribution> attribution;
    std::shared_ptr<Engine::LocalNetwork> network;
    std::unique_ptr<AdMediation> mediation;
    std::vector<std::string> results;
};

// The first failure is attempt 1 and waits 2 s, the sixth reaches 64, and attempt 20 must still
// give 64 instead of growing or overflowing.
TEST(AdMediationDelay, RetryDelayDoublesUpTo64Seconds) {
    const std::pair<int, float> rows[] = {{1, 2}, {2, 4}, {3, 8}, {4, 16}, {5, 32}, {6, 64}, {7, 64}, {20, 64}};
    for (auto [attempt, delay] : rows) EXPECT_FLOAT_EQ(AdMediation::RetryDelay(attempt), delay) << attempt;
}

TEST_F(AdMediationTest, CreationLoadsOneAdOfEachUnit) {
    Create();
    EXPECT_EQ(recording->loads[0].size(), 1u);
    EXPECT_EQ(recording->loads[1].size(), 1u);
    // The load has been requested but completes on a later frame, so the ad is not ready yet.
    EXPECT_FALSE(mediation->IsInterReady());
    runtime().RunFrames(1);
    EXPECT_TRUE(mediation->IsInterReady());
    EXPECT_TRUE(mediation->IsRewardReady());
}

TEST_F(AdMediationTest, FailedLoadsBackOffAndASuccessResetsTheDelay) {
    local->SetFill(AdFormat::Interstitial, FillPolicy::Never());
    Create();
    const double frame = 1.0 / 50;
    // Seven failures and the retries after each.
    runtime().RunFrames(int((2 + 4 + 8 + 16 + 32 + 64 + 64 + 2) / frame), frame);
    const auto& loads = recording->loads[0];
    const auto& fails = recording->failures[0];
    ASSERT_GE(fails.size(), 7u);
    ASSERT_GE(loads.size(), 8u);
    const double expected[] = {2, 4, 8, 16, 32, 64, 64};
    // Load 0 is the one made at creation, so failure i is answered by load i + 1. The delay counts
    // from the failure, not from the request. Timers fire on frame boundaries, hence the tolerance
    // of one and a half frames, 0.03 s.
    for (size_t i = 0; i < 7; ++i) EXPECT_NEAR(loads[i + 1] - fails[i], expected[i], 1.5 * frame) << "retry " << i + 1;
    EXPECT_EQ(mediation->InterRetryAttempt(), int(fails.size()));

    // The next load fills: the count starts again, and the next failure waits 2 s.
    local->SetFill(AdFormat::Interstitial, FillPolicy::Always());
    // Longer than the 64 s cap, so the retry that is already waiting is sure to run, and this time
    // it fills.
    runtime().RunFrames(int(65 / frame), frame);
    ASSERT_TRUE(mediation->IsInterReady());
    EXPECT_EQ(mediation->InterRetryAttempt(), 0);
    local->SetFill(AdFormat::Interstitial, FillPolicy::Never());
    // Its value is also the index of the next failure to be recorded, which is how the first one
    // after the reset is found.
    const size_t failuresBefore = recording->failures[0].size();
    mediation->ShowInter(Recorder());
    presenter->Close();  // closing reloads, and that load fails
    runtime().RunFrames(int(3 / frame), frame);
    ASSERT_GT(recording->failures[0].size(), failuresBefore);
    const double firstFail = recording->failures[0][failuresBefore];
    const auto& all = recording->loads[0];
    // The reload that failed was requested no later than its failure, so the first load strictly
    // after it is the retry.
    auto retry = std::find_if(all.begin(), all.end(), [&](double t) { return t > firstFail; });
    ASSERT_NE(retry, all.end());
    EXPECT_NEAR(*retry - firstFail, 2.0, 1.5 * frame);
    // Three seconds cover the 2 s wait and the second failure, but not the 4 s wait that follows,
    // so the count is exactly 2.
    EXPECT_EQ(mediation->InterRetryAttempt(), 2);  // the retry failed too
}

TEST_F(AdMediationTest, RewardedLoadsBackOffOnTheirOwnCount) {
    local->SetFill(AdFormat::Rewarded, FillPolicy::AfterFailures(3));
    Create();
    // Three failures cost 2 + 4 + 8 = 14 s of waiting, so the fourth load fills within 16 s.
    runtime().RunFrames(int(16 / 0.02), 0.02);
    EXPECT_TRUE(mediation->IsRewardReady());
    EXPECT_EQ(recording->failures[1].size(), 3u);
    EXPECT_EQ(recording->loads[1].size(), 4u);
    EXPECT_EQ(mediation->RewardRetryAttempt(), 0);
    // Interstitials fill normally here, so a count above zero would mean the two formats share one
    // counter.
    EXPECT_EQ(mediation->InterRetryAttempt(), 0);
}

TEST_F(AdMediationTest, RetriesWaitForTheGameClock) {
    local->SetFill(AdFormat::Interstitial, FillPolicy::Never());
    Create();
    runtime().RunFrames(1);
    ASSERT_EQ(recording->failures[0].size(), 1u);
    Time::SetTimeScale(0);
    runtime().RunFrames(600, 1.0 / 60);  // ten real seconds, paused
    // Still only the load from creation: a timer on real time would have retried after 2 s.
    EXPECT_EQ(recording->loads[0].size(), 1u);
    Time::SetTimeScale(1);
    // 130 frames are about 2.17 s, enough for the first 2 s delay but not for the 4 s one after
    // it, so exactly one more load is due.
    runtime().RunFrames(130, 1.0 / 60);
    EXPECT_EQ(recording->loads[0].size(), 2u);
}

TEST_F(AdMediationTest, AnInterstitialReportsStartedClickedClosedAndReloads) {
    Create();
    runtime().RunFrames(1);
    mediation->ShowInter(Recorder());
    presenter->Click();
    presenter->Close();
    // Checked without running a frame, so click and close must reach the handler within the
    // presenter's calls.
    EXPECT_EQ(results, (std::vector<std::string>{"started", "clicked", "closed"}));
    runtime().RunFrames(1);
    EXPECT_TRUE(mediation->IsInterReady());
    EXPECT_EQ(recording->loads[0].size(), 2u);
}

TEST_F(AdMediationTest, WithoutALoadedAdTheShowReportsNotAvailableAtOnce) {
    Create();
    // No frame has run since Create, so both loads are still under way and neither ad can be
    // shown.
    mediation->ShowInter(Recorder());
    bool granted = false;
    mediation->ShowReward(Recorder(), [&] { granted = true; });
    EXPECT_EQ(results, (std::vector<std::string>{"not_available", "not_available"}));
    EXPECT_FALSE(granted);
    EXPECT_FALSE(presenter->IsShowing());
}

TEST_F(AdMediationTest, ARewardNotReadyOpensTheNoInternetWindowOnlyOffline) {
    int windows = 0;
    AdMediation::NoInternetWindow() = [&] { ++windows; };
    Create();
    // The fixture starts online, so this first attempt is refused without a window. A null reward
    // is accepted.
    mediation->ShowReward(Recorder(), nullptr);
    EXPECT_EQ(windows, 0);
    network->SetOnline(false);
    mediation->ShowReward(Recorder(), nullptr);
    EXPECT_EQ(windows, 1);
    // Without a HUD nothing opens, and nothing breaks.
    AdMediation::NoInternetWindow() = nullptr;
    mediation->ShowReward(Recorder(), nullptr);
    // Each of the three attempts still reports its result, whether or not a window opened.
    EXPECT_EQ(results.size(), 3u);
}

TEST_F(AdMediationTest, ARewardedAdClosedEarlyReportsStartedThenClosedAndGrantsNothing) {
    Create();
    runtime().RunFrames(1);
    int granted = 0;
    mediation->ShowReward(Recorder(), [&] { ++granted; });
    presenter->Close();
    // Gives the reload requested by the close time to finish before readiness is checked.
    runtime().RunFrames(2);
    EXPECT_EQ(results, (std::vector<std::string>{"started", "closed"}));
    EXPECT_EQ(granted, 0);
    EXPECT_TRUE(mediation->IsRewardReady());  // reloaded after the close
}

TEST_F(AdMediationTest, AWatchedRewardedAdReportsCompletedBeforeTheRewardRunsAndClosedOnDismissal) {
    Create();
    runtime().RunFrames(1);
    // The reward writes into the same list as the results, which makes its place between completed
    // and closed visible.
    mediation->ShowReward(Recorder(), [&] { results.push_back("reward runs"); });
    presenter->Complete();
    EXPECT_EQ(results, (std::vector<std::string>{"started", "completed", "reward runs"}));
    presenter->Close();
    EXPECT_EQ(results, (std::vector<std::string>{"started", "completed", "reward runs", "closed"}));
}

TEST_F(AdMediationTest, ARewardReportedTwiceForOneShowGrantsOnce) {
    auto scripted = std::make_shared<ScriptedAds>();
    Create(scripted);
    int granted = 0;
    mediation->ShowReward(Recorder(), [&] { ++granted; });
    ASSERT_EQ(scripted->shows[1], 1);
    // A reference to the callbacks the wrapper registered in Create; the same set serves both
    // shows below.
    auto& cb = scripted->callbacks[1];
    const std::string unit = kSettings.RewardedUnitId;
    cb.onDisplayed(unit, {});
    // Both rewards arrive before the ad is hidden, as one show reporting twice. Neither the grant
    // nor the completed result may repeat.
    cb.onRewardReceived(unit, {}, {});
    cb.onRewardReceived(unit, {}, {});
    cb.onHidden(unit, {});
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(results, (std::vector<std::string>{"started", "completed", "closed"}));
    EXPECT_EQ(scripted->loads[1], 2);  // the first load and the reload after hiding

    // The next show grants again.
    mediation->ShowReward(Recorder(), [&] { ++granted; });
    // The guard belongs to a show, not to the wrapper's lifetime, so the count goes from 1 to 2.
    cb.onRewardReceived(unit, {}, {});
    EXPECT_EQ(granted, 2);
}

TEST_F(AdMediationTest, DisplayFailuresReportFailedAndReload) {
    Create();
    runtime().RunFrames(1);
    local->SetDisplayFailure(AdFormat::Rewarded, true);
    int granted = 0;
    mediation->ShowReward(Recorder(), [&] { ++granted; });
    // One frame is far less than the shortest retry delay, so the reload after a display failure
    // must not go through the back-off.
    runtime().RunFrames(1);
    // Failed stands alone: an ad that never appeared must not report started or closed.
    EXPECT_EQ(results, (std::vector<std::string>{"failed"}));
    EXPECT_EQ(recording->loads[1].size(), 2u);
    local->SetDisplayFailure(AdFormat::Rewarded, false);
    runtime().RunFrames(1);
    EXPECT_TRUE(mediation->IsRewardReady());
    EXPECT_EQ(granted, 0);
}

TEST_F(AdMediationTest, EveryShownAdReportsItsRevenueToAttributionAndAsAnImpression) {
    local->SetRevenue(AdFormat::Interstitial, 0.0125);
    Create();
    // Both formats load here but only the interstitial is shown, so a single line of each kind
    // proves that revenue is tied to showing, not loading.
    runtime().RunFrames(1);
    mediation->ShowInter(Recorder());
    presenter->Close();
    // Writes out what the log still holds before the file is read back.
    log->Flush();
    auto lines = TestSupport::ReadAnalyticsLines(data / "analytics.jsonl");
    auto impressions = TestSupport::LinesNamed(lines, "ad_impression");
    auto revenue = TestSupport::LinesNamed(lines, "ad_revenue");
    ASSERT_EQ(impressions.size(), 1u);
    ASSERT_EQ(revenue.size(), 1u);
    EXPECT_EQ(impressions[0]["source"], "event_log");
    // A list comparison, so the order of the parameters counts as well as their names.
    EXPECT_EQ(TestSupport::ParamNames(impressions[0]),
              (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "currency", "value"}));
    const auto& p = impressions[0]["params"];
    EXPECT_EQ(p["ad_platform"], "local_test_ads");
    EXPECT_EQ(p["ad_source"], Engine::LocalTestAds::kNetworkName);
    EXPECT_EQ(p["ad_unit_name"], kSettings.InterstitialUnitId);
    EXPECT_EQ(p["ad_format"], "");  // no placement name is passed at show time
    EXPECT_EQ(p["currency"], "USD");
    EXPECT_DOUBLE_EQ(p["value"].get<double>(), 0.0125);
    // The same amount is reported by two routes with different parameter names: value and
    // ad_unit_name for the impression, revenue and ad_unit for attribution.
    EXPECT_EQ(revenue[0]["source"], "attribution");
    EXPECT_EQ(revenue[0]["params"]["source"], "local_test_ads");
    EXPECT_DOUBLE_EQ(revenue[0]["params"]["revenue"].get<double>(), 0.0125);
    EXPECT_EQ(revenue[0]["params"]["currency"], "USD");
    EXPECT_EQ(revenue[0]["params"]["ad_unit"], kSettings.InterstitialUnitId);
}

TEST_F(AdMediationTest, AWrapperThatIsGoneIgnoresLateCallbacksAndRetries) {
    local->SetFill(AdFormat::Interstitial, FillPolicy::Never());
    Create();
    runtime().RunFrames(1);  // a retry is now pending
    // Only the wrapper goes away. The ad service and the runtime live on, so the waiting retry
    // could still fire.
    mediation.reset();
    // 200 frames of 0.02 s are 4 s, well past the 2 s delay. The count stays at the one load made
    // at creation.
    runtime().RunFrames(200, 0.02);
    EXPECT_EQ(recording->loads[0].size(), 1u);
}

}  // namespace
