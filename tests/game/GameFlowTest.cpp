// The level and round controllers' rules, on small scenes built in code.
#include <gtest/gtest.h>

#include "Code/Data/Catalog.h"
#include "Code/Game.h"
#include "Code/Game_PvP.h"
#include "Code/Grabbing.h"
#include "Code/Input/InputDesktop.h"
#include "Code/LocalStorage.h"
#include "Code/Prefs.h"
#include "Code/SDK.h"
#include "Code/Saving.h"
#include "Code/Statics.h"
#include "Code/Weapon/Weapon.h"
#include "engine/services/Services.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/support/FighterWorld.h"
#include "tests/support/ServiceSandbox.h"

using namespace Engine;
using Code::FinishType;
using Code::Game;

namespace {

// Drives the level and round controllers through a fresh save, local services and a scene loader
// that records the index it was asked for and loads nothing from disk. A test builds a level with
// Level(), starts it by a key or Play(), ends it by killing fighters, and then reads the
// controller's result, the save and `loads`. The save and the shared store are reached through
// static calls, so they are dropped both before and after a test.
class GameFlow : public TestSupport::FighterWorld {
protected:
    // As a member it is constructed before SetUp and destroyed after TearDown, so it spans both
    // resets of the storage.
    TestSupport::TempDataDir data;
    std::vector<int> loads;

    void SetUp() override {
        FighterWorld::SetUp();
        Code::LocalStorage::Unload();
        Engine::KeyValueStore::ResetShared();
        Code::SDK::ResetForTests();
        Services::Install(Services::Local());
        // The lambda captures the fixture, so it is valid only while this test object lives.
        // Returning true reports the load as handled.
        Runtime::Instance().SetSceneLoader([this](Scene&, int index) {
            loads.push_back(index);
            return true;
        });
    }
    // Storage and services are dropped first and the base world goes last, the reverse of SetUp.
    void TearDown() override {
        Code::LocalStorage::Unload();
        Engine::KeyValueStore::ResetShared();
        Services::Reset();
        FighterWorld::TearDown();
    }
    // Asks the storage again on every call instead of keeping a reference, since Unload() runs on
    // either side of the test.
    Code::Saving& Save() { return Code::LocalStorage::GetSave(Code::Catalog::Shared()->Skins); }

    // A level: floor, keyboard source, the player and `bots` bots, and its controller.
    Game* Level(int userLevel, int bots = 1, bool playerFallsOff = false) {
        // Scene indices for levels run from 1 to 120 and then repeat, while UserLevel keeps the
        // full count: 120 stays 120, 121 gives 120 % 120 + 1 = 1, and 125 gives 5.
        Save().Level = userLevel > 120 ? (userLevel - 1) % 120 + 1 : userLevel;
        Save().UserLevel = userLevel;
        Runtime::Instance().LoadSceneNow(Save().Level);  // an empty scene with the level's index
        // The load just above went through the recorder too; clearing leaves only the loads that
        // the test itself causes.
        loads.clear();
        Ground(0, 0, 40);
        GameObject* keys = scene().CreateGameObject("Keyboard");
        auto* desktop = keys->AddComponent<Code::InputDesktop>();
        // 60 lies beyond the floor, so that player has nothing to land on. Bots stand at 3, 5, 7
        // and so on, to the right of the usual player position.
        Templates::Instantiate("fighters/player", {playerFallsOff ? 60.f : -3.f, 0});
        for (int i = 0; i < bots; ++i) Templates::Instantiate("fighters/bot", {3.f + 2.f * i, 0});
        auto* game = scene().CreateGameObject("Game")->AddComponent<Game>();
        // Has to be set before the frame below, in which the controller starts.
        game->InputDesktopSource = desktop;
        Frame();  // Start
        return game;
    }
    // Calls Die() directly, so the controller's reaction can be checked without running a frame.
    static void Kill(Code::Stickman* s) { s->Die(); }
};

}  // namespace

