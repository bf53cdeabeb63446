// A real level in both languages: the settings popup's language button relabels the HUD and the
// fighter's label at once, in the table's wording, and stores the choice.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Code/Game.h"
#include "Code/Prefs.h"
#include "Code/Texts.h"
#include "Code/UI/ButtonAction.h"
#include "Code/UI/Popup/LanguageSwitch.h"
#include "Code/UI/Popup/PopupAggregator.h"
#include "Code/UI/UIAggregator.h"
#include "engine/app/Application.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"
#include "tests/support/LevelScene.h"

namespace {

class LanguageScene : public TestSupport::LevelScene {
protected:
    void SetUp() override {
        LevelScene::SetUp();
        Code::Texts::ResetForTests();
    }
    void TearDown() override {
        Code::Texts::ResetForTests();
        LevelScene::TearDown();
    }
    // The text of the first label (UI or world) that names `key`.
    std::string LabelOf(const std::string& key) {
        for (Engine::Text* t : scene().FindAll<Engine::Text>(true))
            if (t->textKey == key) return t->text;
        for (Engine::TextMesh* t : scene().FindAll<Engine::TextMesh>(true))
            if (t->textKey == key) return t->text;
        ADD_FAILURE() << "no label names " << key;
        return {};
    }
    // Draws a frame, as a window would, so every keyed label takes its wording.
    void Draw(const std::filesystem::path& png) {
        ASSERT_TRUE(Engine::Application::RenderScreenshot(png.string(), 1280, 720));
    }
};

TEST_F(LanguageScene, TheSettingsLanguageButtonRelabelsTheHudAndTheFighter) {
    LoadLevelAsPlayed(1);
    Frame();
    Code::Game* game = scene().Find<Code::Game>();
    ASSERT_TRUE(game && game->UI && game->UI->LevelText);
    EXPECT_EQ(game->UI->LevelText->text, "关卡 1");
    EXPECT_EQ(LabelOf("fighter.you"), "你");

    ASSERT_TRUE(game->UI->RunAction("ShowSettings"));
    Code::UI::LanguageSwitch* language = scene().Find<Code::UI::LanguageSwitch>();
    ASSERT_NE(language, nullptr);
    ASSERT_TRUE(language->gameObject()->ActiveInHierarchy()) << "the button shows in the settings popup";
    EXPECT_EQ(LabelOf("settings.language"), "中文");
    auto* press = language->GetComponent<Code::UI::ButtonAction>();
    ASSERT_NE(press, nullptr);
    press->Run();
    Seconds(0.5);  // the popup's fade-in

    EXPECT_EQ(Code::Texts::Current(), Code::Language::English);
    EXPECT_EQ(Code::Prefs::Language(), "en");
    EXPECT_EQ(game->UI->LevelText->text, "Level 1") << "code-written labels follow at once";
    const char* keep = std::getenv("BRAWLICK_KEEP_SCREENSHOTS");
    const std::filesystem::path shots = keep ? std::filesystem::path(keep) : data.Dir();
    Draw(shots / "settings_english.png");
    EXPECT_EQ(LabelOf("settings.language"), "English");
    EXPECT_EQ(LabelOf("fighter.you"), "You");

    press->Run();
    EXPECT_EQ(game->UI->LevelText->text, "关卡 1");
    EXPECT_EQ(Code::Prefs::Language(), "zh");
    Draw(shots / "settings_chinese.png");
    EXPECT_EQ(LabelOf("settings.language"), "中文");
}

}  // namespace
