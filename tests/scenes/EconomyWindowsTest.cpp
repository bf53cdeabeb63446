// The coins, rate-us, no-internet and error windows in a real level's HUD, run headless: the
// daily coins once a day with a countdown that survives restarts and a clock set back, the
// review flow's three ways out, the connection poll, and the report mail's escaping.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "Code/Data/Catalog.h"
#include "Code/Game.h"
#include "Code/LocalStorage.h"
#include "Code/Prefs.h"
#include "Code/SDK.h"
#include "Code/Saving.h"
#include "Code/Statics.h"
#include "Code/UI/ButtonAction.h"
#include "Code/UI/CoinsWindow.h"
#include "Code/UI/Daily50CoinsOffer.h"
#include "Code/UI/ErrorWindow.h"
#include "Code/UI/Misc/Blinking.h"
#include "Code/UI/Misc/ButtonGlare.h"
#include "Code/UI/Misc/ModeButton.h"
#include "Code/UI/Misc/RectJumping.h"
#include "Code/UI/Misc/ScrollSnap.h"
#include "Code/UI/Misc/Shimmer.h"
#include "Code/UI/NoInternet.h"
#include "Code/UI/RateUs.h"
#include "Code/UI/UIAggregator.h"
#include "engine/app/Application.h"
#include "engine/core/Time.h"
#include "engine/services/DateTime.h"
#include "engine/services/Network.h"
#include "engine/services/Review.h"
#include "engine/services/Services.h"
#include "engine/services/Url.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/game/StoreSandbox.h"
#include "tests/support/LevelScene.h"

