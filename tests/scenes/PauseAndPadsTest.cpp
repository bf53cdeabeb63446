// Pausing and quitting on a desktop, in real scenes: Esc or a pad's Start opens the settings
// popup (the pause menu) and closes it again, a window losing focus pauses a running fight, the
// quit button saves and ends the game, and two pads play the two players of an arena.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Code/Game.h"
#include "Code/Game_PvP.h"
#include "Code/Input/InputBase.h"
#include "Code/LocalStorage.h"
#include "Code/SDK.h"
#include "Code/Saving.h"
#include "Code/Stickman.h"
#include "Code/UI/Popup/PopupAggregator.h"
#include "Code/UI/Popup/Settings.h"
#include "Code/UI/UIAggregator.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/PadNavigation.h"
#include "tests/support/LevelScene.h"

namespace {

using Engine::Input;
using Engine::PadButton;

// Drives real scenes with simulated keys, pads and focus loss, and checks what the pause menu, the
// clock and the round do in response. The fixture collects log texts while a test runs, so tests
// can count pauses and resumes as well as look at the popup. FightLevel1 brings level 1 to a
// running fight, which most pause checks start from; others stay in the menu or load an arena for
// two players. Input takes effect on a frame, so a test sends an event, runs a frame and then
// looks.
class PauseScenes : public TestSupport::LevelScene {
protected:
    void SetUp() override {
        LevelScene::SetUp();
        // The callback writes into this fixture's log, so the subscription must not outlive it;
        // TearDown disposes of it before the base class cleans up.
        lines = Engine::Log::Messages().Subscribe([this](const Engine::LogMessage& m) { log.push_back(m.text); });
    }
    void TearDown() override {
        lines.Dispose();
        // The mobile flag is static and would carry over into later tests, so it is put back
        // whether or not this test set it.
        Code::SDK::SetMobile(false);
        LevelScene::TearDown();
    }
    Code::Game* FightLevel1() {
        LoadLevelAsPlayed(1);
        Frame();
        Code::Game* game = scene().Find<Code::Game>();
        if (!game) return nullptr;
        // The frame after the tap lets the fight start before the caller looks at it. The caller
        // still has to check for null, which is returned when the level holds no Game.
        Tap(Engine::Key::D);  // level 1: the first input starts the fight
        Frame();
        return game;
    }
    static bool Under(const Engine::GameObject* go, const Engine::GameObject* root) {
        // The walk starts at the object itself, so a root counts as being under itself; it ends
        // with false once there is no parent left.
        for (const Engine::Transform* t = &go->transform; t; t = t->Parent())
            if (t->Owner() == root) return true;
        return false;
    }
    int Count(const std::string& line) const {
        int n = 0;
        // The whole text has to match; each equal line adds one.
        for (const std::string& l : log) n += l == line;
        return n;
    }
    std::vector<std::string> log;
    Engine::Subscription lines;
};

// One way of working the pause control. Plain function pointers are enough because the lambdas
// below capture nothing, which is also why the pad's id is written out in them.
struct ToggleCase {
    const char* name;
    void (*press)();  // one press of the pause control, released a frame later by release
    void (*release)();
};

class PauseToggle : public PauseScenes, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(PauseToggle, PausesARunningFightAndResumesIt) {
    Code::Game* game = FightLevel1();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->IsPlaying());
    // Id 3 is the pad that the PadStart case presses. It is connected in the Escape case too,
    // where it stays idle.
    Input::PadAdded(3);
    GetParam().press();
    Frame();
    GetParam().release();
    // The popup gets half a second to come up before the time scale is expected to be zero.
    Seconds(0.5);
    ASSERT_TRUE(game->UI->IsSettingsShown());
    EXPECT_EQ(Engine::Time::TimeScale(), 0.f) << "paused once the popup is up";
    EXPECT_TRUE(game->UI->PopupAggregator->Settings->ContinueButton->ActiveSelf()) << "the pause menu of a fight";
    EXPECT_EQ(Count("game paused"), 1);
    const float x = game->Player()->PhysicsPosition().x;
    const double clock = Engine::Time::GameTime();
    for (int i = 0; i < 30; ++i) Frame();
    // Exact equality is intended: with the clock stopped, thirty frames must not move the player
    // by even a rounding error.
    EXPECT_EQ(game->Player()->PhysicsPosition().x, x) << "nothing moves while paused";
    EXPECT_EQ(Engine::Time::GameTime(), clock);

