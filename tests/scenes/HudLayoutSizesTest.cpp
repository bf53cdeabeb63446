// The HUD laid out for window sizes from 800x600 to 3840x2160 (4:3 to 21:9): every visible,
// interactable button of the menu, the fight and the pause menu lies on the screen, and a press
// at its centre reaches it rather than another button drawn over it.
#include <gtest/gtest.h>

#include <string>

#include "Code/Game.h"
#include "Code/UI/Popup/PopupAggregator.h"
#include "Code/UI/UIAggregator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiEvents.h"
#include "tests/support/LevelScene.h"

namespace {

struct SizeCase {
    const char* name;
    int width, height;
};

enum class Screenful { Menu, Fight, PauseMenu };

class HudLayoutSizes : public TestSupport::LevelScene, public ::testing::WithParamInterface<SizeCase> {
protected:
    void SetUp() override {
        LevelScene::SetUp();
        savedW = Engine::Screen::Width();
        savedH = Engine::Screen::Height();
    }
    void TearDown() override {
        Engine::Canvas::SetScreenSize({static_cast<float>(savedW), static_cast<float>(savedH)});
        LevelScene::TearDown();
    }
    static bool Under(const Engine::GameObject* hit, const Engine::GameObject* button) {
        for (const Engine::Transform* t = hit ? &hit->transform : nullptr; t; t = t->Parent())
            if (t->Owner() == button) return true;
        return false;
    }
    static bool InsideItsScrollView(const Engine::GameObject* go, Engine::Vec2 point) {
        for (const Engine::Transform* t = go->transform.Parent(); t; t = t->Parent())
            if (auto* scroll = t->Owner()->GetComponent<Engine::ScrollRect>(); scroll && scroll->Viewport())
                return scroll->Viewport()->ScreenRect().Contains(point);
        return true;
    }
    // Checks every button that a player could press now; returns how many there were.
    // Under `layer` only, when given (a modal popup covers the rest on purpose).
    int CheckButtons(const char* what, const Engine::GameObject* layer = nullptr) {
        SCOPED_TRACE(what);
        const SizeCase& c = GetParam();
        int checked = 0;
        for (Engine::Button* b : scene().FindAll<Engine::Button>()) {
            Engine::GameObject* go = b->gameObject();
            if (!go->ActiveInHierarchy() || !b->IsInteractable()) continue;
            auto* rect = go->GetComponent<Engine::RectTransform>();
            if (!rect) continue;
            // A layer that lets pointers through (a hidden popup) offers nothing to press.
            bool blocked = false;
            for (Engine::Transform* t = &go->transform; t; t = t->Parent())
                if (auto* g = t->Owner()->GetComponent<Engine::CanvasGroup>();
                    g && (!g->blocksRaycasts || g->alpha <= 0))
                    blocked = true;
            if (blocked || (layer && !Under(go, layer))) continue;
            const Engine::RectPx px = rect->ScreenRect();
            // A button scrolled out of its scroll view's window is not on offer until scrolled in.
            if (!InsideItsScrollView(go, {px.x + px.w / 2, px.y + px.h / 2})) continue;
            // A tip parked wholly off screen until it slides in is not on offer yet.
            if (px.x + px.w <= 0 || px.y + px.h <= 0 || px.x >= c.width || px.y >= c.height) continue;
            SCOPED_TRACE(go->name);
            EXPECT_GE(px.x, -0.5f);
            EXPECT_GE(px.y, -0.5f);
            EXPECT_LE(px.x + px.w, c.width + 0.5f);
            EXPECT_LE(px.y + px.h, c.height + 0.5f);
            EXPECT_GE(px.w, 24.f) << "large enough to hit";
            const Engine::Vec2 centre{px.x + px.w / 2, px.y + px.h / 2};
            Engine::GameObject* hit = Engine::UiEvents::Raycast(centre);
            EXPECT_TRUE(Under(hit, go)) << "covered by " << (hit ? hit->name : std::string("nothing"));
            ++checked;
        }
        return checked;
    }
    int savedW = 0, savedH = 0;
};

TEST_P(HudLayoutSizes, EveryButtonIsOnScreenAndClickable) {
    const SizeCase& c = GetParam();
    Engine::Canvas::SetScreenSize({static_cast<float>(c.width), static_cast<float>(c.height)});
    LoadLevelAsPlayed(10);  // the menu with every mode button unlocked
    Frame();
    Code::Game* game = scene().Find<Code::Game>();
    ASSERT_NE(game, nullptr);
    Seconds(0.5);
    EXPECT_GE(CheckButtons("menu"), 4);
    ASSERT_TRUE(game->UI->RunAction("Play"));
    Seconds(1.0);
    ASSERT_TRUE(game->IsPlaying());
    EXPECT_GE(CheckButtons("fight"), 1);
    ASSERT_TRUE(game->UI->RunAction("ShowSettings"));
    Seconds(0.5);
    EXPECT_GE(CheckButtons("pause menu", game->UI->PopupAggregator->gameObject()), 8)
        << "switches, again, continue and quit";
}

INSTANTIATE_TEST_SUITE_P(Windows, HudLayoutSizes,
                         ::testing::Values(SizeCase{"Small4x3_800x600", 800, 600},
                                           SizeCase{"FullHd_1920x1080", 1920, 1080},
                                           SizeCase{"UltraWide21x9_2560x1080", 2560, 1080},
                                           SizeCase{"Uhd_3840x2160", 3840, 2160}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