namespace {

using Code::UI::Daily50CoinsOffer;

// Drives the coins, review, no-internet, error, settings and menu widgets through a loaded level
// instead of building them alone. A test installs the services it wants to watch or make fail,
// calls OpenMenu to write the save and load level 6, then opens a window through the UIAggregator
// and steps frames before looking the window up. Install fakes before OpenMenu, as the tests here
// do. Prefs, statics, the pinned clock and the installed services are shared state outside the
// scene, so tests set them explicitly before relying on them. Pointers into the scene must be
// fetched again after every reload.
class EconomyWindows : public TestSupport::LevelScene {
protected:
    // Local services whose URL opener records what it is asked to open.
    static std::shared_ptr<Engine::LoggingUrlOpener> InstallLoggingUrls() {
        // The caller and the installed set share this object, so the test can read Opened() after
        // the game has used it.
        auto urls = std::make_shared<Engine::LoggingUrlOpener>();
        Engine::ServiceSet set = Engine::Services::Local();
        set.urls = urls;
        Engine::Services::Install(set);
        return urls;
    }
    void TearDown() override {
        // The pinned time is process-wide; left in place, it would freeze the clock for whichever
        // test runs next.
        Engine::DateTime::UnpinNow();
        LevelScene::TearDown();
    }
    Code::Saving& save() { return Code::LocalStorage::GetSave(Code::Catalog::Shared()->Skins); }
    // A level past the fifth, in its menu, as the player sees it between fights.
    Code::UI::UIAggregator* OpenMenu() {
        Code::Saving& s = save();
        // Both level numbers must be written before the load, so that the scene starts with a save
        // that agrees with the level being opened.
        s.Level = s.UserLevel = 6;
        LoadLevelAsPlayed(6);
        Frame();
        Code::Game* game = scene().Find<Code::Game>();
        // A missing Game gives null here rather than a crash, and the tests turn that into a
        // failure with ASSERT_NE.
        return game ? game->UI.Get() : nullptr;
    }
    Daily50CoinsOffer* OpenCoins() {
        Code::UI::UIAggregator* ui = OpenMenu();
        // A missing menu and an action that does not run both end as null, so a caller needs only
        // one check.
        if (!ui || !ui->RunAction("ShowCoinsWindow")) return nullptr;
        Frame();
        return scene().Find<Daily50CoinsOffer>();
    }
    // Imitates quitting and starting the app inside one process: the running scene, the loaded
    // save and the shared key-value store are all dropped, so whatever is read next has to come
    // from storage. Every pointer into the old scene is dead afterwards. The clock is not touched
    // here, so a test that wants another time pins it after this call.
    void Restart() {
        Engine::Runtime::Reset();
        Code::LocalStorage::Unload();
        Engine::KeyValueStore::ResetShared();
    }
    std::string Timer(Daily50CoinsOffer* d) { return d->TimerText->text; }
    std::string Label(Daily50CoinsOffer* d) { return d->ButtonText->text; }
    // Only checks that rendering succeeds; no pixels are compared. Pictures go to the test's data
    // directory unless the environment variable names a folder to keep them in.
    void Shot(const char* name, int width = 1280, int height = 720) {
        const char* keep = std::getenv("BRAWLICK_KEEP_SCREENSHOTS");
        const std::filesystem::path dir = keep ? std::filesystem::path(keep) : data.Dir();
        EXPECT_TRUE(Engine::Application::RenderScreenshot((dir / name).string(), width, height));
    }
};

TEST_F(EconomyWindows, DailyCoinsOncePerDayWithACountdownAcrossRestarts) {
    // A whole second, as the stored local time keeps it.
    const auto start = std::chrono::floor<std::chrono::seconds>(Engine::DateTime::UtcNow());
    // Pinned before the window opens, so that the claim is stored at exactly `start` and the later
    // cases can be measured from it.
    Engine::DateTime::PinNowForTests(start);
    Daily50CoinsOffer* offer = OpenCoins();
    ASSERT_NE(offer, nullptr) << "the menu's coins button opens the coins window";
    EXPECT_TRUE(offer->CanTake());
    EXPECT_EQ(Label(offer), "获得");
    EXPECT_EQ(Timer(offer), "就绪");
    Shot("coins_window_ready.png");

    const int before = save().Skulls;
    offer->Get50Coins();
    offer->Get50Coins();  // a second tap pays nothing
    EXPECT_EQ(save().Skulls, before + 50);
    EXPECT_FALSE(offer->CanTake());
    EXPECT_EQ(Label(offer), "等待");
    // The text shown is one second below the full 24 hours from the moment of the claim, which is
    // why the table below also ends in :59.
    EXPECT_EQ(Timer(offer), "23:59:59");
    Seconds(1.0);
    EXPECT_EQ(Timer(offer), "23:59:58");
    Shot("coins_window_countdown.png");

    struct Case {
        const char* what;
        Engine::DateTime::Ticks moved;
        bool takeable;
        const char* first;
    };
    // Expected waits are 24 h minus the move, less the one second. An hour later gives 24 - 1 = 23
    // h, shown as 22:59:59. Setting the clock back an hour gives 25 h, shown as 24:59:59, so
    // turning the clock back lengthens the wait instead of ending it. Exactly 24 h is already
    // enough to take the coins again.
    const Case cases[] = {
        {"an hour later", std::chrono::hours(1), false, "22:59:59"},
        {"clock set back an hour", -std::chrono::hours(1), false, "24:59:59"},
        {"a day later", std::chrono::hours(24), true, "就绪"},
    };
    // No case claims the coins, so all three are measured from the single claim above and do not
    // depend on each other's order.
    for (const Case& c : cases) {
        Restart();
        Engine::DateTime::PinNowForTests(start + c.moved);
        offer = OpenCoins();
        ASSERT_NE(offer, nullptr) << c.what;
        EXPECT_EQ(offer->CanTake(), c.takeable) << c.what;
        EXPECT_EQ(Timer(offer), c.first) << c.what;
    }
}

// The stored text is in a form the reader does not accept. The wait falls back to zero, so a
// damaged value cannot lock the player out, and the warning has to name the key so that the cause
// can be found.
TEST_F(EconomyWindows, UnreadableStoredTimeLeavesTheCoinsTakeable) {
    Code::Prefs::SetDaily50CoinsLastTime("31/01/2024 1:00 PM");
    // The capture has to exist before the call that logs.
    TestSupport::LogCapture warnings(Engine::LogType::Warning);
    EXPECT_EQ(Daily50CoinsOffer::SecondsToWait(), 0);
    ASSERT_FALSE(warnings.lines.empty());
    EXPECT_NE(warnings.lines[0].find("daily_50_coins_last_time"), std::string::npos);
}

TEST_F(EconomyWindows, RateUsPausesTheGameAndEachWayOutReleasesTheFlowOnce) {
    auto review = std::make_shared<Engine::LocalReview>();
    Engine::ServiceSet set = Engine::Services::Local();
    set.review = review;
    Engine::Services::Install(set);

    struct Case {
        const char* what;
        Engine::ReviewError request, launch;
        bool pressRate, requested, windowLeft;
    };
    // `launch` stays None in each row, because a failed launch keeps the window open and has its
    // own test below. A refused request still closes the window and releases the flow, but must
    // not be recorded as requested.
    const Case cases[] = {
        {"closed", Engine::ReviewError::None, Engine::ReviewError::None, false, false, false},
        {"reviewed", Engine::ReviewError::None, Engine::ReviewError::None, true, true, false},
        {"request refused", Engine::ReviewError::InternalError, Engine::ReviewError::None, true, false, false},
    };
    for (const Case& c : cases) {
        // Both flags outlive the scene. Without this reset the "reviewed" row would leave
        // RateUsRequested true, and the "request refused" row, which expects false, would fail.
        Code::Prefs::SetRateUsShown(false);
        Code::Prefs::SetRateUsRequested(false);
        review->SetRequestError(c.request);
        review->SetLaunchError(c.launch);
        Code::UI::UIAggregator* ui = OpenMenu();
        ASSERT_NE(ui, nullptr);
        int released = 0;
        // The callback stands for whatever waits behind the window. It captures a local by
        // reference, so it must have run before this loop pass ends.
        ui->ShowRateUs([&released] { ++released; });
        Frame();
        Code::UI::RateUs* window = scene().Find<Code::UI::RateUs>();
        ASSERT_NE(window, nullptr) << c.what;
        EXPECT_EQ(Engine::Time::TimeScale(), 0.0f) << c.what << ": the game is paused while it shows";
        EXPECT_TRUE(Code::Prefs::RateUsShown()) << c.what;
        if (std::string(c.what) == "closed") Shot("rate_us.png");
        if (c.pressRate) window->RequestReview();
        else window->Close();
        // The review flow may need several frames to reach its callback; the extra ones also give
        // a wrong second call time to show up in the count.
        for (int i = 0; i < 5; ++i) Frame();
        EXPECT_EQ(released, 1) << c.what;
        EXPECT_EQ(Code::Prefs::RateUsRequested(), c.requested) << c.what;
        Code::UI::RateUs* left = scene().Find<Code::UI::RateUs>();
        // The window counts as gone whether it was destroyed or only made inactive.
        EXPECT_EQ(left != nullptr && left->gameObject()->ActiveInHierarchy(), c.windowLeft) << c.what;
    }
}

// Here the request succeeds and only the launch fails. Unlike a refused request, this leaves the
// window up and the waiting flow unreleased, and the player is not recorded as having been asked.
TEST_F(EconomyWindows, AFailedReviewLaunchLogsTheErrorAndKeepsTheWindow) {
    auto review = std::make_shared<Engine::LocalReview>();
    review->SetLaunchError(Engine::ReviewError::PlayStoreNotFound);
    Engine::ServiceSet set = Engine::Services::Local();
    set.review = review;
    Engine::Services::Install(set);
    Code::UI::UIAggregator* ui = OpenMenu();
    ASSERT_NE(ui, nullptr);
    int released = 0;
    ui->ShowRateUs([&released] { ++released; });
    Frame();
    Code::UI::RateUs* window = scene().Find<Code::UI::RateUs>();
    ASSERT_NE(window, nullptr);
    // Started after the menu is open, so that the first captured line comes from the review and
    // not from loading the level.
    TestSupport::LogCapture errors;
    window->RequestReview();
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(released, 0);
    ASSERT_FALSE(errors.lines.empty());
    EXPECT_EQ(errors.lines[0], "Error launching review flow: PlayStoreNotFound");
    EXPECT_TRUE(window->gameObject()->ActiveInHierarchy());
    EXPECT_FALSE(Code::Prefs::RateUsRequested());
}

TEST_F(EconomyWindows, NoInternetCountsItsDotsUntilTheConnectionIsBack) {
    auto network = std::make_shared<Engine::LocalNetwork>(false);
    Engine::ServiceSet set = Engine::Services::Local();
    set.network = network;
    Engine::Services::Install(set);
    Code::UI::UIAggregator* ui = OpenMenu();
    ASSERT_NE(ui, nullptr);
    ui->ShowNoInternetWindow();
    Frame();
    Code::UI::NoInternet* window = scene().Find<Code::UI::NoInternet>();
    ASSERT_NE(window, nullptr);
    // Reads the label afresh at each call, since the text changes while the frames run.
    const auto line = [&] { return window->Connecting->text; };
    EXPECT_EQ(line(), "CONNECTING.");
    EXPECT_FALSE(window->TryAgainButton->interactable);
    // Sampled halfway between the polls (at 0.25, 0.75, 1.25 and 1.75 s).
    const char* expected[] = {"CONNECTING.", "CONNECTING..", "CONNECTING...", "CONNECTING."};
    // The dots step every 0.5 s and go 1, 2, 3, then back to 1. Starting a quarter second in keeps
    // each sample 0.25 s away from a step, so a frame of drift cannot change the result.
    Seconds(0.25);
    for (const char* e : expected) {
        EXPECT_EQ(line(), e);
        Seconds(0.5);
    }
    Shot("no_internet_connecting.png");
    // The installed service set shares this object, so the window already open sees the change at
    // its next poll.
    network->SetOnline(true);
    // The loop ended at 0.25 + 4 x 0.5 = 2.25 s; 0.6 s more reaches 2.85 s and so passes the poll
    // at 2.5 s.
    Seconds(0.6);
    EXPECT_TRUE(window->IsConnected());
    EXPECT_EQ(window->Title->text, "CONNECTED");
    EXPECT_TRUE(window->TryAgainButton->interactable);
    Shot("no_internet_connected.png");
}

TEST_F(EconomyWindows, TheErrorReportMailGoesThroughTheUrlOpenerWithItsTextEscaped) {
    auto urls = InstallLoggingUrls();
    Code::UI::UIAggregator* ui = OpenMenu();
    ASSERT_NE(ui, nullptr);
    // The message holds the characters that matter in a mail link: a bare & would end the body
    // field, and a bare + can be read as a space. They must arrive as %26 and %2B, with spaces as
    // %20.
    ui->ShowErrorWindow("Scene 6 broke: a+b & c");
    Frame();
    Code::UI::ErrorWindow* window = scene().Find<Code::UI::ErrorWindow>();
    ASSERT_NE(window, nullptr);
    Shot("error_window.png");
    window->SendEmail();
    ASSERT_EQ(urls->Opened().size(), 1u);
    EXPECT_EQ(urls->Opened()[0], "mailto:" + window->SupportEmail +
                                     "?subject=Brawlick%20Error%20Report&body=Scene%206%20broke%3A%20a%2Bb%20%26%20c");
    Frame();
    EXPECT_EQ(scene().BuildIndex(), 6) << "sending restarts the scene";

    // Sending reloaded the scene, so the earlier `ui` and `window` pointers are stale and both are
    // looked up again.
    ui = scene().Find<Code::Game>()->UI.Get();
    ui->BadInternetConnectionError();
    Frame();
    window = scene().Find<Code::UI::ErrorWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Title->text, "BAD INTERNET CONNECTION");
    EXPECT_EQ(window->Text->text, "Try to improve your internet connection and try again.");
    window->Close();
    Frame();
    EXPECT_EQ(scene().Find<Code::UI::ErrorWindow>(), nullptr);
}

