// The gallery's UI panel: every widget is there, on the right of the screen, and works.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/showcase/Gallery.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/support/RecordingPainter.h"
#include "tests/support/UiBuilders.h"

using namespace Engine;

namespace {
class UiGalleryTest : public TestSupport::UiFixture {};

// Dereferences the RectTransform on the component's own object without a check, so pass only
// widgets that have one. The result is in screen pixels, the space Pointer and Tap work in.
Vec2 Centre(Component* c) {
    RectPx r = c->GetComponent<RectTransform>()->ScreenRect();
    return {r.x + r.w / 2, r.y + r.h / 2};
}
}  // namespace

TEST_F(UiGalleryTest, PanelHoldsEveryWidgetOnTheRight) {
    Engine::Showcase::AddGalleryUi(scene());
    runtime().Tick(1.0 / 60);
    TestSupport::RecordingPainter painter;
    Canvas::DrawAll(painter);
    ASSERT_NE(painter.FindText("设置"), nullptr);
    bool hello = false;
    // rfind with a start position of 0 can match only at the front, so this tests for a prefix.
    for (const auto& t : painter.texts) hello = hello || t.text.rfind("Hello", 0) == 0;
    EXPECT_TRUE(hello);
    for (const auto& t : painter.texts) EXPECT_GT(t.topLeft.x, 1500) << t.text;
    // The smallest x of the three corners is the triangle's left edge, so passing 1500 there puts
    // the whole shape on the right.
    for (const auto& tri : painter.triangles) EXPECT_GT(std::min({tri.a.x, tri.b.x, tri.c.x}), 1500);

    bool halfFilled = false;
    // 0.5 is exact in a float, so comparing with == is sound here.
    for (Image* img : scene().FindAll<Image>()) halfFilled = halfFilled || img->fillAmount == 0.5f;
    EXPECT_TRUE(halfFilled);
    ASSERT_NE(scene().Find<ScrollRect>(), nullptr);
    Joystick* stick = scene().Find<Joystick>();
    Toggle* toggle = scene().Find<Toggle>();
    Button* button = scene().Find<Button>();
    ASSERT_NE(stick, nullptr);
    ASSERT_NE(toggle, nullptr);
    ASSERT_NE(button, nullptr);

    // Two fingers: one on the stick pushing up, one tapping the toggle off.
    const Vec2 stickAt = Centre(stick);
    Pointer(0, stickAt, PointerPhase::Down);
    // Screen y grows downwards, so -300 pushes up. Pointer 0 is not released afterwards: the stick
    // must keep its value while pointer 1 taps the toggle and the button.
    Pointer(0, stickAt + Vec2{0, -300}, PointerPhase::Move);
    Tap(1, Centre(toggle));
    EXPECT_NEAR(stick->Vertical(), 1, 1e-4f);
    EXPECT_FALSE(toggle->IsOn());
    int clicks = 0;
    auto sub = button->onClick.Subscribe([&] { ++clicks; });
    Tap(1, Centre(button));
    EXPECT_EQ(clicks, 1);
}
