// The popup layer of the authored HUD: the finish popup for wins, losses, early levels, skin
// offers and match results; its buttons reaching the controller; the settings popup's switches
// and blood-colour chooser.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Code/Data/Catalog.h"
#include "Code/Prefs.h"
#include "Code/Statics.h"
#include "Code/UI/Popup/PopupAggregator.h"
#include "engine/core/Log.h"
#include "engine/ui/Toggle.h"
#include "tests/game/HudFixture.h"

namespace {

using namespace Code::UI;
using Code::LevelResult;
using Engine::Color;
using Engine::GameObject;

// A loss always carries -1 stars, whatever is passed in, so a table row can give the same star
// count for both outcomes, as the skin offer and button tests do with 3.
LevelResult Result(int level, bool win, int stars, float health, int offer) {
    LevelResult r;
    r.Level = level;
    r.IsSuccess = win;
    r.Stars = win ? stars : -1;
    r.HealthRatio = health;
    r.FinishType = win ? Code::FinishType::win : Code::FinishType::lose;
    r.SkinOffer = offer;
    return r;
}

// Compares each channel, alpha included, with a tolerance of 1e-4. It serves colours that an
// animation has just driven to their target; colours assigned outright are compared with ==
// elsewhere.
bool Near(Color a, Color b) {
    return std::fabs(a.r - b.r) < 1e-4f && std::fabs(a.g - b.g) < 1e-4f && std::fabs(a.b - b.b) < 1e-4f &&
           std::fabs(a.a - b.a) < 1e-4f;
}

class FinishPopupTest : public TestSupport::HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on to use a
        // null `colors`.
        ASSERT_NE(Code::Catalog::Shared(), nullptr);
        colors = &Code::Catalog::Shared()->Colors;
    }
    // A level HUD in play, showing the popup for `r`.
    Finish* Show(const LevelResult& r) {
        // The save's level is set to the result's level before Init receives the save, so both
        // describe the same level. Returns null if the HUD could not be built, which callers must
        // check before using the popup.
        save.UserLevel = r.Level;
        ui = Hud();
        if (!ui) return nullptr;
        ui->Init(&save, nullptr, nullptr, false);
        ui->PlayMode();
        ui->ShowFinishPopup(r);
        return ui->PopupAggregator->Finish.Get();
    }
    // One flag per star, in display order. The vector is as long as `Stars`, so comparing it with
    // a three-element list also checks that there are exactly three stars.
    std::vector<bool> YellowStars(Finish* f) const {
        std::vector<bool> out;
        for (auto& s : f->Stars) out.push_back(s->color == colors->Yellow);
        return out;
    }

    // The HUD most recently built by a test. Each new one overwrites the pointer, so tests that
    // loop destroy the old HUD and run a frame before showing the next.
    UIAggregator* ui = nullptr;
    const Code::Colors* colors = nullptr;
};

TEST_F(FinishPopupTest, HealthPercentRoundsHalfToEvenAndIsNotClamped) {
    struct Case {
        float ratio;
        const char* text;
    };
    // 0.375 and 0.125 are exact in binary, so they give true ties: 37.5 goes up to 38 and 12.5
    // goes down to 12, both even. Rounding half up would give 13 for the second. The values below
    // 0 and above 1 show that the text keeps the ratio's real range.
    for (const Case& c : {Case{0.375f, "血量：38%"}, Case{0.125f, "血量：12%"}, Case{-0.12f, "血量：-12%"},
                          Case{1.f, "血量：100%"}, Case{0.f, "血量：0%"}, Case{1.25f, "血量：125%"}})
        EXPECT_EQ(Finish::HealthText(c.ratio), c.text) << c.ratio;
}