TEST_F(EconomyWindows, TheCoinsCarouselMovesOneCardOnAShortDragAndSnapsAfterALongOne) {
    ASSERT_NE(OpenCoins(), nullptr);
    Code::UI::ScrollSnap* carousel = scene().Find<Code::UI::ScrollSnap>();
    ASSERT_NE(carousel, nullptr);
    // Gives the carousel time to settle, so that `first` below is the true resting place of card
    // 0.
    Seconds(1.0);
    ASSERT_TRUE(carousel->IsSnapped());
    EXPECT_EQ(carousel->Index(), 0);
    Engine::RectTransform& content = *carousel->Content;
    const float first = content.anchoredPosition.x;

    // 100 to the left: exactly one card to the right.
    Engine::PointerEventData e;
    // Only the begin and end events are sent, so the carousel judges the drag by these two
    // positions: 700 to 600 is 100 to the left. The content then moves a whole card, 300, not the
    // 100 dragged.
    e.position = {700, 400};
    carousel->OnBeginDrag(e);
    e.position = {600, 400};
    carousel->OnEndDrag(e);
    Seconds(0.8);
    EXPECT_EQ(carousel->Index(), 1);
    const float second = content.anchoredPosition.x;
    EXPECT_NEAR(second, carousel->TargetX(), 0.01f);
    EXPECT_NEAR(first - second, 300.0f, 0.01f) << "one card's spacing";
    Shot("coins_carousel.png");
    Shot("coins_carousel_1024x768.png", 1024, 768);

    // 300 to the right, the content let go mid-way between cards: it coasts and snaps.
    e.position = {500, 400};
    carousel->OnBeginDrag(e);
    // No drag events move the content, so the test places it by hand. With cards 300 apart, second
    // + 170 lies 170 from card 1 and 130 from card 0, which makes card 0 the nearest.
    content.anchoredPosition.x = second + 170.0f;
    e.position = {800, 400};
    carousel->OnEndDrag(e);
    Seconds(1.5);
    EXPECT_TRUE(carousel->IsSnapped());
    EXPECT_EQ(carousel->Index(), 0) << "nearest card";
    EXPECT_FLOAT_EQ(content.anchoredPosition.x, first);
}

