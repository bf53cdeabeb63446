// The level camera's holder: framing on screens narrower than 16:9, and the boss fight's
// sliding and zooming between the player and the boss.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Code/Input/InputDummy.h"
#include "Code/Misc/CameraHolder.h"
#include "Code/SDK.h"
#include "Code/Stickman.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "tests/support/TestScene.h"

namespace {

using namespace Code;
using Engine::Runtime;
using Engine::Vec2;
using Engine::Vec3;

// Builds a holder with a camera as its child and a wide floor, then checks how the camera's size
// and the holder's position react to the screen's shape and to two fighters. Init reads the screen
// and fixes the level's size and the fight's zoom range, so the tests set the screen first.
// BossFightMode then switches the holder on, and each physics step moves it part of the way
// towards the fighters' midpoint. Tests with several cases call SetUp again for each, because
// holder and camera keep their state.
class CameraHolderTest : public TestSupport::FreshRuntime {
protected:
    void SetUp() override {
        FreshRuntime::SetUp();
        // The screen size is global state. It is set here so that tests start at 16:9, and
        // TearDown sets another size for whatever runs next.
        Engine::Screen::Set(1920, 1080);
        scene().BeginBatch();
        Engine::GameObject* h = scene().CreateGameObject("CameraHolder");
        h->transform.localPosition = {0.5f, 1.5f, 0};
        Engine::GameObject* c = scene().CreateGameObject("Camera", &h->transform);
        c->transform.localPosition = {0, 0, -10};
        camera = c->AddComponent<Engine::Camera>();
        camera->orthographicSize = 3.6f;
        holder = h->AddComponent<CameraHolder>();
        // The camera is wired before the batch ends, together with the parts it belongs to.
        holder->Camera = camera;
        scene().EndBatch();
        // A long floor for the fighters the boss fight frames.
        Engine::GameObject* floor = scene().CreateGameObject("Floor");
        floor->transform.localPosition = {0, -0.5f, 0};
        floor->AddComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Static);
        floor->AddComponent<Engine::BoxCollider2D>()->SetSize({100, 1});
    }
    void TearDown() override {
        FreshRuntime::TearDown();
        Engine::Screen::Set(1280, 720);
    }
    // Returns null after a failed expectation when the template cannot be made; the test itself
    // goes on.
    Stickman* Spawn(const std::string& name, float x) {
        Engine::GameObject* go = Engine::Templates::Instantiate("fighters/" + name, {x, 0});
        EXPECT_NE(go, nullptr) << name;
        Stickman* s = go ? go->GetComponent<Stickman>() : nullptr;
        // Set up, so they stand instead of toppling and sliding the midpoint away.
        if (s) {
            auto* in =
                Engine::Runtime::Instance().CurrentScene().CreateGameObject("Input")->AddComponent<Code::InputDummy>();
            s->Init(in, {}, false);
        }
        return s;
    }
    float HolderX() const { return holder->transform().Position().x; }
    // Runs physics steps without frames, which is enough because the holder eases once per step.
    static void Steps(int n) {
        for (int i = 0; i < n; ++i) Runtime::Instance().StepPhysics();
    }

    Engine::Camera* camera = nullptr;
    CameraHolder* holder = nullptr;
};

