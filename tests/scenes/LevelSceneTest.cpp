// The real level scenes with their HUD and controller: the level the game plays, shows and
// records when a level is asked for on the command line or opened by the bootstrap, and what
// the settings popup offers in each phase of a level.
#include <gtest/gtest.h>

#include <string>

#include "Code/Data/Catalog.h"
#include "Code/Game.h"
#include "Code/Launch/GameSetup.h"
#include "Code/LocalStorage.h"
#include "Code/Saving.h"
#include "Code/Stickman.h"
#include "Code/UI/Popup/PopupAggregator.h"
#include "Code/UI/Popup/Settings.h"
#include "Code/UI/UIAggregator.h"
#include "engine/app/Application.h"
#include "engine/core/Runtime.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/support/LevelScene.h"

namespace {

class LevelScenes : public TestSupport::LevelScene {
protected:
    // Loads level scene `index` as the game does and runs its first frame.
    Code::Game* Open(int index) {
        Engine::Runtime::Instance().SetSceneLoader(&Engine::Templates::LoadScene);
        if (!Engine::Runtime::Instance().LoadSceneNow(index)) return nullptr;
        Frame();
        return scene().Find<Code::Game>();
    }
};

struct OpenCase {
    const char* name;
    int savedLevel;  // 0: a fresh data folder
    int scene;       // asked for on the command line; -1: none, the bootstrap opens the saved level
    int playedScene;
    int shownLevel;
    int storedLevel;  // what the next start-up opens
};

class OpenLevel : public LevelScenes, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpenLevel, PlaysAndShowsTheLevelAskedForAndKeepsTheSavedProgress) {
    const OpenCase& c = GetParam();
    if (c.savedLevel > 0) {
        Code::Saving& save = Code::LocalStorage::GetSave(Code::Catalog::Shared()->Skins);
        save.Level = save.UserLevel = c.savedLevel;
        ASSERT_TRUE(save.Save());
        Code::LocalStorage::Unload();
    }
    Engine::AppOptions options;
    options.headless = true;
    options.frames = 3;
    options.scene = c.scene;
    Engine::Application app(options);
    Code::Launch::WireGame(app);
    int played = -1;
    std::string label;
    int resultLevel = -1;
    const auto exit = app.onExit;
    app.onExit = [&](const Engine::AppOptions& o) {
        played = scene().BuildIndex();
        if (const Code::Game* game = scene().Find<Code::Game>()) {
            if (game->UI && game->UI->LevelText) label = game->UI->LevelText->text;
            resultLevel = game->GetResult(Code::FinishType::restart).Level;
        }
        exit(o);  // flushes the record, prints the outcome line
    };
    ASSERT_EQ(app.Run(), 0);
    EXPECT_EQ(played, c.playedScene);
    EXPECT_EQ(label, Code::UI::UIAggregator::LevelLabel(c.shownLevel));
    EXPECT_EQ(resultLevel, c.shownLevel) << "the result names it too";
    Code::LocalStorage::Unload();
    Engine::KeyValueStore::ResetShared();
    EXPECT_EQ(Code::LocalStorage::GetSave().Level, c.storedLevel);
}

INSTANTIATE_TEST_SUITE_P(Starts, OpenLevel,
                         ::testing::Values(OpenCase{"SecondLevelOnAFreshFolder", 0, 2, 2, 2, 2},
                                           OpenCase{"EarlierLevelThanTheSave", 7, 2, 2, 2, 7},
                                           OpenCase{"LaterLevelThanTheSave", 3, 6, 6, 6, 6},
                                           OpenCase{"TheSavedLevel", 4, 4, 4, 4, 4},
                                           OpenCase{"BootstrapOpensTheSavedLevel", 7, -1, 7, 7, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

enum class Phase { Menu, Fight, FinishMessage, FinishPopup };

struct SettingsCase {
    const char* name;
    Phase phase;
    bool playButtons;  // again and continue shown, close hidden
};

class SettingsInPhase : public LevelScenes, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(SettingsInPhase, OffersAgainAndContinueOnlyWhileTheFightRuns) {
    const SettingsCase& c = GetParam();
    Code::Game* game = Open(1);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->UI);
    if (c.phase != Phase::Menu) {
        Tap(Engine::Key::D);  // level 1: the first input starts the fight
        Frame();
        ASSERT_TRUE(game->IsPlaying());
    }
    if (c.phase == Phase::FinishMessage || c.phase == Phase::FinishPopup) {
        for (Code::Stickman* bot : game->Bots()) bot->Die();
        ASSERT_TRUE(game->IsFinished());
        Seconds(c.phase == Phase::FinishPopup ? 3.5 : 1.0);
    }
    ASSERT_TRUE(game->UI->RunAction("ShowSettings"));
    const Code::UI::Settings* settings = game->UI->PopupAggregator->Settings.Get();
    ASSERT_TRUE(settings->gameObject()->ActiveSelf());
    EXPECT_EQ(settings->AgainButton->ActiveSelf(), c.playButtons);
    EXPECT_EQ(settings->ContinueButton->ActiveSelf(), c.playButtons);
    EXPECT_EQ(settings->CloseButton->ActiveSelf(), !c.playButtons);
}

INSTANTIATE_TEST_SUITE_P(Phases, SettingsInPhase,
                         ::testing::Values(SettingsCase{"Menu", Phase::Menu, false},
                                           SettingsCase{"Fight", Phase::Fight, true},
                                           SettingsCase{"FinishMessage", Phase::FinishMessage, false},
                                           SettingsCase{"FinishPopup", Phase::FinishPopup, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