TEST_F(FinishPopupTest, WinColoursTheStarsOneByOne) {
    struct Case {
        int stars;
        std::vector<bool> yellow;
    };
    for (const Case& c : {Case{3, {true, true, true}}, Case{2, {true, true, false}}, Case{1, {true, false, false}}}) {
        Finish* f = Show(Result(12, true, c.stars, 0.5f, -1));
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->gameObject()->ActiveSelf());
        EXPECT_EQ(YellowStars(f), (std::vector<bool>{false, false, false})) << "none before the first wait";
        // The stars are coloured over time. The first must be yellow after 0.22 s, and the full
        // pattern is checked 0.5 s later, at 0.72 s in all.
        GameSeconds(0.22);
        EXPECT_TRUE(f->Stars[0]->color == colors->Yellow) << c.stars;
        GameSeconds(0.5);
        EXPECT_EQ(YellowStars(f), c.yellow) << c.stars;
        EXPECT_EQ(f->Health->text, "血量：50%");
        EXPECT_TRUE(f->Health->color == colors->Yellow);
        EXPECT_TRUE(f->NextButton->ActiveSelf());
        EXPECT_FALSE(f->SkipButton->ActiveSelf());
        EXPECT_TRUE(f->Crown->gameObject()->ActiveSelf());
        scene().Destroy(ui->gameObject());
        Frames(1);
    }
}

TEST_F(FinishPopupTest, CrownSlidesIntoPlaceOnAWin) {
    Finish* f = Show(Result(12, true, 3, 1, -1));
    ASSERT_NE(f, nullptr);
    // The crown starts more than 500 units left of its resting place at x = 0 and must have
    // arrived after 1.4 s.
    EXPECT_LT(f->Crown->anchoredPosition.x, -500);
    GameSeconds(1.4);
    EXPECT_NEAR(f->Crown->anchoredPosition.x, 0, 1e-3f);
}

TEST_F(FinishPopupTest, LossShowsFailureAndSkipInsteadOfNext) {
    Finish* f = Show(Result(12, false, -1, -0.12f, -1));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Title->text, "失败");
    EXPECT_FALSE(f->Crown->gameObject()->ActiveSelf());
    EXPECT_FALSE(f->NextButton->ActiveSelf());
    EXPECT_TRUE(f->SkipButton->ActiveSelf());
    EXPECT_EQ(f->Health->text, "血量：-12%");
    // Waits longer than the 0.72 s in which a win has finished colouring its stars, so a routine
    // wrongly started on a loss would show up here.
    GameSeconds(1);
    EXPECT_EQ(YellowStars(f), (std::vector<bool>{false, false, false}));
}

TEST_F(FinishPopupTest, SkinOfferIsFilledFromTheCatalog) {
    // Expected texts come from the catalog entry itself, so editing the skin's name, description
    // or price does not break the test. The catalog must hold at least one skin.
    const Code::SkinEntry& skin = Code::Catalog::Shared()->Skins[0];
    for (bool win : {true, false}) {
        Finish* f = Show(Result(12, win, 3, 0.9f, skin.ID));
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(f->HasSkinOffer());
        FinishOffer* offer = f->SkinOffer.Get();
        EXPECT_EQ(offer->Name->text, skin.Name);
        EXPECT_EQ(offer->Description->text, skin.Description);
        EXPECT_EQ(offer->CoinButtonText->text, std::to_string(skin.Price));
        EXPECT_TRUE(offer->CoinButton->ActiveSelf());
        // With an offer on show, the coin button is the one the panel reports as active.
        EXPECT_EQ(offer->ActiveButton(), offer->CoinButton.Get());
        EXPECT_FLOAT_EQ(offer->Image->color.a, 0) << "fades in";
        GameSeconds(0.3);
        EXPECT_FLOAT_EQ(offer->Image->color.a, 1);
        scene().Destroy(ui->gameObject());
        Frames(1);
    }
}

TEST_F(FinishPopupTest, WithoutAnOfferThePanelGoesAndTheCardClosesUp) {
    struct Case {
        const char* label;
        LevelResult result;
    };
    // Two ways to have no offer: -1 asks for none, and 99999 is an id that must not exist in the
    // catalog. Both have to end in the same compact layout.
    for (const Case& c :
         {Case{"no offer", Result(12, true, 2, 0.7f, -1)}, Case{"unknown skin", Result(12, true, 2, 0.7f, 99999)}}) {
        Finish* f = Show(c.result);
        ASSERT_NE(f, nullptr);
        // Takes its own reference while the panel object can still be looked up. HasSkinOffer and
        // the card height already reflect the removal at once, but this reference is expected to
        // turn empty only after the next frame.
        Engine::Ref<FinishOffer> offer = f->SkinOffer;
        EXPECT_FALSE(f->HasSkinOffer()) << c.label;
        EXPECT_FLOAT_EQ(f->Panel->Height(), f->CompactHeight) << c.label;
        Frames(1);
        EXPECT_FALSE(offer) << c.label;
        GameSeconds(0.5);  // the star routine runs without the panel
        EXPECT_EQ(YellowStars(f), (std::vector<bool>{true, true, false})) << c.label;
        scene().Destroy(ui->gameObject());
        Frames(1);
    }
}

