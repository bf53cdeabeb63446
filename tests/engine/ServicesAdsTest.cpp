// Local test ads: fill policies, load timing, show outcomes through the presenter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/services/HeadlessAdPresenter.h"
#include "engine/services/LocalTestAds.h"
#include "tests/support/ServiceSandbox.h"
#include "tests/support/TestScene.h"

namespace {

using namespace Engine;

const std::string kInter = "00000000000000a1";
const std::string kReward = "00000000000000b2";

class TestAdsTest : public TestSupport::FreshRuntime {
protected:
    void SetUp() override {
        FreshRuntime::SetUp();
        presenter = std::make_shared<HeadlessAdPresenter>();
        ads = std::make_shared<LocalTestAds>(presenter);
        ads->Initialize("key");
        // Initialization finishes on a later frame, so one has to pass before the tests can load.
        runtime().RunFrames(1);
        for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded}) {
            AdCallbacks cb;
            // Each callback turns its event into a line of text, so a test can compare the whole
            // sequence, order included. The format is captured by value because the loop variable
            // is gone by the time a callback runs.
            cb.onLoaded = [this, f](const std::string& u, const AdInfo&) { Record(f, "loaded " + u); };
            cb.onLoadFailed = [this, f](const std::string&, const AdError& e) {
                Record(f, "load_failed " + std::to_string(e.code));
            };
            cb.onDisplayed = [this, f](const std::string&, const AdInfo&) { Record(f, "displayed"); };
            cb.onDisplayFailed = [this, f](const std::string&, const AdError&, const AdInfo&) {
                Record(f, "display_failed");
            };
            cb.onClicked = [this, f](const std::string&, const AdInfo&) { Record(f, "clicked"); };
            cb.onHidden = [this, f](const std::string&, const AdInfo&) { Record(f, "hidden"); };
            cb.onRevenuePaid = [this, f](const std::string&, const AdInfo& info) {
                Record(f, "revenue " + info.networkName);
                lastRevenue = info.revenue;
            };
            cb.onRewardReceived = [this, f](const std::string&, const AdReward&, const AdInfo&) {
                Record(f, "reward");
            };
            ads->SetCallbacks(f, cb);
        }
    }
    void Record(AdFormat f, const std::string& what) {
        events.push_back(std::string(f == AdFormat::Interstitial ? "inter " : "reward ") + what);
    }
    // Brings a rewarded ad to the ready state and then empties the log, so a test sees only what
    // follows. It needs a policy that fills and no load delay, since it waits a single frame. A
    // failed assertion here leaves only this helper, and the calling test goes on.
    void LoadReward() {
        ads->Load(AdFormat::Rewarded, kReward);
        runtime().RunFrames(1);
        ASSERT_TRUE(ads->IsReady(AdFormat::Rewarded, kReward));
        events.clear();
    }

    std::shared_ptr<HeadlessAdPresenter> presenter;
    std::shared_ptr<LocalTestAds> ads;
    std::vector<std::string> events;
    double lastRevenue = -1;
};

TEST_F(TestAdsTest, StartsOnALaterFrameAndCallsBackOnce) {
    LocalTestAds fresh(presenter);
    int started = 0;
    fresh.SetInitializedCallback([&] { ++started; });
    fresh.Initialize("key");
    // A second call before the first has finished must not lead to a second callback.
    fresh.Initialize("key");
    EXPECT_FALSE(fresh.IsInitialized());
    runtime().RunFrames(3);
    EXPECT_TRUE(fresh.IsInitialized());
    EXPECT_EQ(started, 1);
}

struct FillRow {
    const char* name;
    FillPolicy fill;
    std::vector<bool> fills;  // outcome of consecutive loads
};