    // The same control is pressed again, this time with the time scale at zero, so closing the
    // popup must not depend on game time passing.
    GetParam().press();
    Frame();
    GetParam().release();
    Frame();
    EXPECT_FALSE(game->UI->IsSettingsShown());
    // Resuming restores the game's own time scale, not simply 1.
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), Code::SDK::GameTimeScale);
    EXPECT_EQ(Count("game resumed"), 1);
    EXPECT_TRUE(game->IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(Controls, PauseToggle,
                         ::testing::Values(ToggleCase{"Escape", [] { Input::SimulateKey(Engine::Key::Escape, true); },
                                                      [] { Input::SimulateKey(Engine::Key::Escape, false); }},
                                           ToggleCase{"PadStart",
                                                      [] { Input::PadButtonEvent(3, PadButton::Start, true); },
                                                      [] { Input::PadButtonEvent(3, PadButton::Start, false); }}),
                         [](const auto& info) { return std::string(info.param.name); });

// Before the first fight input the level is still in its menu. Escape opens the same settings
// popup there, but with its close button showing and without logging a pause.
TEST_F(PauseScenes, EscapeInTheMenuOpensTheMenusSettingsAndClosesThem) {
    LoadLevelAsPlayed(1);
    Frame();
    Code::Game* game = scene().Find<Code::Game>();
    ASSERT_NE(game, nullptr);
    ASSERT_FALSE(game->IsPlaying());
    Tap(Engine::Key::Escape);
    Frame();
    ASSERT_TRUE(game->UI->IsSettingsShown());
    EXPECT_TRUE(game->UI->PopupAggregator->Settings->CloseButton->ActiveSelf());
    EXPECT_EQ(Count("game paused"), 0) << "nothing was running";
    Tap(Engine::Key::Escape);
    Frame();
    EXPECT_FALSE(game->UI->IsSettingsShown());
}

TEST_F(PauseScenes, LosingFocusPausesOnlyARunningFight) {
    LoadLevelAsPlayed(1);
    Frame();
    Code::Game* game = scene().Find<Code::Game>();
    ASSERT_NE(game, nullptr);
    // The same event is sent in three states: in the menu, in a running fight and in a fight
    // already paused. Just the second may log a pause, hence the count of one at the end.
    Input::SimulateFocusLost();
    Frame();
    EXPECT_FALSE(game->UI->IsSettingsShown()) << "the menu is not paused";
    Tap(Engine::Key::D);
    Frame();
    ASSERT_TRUE(game->IsPlaying());
    Input::SimulateFocusLost();
    Frame();
    EXPECT_TRUE(game->UI->IsSettingsShown());
    Input::SimulateFocusLost();  // again while paused: stays paused, opens nothing new
    Frame();
    EXPECT_TRUE(game->UI->IsSettingsShown());
    EXPECT_EQ(Count("game paused"), 1);
}

TEST_F(PauseScenes, EscapeDoesNotCoverTheFinishPopup) {
    Code::Game* game = FightLevel1();
    ASSERT_NE(game, nullptr);
    // With all bots dead the round is decided; 3.5 seconds leave time for the finish popup to
    // appear.
    for (Code::Stickman* bot : game->Bots()) bot->Die();
    Seconds(3.5);
    ASSERT_TRUE(game->UI->IsPopupShown());
    Tap(Engine::Key::Escape);
    Frame();
    EXPECT_FALSE(game->UI->IsSettingsShown());
    EXPECT_TRUE(game->UI->PopupAggregator->Finish->gameObject()->ActiveSelf());
}

TEST_F(PauseScenes, TheQuitButtonSavesTheProgressAndEndsTheGame) {
    Code::Game* game = FightLevel1();
    ASSERT_NE(game, nullptr);
    Tap(Engine::Key::Escape);
    Frame();
    const Code::UI::Settings* settings = game->UI->PopupAggregator->Settings.Get();
    ASSERT_TRUE(settings->QuitButton);
    EXPECT_TRUE(settings->QuitButton->ActiveSelf()) << "a desktop build offers it";
    Code::Saving& save = Code::LocalStorage::GetSave();
    // The expected total is copied out before the gain, as the save object behind the reference is
    // unloaded further down.
    const int coins = save.Skulls + 30;
    save.AddCoins(30, false);  // a small gain waits for the next write
    ASSERT_FALSE(Engine::Runtime::Instance().QuitRequested());
    // Runs the action by name through the UI instead of clicking; the return value tells that the
    // action was found and run.
    ASSERT_TRUE(game->UI->RunAction("Quit"));
    EXPECT_TRUE(Engine::Runtime::Instance().QuitRequested());
    // Dropping both the loaded save and the shared store forces GetSave to read the data again, so
    // the total matches only if quitting wrote the 30 coins out.
    Code::LocalStorage::Unload();
    Engine::KeyValueStore::ResetShared();  // as the next start reads the file
    EXPECT_EQ(Code::LocalStorage::GetSave().Skulls, coins);
}

TEST_F(PauseScenes, ThePhoneBuildHasNoQuitButton) {
    // The flag is set before the level loads, so the whole scene is built and opened as a phone
    // build.
    Code::SDK::SetMobile(true);
    LoadLevelAsPlayed(1);
    Frame();
    Code::Game* game = scene().Find<Code::Game>();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->UI->RunAction("ShowSettings"));
    EXPECT_FALSE(game->UI->PopupAggregator->Settings->QuitButton->ActiveSelf());
}