TEST_F(FinishPopupTest, EarlyLevelsGetNoOfferAGreenNextAndALargerPopup) {
    // Skin id 0 does produce an offer at level 12, as the button test shows, so its absence here
    // comes from the low level and not from the id.
    Finish* f = Show(Result(5, true, 3, 1, 0));
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->HasSkinOffer());
    EXPECT_TRUE(f->NextButtonImage->color == colors->AccentGreen);
    EXPECT_FLOAT_EQ(f->transform().localScale.x, 1.3f);
    EXPECT_FLOAT_EQ(f->transform().localScale.y, 1.3f);
}

TEST_F(FinishPopupTest, TheLayerShowsWithoutStoppingTimeAndBlocksPointers) {
    Finish* f = Show(Result(12, true, 3, 1, -1));
    ASSERT_NE(f, nullptr);
    PopupAggregator* layer = ui->PopupAggregator.Get();
    // Pointers are blocked as soon as the popup is requested, before the fade has finished; alpha
    // is checked only after 0.3 s.
    EXPECT_TRUE(layer->CanvasGroup->blocksRaycasts);
    GameSeconds(0.3);
    EXPECT_FLOAT_EQ(layer->CanvasGroup->alpha, 1);
    // Unlike the settings popup, which brings the time scale down to 0, the finish popup leaves
    // the game speed as it was.
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), Code::SDK::GameTimeScale);
}

TEST_F(FinishPopupTest, ButtonsReachTheControllerThroughThePointerRouting) {
    struct Case {
        const char* label;
        bool win;
        int offer;
        const char* path;       // under the finish card
        const char* analytics;  // finish-screen report, or null
        // Pointer to the FlowActions member that the button must call. Each test run fills just
        // that slot, so a button wired to another action leaves the count at 0.
        FlowActions::Action FlowActions::*action;
    };
    const std::vector<Case> cases = {
        {"next", true, -1, "Buttons/Next", nullptr, &FlowActions::NextOrRestart},
        {"restart", false, -1, "Buttons/Restart", nullptr, &FlowActions::Restart},
        {"skip", false, -1, "Buttons/Skip", "button_skip", &FlowActions::SkipLevel_Reward_Finish},
        {"skin for coins", true, 0, "SkinOffer/CoinButton", "button_get_hero_coins", &FlowActions::SkinByCoins},
        {"skin for an ad", true, 0, "SkinOffer/RewardButton", "button_get_hero_reward", &FlowActions::SkinByReward},
    };
    for (const Case& c : cases) {
        // Cleared before the HUD is built, so for rows without a report the later emptiness check
        // also covers anything logged while building and showing the popup.
        analytics->events.clear();
        Finish* f = Show(Result(12, c.win, 3, 1, c.offer));
        ASSERT_NE(f, nullptr);
        int calls = 0;
        FlowActions flow;
        // The callback refers to this iteration's `calls`, and the HUD is destroyed before the
        // iteration ends.
        flow.*c.action = [&calls] { ++calls; };
        ui->SetFlowActions(flow);
        GameSeconds(0.3);
        Press(Find(f, std::string("Card/") + c.path));
        EXPECT_EQ(calls, 1) << c.label;
        // For the skip row the expected entry is finish_screen {"button":"button_skip"}. The else
        // belongs to the check on c.analytics, since gtest's macros are built to avoid a dangling
        // else.
        if (c.analytics) EXPECT_TRUE(Has(std::string("finish_screen {\"button\":\"") + c.analytics + "\"}")) << c.label;
        else EXPECT_TRUE(analytics->events.empty()) << c.label;
        scene().Destroy(ui->gameObject());
        Frames(1);
    }
}