TEST_F(EconomyWindows, TheSkinsButtonAsksForAttentionAfterLevelsWithoutAShopVisit) {
    // Five is the lowest count that starts the animation; the second half of this test shows that
    // four does not. It is set before the menu opens.
    Code::Statics::LevelsWithoutSkinButtonFlex = 5;
    Code::UI::UIAggregator* ui = OpenMenu();
    ASSERT_NE(ui, nullptr);
    Code::UI::RectJumping* jumping = scene().Find<Code::UI::RectJumping>();
    ASSERT_NE(jumping, nullptr);
    // The resting height and icon colour are kept because the animation changes the button and
    // must put both back exactly.
    const float rest = jumping->Rect->anchoredPosition.y;
    const Engine::Color icon = jumping->ShopIcon->color;
    EXPECT_FALSE(jumping->Image->enabled());
    Seconds(1.9);
    EXPECT_FALSE(jumping->IsPlaying()) << "it waits 2 s";
    Seconds(0.5);
    EXPECT_TRUE(jumping->IsPlaying());
    // The count is cleared when the animation starts, not when it ends, so leaving the menu midway
    // does not replay it.
    EXPECT_EQ(Code::Statics::LevelsWithoutSkinButtonFlex, 0);
    EXPECT_TRUE(jumping->Image->enabled());
    EXPECT_GT(jumping->Rect->anchoredPosition.y, rest);
    Shot("skins_attention.png");
    // The 15 waves take 15 x 0.24 = 3.6 s. The animation began at 2 s and the clock stands at 2.4
    // s, so 4 s more leaves 0.8 s for the rise, the return and some slack.
    Seconds(4.0);  // up, 15 waves of 0.24 s, back
    EXPECT_FALSE(jumping->IsPlaying());
    EXPECT_FLOAT_EQ(jumping->Rect->anchoredPosition.y, rest);
    EXPECT_TRUE(jumping->ShopIcon->color == icon);

    // Four more levels are not enough; opening the shop starts the count again.
    Code::Statics::LevelsWithoutSkinButtonFlex = 4;
    ui = OpenMenu();
    Seconds(2.5);
    EXPECT_FALSE(scene().Find<Code::UI::RectJumping>()->IsPlaying());
    Code::Statics::LevelsWithoutSkinButtonFlex = 7;
    ui->ShowSkinShop();
    // Checked without running a frame: opening the shop clears the count by itself, with no help
    // from the animation.
    EXPECT_EQ(Code::Statics::LevelsWithoutSkinButtonFlex, 0);
}

