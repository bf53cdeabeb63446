// Every level and arena is framed on every screen shape the game runs on: at the start of the
// fight the fighters, the weapons lying about and both ends of every floor are inside the view,
// below the HUD's top bar, so nothing that decides a fight happens off screen.
#include <gtest/gtest.h>

#include <string>

#include "Code/Env/Floor.h"
#include "Code/Stickman.h"
#include "Code/Weapon/Weapon.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "tests/support/LevelScene.h"

namespace {

struct ScreenShape {
    const char* name;
    int width, height;
};

class Framing : public TestSupport::LevelScene, public ::testing::WithParamInterface<ScreenShape> {
protected:
    void TearDown() override {
        Engine::Screen::Set(1280, 720);
        LevelScene::TearDown();
    }
    // True when the world point is on screen, clear of the edges and of the HUD's top bar.
    static bool Shown(Engine::Vec2 world) {
        const Engine::Camera* cam = Engine::Camera::Main();
        const Engine::Vec2 p = cam->WorldToScreenPoint(world);
        const float w = static_cast<float>(Engine::Screen::Width()), h = static_cast<float>(Engine::Screen::Height());
        return p.x >= 0.01f * w && p.x <= 0.99f * w && p.y >= 0.14f * h && p.y <= h;
    }
};

}  // namespace

TEST_P(Framing, FightersWeaponsAndFloorEndsAreInView) {
    const ScreenShape& shape = GetParam();
    for (int index : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 121, 122, 123, 124, 125, 126, 127, 128, 129}) {
        SCOPED_TRACE("scene " + std::to_string(index) + " at " + shape.name);
        Engine::Runtime::Reset();
        Engine::Screen::Set(shape.width, shape.height);
        LoadLevelAsPlayed(index);
        Frame();
        ASSERT_NE(Engine::Camera::Main(), nullptr);
        for (Code::Stickman* s : scene().FindAll<Code::Stickman>()) {
            EXPECT_TRUE(Shown(s->PhysicsPosition())) << s->gameObject()->name << "'s body";
            EXPECT_TRUE(Shown(s->Head()->Position())) << s->gameObject()->name << "'s head";
        }
        for (Code::Weapon* w : scene().FindAll<Code::Weapon>()) {
            if (w->IsGrabbable()) {
                EXPECT_TRUE(Shown(w->Position())) << w->gameObject()->name;
            }
        }
        for (Code::Floor* floor : scene().FindAll<Code::Floor>()) {
            auto* box = floor->GetComponent<Engine::BoxCollider2D>();
            if (!box) continue;
            const Engine::Vec2 c = floor->transform().Position();
            const float half = box->size().x * 0.5f, top = c.y + box->size().y * 0.5f;
            EXPECT_TRUE(Shown({c.x - half, top})) << floor->gameObject()->name << "'s left end";
            EXPECT_TRUE(Shown({c.x + half, top})) << floor->gameObject()->name << "'s right end";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, Framing,
                         ::testing::Values(ScreenShape{"Wide16x9", 1280, 720}, ScreenShape{"Classic4x3", 1024, 768},
                                           ScreenShape{"Phone19_5x9", 1560, 720}),
                         [](const auto& info) { return std::string(info.param.name); });