TEST_F(CameraHolderTest, NarrowScreensFrameMore) {
    struct Case {
        int w, h;
        bool narrow;
    };
    // The limit is 16:9, about 1.7778. 1919x1080 gives 1.7769 and counts as narrow by a single
    // pixel, while 1920x1080 is exactly on the limit and does not.
    const Case cases[] = {
        {1920, 1080, false}, {1280, 720, false}, {2560, 1080, false}, {2340, 1080, false}, {1024, 768, true},
        {1600, 1200, true},  {1920, 1200, true}, {1080, 1920, true},  {1919, 1080, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        SetUp();
        Engine::Screen::Set(c.w, c.h);
        ASSERT_EQ(SDK::IsScreenRatioLess16x9(), c.narrow);
        holder->Init();
        const float more = c.narrow ? 1 : 0;
        EXPECT_FLOAT_EQ(camera->orthographicSize, 3.6f + more);
        EXPECT_FLOAT_EQ(holder->LevelSize(), 3.6f + more);
        EXPECT_EQ(holder->LevelPosition(), (Vec3{0.5f, 1.5f, 0}));
        // On narrow screens both ends of the range move up by 1.5, from 3.1 and 4.5 to 4.6 and
        // 6.0, while the level's own size grows by 1.
        EXPECT_FLOAT_EQ(holder->bossFightMinSize, c.narrow ? 4.6f : 3.1f);
        EXPECT_FLOAT_EQ(holder->bossFightMaxSize, c.narrow ? 6.0f : 4.5f);
    }
}

TEST_F(CameraHolderTest, OutsideABossFightItStaysStill) {
    holder->Init();
    Spawn("player", -3);
    Spawn("boss", 4);
    EXPECT_FALSE(holder->enabled()) << "authored switched off";
    // With both fighters present but no fight started, the steps must leave the holder alone.
    Steps(50);
    EXPECT_EQ(holder->transform().Position3(), (Vec3{0.5f, 1.5f, 0}));
    EXPECT_FLOAT_EQ(camera->orthographicSize, 3.6f);
}

TEST_F(CameraHolderTest, ABossFightEasesTowardsTheMidpointAndTheSpread) {
    holder->Init();
    Stickman* player = Spawn("player", -3);
    Stickman* boss = Spawn("boss", 4);
    holder->BossFightMode(boss, player);
    EXPECT_TRUE(holder->enabled());
    // One step: a fiftieth of the way, at the height 0.
    const float mid = (player->PhysicsPosition().x + boss->PhysicsPosition().x) / 2;
    const float spread = std::abs(player->PhysicsPosition().x - boss->PhysicsPosition().x);
    // The size grows with the distance, and 7 apart gives the minimum: 3.1 x 7 / 7 = 3.1. From
    // there up to about 10.2 apart it rises in proportion, then stays at 4.5.
    const float target = std::clamp(3.1f * spread / 7, 3.1f, 4.5f);
    Steps(1);
    EXPECT_NEAR(HolderX(), 0.5f + (mid - 0.5f) * 0.02f, 1e-5f);
    // Height does not ease like x does; it goes from 1.5 to 0 in the first step.
    EXPECT_EQ(holder->transform().Position3().y, 0);
    EXPECT_EQ(holder->transform().Position3().z, 0);
    EXPECT_NEAR(camera->orthographicSize, 3.6f + (target - 3.6f) * 0.02f, 1e-5f);
}

TEST_F(CameraHolderTest, BossFightSizesStayWithinTheirRange) {
    struct Case {
        const char* name;
        int w, h;
        float playerX, bossX, size;
    };
    const Case cases[] = {
        {"close, 16:9", 1920, 1080, -1.5f, 1.5f, 3.1f},
        {"14 apart, 16:9", 1920, 1080, -7, 7, 4.5f},  // 3.1 x 14 / 7 = 6.2, capped
        {"close, 4:3", 1024, 768, -1.5f, 1.5f, 4.6f},
        {"16 apart, 4:3", 1024, 768, -8, 8, 6.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Engine::Screen::Set(c.w, c.h);
        holder->Init();
        Stickman* player = Spawn("player", c.playerX);
        Stickman* boss = Spawn("bot", c.bossX);
        holder->BossFightMode(boss, player);
        const float from = camera->orthographicSize;
        float low = from, high = from;
        // With a fiftieth of the remaining way per step, 600 steps leave 0.98^600, about 0.000005
        // of it, so the size has settled well within the tolerance.
        for (int i = 0; i < 600; ++i) {
            Steps(1);
            // The extremes along the way are kept because the final size alone would not show a
            // swing past the target.
            low = std::min(low, camera->orthographicSize);
            high = std::max(high, camera->orthographicSize);
        }
        EXPECT_NEAR(camera->orthographicSize, c.size, 2e-3f);
        EXPECT_GE(low, std::min(from, c.size) - 1e-4f) << "it eases, never overshoots";
        EXPECT_LE(high, std::max(from, c.size) + 1e-4f);
    }
}

TEST_F(CameraHolderTest, TheHolderNeverLeavesPlusMinusSix) {
    struct Case {
        float playerX, bossX;
    };
    // The midpoints are 21.5, -20.5, 0 and 1. The first two must stop at 6 and -6. The others show
    // that fighters far outside the range do no harm as long as their midpoint is inside.
    for (const Case& c : {Case{20, 23}, Case{-22, -19}, Case{-40, 40}, Case{-7, 9}}) {
        SCOPED_TRACE(c.playerX);
        SetUp();
        holder->Init();
        Stickman* player = Spawn("player", c.playerX);
        Stickman* boss = Spawn("bot", c.bossX);
        holder->BossFightMode(boss, player);
        for (int i = 0; i < 400; ++i) {
            Steps(1);
            // Checked after each step, since the limit holds on the way too and not just at the
            // end.
            ASSERT_LE(std::abs(HolderX()), 6.f) << "step " << i;
        }
        // Read after the steps, because the fighters may have moved since they were spawned.
        const float mid = (player->PhysicsPosition().x + boss->PhysicsPosition().x) / 2;
        EXPECT_NEAR(HolderX(), std::clamp(mid, -6.f, 6.f), 0.05f) << "the midpoint, within the range";
    }
}

TEST_F(CameraHolderTest, SetPlayerFollowsTheNewFighter) {
    holder->Init();
    Stickman* first = Spawn("player", -3);
    Stickman* boss = Spawn("bot", 3);
    // Already in the scene during the first half, where it must have no effect: the holder follows
    // the fighters it was given, not those it could find.
    Stickman* second = Spawn("player", 15);
    holder->BossFightMode(boss, first);
    Steps(300);
    const float mid = (first->PhysicsPosition().x + boss->PhysicsPosition().x) / 2;
    EXPECT_NEAR(HolderX(), mid, 0.05f);
    // Only the player changes. The boss and the running fight stay, and the holder eases on from
    // where it is.
    holder->SetPlayer(second);
    Steps(400);
    EXPECT_NEAR(HolderX(), 6, 0.05f) << "between the boss at 3 and the new player at 15, capped";
}

}  // namespace
