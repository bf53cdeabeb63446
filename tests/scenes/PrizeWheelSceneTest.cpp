// The prize wheel scene run headless: where it stops is what it pays and what was drawn, at any
// frame rate; the free spin's 24 hours survive a restart and a clock set back; the first spin
// ever lands on sector 2 and leads back to the game.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "Code/AdMediation.h"
#include "Code/Data/Catalog.h"
#include "Code/Data/RouletteCoin.h"
#include "Code/Data/RouletteSpin.h"
#include "Code/LocalStorage.h"
#include "Code/Prefs.h"
#include "Code/Roulette/Roulette.h"
#include "Code/Roulette/RouletteUI.h"
#include "Code/Roulette/ShakeByMusic.h"
#include "Code/SDK.h"
#include "Code/Saving.h"
#include "Code/UI/Misc/Shimmer.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/TextMesh.h"
#include "engine/services/DateTime.h"
#include "engine/services/HeadlessAdPresenter.h"
#include "engine/services/Services.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/support/LevelScene.h"

namespace {

using Engine::DateTime::Ticks;

// Opens the wheel scene, spins it with a seeded draw and compares the drawn sector, the sector
// under the pointer and the payment in the save. A test normally sets the spin count and stored
// timer first, opens the scene, seeds the generator and then calls SpinToResult, which ticks until
// a prize is paid. The spin count matters because the first spin is fixed to one sector while
// later ones are drawn. Restart drops what is held in memory, so the next Open shows what was
// really stored. Time of day is pinned where the free spin's wait is measured.
class PrizeWheel : public TestSupport::LevelScene {
protected:
    void TearDown() override {
        // The pinned time is static and would otherwise stay in force for later tests.
        Engine::DateTime::UnpinNow();
        TestSupport::LevelScene::TearDown();
    }
    Code::Saving& save() { return Code::LocalStorage::GetSave(Code::Catalog::Shared()->Skins); }
    Code::Roulette* Open() {
        LoadIndex(130);
        Frame();
        return scene().Find<Code::Roulette>();
    }
    Code::RouletteUI* ui() { return scene().Find<Code::RouletteUI>(); }
    // Frames of `seconds` each until the result is shown (at most 30 s of wheel time).
    bool SpinToResult(Code::Roulette* wheel, double frameSeconds) {
        // PaidIndex is negative until a prize is paid, which is what the loop waits for. The limit
        // is in frames: at 1/60 s it comes to about 1800, at 1/144 s to about 4320.
        wheel->Spin();
        const int limit = static_cast<int>(30.0 / frameSeconds);
        for (int i = 0; i < limit && wheel->PaidIndex() < 0; ++i) {
            // The runtime is ticked directly, so that the caller chooses the frame length; the
            // input then has to be moved to its next frame by hand.
            Engine::Runtime::Instance().Tick(frameSeconds);
            Engine::Input::BeginFrame();
        }
        return wheel->PaidIndex() >= 0;
    }
    // Restart of the process: everything is read back from the data folder.
    void Restart() {
        // The running scene goes first, then the loaded save, then the store beneath it. The
        // runtime is reset as well, so callers install the scene loader again before opening a
        // scene.
        Engine::Runtime::Reset();
        Code::LocalStorage::Unload();
        Engine::KeyValueStore::ResetShared();
    }
    // Also false when the UI or its button is missing, so a test expecting false should have
    // checked that the scene opened.
    bool SpinInteractable() { return ui() && ui()->SpinButton && ui()->SpinButton->interactable; }
    std::string TimerShown() {
        auto* t = ui() ? ui()->TimerText.Get() : nullptr;
        // A label under an inactive parent counts as hidden too. The marker cannot be mistaken for
        // a time.
        return t && t->gameObject()->ActiveInHierarchy() ? t->text : std::string("(hidden)");
    }
};

struct RateCase {
    const char* name;
    double frameSeconds;
};

class PrizeWheelRates : public PrizeWheel, public ::testing::WithParamInterface<RateCase> {};

TEST_P(PrizeWheelRates, StopsWithTheDrawnSectorUnderThePointerAndPaysIt) {
    const double frame = GetParam().frameSeconds;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        Code::Prefs::SetSpins(3);  // not the first spin, so the draw is free
        // Without a stored time the free spin is available, so each of the twelve seeds can spin
        // at once.
        Engine::KeyValueStore::Shared().DeleteKey(Code::RouletteUI::timer_key);
        Code::Roulette* wheel = Open();
        ASSERT_NE(wheel, nullptr);
        // Seeding comes after the scene has opened, so random numbers used while loading cannot
        // shift the draw.
        Engine::Random::Seed(seed);
        // Read anew for each seed, because winnings add up in the same save across the loop.
        const int coinsBefore = save().Skulls;
        ASSERT_TRUE(SpinToResult(wheel, frame)) << "seed " << seed;
        EXPECT_EQ(wheel->PaidIndex(), wheel->WinIndex()) << "seed " << seed;
        EXPECT_EQ(wheel->SectorUnderPointer(), wheel->PaidIndex()) << "seed " << seed;
        EXPECT_FLOAT_EQ(wheel->WheelBody->angularVelocity(), 0.0f);
        const auto& sector = Code::Catalog::Shared()->RouletteItems.Data[static_cast<size_t>(wheel->PaidIndex())];
        // The kind of prize decides the check: coins must raise the total by the sector's count,
        // and a weapon or skin must now be owned. An extra spin has its own test.
        if (dynamic_cast<const Code::RouletteCoin*>(sector.Item)) {
            EXPECT_EQ(save().Skulls, coinsBefore + sector.Count) << "seed " << seed;
        } else if (!dynamic_cast<const Code::RouletteSpin*>(sector.Item)) {
            EXPECT_TRUE(save().IsWeaponBought(sector.Item->ID) || save().IsSkinBought(sector.Item->ID));
        }
        // The pointer sits over the middle of the sector, not near its edge.
        const float turned = std::fmod(wheel->WheelBody->rotation() + 10.0f * wheel->PaidIndex() + 90.0f, 360.0f);
        EXPECT_NEAR(turned < 0 ? turned + 360.0f : turned, 90.0f, 2.0f) << "seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(FrameRates, PrizeWheelRates,
                         ::testing::Values(RateCase{"Fps30", 1.0 / 30.0}, RateCase{"Fps60", 1.0 / 60.0},
                                           RateCase{"Fps144", 1.0 / 144.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrizeWheel, FirstSpinEverLandsOnSectorTwoWithoutAnAdSpinAndLeadsBackToTheGame) {
    // Level 6 is where the player came from, and so the scene that Reload has to lead back to.
    save().Level = save().UserLevel = 6;
    Code::Roulette* wheel = Open();
    ASSERT_NE(wheel, nullptr);
    // The first spin's sector is already settled when the scene opens, before Spin is called.
    EXPECT_EQ(wheel->WinIndex(), Code::Roulette::FirstSpinIndex);
    EXPECT_FALSE(ui()->RewardSpinButton->ActiveSelf());
    EXPECT_EQ(TimerShown(), "(hidden)");
    EXPECT_TRUE(SpinInteractable());
    ASSERT_TRUE(SpinToResult(wheel, 1.0 / 60.0));
    EXPECT_EQ(wheel->PaidIndex(), 2);
    EXPECT_EQ(Code::Prefs::Spins(), 1);
    wheel->Reload();
    Frame();
    EXPECT_EQ(scene().BuildIndex(), 6);
    EXPECT_FLOAT_EQ(Engine::Time::FixedDeltaTime(), 0.02f);
}

TEST_F(PrizeWheel, ASecondFreeSpinWithinADayIsRefusedAcrossARestartAndWithTheClockSetBack) {
    const auto start = Engine::DateTime::UtcNow();
    // Pinning the start makes the stored spin time and the shifted clocks below refer to the same
    // instant.
    Engine::DateTime::PinNowForTests(start);
    Code::Prefs::SetSpins(2);
    Code::Roulette* wheel = Open();
    ASSERT_NE(wheel, nullptr);
    Engine::Random::Seed(1);
    ASSERT_TRUE(SpinToResult(wheel, 1.0 / 60.0));
    const auto& paid = Code::Catalog::Shared()->RouletteItems.Data[static_cast<size_t>(wheel->PaidIndex())];
    // An extra spin would free the next visit and so undo the wait that this test measures.
    ASSERT_FALSE(dynamic_cast<const Code::RouletteSpin*>(paid.Item)) << "this seed's draw must not be an extra spin";
    EXPECT_FALSE(SpinInteractable());
    EXPECT_TRUE(ui()->RewardSpinButton->ActiveSelf());

    struct Case {
        const char* what;
        Ticks moved;
        bool free;
        const char* timer;
    };
    // The timer shows 24 hours less the time moved: one hour on leaves 23, while one hour back
    // leaves 25, so setting the clock back lengthens the wait. After 24 hours and a second nothing
    // is left and the spin is free.
    const Case cases[] = {
        {"one hour later", std::chrono::hours(1), false, "23:00:00"},
        {"clock set back an hour", -std::chrono::hours(1), false, "25:00:00"},
        {"a day and a second later", std::chrono::hours(24) + std::chrono::seconds(1), true, "(hidden)"},
    };
    for (const Case& c : cases) {
        Restart();
        // The clock is moved before the scene opens, since the UI works out the wait when it
        // appears.
        Engine::DateTime::PinNowForTests(start + c.moved);
        Engine::Runtime::Instance().SetSceneLoader(&Engine::Templates::LoadScene);
        ASSERT_NE(Open(), nullptr) << c.what;
        EXPECT_EQ(SpinInteractable(), c.free) << c.what;
        EXPECT_EQ(ui()->RewardSpinButton->ActiveSelf(), !c.free) << c.what;
        // The first value is shown at once; the stored spin's fraction of a second is cut.
        const std::string shown = TimerShown();
        // The hidden marker must match whole. A running timer is compared on its first five
        // characters, hours and minutes, so the seconds may differ.
        if (c.free) EXPECT_EQ(shown, c.timer) << c.what;
        else EXPECT_EQ(shown.substr(0, 5), std::string(c.timer).substr(0, 5)) << c.what << ": " << shown;
    }
}

TEST_F(PrizeWheel, TheSpinButtonsLabelPopsInAndShimmersInThreeSweeps) {
    Code::Prefs::SetSpins(0);
    ASSERT_NE(Open(), nullptr);
    Code::UI::Shimmer* shimmer = scene().Find<Code::UI::Shimmer>();
    ASSERT_NE(shimmer, nullptr);
    EXPECT_FLOAT_EQ(shimmer->Text->transform().localScale.x, 0.0f) << "the label pops in";
    Seconds(6.0);  // the pop, a wait of 2 to 4 s, three sweeps
    EXPECT_NEAR(shimmer->Text->transform().localScale.x, 1.0f, 0.01f);
    // Sweeps come in threes, so a multiple of three means that no group was cut short when the six
    // seconds ended.
    EXPECT_EQ(shimmer->Sweeps() % 3, 0);
    EXPECT_GE(shimmer->Sweeps(), 3);
    EXPECT_FALSE(shimmer->Glow->gameObject()->ActiveSelf()) << "hidden between sweeps";
}

// The first seed whose draw lands on a sector that `wanted` accepts; 0 when none under `limit`.
template <class Pred>
uint64_t SeedDrawing(Pred wanted, uint64_t limit = 20000) {
    // Tries the catalogue's own draw seed by seed. The search leaves the generator past the draw,
    // so the caller must seed it again with the result before spinning; the wheel then repeats the
    // same choice.
    const auto& wheel = Code::Catalog::Shared()->RouletteItems;
    for (uint64_t seed = 1; seed < limit; ++seed) {
        Engine::Random::Seed(seed);
        if (wanted(wheel.SelectWinIndex())) return seed;
    }
    return 0;
}

TEST_F(PrizeWheel, TheJackpotPaysThreeThousandCoinsInTheTallPopup) {
    Code::Prefs::SetSpins(2);
    Code::Roulette* wheel = Open();
    ASSERT_NE(wheel, nullptr);
    const auto& data = Code::Catalog::Shared()->RouletteItems.Data;
    // The jackpot is found by its amount and not by a sector number, so the test holds if the
    // sectors are reordered.
    const uint64_t seed = SeedDrawing([&](int i) { return data[static_cast<size_t>(i)].Count == 3000; });
    ASSERT_NE(seed, 0u);
    Engine::Random::Seed(seed);
    const int before = save().Skulls;
    ASSERT_TRUE(SpinToResult(wheel, 1.0 / 60.0));
    EXPECT_EQ(data[static_cast<size_t>(wheel->PaidIndex())].Count, 3000);
    EXPECT_EQ(save().Skulls, before + 3000);
    EXPECT_TRUE(ui()->FinishPopup->Shown() == ui()->FinishPopup->RewardCoins.Get());
    // Coins use the 600 high popup, whereas an extra spin uses one of 520.
    EXPECT_FLOAT_EQ(ui()->FinishPopup->PopupRect->sizeDelta.y, 600.0f);
    EXPECT_EQ(ui()->FinishPopup->CoinsAmount->text, "+3000");
}

TEST_F(PrizeWheel, AnOwnedWeaponPrizeIsPaidAsCoins) {
    // Sector 2, where the first spin ever lands, holds a weapon; owned, it pays coins instead.
    const auto* prize = Code::Catalog::Shared()->RouletteItems[2];
    ASSERT_NE(prize, nullptr);
    const int32_t id = prize->ID;
    ASSERT_TRUE(Code::Catalog::Shared()->Weapons.Find(id) != nullptr) << "sector 2 holds a weapon";
    // Ownership is recorded before the scene opens, and no spin has been counted yet, so the wheel
    // is bound to stop on a prize the player already has.
    save().BoughtWepons.push_back(id);
    Code::Roulette* wheel = Open();
    ASSERT_NE(wheel, nullptr);
    const int before = save().Skulls;
    ASSERT_TRUE(SpinToResult(wheel, 1.0 / 60.0));
    EXPECT_EQ(wheel->PaidIndex(), 2);
    // The amount is read from the sector after the spin. Either of two amounts is accepted, but
    // the save and the label on the wheel must both agree with the one found.
    const int32_t paid = Code::Catalog::Shared()->RouletteItems.Data[2].Count;
    EXPECT_TRUE(paid == 200 || paid == 1000) << paid;
    EXPECT_EQ(save().Skulls, before + paid);
    auto* label = wheel->SectorPicture(2)->GetComponentInChildren<Engine::TextMesh>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, std::to_string(paid)) << "the wheel shows the coins it pays";
}

TEST_F(PrizeWheel, AnAdSpinTurnsTheWheelOnlyWhenTheAdPaysOut) {
    // The test keeps its own pointer to the presenter so that it can end the advert itself. The
    // services are installed before SDK::Init, which starts the mediation on them.
    auto presenter = std::make_shared<Engine::HeadlessAdPresenter>();
    Engine::Services::Install(Engine::Services::Local(presenter));
    Code::SDK::Init();
    Engine::Runtime::Instance().RunFrames(6);  // the mediation starts and loads its ads
    Code::Prefs::SetSpins(2);
    // Storing the present moment as the last free spin starts a fresh wait, which is when the
    // advert button is offered.
    Engine::KeyValueStore::Shared().SetString(Code::RouletteUI::timer_key,
                                              Engine::DateTime::FormatRoundTrip(Engine::DateTime::UtcNow()));
    Code::Roulette* wheel = Open();
    ASSERT_NE(wheel, nullptr);
    ASSERT_TRUE(ui()->RewardSpinButton->ActiveSelf()) << "offered while the free spin waits";
    // The advert closed early comes first: it must leave the count at 2 and the wheel still, so
    // that the watched one starts from the same state and raises the count to 3.
    for (bool watched : {false, true}) {
        // After the first advert another may have to load, so up to 120 frames are allowed for it.
        for (int i = 0; i < 120 && !Code::SDK::Mediation()->IsRewardReady(); ++i) Frame();
        ASSERT_TRUE(Code::SDK::Mediation()->IsRewardReady());
        wheel->SpinByRewardAd();
        Frame();
        ASSERT_TRUE(presenter->IsShowing());
        if (watched) presenter->WatchToEnd();
        else presenter->Close();  // closed early
        Frame();
        EXPECT_EQ(Code::Prefs::Spins(), watched ? 3 : 2) << (watched ? "watched" : "closed early");
        // One comparison covers both turns: the wheel must be moving after a watched advert and at
        // rest after a closed one.
        EXPECT_EQ(std::fabs(wheel->WheelBody->angularVelocity()) > 0, watched);
    }
    // The SDK's state is static, so the mediation set up here is removed before the next test.
    Code::SDK::ResetForTests();
}

TEST_F(PrizeWheel, TheHubPulsesToTheSpinMusic) {
    Code::Prefs::SetSpins(2);
    Code::Roulette* wheel = Open();
    ASSERT_NE(wheel, nullptr);
    Code::ShakeByMusic* hub = scene().Find<Code::ShakeByMusic>();
    ASSERT_NE(hub, nullptr);
    wheel->Spin();
    // Ten frames let the spin and its music get going before sizes are recorded.
    for (int i = 0; i < 10; ++i) Frame();
    // Silence would hold one size; the music's beats move it up and down.
    float smallest = 1e9f, largest = 0;
    for (int i = 0; i < 120; ++i) {
        Frame();
        // The extreme starting values are replaced on the first frame, so the difference is the
        // true range over 120 frames.
        smallest = std::min(smallest, hub->transform().localScale.x);
        largest = std::max(largest, hub->transform().localScale.x);
    }
    EXPECT_GT(largest - smallest, 0.01f) << "the size follows the music's bass";
}

TEST(PrizeWheelTimer, FormatsWholeSecondsAsHoursMinutesSeconds) {
    struct Case {
        int64_t seconds;
        const char* text;
    };
    // Hours do not wrap at a day: 89999 s is 24 h and 3599 s, shown as 24:59:59, which a clock set
    // back can call for. A negative remainder is shown as zero.
    for (const Case& c : {Case{0, "00:00:00"}, Case{59, "00:00:59"}, Case{3600, "01:00:00"}, Case{86399, "23:59:59"},
                          Case{89999, "24:59:59"}, Case{-5, "00:00:00"}})
        EXPECT_EQ(Code::RouletteUI::FormatRemaining(c.seconds), c.text) << c.seconds;
}

TEST_F(PrizeWheel, WinningAnExtraSpinFreesTheNextVisit) {
    Code::Prefs::SetSpins(2);
    Code::Roulette* wheel = Open();
    ASSERT_NE(wheel, nullptr);
    const auto& data = Code::Catalog::Shared()->RouletteItems.Data;
    int spinSector = -1;
    // Makes sure that the wheel holds an extra spin at all before seeds are searched for one;
    // which such sector is found does not matter.
    for (size_t i = 0; i < data.size(); ++i)
        if (dynamic_cast<const Code::RouletteSpin*>(data[i].Item)) spinSector = static_cast<int>(i);
    ASSERT_GE(spinSector, 0);
    // The first seed whose draw is an extra spin (the draw is seeded, so this is repeatable).
    uint64_t seed = 1;
    for (; seed < 500; ++seed) {
        Engine::Random::Seed(seed);
        if (dynamic_cast<const Code::RouletteSpin*>(
                data[static_cast<size_t>(Code::Catalog::Shared()->RouletteItems.SelectWinIndex())].Item))
            break;
    }
    // Reaching 500 means that no seed drew an extra spin.
    ASSERT_LT(seed, 500u);
    Engine::Random::Seed(seed);
    ASSERT_TRUE(SpinToResult(wheel, 1.0 / 60.0));
    ASSERT_TRUE(dynamic_cast<const Code::RouletteSpin*>(data[static_cast<size_t>(wheel->PaidIndex())].Item));
    EXPECT_TRUE(ui()->FinishPopup->Shown() == ui()->FinishPopup->RewardSpin.Get());
    EXPECT_FLOAT_EQ(ui()->FinishPopup->PopupRect->sizeDelta.y, 520.0f);
    // This spin used up the free one, yet no waiting time may remain stored; the missing key is
    // what makes the next visit free, even after the restart below.
    EXPECT_FALSE(Engine::KeyValueStore::Shared().HasKey(Code::RouletteUI::timer_key));
    Restart();
    Engine::Runtime::Instance().SetSceneLoader(&Engine::Templates::LoadScene);
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(SpinInteractable());
}

}  // namespace