TEST_F(FinishPopupTest, MatchResultShowsBothScores) {
    // Uses the PvP layout with its own Init_PvP, so the Show helper does not apply here.
    ui = Hud("ui/hud_pvp");
    ASSERT_NE(ui, nullptr);
    ui->Init_PvP(&save);
    ui->SetPvPScore(3, 1);
    ui->ShowMatchResultPopup(3, 1);
    Finish* f = ui->PopupAggregator->Finish.Get();
    EXPECT_TRUE(f->gameObject()->ActiveSelf());
    // The health label is reused for the match score, with two spaces between the numbers, and the
    // level text stays empty.
    EXPECT_EQ(f->Health->text, "3  1");
    EXPECT_EQ(ui->LevelText->text, "");
    int rounds = 0;
    FlowActions flow;
    flow.NextPvPRound = [&] { ++rounds; };
    ui->SetFlowActions(flow);
    GameSeconds(1.4);
    EXPECT_NEAR(f->Crown->anchoredPosition.x, 0, 1e-3f);
    // In the PvP layout the Again button starts the next round through NextPvPRound.
    Press(Find(f, "Card/Buttons/Again"));
    EXPECT_EQ(rounds, 1);
}

// ---- settings ----

class SettingsPopupTest : public FinishPopupTest {
protected:
    // Opens the settings on a fresh HUD at level 12. The flag selects the in-play or the menu set
    // of buttons. Returns null if the HUD could not be built.
    Settings* Open(bool playMode) {
        save.UserLevel = 12;
        ui = Hud();
        if (!ui) return nullptr;
        ui->Init(&save, nullptr, nullptr, false);
        ui->ShowSettings(playMode);
        return ui->PopupAggregator->Settings.Get();
    }
};

TEST_F(SettingsPopupTest, ButtonsOfPlayAndMenuMode) {
    for (bool play : {true, false}) {
        Settings* s = Open(play);
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(s->gameObject()->ActiveSelf());
        // In play the player can restart or continue; from the menu there is just a close button.
        // The reset button stays hidden in both.
        EXPECT_EQ(s->AgainButton->ActiveSelf(), play);
        EXPECT_EQ(s->ContinueButton->ActiveSelf(), play);
        EXPECT_EQ(s->CloseButton->ActiveSelf(), !play);
        EXPECT_FALSE(s->ResetSaveButton->ActiveSelf());
        GameSeconds(0.25);
        EXPECT_EQ(Engine::Time::TimeScale(), 0) << "paused once shown";
        // Hiding must bring the game speed back at once: the time scale is checked without running
        // a frame in between.
        ui->HidePopup();
        EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), Code::SDK::GameTimeScale);
        scene().Destroy(ui->gameObject());
        Frames(1);
    }
}

TEST_F(SettingsPopupTest, SwitchesWriteTheirPreferenceAndTheRunningCopy) {
    // Ties each switch to the two places it must update: `running` is the address of the live flag
    // in Statics, and `stored` is the getter that reads the preference.
    struct Case {
        const char* label;
        Engine::Ref<ToggleSwitch> Settings::*sw;
        bool* running;
        bool (*stored)();
    };
    const std::vector<Case> cases = {
        {"sound", &Settings::SoundToggle, &Code::Statics::IsSoundEnabled, &Code::Prefs::IsSoundEnabled},
        {"shaking", &Settings::ShakingToggle, &Code::Statics::IsShakingEnabled, &Code::Prefs::IsShakingEnabled},
        {"crosses", &Settings::CrossesToggle, &Code::Statics::IsCrossesEnabled, &Code::Prefs::IsCrossesEnabled},
        {"blood", &Settings::BloodToggle, &Code::Statics::IsBloodEnabled, &Code::Prefs::IsBloodEnabled},
        {"decals", &Settings::DecalsToggle, &Code::Statics::IsDecalsEnabled, &Code::Prefs::IsDecalsEnabled},
    };
    Settings* s = Open(true);
    ASSERT_NE(s, nullptr);
    GameSeconds(0.25);  // paused from here on: the switches still work and animate
    for (const Case& c : cases) {
        ToggleSwitch* sw = (s->*c.sw).Get();
        // The rows rely on every switch starting on. Each row presses twice and so leaves its
        // setting on again.
        ASSERT_TRUE(sw->IsOn()) << c.label;
        // The handle's on position is measured rather than hard-coded. Off is its mirror image, so
        // an x of 20 would have to become -20.
        const float onX = sw->Handle->Rect()->anchoredPosition.x;
        Press(sw->gameObject());
        // State, live flag and preference are checked right after the press; the handle's position
        // and colour get 20 frames to settle.
        EXPECT_FALSE(sw->IsOn()) << c.label;
        EXPECT_FALSE(*c.running) << c.label;
        EXPECT_FALSE(c.stored()) << c.label;
        Frames(20);
        EXPECT_FLOAT_EQ(sw->Handle->Rect()->anchoredPosition.x, -onX) << c.label;
        EXPECT_TRUE(Near(sw->Handle->color, sw->OffColor)) << c.label;
        Press(sw->gameObject());
        EXPECT_TRUE(*c.running) << c.label;
        EXPECT_TRUE(c.stored()) << c.label;
        Frames(20);
        EXPECT_FLOAT_EQ(sw->Handle->Rect()->anchoredPosition.x, onX) << c.label;
        EXPECT_TRUE(Near(sw->Handle->color, sw->OnColor)) << c.label;
    }
}