TEST_F(PauseScenes, APadWalksThePauseMenuAndPressesContinue) {
    Code::Game* game = FightLevel1();
    ASSERT_NE(game, nullptr);
    Input::PadAdded(8);
    // One full press: a frame with the button down, then a frame with it up, so that repeated
    // presses of the same button count separately.
    auto press = [this](PadButton b) {
        Input::PadButtonEvent(8, b, true);
        Frame();
        Input::PadButtonEvent(8, b, false);
        Frame();
    };
    EXPECT_FALSE(Engine::PadNavigation::Enabled()) << "the fight has the pad";
    press(PadButton::Start);
    Seconds(0.5);
    ASSERT_TRUE(game->UI->IsSettingsShown());
    EXPECT_TRUE(Engine::PadNavigation::Enabled());
    // While the popup is open, the pad must not be able to reach buttons of the level behind it.
    for (Engine::Button* b : Engine::PadNavigation::Candidates())
        EXPECT_TRUE(Under(b->gameObject(), game->UI->PopupAggregator->gameObject())) << b->gameObject()->name;
    // The first move focuses the first button (top right: quit); down reaches the links under
    // the card, one up the card's bottom row.
    for (int i = 0; i < 6; ++i) press(PadButton::DpadDown);
    press(PadButton::DpadUp);
    // Left and then right visit the two ends of the bottom row, so both names are checked before A
    // presses the focused one.
    press(PadButton::DpadLeft);
    ASSERT_NE(Engine::PadNavigation::Focused(), nullptr);
    EXPECT_EQ(Engine::PadNavigation::Focused()->gameObject()->name, "Again");
    press(PadButton::DpadRight);
    ASSERT_NE(Engine::PadNavigation::Focused(), nullptr);
    EXPECT_EQ(Engine::PadNavigation::Focused()->gameObject()->name, "Continue");
    press(PadButton::A);
    EXPECT_FALSE(game->UI->IsSettingsShown());
    EXPECT_EQ(Count("game resumed"), 1);
    // Closing the popup hands the pad back to the fight.
    EXPECT_FALSE(Engine::PadNavigation::Enabled());
}

TEST_F(PauseScenes, TwoPadsPlayTheTwoPlayersFirstConnectedOnTheLeft) {
    LoadIndex(121);
    Frame();
    Code::Game_PvP* round = scene().Find<Code::Game_PvP>();
    ASSERT_NE(round, nullptr);
    ASSERT_NE(round->Input1(), nullptr);
    ASSERT_NE(round->Input2(), nullptr);
    Input::PadAdded(40);  // the left player's
    Input::PadAdded(41);
    // This one press both starts the round and is read as the first player's rotation in the same
    // frame.
    Input::PadButtonEvent(40, PadButton::DpadRight, true);
    Frame();
    EXPECT_TRUE(round->IsPlaying()) << "a pad starts the round";
    EXPECT_TRUE(round->Input1()->RotateClockwise());
    EXPECT_FALSE(round->Input2()->RotateClockwise());
    EXPECT_FALSE(round->Input2()->RotateCounterClockwise());
    Input::PadButtonEvent(41, PadButton::DpadRight, true);
    // Jump is pressed on the second pad alone, to show that buttons do not leak to the other
    // player.
    Input::PadButtonEvent(41, PadButton::A, true);
    Frame();
    EXPECT_TRUE(round->Input2()->RotateCounterClockwise()) << "the right player faces left: mirrored";
    EXPECT_TRUE(round->Input2()->IsJumpDown());
    EXPECT_FALSE(round->Input1()->IsJumpDown());
    // The left player's pad goes; the right one plays on and nothing of the left stays held.
    Input::PadRemoved(40);
    // No release was sent for pad 40, so its held direction has to be cleared by the removal
    // itself.
    Frame();
    EXPECT_FALSE(round->Input1()->RotateClockwise());
    EXPECT_TRUE(round->Input2()->RotateCounterClockwise());
}

}  // namespace