TEST_F(EconomyWindows, RedDotsPulseBetweenTheirAlphaAndFourTenthsLess) {
    ASSERT_NE(OpenMenu(), nullptr);
    // The extremes start at the wrong ends, so if no dot is found `high` stays 0 and the test
    // fails instead of passing unnoticed.
    float low = 1, high = 0;
    for (int i = 0; i < 240; ++i) {
        Frame();
        for (Code::UI::Blinking* b : scene().FindAll<Code::UI::Blinking>()) {
            low = std::min(low, b->Image->color.a);
            high = std::max(high, b->Image->color.a);
        }
    }
    EXPECT_NEAR(high, 1.0f, 0.02f);
    EXPECT_NEAR(low, 0.6f, 0.02f);
}

TEST_F(EconomyWindows, ThePhoneBuildDrawsTheCornerButtonsLarger) {
    Code::UI::UIAggregator* ui = OpenMenu();
    ASSERT_NE(ui, nullptr);
    EXPECT_FLOAT_EQ(ui->RightButtons->transform.localScale.x, 1.0f);
    Code::SDK::SetMobile(true);
    ui = OpenMenu();
    // Switched back before the assertion below, because ASSERT_NE returns from the test at once
    // and would otherwise leave the phone flag on for later tests.
    Code::SDK::SetMobile(false);
    ASSERT_NE(ui, nullptr);
    EXPECT_FLOAT_EQ(ui->RightButtons->transform.localScale.x, 1.2f);
    EXPECT_FLOAT_EQ(ui->RightButtons->transform.localScale.y, 1.2f);
}