TEST_F(TestAdsTest, FillPolicies) {
    const FillRow rows[] = {
        {"always", FillPolicy::Always(), {true, true}},
        {"never", FillPolicy::Never(), {false, false, false}},
        {"after two failures", FillPolicy::AfterFailures(2), {false, false, true, true}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one service, so setting a policy must start its count afresh: the row
        // before has already failed three loads, yet the last row still expects two failures
        // before its first fill.
        ads->SetFill(AdFormat::Interstitial, row.fill);
        for (bool expected : row.fills) {
            events.clear();
            ads->Load(AdFormat::Interstitial, kInter);
            EXPECT_TRUE(events.empty());  // never answered during the call
            runtime().RunFrames(1);
            ASSERT_EQ(events.size(), 1u);
            EXPECT_EQ(events[0], expected ? "inter loaded " + kInter : "inter load_failed 204");
            EXPECT_EQ(ads->IsReady(AdFormat::Interstitial, kInter), expected);
            if (expected) {  // use the ad up so the next load loads again
                ads->Show(AdFormat::Interstitial, kInter);
                // Closing frees the screen; with the ad still showing, a Show in a later round
                // would be refused.
                presenter->Close();
            }
        }
    }
}

TEST_F(TestAdsTest, ReadinessIsPerUnitAndALoadedUnitIsNotLoadedAgain) {
    ads->Load(AdFormat::Interstitial, kInter);
    runtime().RunFrames(1);
    EXPECT_TRUE(ads->IsReady(AdFormat::Interstitial, kInter));
    // Readiness needs both parts to match: another unit of the same format is not ready, and
    // neither is the same unit under another format.
    EXPECT_FALSE(ads->IsReady(AdFormat::Interstitial, "ffffffffffffffff"));
    EXPECT_FALSE(ads->IsReady(AdFormat::Rewarded, kInter));
    events.clear();
    ads->Load(AdFormat::Interstitial, kInter);
    runtime().RunFrames(2);
    // Loading a unit that is already ready is silent, so a caller must not wait for another loaded
    // event.
    EXPECT_TRUE(events.empty());
}

TEST_F(TestAdsTest, LoadDelayRunsOnRealTimeEvenWhileTheGameIsPaused) {
    ads->SetLoadDelay(AdFormat::Rewarded, 1.0);
    Time::SetTimeScale(0);
    ads->Load(AdFormat::Rewarded, kReward);
    runtime().RunFrames(30, 1.0 / 60);  // half a second
    EXPECT_TRUE(ads->IsLoading(AdFormat::Rewarded));
    EXPECT_FALSE(ads->IsReady(AdFormat::Rewarded, kReward));
    // The total is 61 frames, about 1.017 s; the one beyond 60 keeps rounding in the sum of frame
    // times from leaving the delay just unfinished.
    runtime().RunFrames(31, 1.0 / 60);
    EXPECT_TRUE(ads->IsReady(AdFormat::Rewarded, kReward));
}

TEST_F(TestAdsTest, ARewardedAdClosedEarlyPaysNothing) {
    LoadReward();
    ads->Show(AdFormat::Rewarded, kReward);
    EXPECT_TRUE(presenter->IsShowing());
    EXPECT_FALSE(ads->IsReady(AdFormat::Rewarded, kReward));  // a shown ad is used up
    // A click is reported but leaves the ad on screen; only Close brings the hidden event.
    // Complete was not called before it, so no reward appears.
    presenter->Click();
    presenter->Close();
    EXPECT_EQ(events, (std::vector<std::string>{"reward displayed", "reward revenue LocalTest", "reward clicked",
                                                "reward hidden"}));
    presenter->Complete();  // too late: nothing is on screen
    EXPECT_EQ(events.size(), 4u);
}

TEST_F(TestAdsTest, ARewardedAdWatchedToTheEndPaysOnceBeforeItHides) {
    LoadReward();
    ads->SetRevenue(AdFormat::Rewarded, 0.02);
    ads->Show(AdFormat::Rewarded, kReward);
    // Holding the session lets the test complete it a second time directly, without going through
    // the presenter.
    auto session = presenter->Current();
    presenter->Complete();
    session->Complete();  // a second completion is ignored
    // The reward was given on completion, while hidden comes only with this close, which fixes
    // their order.
    presenter->Close();
    EXPECT_EQ(events, (std::vector<std::string>{"reward displayed", "reward revenue LocalTest", "reward reward",
                                                "reward hidden"}));
    EXPECT_DOUBLE_EQ(lastRevenue, 0.02);
}

TEST_F(TestAdsTest, AnInterstitialCompletesWithoutAReward) {
    ads->Load(AdFormat::Interstitial, kInter);
    runtime().RunFrames(1);
    events.clear();
    ads->Show(AdFormat::Interstitial, kInter);
    // Finishes and closes the ad in one call, so hidden is expected without a separate Close.
    presenter->WatchToEnd();
    EXPECT_EQ(events, (std::vector<std::string>{"inter displayed", "inter revenue LocalTest", "inter hidden"}));
}

TEST_F(TestAdsTest, ShowFailuresAreReportedOnALaterFrame) {
    // Not loaded.
    ads->Show(AdFormat::Rewarded, kReward);
    // The failure is not reported from within Show, so a caller can finish its own work before the
    // callback runs.
    EXPECT_TRUE(events.empty());
    runtime().RunFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"reward display_failed"}));
    // Loaded, but set to fail: the ad is used up.
    LoadReward();
    // Set after the load so that the ad is ready and the failure comes from showing it, not from a
    // missing ad.
    ads->SetDisplayFailure(AdFormat::Rewarded, true);
    ads->Show(AdFormat::Rewarded, kReward);
    runtime().RunFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"reward display_failed"}));
    EXPECT_FALSE(ads->IsReady(AdFormat::Rewarded, kReward));
    EXPECT_FALSE(presenter->IsShowing());
}