// 899.9 must give two stars, so health is cut down to 899 and not rounded up to 900. At the low
// end 0.5 becomes 0 and still earns one star.
TEST(GameRules, StarsFromTruncatedHealth) {
    struct {
        float health;
        int stars;
    } cases[] = {{1000, 3}, {900, 3}, {899.9f, 2}, {600, 2}, {599, 1}, {1, 1}, {0.5f, 1}};
    for (auto c : cases) EXPECT_EQ(Game::StarsFor(c.health), c.stars) << c.health;
}

// A tie goes to the even neighbour: 2.5 gives 2 but 3.5 gives 4. The usual rounding away from zero
// would fail on 2.5 and 0.5, while 2.49 and 2.51 pin the ordinary cases.
TEST(GameRules, TimeRoundsHalvesToEven) {
    struct {
        double seconds;
        int time;
    } cases[] = {{2.5, 2}, {3.5, 4}, {2.49, 2}, {2.51, 3}, {0.5, 0}, {1.5, 2}};
    for (auto c : cases) EXPECT_EQ(Game::RoundHalfToEven(c.seconds), c.time) << c.seconds;
}

TEST_F(GameFlow, WinningTheLastBotPaysAndShowsTheResultWithStars) {
    Game* game = Level(3, 2);
    EXPECT_TRUE(game->IsPlaying() == false);
    Tap(Key::D);  // levels 1-5: the first input starts the fight
    EXPECT_TRUE(game->IsPlaying());
    // Read after the start and before the first death, so the check measures the reward for one
    // bot alone. With a second bot alive the fight has to go on.
    const int coins = Save().Skulls;
    Kill(game->Bots()[0]);
    EXPECT_EQ(Save().Skulls, coins + 50);
    EXPECT_TRUE(game->IsPlaying());
    Kill(game->Bots()[1]);
    EXPECT_FALSE(game->IsPlaying());
    EXPECT_TRUE(game->IsFinished());
    EXPECT_TRUE(game->Result().IsSuccess);
    EXPECT_EQ(game->Result().Stars, 3);
    EXPECT_EQ(game->Result().FinishType, FinishType::win);
    EXPECT_TRUE(game->Player()->IsDead() == false);
}

TEST_F(GameFlow, SelectingADualWeaponArmsBothHandsAndZeroRemovesThem) {
    Game* game = Level(3);
    Code::Stickman* p = game->Player();
    Save().SelectWeapon(4);  // kunai, a pair
    Frame();
    ASSERT_NE(p->Grabbing1()->HeldWeapon(), nullptr);
    ASSERT_NE(p->Grabbing2()->HeldWeapon(), nullptr);
    EXPECT_NE(p->Grabbing1()->HeldWeapon(), p->Grabbing2()->HeldWeapon()) << "one copy per hand";
    // A Ref tests false once its object is destroyed, so it can show that the old copy is gone and
    // not merely out of the hand.
    Engine::Ref<Code::Weapon> first = p->Grabbing1()->HeldWeapon();
    Save().SelectWeapon(0);
    // The frame lets the destruction take effect before the handle is tested.
    Frame();
    EXPECT_EQ(p->Grabbing1()->HeldWeapon(), nullptr);
    EXPECT_EQ(p->Grabbing2()->HeldWeapon(), nullptr);
    EXPECT_FALSE(first) << "the previous copies are destroyed";
}

TEST_F(GameFlow, FromLevelSixOnlyThePlayControlStarts) {
    Game* game = Level(6);
    // The same key starts level 3 in the first test. Here the half second after it also rules out
    // a delayed start.
    Tap(Key::D);
    Seconds(0.5);
    EXPECT_FALSE(game->IsPlaying());
    game->Play();
    EXPECT_TRUE(game->IsPlaying());
}

TEST_F(GameFlow, APlayerDeadBeforePlayLosesAtOnce) {
    Game* game = Level(7, 1, true);
    Seconds(3);  // falls out of the world during the menu
    ASSERT_TRUE(game->Player()->IsDead());
    game->Play();
    EXPECT_TRUE(game->IsFinished());
    EXPECT_FALSE(game->Result().IsSuccess);
    // A loss carries -1, which keeps it apart from the one to three stars of a win.
    EXPECT_EQ(game->Result().Stars, -1);
}