TEST_F(EconomyWindows, TheSettingsLinksOpenTheirAddressesThroughTheUrlOpener) {
    auto urls = InstallLoggingUrls();
    Code::UI::UIAggregator* ui = OpenMenu();
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(ui->RunAction("ShowSettings"));
    Seconds(0.5);
    Shot("settings_links.png");
    // This order matters: the recorded addresses are compared below as a list, which also shows
    // that each press opened exactly one.
    for (const char* link : {"Store", "Privacy", "Terms"}) {
        Engine::Transform* t = ui->transform().Find(std::string("Popup/Settings/Links/") + link);
        ASSERT_NE(t, nullptr) << link;
        auto* press = t->Owner()->GetComponent<Code::UI::ButtonAction>();
        ASSERT_NE(press, nullptr) << link;
        // Under the pointer the link lights up; leaving, it goes back to a clear background.
        auto* hover = t->Owner()->GetComponent<Code::UI::ModeButton>();
        ASSERT_NE(hover, nullptr) << link;
        Engine::PointerEventData e;
        hover->OnPointerEnter(e);
        EXPECT_TRUE(hover->Image->color == hover->Grey) << link;
        EXPECT_TRUE(hover->Text->color == Code::Catalog::Shared()->Colors.Green) << link;
        hover->OnPointerExit(e);
        EXPECT_EQ(hover->Image->color.a, 0.0f) << link;
        EXPECT_TRUE(hover->Text->color == Code::Catalog::Shared()->Colors.White) << link;
        press->Run();
    }
    EXPECT_EQ(urls->Opened(), (std::vector<std::string>{ui->StorePageUrl, ui->PrivacyPolicyUrl, ui->TermsOfUseUrl}));
    // Without this, an unset address would match an empty recorded one and the comparison above
    // would still pass.
    EXPECT_FALSE(ui->StorePageUrl.empty());
}

TEST_F(EconomyWindows, ThePlayButtonsGlareCrossesItTwiceAfterTwoSeconds) {
    ASSERT_NE(OpenMenu(), nullptr);
    Code::UI::ButtonGlare* glare = scene().Find<Code::UI::ButtonGlare>();
    ASSERT_NE(glare, nullptr);
    const float x0 = glare->Glare->anchoredPosition.x;
    Seconds(1.9);
    EXPECT_EQ(glare->Passes(), 0);
    // The first crossing runs from 2.0 to 2.3 s and the second from 2.31 to 2.61 s; the clock now
    // stands at 2.65 s, just after both.
    Seconds(0.75);  // two crossings of 0.3 s, 0.31 s apart
    EXPECT_EQ(glare->Passes(), 2);
    // A crossing ends at the mirror image of its starting place, so the finished glare rests at
    // -x0.
    EXPECT_NEAR(glare->Glare->anchoredPosition.x, -x0, 0.5f);
}

TEST(ShimmerSweep, TakesTwoHundredthsOfASecondPerCharacterPlusOne) {
    struct Case {
        const char* label;
        float seconds;
    };
    // The time is (characters + 1) x 0.02 s: nine characters give 0.2 s and an empty label still
    // gives 0.02 s. The last case counts characters, not bytes: three characters give 0.08 s,
    // though they take seven bytes in UTF-8.
    for (const Case& c : {Case{"", 0.02f}, Case{"123456789", 0.2f}, Case{"旋转!", 0.08f}})
        EXPECT_FLOAT_EQ(Code::UI::Shimmer::SweepTime(c.label), c.seconds) << c.label;
}

}  // namespace
