// A level dressed in the palette's choices: the default fighter, the bots and the background
// take the chosen colours; colours never chosen leave the level as authored.
#include <gtest/gtest.h>

#include "Code/Data/Catalog.h"
#include "Code/Game.h"
#include "Code/Prefs.h"
#include "Code/Skins/SkinColor.h"
#include "Code/Stickman.h"
#include "engine/render/Camera.h"
#include "tests/support/LevelScene.h"

namespace {

// Loads level 3 once with colours stored in the preferences and once with none stored, then
// compares the colours found in the scene with the catalogue's. Choices are stored before the
// load, and one frame passes before anything is read. ColorOf takes a fighter's colour from its
// SkinColor, while the background is read from the main camera.
class PaletteScene : public TestSupport::LevelScene {
protected:
    static Engine::Color ColorOf(Code::Stickman* s) {
        // A null fighter or one without a SkinColor gives a default-built colour, so the
        // comparison still runs without a null dereference.
        auto* skin = s ? s->GetComponent<Code::SkinColor>() : nullptr;
        return skin ? skin->Color : Engine::Color{};
    }
};

TEST_F(PaletteScene, ChosenColoursDressTheLevel) {
    // Player and bots get different indices, 2 and 5, so swapping the two would show.
    Code::Prefs::SetPlayerColor(2);
    Code::Prefs::SetBotColor(5);
    Code::Prefs::SetBackgroundColor(0);
    LoadLevelAsPlayed(3);
    Frame();
    Code::Game* game = scene().Find<Code::Game>();
    ASSERT_TRUE(game && game->Player());
    const Code::Colors& colors = Code::Catalog::Shared()->Colors;
    EXPECT_EQ(ColorOf(game->Player()), colors.StickmanColor(2));
    // An empty list would let the loop below pass without checking a bot.
    ASSERT_FALSE(game->Bots().empty());
    for (Code::Stickman* bot : game->Bots()) EXPECT_EQ(ColorOf(bot), colors.StickmanColor(5));
    ASSERT_NE(Engine::Camera::Main(), nullptr);
    EXPECT_EQ(Engine::Camera::Main()->backgroundColor, colors.BackgroundColor(0));
}

TEST_F(PaletteScene, ColoursNeverChosenKeepTheAuthoredLook) {
    LoadLevelAsPlayed(3);
    Frame();
    Code::Game* game = scene().Find<Code::Game>();
    ASSERT_TRUE(game && game->Player());
    const Code::Colors& colors = Code::Catalog::Shared()->Colors;
    // The getters still return an index when nothing was stored; the level must not be wearing
    // that colour.
    EXPECT_NE(ColorOf(game->Player()), colors.StickmanColor(Code::Prefs::PlayerColor()));
    EXPECT_NE(Engine::Camera::Main()->backgroundColor, colors.BackgroundColor(Code::Prefs::BackgroundColor()));
}

}  // namespace