TEST_F(GameFlow, NextLevelWrapsAfter120AndTheNumberCountsOn) {
    // One recorded spin rules out the detour to scene 130, which the next test covers.
    Code::Prefs::SetSpins(1);
    Game* game = Level(120);
    game->Play();
    Kill(game->Bots()[0]);
    game->NextOrRestart();
    Frame();
    ASSERT_FALSE(loads.empty());
    EXPECT_EQ(loads.back(), 1);
    EXPECT_EQ(Save().Level, 1);
    EXPECT_EQ(Save().UserLevel, 121);
}

TEST_F(GameFlow, TheWheelDetourHappensOnlyWhileNeverSpun) {
    for (int spins : {0, 1}) {
        loads.clear();
        Code::Prefs::SetSpins(spins);
        Game* game = Level(5);
        game->Play();
        Kill(game->Bots()[0]);
        game->NextOrRestart();
        Frame();
        ASSERT_FALSE(loads.empty());
        EXPECT_EQ(loads.back(), spins == 0 ? 130 : 6) << "spins " << spins;
        // Resetting the runtime also discards the scene loader, so the recorder is installed again
        // for the next pass. The controller pointer of this pass must not be used after this.
        Runtime::Reset();
        Runtime::Instance().SetSceneLoader([this](Scene&, int index) {
            loads.push_back(index);
            return true;
        });
    }
}

TEST_F(GameFlow, RateUsAtItsFirstLevelOrTheNextTenWithNetwork) {
    Code::Prefs::SetRateUsFirstLevel(30);
    Game* game = Level(29);
    auto network = std::make_shared<LocalNetwork>(true);
    // Copies the local services and swaps in one network object; the test keeps its own pointer to
    // it so that it can switch the connection between cases.
    ServiceSet set = Services::Local();
    set.network = network;
    Services::Install(set);
    struct {
        int level;
        bool online;
        bool shown;
        bool expected;
    } cases[] = {{30, true, false, true},  {30, false, false, false}, {40, true, false, true},
                 {35, true, false, false}, {40, true, true, false},   {20, true, false, false}};
    // The save's level is changed under the same controller, so the answer must follow the current
    // save. 20 is a multiple of ten but lies before the first level, 30, and 35 lies between two
    // tens.
    for (auto c : cases) {
        network->SetOnline(c.online);
        Code::Prefs::SetRateUsShown(c.shown);
        Save().Level = c.level;
        EXPECT_EQ(game->CanShowRateUs(), c.expected) << c.level << " online " << c.online << " shown " << c.shown;
    }
}

TEST_F(GameFlow, RestartKeyWorksWhileTheFinishPopupIsUp) {
    Game* game = Level(4);
    Tap(Key::D);
    Kill(game->Bots()[0]);
    Seconds(3.5);  // the popup is up
    loads.clear();
    Tap(Key::R);
    Frame();
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0], scene().BuildIndex());
}

TEST_F(GameFlow, AGoneControllerHearsNoMoreKeys) {
    Game* game = Level(4);
    Tap(Key::D);
    ASSERT_TRUE(game->IsPlaying());
    // Only the controller's object is destroyed. The keyboard source lives on and still reports R,
    // so a subscription left behind would show up as a recorded load.
    game->gameObject()->GetScene()->Destroy(game->gameObject());
    Frame();
    loads.clear();
    Tap(Key::R);
    Frame();
    EXPECT_TRUE(loads.empty()) << "the restart key reached a destroyed controller";
}

