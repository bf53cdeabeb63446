// A flat icon keeps its triangles while it stays put, and follows every move, resize, colour
// and kind change at once.
#include <gtest/gtest.h>

#include <vector>

#include "Code/UI/Misc/VectorIcon.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/RecordingPainter.h"
#include "tests/support/UiBuilders.h"

using namespace Engine;

namespace {

class VectorIconTest : public TestSupport::UiFixture {};

// Each call draws into a fresh recorder, so the result holds only that one draw and two results
// can be compared.
std::vector<TestSupport::RecordingPainter::Triangle> Drawn() {
    TestSupport::RecordingPainter painter;
    Canvas::DrawAll(painter);
    return painter.triangles;
}

// Compares floats exactly and in order: a redraw counts as the same only if each triangle comes
// back at the same index with identical corners and colour.
bool Same(const std::vector<TestSupport::RecordingPainter::Triangle>& x,
          const std::vector<TestSupport::RecordingPainter::Triangle>& y) {
    if (x.size() != y.size()) return false;
    for (size_t i = 0; i < x.size(); ++i)
        if (!(x[i].a == y[i].a && x[i].b == y[i].b && x[i].c == y[i].c && x[i].color == y[i].color)) return false;
    return true;
}

}  // namespace

TEST_F(VectorIconTest, RedrawsTheSameUntilSomethingChanges) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rect = MakeRect(canvas, "Icon", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {120, 120}});
    auto* icon = rect->gameObject()->AddComponent<Code::UI::VectorIcon>();
    icon->kind = Code::UI::IconKind::Coin;
    icon->color = {1, 0.8f, 0.1f, 1};
    // The only tick in the test. The changes below are followed directly by a draw, so each draw
    // has to pick them up without another frame.
    runtime().Tick(1.0 / 60);

    const auto first = Drawn();
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(Same(Drawn(), first)) << "unchanged: the same triangles";

    rect->anchoredPosition = {200, 0};
    const auto moved = Drawn();
    // Both lists are indexed next, and triangle 0 is a fair pair only if the move kept the count.
    ASSERT_EQ(moved.size(), first.size());
    EXPECT_NEAR(moved[0].a.x - first[0].a.x, 200 * canvas->ScaleFactor(), 0.01f) << "follows the move";

    icon->color = {0, 0, 1, 1};
    const auto recoloured = Drawn();
    bool blue = false;
    for (const auto& t : recoloured) blue = blue || t.color == Color{0, 0, 1, 1};
    EXPECT_TRUE(blue) << "takes the new colour";

    icon->kind = Code::UI::IconKind::Gear;
    // Compared with the recoloured draw rather than the first one, so the kind is the only thing
    // that differs.
    EXPECT_FALSE(Same(Drawn(), recoloured)) << "another icon";

    rect->SetSize({60, 60});
    const auto smaller = Drawn();
    float widest = 0;
    // Spread is measured between the first corners of the triangles. A 60 unit icon with one unit
    // of slack passes; one still drawn at 120 could exceed 61.
    for (const auto& t : smaller) widest = std::max(widest, std::abs(t.a.x - smaller[0].a.x));
    EXPECT_LT(widest, 61 * canvas->ScaleFactor()) << "follows the resize";
}
