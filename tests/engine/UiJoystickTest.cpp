/*
 * Drives a joystick with simulated pointers and checks the value it reports, how far its handle
 * moves and which pointer holds it. The fixture builds a stick of known place and radius, and At
 * turns an offset from its centre into the screen point that Pointer expects. A test builds the
 * stick first, presses on it, then moves the same pointer id and reads the axes. Since offsets are
 * in canvas units over a radius of 100, an offset of 50 should read as 0.5.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/UiBuilders.h"

using namespace Engine;

namespace {

using P = PointerPhase;

class UiJoystickTest : public TestSupport::UiFixture {
protected:
    // A 200-unit stick centred at canvas (400, 300) with its handle; radius 100.
    Joystick* MakeStick(float deadZone = 0, float handleRange = 1) {
        Canvas* canvas = MakeCanvas();
        Image* bg = MakeImage(canvas, "stick", {400, 300}, {200, 200});
        bg->shape = ImageShape::Circle;
        handle = MakeRect(bg, "handle", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {80, 80}});
        // The handle lies over the middle of the stick. With its image taking no pointers, a press
        // there lands on the background, the object that carries the Joystick.
        handle->gameObject()->AddComponent<Image>()->raycastTarget = false;
        auto* stick = bg->gameObject()->AddComponent<Joystick>();
        stick->handle = handle;
        stick->deadZone = deadZone;
        stick->handleRange = handleRange;
        return stick;
    }
    // Screen point at an offset (canvas units, y up) from the stick's centre.
    static Vec2 At(float dx, float dy, float scale = 1, float screenH = 1080) {
        // Flips y, because the canvas counts up from the bottom and the screen down from the top.
        // At(50, 0) gives (450, 780) at scale 1; At(100, 0) with scale 2/3 and height 720 gives
        // about (333.3, 520).
        return {(400 + dx) * scale, screenH - (300 + dy) * scale};
    }
    // Null until MakeStick runs; tests read the handle's position through it.
    RectTransform* handle = nullptr;
};

}  // namespace

TEST_F(UiJoystickTest, ValueIsTheOffsetOverTheRadiusClampedToTheUnitCircle) {
    Joystick* stick = MakeStick(0, 0.5f);
    struct Case {
        const char* name;
        float dx, dy, x, y;
    };
    // About 0.7071, the length of each axis of a unit diagonal. The offset (300, 300) is about 424
    // long, far past the rim, so it is cut to length 1 with its direction kept.
    const float d = std::sqrt(0.5f);
    const Case cases[] = {
        {"centre", 0, 0, 0, 0},
        {"half right", 50, 0, 0.5f, 0},
        {"right rim", 100, 0, 1, 0},
        {"left rim", -100, 0, -1, 0},
        {"top rim", 0, 100, 0, 1},
        {"far below (clamped)", 0, -400, 0, -1},
        {"far diagonal (clamped)", 300, 300, d, d},
        {"inside diagonal", 30, -40, 0.3f, -0.4f},
    };
    Pointer(0, At(0, 0), P::Down);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One press serves the whole table. Each move gives an absolute point, so a case does not
        // depend on the one before it.
        Pointer(0, At(c.dx, c.dy), P::Move);
        EXPECT_NEAR(stick->Horizontal(), c.x, 1e-4f);
        EXPECT_NEAR(stick->Vertical(), c.y, 1e-4f);
        // The handle follows, out to half the radius.
        EXPECT_NEAR(handle->anchoredPosition.x, c.x * 50, 1e-3f);
        EXPECT_NEAR(handle->anchoredPosition.y, c.y * 50, 1e-3f);
    }
    Pointer(0, At(300, 300), P::Up);
    EXPECT_EQ(stick->Direction(), (Vec2{0, 0}));
    EXPECT_EQ(handle->anchoredPosition, (Vec2{0, 0}));
    EXPECT_FALSE(stick->IsHeld());
}

TEST_F(UiJoystickTest, DeadZoneReadsZero) {
    Joystick* stick = MakeStick(0.2f);
    struct Case {
        float dx, dy, x, y;
    };
    // A dead zone of 0.2 on a radius of 100 is 20 units, measured on the length of the offset and
    // not per axis: (12, 12) is about 17 long and reads zero. Outside it the value is not
    // rescaled, so 25 units read 0.25 and not a smaller number counted from the zone's edge.
    const Case cases[] = {{10, 0, 0, 0}, {0, -19, 0, 0}, {12, 12, 0, 0}, {25, 0, 0.25f, 0}, {0, 60, 0, 0.6f}};
    Pointer(0, At(0, 0), P::Down);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dx * 1000 + c.dy);
        Pointer(0, At(c.dx, c.dy), P::Move);
        EXPECT_NEAR(stick->Horizontal(), c.x, 1e-4f);
        EXPECT_NEAR(stick->Vertical(), c.y, 1e-4f);
    }
}

TEST_F(UiJoystickTest, FirstPointerOwnsTheStick) {
    Joystick* stick = MakeStick();
    // The owner has id 2, so ownership has to follow the pointer that pressed first and not a
    // fixed id such as 0.
    Pointer(2, At(50, 0), P::Down);
    EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-4f) << "a press alone sets the value";
    Pointer(5, At(0, 80), P::Down);  // a second finger lands on the stick
    Pointer(5, At(0, 90), P::Move);
    EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-4f);
    EXPECT_NEAR(stick->Vertical(), 0, 1e-4f);
    Pointer(5, At(0, 90), P::Up);
    EXPECT_TRUE(stick->IsHeld()) << "the other finger's release does not let go";
    EXPECT_EQ(stick->PointerId(), 2);
    Pointer(2, At(-100, 0), P::Move);
    EXPECT_NEAR(stick->Horizontal(), -1, 1e-4f);
    Pointer(2, At(-100, 0), P::Up);
    EXPECT_FALSE(stick->IsHeld());
    // Deactivating the stick while held lets go too.
    Pointer(4, At(0, 100), P::Down);
    EXPECT_NEAR(stick->Vertical(), 1, 1e-4f);
    // No Up is sent for pointer 4, so the value can return to zero only through the deactivation.
    stick->gameObject()->SetActive(false);
    EXPECT_EQ(stick->Direction(), (Vec2{0, 0}));
}

TEST_F(UiJoystickTest, ValuesAreTheSameOnAScaledCanvas) {
    Joystick* stick = MakeStick();
    // The stick already exists when the screen shrinks. 1280/1920 and 720/1080 are both 2/3, so
    // the canvas scale is 2/3 whichever way the two are blended, and the radius is about 66.7
    // pixels.
    Canvas::SetScreenSize({1280, 720});
    const float k = 2.f / 3.f;
    Pointer(0, At(0, 0, k, 720), P::Down);
    Pointer(0, At(100, 0, k, 720), P::Move);
    EXPECT_NEAR(stick->Horizontal(), 1, 1e-3f);
    Pointer(0, At(-30, 60, k, 720), P::Move);
    EXPECT_NEAR(stick->Horizontal(), -0.3f, 1e-3f);
    EXPECT_NEAR(stick->Vertical(), 0.6f, 1e-3f);
}
