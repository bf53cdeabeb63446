// Test ads on screen: the UI overlay's countdown on real time, its close button and its body.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/TextTable.h"
#include "engine/core/Time.h"
#include "engine/services/LocalTestAds.h"
#include "engine/services/OverlayAdPresenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "tests/support/UiBuilders.h"

namespace {

using namespace Engine;

// Shows a rewarded test ad through the overlay presenter, then drives it with frames and taps. The
// fixture loads an ad with a three-second countdown and records each callback as a word in events,
// so the order of the words is the result: "reward" before "hidden" means watched to the end,
// "hidden" alone means the reward was forfeited. Frames move the countdown, while taps close the
// ad or count as clicks on it.
const std::string kUnit = "00000000000000b2";

class OverlayAdTest : public TestSupport::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        presenter = std::make_shared<OverlayAdPresenter>();
        ads = std::make_shared<LocalTestAds>(presenter);
        ads->Initialize("");
        runtime().RunFrames(1);
        AdCallbacks cb;
        cb.onClicked = [this](const std::string&, const AdInfo&) { events.push_back("clicked"); };
        cb.onRewardReceived = [this](const std::string&, const AdReward&, const AdInfo&) {
            events.push_back("reward");
        };
        cb.onHidden = [this](const std::string&, const AdInfo&) { events.push_back("hidden"); };
        ads->SetCallbacks(AdFormat::Rewarded, cb);
        ads->SetCountdown(AdFormat::Rewarded, 3);
        // Loading is answered on a later frame, so one frame has to run before the ad can be
        // expected to be ready.
        ads->Load(AdFormat::Rewarded, kUnit);
        runtime().RunFrames(1);
        ASSERT_TRUE(ads->IsReady(AdFormat::Rewarded, kUnit));
    }
    // Uses EXPECT because ASSERT cannot return from a function with a result; callers assert on
    // the pointer themselves. The pointer must not be used once the overlay has been removed.
    AdOverlay* Show() {
        ads->Show(AdFormat::Rewarded, kUnit);
        AdOverlay* overlay = presenter->Current();
        EXPECT_NE(overlay, nullptr);
        return overlay;
    }
    // Gives the middle of the component in screen pixels for Tap: x = 10 and w = 40 give 30.
    static Vec2 Centre(Component* c) {
        RectPx r = c->GetComponent<RectTransform>()->ScreenRect();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }

    std::shared_ptr<OverlayAdPresenter> presenter;
    std::shared_ptr<LocalTestAds> ads;
    std::vector<std::string> events;
};

TEST_F(OverlayAdTest, TheCountdownRunsOnRealTimeWhileTheGameIsPaused) {
    AdOverlay* overlay = Show();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->GetComponent<Canvas>()->sortingOrder, OverlayAdPresenter::kSortingOrder);
    EXPECT_EQ(overlay->Countdown()->text, "3");
    Time::SetTimeScale(0);
    // Sixty frames of 1/60 s are one real second, so the text goes from "3" to "2" although game
    // time stands still.
    runtime().RunFrames(60, 1.0 / 60);
    EXPECT_EQ(overlay->Countdown()->text, "2");
    EXPECT_TRUE(events.empty());
    // Brings the total to 185 frames, about 3.08 s, just past the end of the countdown.
    runtime().RunFrames(125, 1.0 / 60);
    EXPECT_EQ(events, (std::vector<std::string>{"reward"}));
    EXPECT_EQ(overlay->Countdown()->text,
              Engine::TextTable::ResolveOr("ad.reward_earned", "Reward earned - close the ad"));
}

TEST_F(OverlayAdTest, ClosingBeforeTheEndForfeitsTheRewardAndRemovesTheOverlay) {
    AdOverlay* overlay = Show();
    ASSERT_NE(overlay, nullptr);
    runtime().RunFrames(60, 1.0 / 60);
    Tap(0, Centre(overlay->CloseButton()));
    EXPECT_EQ(events, (std::vector<std::string>{"hidden"}));
    // The hidden callback comes with the tap, but the test gives the overlay one more frame to
    // leave the scene.
    runtime().RunFrames(1);
    EXPECT_EQ(presenter->Current(), nullptr);
    EXPECT_EQ(scene().FindObject("AdOverlay"), nullptr);
    // Five more seconds exceed the whole countdown, so a timer left running would pay the reward
    // here.
    runtime().RunFrames(300, 1.0 / 60);
    EXPECT_EQ(events, (std::vector<std::string>{"hidden"}));
    EXPECT_FALSE(ads->IsShowing());
}

TEST_F(OverlayAdTest, WatchedToTheEndThenClosedPaysOnce) {
    AdOverlay* overlay = Show();
    ASSERT_NE(overlay, nullptr);
    runtime().RunFrames(200, 1.0 / 60);
    Tap(0, Centre(overlay->CloseButton()));
    EXPECT_EQ(events, (std::vector<std::string>{"reward", "hidden"}));
}

TEST_F(OverlayAdTest, TappingTheBodyIsAClickOnTheAd) {
    AdOverlay* overlay = Show();
    ASSERT_NE(overlay, nullptr);
    // A point on the overlay away from the close button; the click is reported and the ad stays
    // open.
    Tap(0, {400, 800});
    EXPECT_EQ(events, (std::vector<std::string>{"clicked"}));
    EXPECT_TRUE(ads->IsShowing());
}

TEST_F(OverlayAdTest, TheOverlaySurvivesASceneLoad) {
    // Accepts any scene index and builds nothing, so the load itself succeeds without real scene
    // content.
    runtime().SetSceneLoader([](Scene&, int) { return true; });
    AdOverlay* overlay = Show();
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(runtime().LoadSceneNow(3));
    ASSERT_NE(presenter->Current(), nullptr);
    EXPECT_EQ(scene().BuildIndex(), 3);
    EXPECT_TRUE(ads->IsShowing());
    runtime().RunFrames(200, 1.0 / 60);
    // Fetches the overlay from the presenter again instead of reusing the pointer taken before the
    // scene load.
    Tap(0, Centre(presenter->Current()->CloseButton()));
    EXPECT_EQ(events, (std::vector<std::string>{"reward", "hidden"}));
}

TEST_F(OverlayAdTest, AnOverlayRemovedWithoutItsButtonStillEndsTheAd) {
    Show();
    // Tears the runtime down with the ad still open. The hidden callback must come all the same,
    // since code waiting for the ad to end would otherwise wait for ever.
    Runtime::Reset();
    EXPECT_EQ(events, (std::vector<std::string>{"hidden"}));
    EXPECT_FALSE(ads->IsShowing());
}

}  // namespace
