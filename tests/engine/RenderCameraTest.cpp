// The orthographic camera's mapping between world units and screen pixels, and Camera::Main.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "tests/support/TestScene.h"

using namespace Engine;

namespace {

// Gives each test a runtime to put cameras in, and puts the screen size back afterwards because
// the tests here change it.
class CameraTest : public TestSupport::FreshRuntime {
protected:
    void TearDown() override {
        Screen::Set(1280, 720);
        FreshRuntime::TearDown();
    }
    // The tag is a parameter because Camera::Main chooses by it.
    Camera* MakeCamera(Vec2 at, float size, const char* tag = "MainCamera") {
        GameObject* go = scene().CreateGameObject("cam");
        go->tag = tag;
        go->transform.localPosition = {at.x, at.y, -10};
        auto* c = go->AddComponent<Camera>();
        c->orthographicSize = size;
        return c;
    }
};

// One expected pair of points, checked in both directions: world to screen and back.
struct Mapping {
    int width, height;
    Vec2 camera;
    float size;
    Vec2 world, screen;
};

}  // namespace

// Pixels per unit are the screen height over twice the size, and screen y grows downwards. World
// (1, 1) at 72 px per unit lands at 640 + 72 = 712 and 360 - 72 = 288. With size 2.5 the scale is
// 720 / 5 = 144, so a point one unit right of the camera lands at 640 + 144 = 784.
TEST_F(CameraTest, WorldToScreenOnWideAndSquareScreens) {
    const Mapping cases[] = {
        // 16:9, size 5: 72 px per unit, the view 17.78 units wide.
        {1280, 720, {0, 0}, 5, {0, 0}, {640, 360}},
        {1280, 720, {0, 0}, 5, {0, 5}, {640, 0}},
        {1280, 720, {0, 0}, 5, {0, -5}, {640, 720}},
        {1280, 720, {0, 0}, 5, {-1280.f / 144, 0}, {0, 360}},
        {1280, 720, {0, 0}, 5, {1, 1}, {712, 288}},
        {1280, 720, {2, -1}, 5, {2, -1}, {640, 360}},
        {1280, 720, {2, -1}, 2.5f, {3, -1}, {784, 360}},
        // 4:3, size 5: 76.8 px per unit, the view 13.33 units wide.
        {1024, 768, {0, 0}, 5, {0, 0}, {512, 384}},
        {1024, 768, {0, 0}, 5, {20.f / 3, 5}, {1024, 0}},
        {1024, 768, {0, 0}, 5, {-20.f / 3, -5}, {0, 768}},
        {1024, 768, {0, 0}, 5, {1, -2}, {588.8f, 537.6f}},
    };
    for (const Mapping& m : cases) {
        Runtime::Reset();
        Screen::Set(m.width, m.height);
        Camera* cam = MakeCamera(m.camera, m.size);
        const Vec2 s = cam->WorldToScreenPoint(m.world);
        EXPECT_NEAR(s.x, m.screen.x, 1e-3f) << m.width << "x" << m.height << " world " << m.world.x << "," << m.world.y;
        EXPECT_NEAR(s.y, m.screen.y, 1e-3f) << m.width << "x" << m.height << " world " << m.world.x << "," << m.world.y;
        // Starts from the expected pixel, not from the computed s, so an error in the forward
        // mapping cannot cancel out in the inverse.
        const Vec2 back = cam->ScreenToWorldPoint(m.screen);
        EXPECT_NEAR(back.x, m.world.x, 1e-4f);
        EXPECT_NEAR(back.y, m.world.y, 1e-4f);
    }
}

// The same camera is asked before and after a resize, so the width must come from the current
// screen: 8.89 units at 16:9, then 6.67 at 4:3.
TEST_F(CameraTest, HalfWidthFollowsTheAspect) {
    Camera* cam = MakeCamera({0, 0}, 5);
    Screen::Set(1280, 720);
    EXPECT_NEAR(cam->HalfWidth(), 5 * 16.f / 9, 1e-4f);
    Screen::Set(1024, 768);
    EXPECT_NEAR(cam->HalfWidth(), 5 * 4.f / 3, 1e-4f);
}

TEST_F(CameraTest, TurnedCameraTurnsTheViewTheOtherWay) {
    Screen::Set(1280, 720);
    Camera* cam = MakeCamera({0, 0}, 5);
    cam->transform().localRotation = 90;
    // The camera turned a quarter counter-clockwise sees the world turned clockwise: the
    // world's +x points down the screen.
    const Vec2 s = cam->WorldToScreenPoint(Vec2{1, 0});
    EXPECT_NEAR(s.x, 640, 1e-3f);
    EXPECT_NEAR(s.y, 360 + 72, 1e-3f);
    const Vec2 back = cam->ScreenToWorldPoint(s);
    EXPECT_NEAR(back.x, 1, 1e-4f);
    EXPECT_NEAR(back.y, 0, 1e-4f);
}

// Walks through the order of choice: a tagged camera beats an older untagged one, the earlier of
// two tagged ones wins, and a disabled component or inactive object is passed over. An untagged
// camera serves when no tagged one is usable.
TEST_F(CameraTest, MainPrefersTheTaggedEnabledCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* first = MakeCamera({0, 0}, 5, "Untagged");
    EXPECT_EQ(Camera::Main(), first);
    Camera* tagged = MakeCamera({0, 0}, 5, "MainCamera");
    Camera* laterTagged = MakeCamera({0, 0}, 5, "MainCamera");
    EXPECT_EQ(Camera::Main(), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), laterTagged);
    laterTagged->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::Main(), first);
    // This removes the last usable camera: tagged is disabled and laterTagged sits on an inactive
    // object. The pointer first must not be used after this.
    scene().DestroyImmediate(first->gameObject());
    EXPECT_EQ(Camera::Main(), nullptr);
    tagged->SetEnabled(true);
    EXPECT_EQ(Camera::Main(), tagged);
}