TEST_F(GameFlow, TwoPlayerRoundsScoreAndTheMatchEndsAtFive) {
    Ground(0, 0, 40);
    auto* left = scene().CreateGameObject("Keys1")->AddComponent<Code::InputDesktopLeft>();
    auto* right = scene().CreateGameObject("Keys2")->AddComponent<Code::InputDesktopRight>();
    GameObject* p1 = Templates::Instantiate("fighters/pvp", {-3, 0});
    GameObject* p2 = Templates::Instantiate("fighters/pvp", {3, 0});
    auto* round = scene().CreateGameObject("Round")->AddComponent<Code::Game_PvP>();
    round->InputDesktop1 = left;
    round->InputDesktop2 = right;
    round->P1 = p1->GetComponent<Code::Stickman>();
    round->P2 = p2->GetComponent<Code::Stickman>();
    // At 4 to 4 a single death decides the match, and the point must go to the survivor.
    Code::Statics::ScoreP1 = 4;
    Code::Statics::ScoreP2 = 4;
    Frame();
    Tap(Key::Up);  // the right player's start key starts the round for both
    ASSERT_TRUE(round->IsPlaying());
    round->P2->Die();
    EXPECT_EQ(Code::Statics::ScoreP1, 5);
    EXPECT_EQ(Code::Statics::ScoreP2, 4);
    round->P1->Die();  // a later death changes nothing
    EXPECT_EQ(Code::Statics::ScoreP2, 4);
    loads.clear();
    // The same wait after which the next test sees a new arena loaded, so an empty list here means
    // that no round follows.
    Seconds(3.2);
    EXPECT_TRUE(loads.empty()) << "the match is over: no next round";
    EXPECT_EQ(Code::Statics::ScoreP1, 0) << "scores reset after the match popup";
    EXPECT_EQ(Code::Statics::ScoreP2, 0);
}

TEST_F(GameFlow, ARoundBelowFiveLoadsARandomArena) {
    Ground(0, 0, 40);
    auto* left = scene().CreateGameObject("Keys1")->AddComponent<Code::InputDesktopLeft>();
    auto* right = scene().CreateGameObject("Keys2")->AddComponent<Code::InputDesktopRight>();
    auto* round = scene().CreateGameObject("Round")->AddComponent<Code::Game_PvP>();
    round->InputDesktop1 = left;
    round->InputDesktop2 = right;
    round->P1 = Templates::Instantiate("fighters/pvp", {-3, 0})->GetComponent<Code::Stickman>();
    round->P2 = Templates::Instantiate("fighters/pvp", {3, 0})->GetComponent<Code::Stickman>();
    Code::Statics::ScoreP1 = 2;
    Code::Statics::ScoreP2 = 3;
    Frame();
    Tap(Key::W);
    // Raises the score to 2 to 4, still below five, so another round is due.
    round->P1->Die();
    EXPECT_EQ(Code::Statics::ScoreP2, 4);
    Seconds(3.2);
    ASSERT_EQ(loads.size(), 1u);
    // The arena is picked at random, so the range is checked: 121 to 129 lies after the 120 levels
    // and before the wheel's scene, 130.
    EXPECT_GE(loads[0], 121);
    EXPECT_LE(loads[0], 129);
}

// The report drops the "Code." prefix, the folders and the "(at ...)" positions. Scene 125 lies
// above the 120 levels and gets "_pvp", while 7 does not; the newline expected after "Level 7"
// would expose a stray suffix.
TEST(ErrorReport, NamesTheSceneWithPvpAndADashForNoWeapon) {
    Code::Prefs::SetSelectedWeapon(0);
    std::string text =
        Code::GameBase::ErrorReportText("Code.Stickman failed at Assets/Code/Stickman.cs",
                                        "at Code.Game.Start () (at Assets/Code/Game.cs:12)\n", 125, "Arena 5");
    EXPECT_NE(text.find("Stickman failed at Stickman.cs\n\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("(at"), std::string::npos) << text;
    EXPECT_NE(text.find("\nScene: Arena 5_pvp"), std::string::npos) << text;
    EXPECT_NE(text.find("\nWeapon: -"), std::string::npos) << text;
    std::string level = Code::GameBase::ErrorReportText("x", "", 7, "Level 7");
    EXPECT_NE(level.find("\nScene: Level 7\n"), std::string::npos) << level;
}
