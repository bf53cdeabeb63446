// The real level scenes with their HUD and controller: what the settings popup offers in each
// phase of a level.
#include <gtest/gtest.h>

#include <string>

#include "Code/Game.h"
#include "Code/LocalStorage.h"
#include "Code/SDK.h"
#include "Code/Stickman.h"
#include "Code/UI/Popup/PopupAggregator.h"
#include "Code/UI/Popup/Settings.h"
#include "Code/UI/UIAggregator.h"
#include "engine/services/Services.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/support/SceneDriver.h"
#include "tests/support/ServiceSandbox.h"

namespace {

class LevelScene : public TestSupport::SceneDriver {
protected:
    TestSupport::TempDataDir data;
    void SetUp() override {
        SceneDriver::SetUp();
        Code::LocalStorage::Unload();
        Engine::KeyValueStore::ResetShared();
        Code::SDK::ResetForTests();
        Engine::Services::Install(Engine::Services::Local());
    }
    void TearDown() override {
        Code::LocalStorage::Unload();
        Engine::KeyValueStore::ResetShared();
        Engine::Services::Reset();
        SceneDriver::TearDown();
    }
    // Loads level scene `index` as the game does and runs its first frame.
    Code::Game* Open(int index) {
        Engine::Runtime::Instance().SetSceneLoader(&Engine::Templates::LoadScene);
        if (!Engine::Runtime::Instance().LoadSceneNow(index)) return nullptr;
        Frame();
        return scene().Find<Code::Game>();
    }
};

enum class Phase { Menu, Fight, FinishMessage, FinishPopup };

struct SettingsCase {
    const char* name;
    Phase phase;
    bool playButtons;  // again and continue shown, close hidden
};

class SettingsInPhase : public LevelScene, public ::testing::WithParamInterface<SettingsCase> {};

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