TEST_F(TestAdsTest, OneAdOnScreenAtATime) {
    ads->Load(AdFormat::Interstitial, kInter);
    // The frame run by this helper also finishes the interstitial load requested above, and its
    // clearing removes both loaded events.
    LoadReward();
    ads->Show(AdFormat::Rewarded, kReward);
    events.clear();
    ads->Show(AdFormat::Interstitial, kInter);
    runtime().RunFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"inter display_failed"}));
    // A refusal because the screen is taken keeps the ad, unlike the display failure set on
    // purpose, which uses it up.
    EXPECT_TRUE(ads->IsReady(AdFormat::Interstitial, kInter));  // still loaded for later
}

TEST_F(TestAdsTest, TheAutomaticPresenterPlaysTheAdToItsEndOnRealTime) {
    auto autoPresenter = std::make_shared<HeadlessAdPresenter>(HeadlessAdPresenter::Mode::Auto);
    ads->SetPresenter(autoPresenter);
    ads->SetCountdown(AdFormat::Rewarded, 2.0);
    LoadReward();
    Time::SetTimeScale(0);  // the game's pause does not hold the ad
    ads->Show(AdFormat::Rewarded, kReward);
    // These 60 frames make up 1 s of the 2 s countdown, so the ad must still be showing. The next
    // 62 bring the total to about 2.03 s, just past its end.
    runtime().RunFrames(60, 1.0 / 60);
    EXPECT_TRUE(autoPresenter->IsShowing());
    EXPECT_EQ(events, (std::vector<std::string>{"reward displayed", "reward revenue LocalTest"}));
    runtime().RunFrames(62, 1.0 / 60);
    EXPECT_FALSE(autoPresenter->IsShowing());
    EXPECT_EQ(events, (std::vector<std::string>{"reward displayed", "reward revenue LocalTest", "reward reward",
                                                "reward hidden"}));
}

TEST_F(TestAdsTest, AnAdOnScreenWhenTheServiceGoesAwayCallsNothing) {
    LoadReward();
    ads->Show(AdFormat::Rewarded, kReward);
    // This reference keeps the session alive after the service is gone, so that it can still be
    // completed below.
    auto session = presenter->Current();
    events.clear();
    ads.reset();
    // Destroying the service closes its open session, and a late completion must not reach the old
    // callbacks: neither reward nor hidden may be recorded.
    EXPECT_TRUE(session->IsClosed());
    session->Complete();
    runtime().RunFrames(2);
    EXPECT_TRUE(events.empty());
}

TEST_F(TestAdsTest, TheDebuggerLogsBothUnits) {
    LoadReward();
    // The capture has to exist before the debugger runs in order to see its lines. No interstitial
    // was loaded in this test, so that unit is reported as empty.
    TestSupport::LogLines infos(LogType::Info);
    ads->ShowDebugger();
    EXPECT_EQ(ads->DebuggerShown(), 1);
    EXPECT_TRUE(infos.Contains("INTER: empty"));
    EXPECT_TRUE(infos.Contains("REWARDED: ready"));
}

}  // namespace