TEST_F(SettingsPopupTest, BloodOffDimsTheColourChooserAndOnRestoresIt) {
    Settings* s = Open(true);
    ASSERT_NE(s, nullptr);
    BloodColorSettings* chooser = s->BloodColorSettings.Get();
    Press(s->BloodToggle->gameObject());
    // The chooser stops accepting input immediately, while its dimming to half alpha is animated
    // and checked after 20 frames.
    EXPECT_FALSE(chooser->CanvasGroup->interactable);
    Frames(20);
    EXPECT_FLOAT_EQ(chooser->CanvasGroup->alpha, 0.5f);
    Press(s->BloodToggle->gameObject());
    EXPECT_TRUE(chooser->CanvasGroup->interactable);
    Frames(20);
    EXPECT_FLOAT_EQ(chooser->CanvasGroup->alpha, 1);
}

TEST_F(SettingsPopupTest, BloodColourStartsFromTheStoredChoiceAndFollowsTheToggles) {
    struct Case {
        int stored;
        Color expected;
    };
    const Code::Colors& p = *colors;
    // The row order matters. Each pass ends by pressing green, which stores 3, so the row that
    // needs an unset preference has to come first; the later rows overwrite the 3 with 1 and 4.
    for (const Case& c : {Case{-1, p.YellowBody}, Case{1, p.Red}, Case{4, p.Blue}}) {
        if (c.stored > 0) Code::Prefs::SetBloodColor(c.stored);  // -1: never chosen, the default 2
        Settings* s = Open(false);
        ASSERT_NE(s, nullptr);
        BloodColorSettings* chooser = s->BloodColorSettings.Get();
        EXPECT_TRUE(chooser->Color == c.expected) << c.stored;
        // Exactly one of the five toggles may be on, whichever colour was stored.
        int on = 0;
        for (auto* t : {chooser->RedToggle.Get(), chooser->YellowToggle.Get(), chooser->GreenToggle.Get(),
                        chooser->BlueToggle.Get(), chooser->WhiteToggle.Get()})
            on += t->IsOn() ? 1 : 0;
        EXPECT_EQ(on, 1) << c.stored;
        Frames(2);
        Press(chooser->GreenToggle->gameObject());
        EXPECT_TRUE(chooser->Color == p.Green);
        EXPECT_EQ(Code::Prefs::BloodColor(), 3);
        // Most telling in the row that stored 1, where red was on until green was pressed.
        EXPECT_FALSE(chooser->RedToggle->IsOn());
        scene().Destroy(ui->gameObject());
        Frames(1);
    }
}

TEST_F(SettingsPopupTest, StoredColourOutsideTheRangeLeavesTheChooserAsAuthored) {
    // 9 matches no colour. Opening the popup must neither apply a colour nor correct the
    // preference: the chooser stays white, the yellow toggle stays on, and 9 is still stored
    // afterwards.
    Code::Prefs::SetBloodColor(9);
    Settings* s = Open(false);
    ASSERT_NE(s, nullptr);
    BloodColorSettings* chooser = s->BloodColorSettings.Get();
    EXPECT_TRUE(chooser->Color == Color(1, 1, 1, 1)) << "no colour applied";
    EXPECT_TRUE(chooser->YellowToggle->IsOn());
    EXPECT_EQ(Code::Prefs::BloodColor(), 9);
}

}  // namespace
