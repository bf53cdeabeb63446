/*
 * Checks where rectangles end up on screen for given anchors, pivots, offsets, sizes and scales,
 * and how a grid places its cells. Most expectations are worked out in canvas units with y up,
 * multiplied by the canvas scale factor and flipped into screen pixels with y down. The screen
 * table supplies sizes with their expected scale, and a test sets the screen size before it reads
 * any rectangle for that row. The transform and grid tests set no screen size and count one canvas
 * unit as one pixel.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/UiBuilders.h"

using namespace Engine;
using TestSupport::RectInit;

namespace {

class UiLayoutTest : public TestSupport::UiFixture {};

// Takes the top-left corner and size in screen pixels. The tolerance of a hundredth of a pixel
// absorbs float rounding from scales such as 2/3.
void ExpectRect(const RectPx& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 0.01f);
    EXPECT_NEAR(r.y, y, 0.01f);
    EXPECT_NEAR(r.w, w, 0.01f);
    EXPECT_NEAR(r.h, h, 0.01f);
}

struct ScreenCase {
    const char* name;
    float w, h;
    float scale;  // expected canvas scale factor at match 0.5: the geometric mean of the ratios
};

// In the first two rows the width and height ratios are equal, so the match setting makes no
// difference. The 4:3 row tells the modes apart: 1024/1920 is about 0.533, 768/1080 about 0.711,
// and their geometric mean about 0.616.
const ScreenCase kScreens[] = {
    {"reference 1920x1080", 1920, 1080, 1.f},
    {"16:9 at 1280x720", 1280, 720, 2.f / 3.f},
    {"4:3 at 1024x768", 1024, 768, std::sqrt((1024.f / 1920.f) * (768.f / 1080.f))},
};

}  // namespace

TEST_F(UiLayoutTest, CanvasScaleFactorBlendsWidthAndHeightRatios) {
    Canvas* canvas = MakeCanvas();
    for (const auto& s : kScreens) {
        SCOPED_TRACE(s.name);
        Canvas::SetScreenSize({s.w, s.h});
        canvas->matchWidthOrHeight = 0.5f;
        EXPECT_NEAR(canvas->ScaleFactor(), s.scale, 1e-4f);
        canvas->matchWidthOrHeight = 0;
        EXPECT_NEAR(canvas->ScaleFactor(), s.w / 1920.f, 1e-4f);
        canvas->matchWidthOrHeight = 1;
        EXPECT_NEAR(canvas->ScaleFactor(), s.h / 1080.f, 1e-4f);
        // Back to an even blend before the size is read, since the expected scale in the table
        // holds only for 0.5. At 1024x768 the canvas is then about 1663 by 1247 units.
        canvas->matchWidthOrHeight = 0.5f;
        EXPECT_NEAR(canvas->Size().x, s.w / s.scale, 0.01f);
        EXPECT_NEAR(canvas->Size().y, s.h / s.scale, 0.01f);
    }
}

TEST_F(UiLayoutTest, CornerAnchoredElementsStayInTheirCorners) {
    Canvas* canvas = MakeCanvas();
    // Top-right: 20 in from the right, 30 down from the top, 200x100.
    RectTransform* topRight = MakeRect(canvas, "tr", {{1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100}});
    // Bottom-left with a centre pivot: its centre 150 right and 60 up from the corner.
    RectTransform* bottomLeft = MakeRect(canvas, "bl", {{0, 0}, {0, 0}, {0.5f, 0.5f}, {150, 60}, {100, 40}});
    for (const auto& s : kScreens) {
        SCOPED_TRACE(s.name);
        Canvas::SetScreenSize({s.w, s.h});
        const float k = s.scale;
        // The offset and the element's own width both count from the right edge because its pivot
        // is its top-right corner. At 1280x720 the left edge is 1280 - 220 * 2/3, about 1133.3,
        // and the top is 20.
        ExpectRect(topRight->ScreenRect(), s.w - (20 + 200) * k, 30 * k, 200 * k, 100 * k);
        // The pivot is the centre, so half the size comes off each way: the left edge is at 150 -
        // 50 units and the top edge 60 + 20 units above the bottom of the screen.
        ExpectRect(bottomLeft->ScreenRect(), (150 - 50) * k, s.h - (60 + 20) * k, 100 * k, 40 * k);
        // Width and Height are in canvas units, so they stay the same on every screen while the
        // pixel size changes.
        EXPECT_FLOAT_EQ(topRight->Width(), 200);
        EXPECT_FLOAT_EQ(topRight->Height(), 100);
    }
}

TEST_F(UiLayoutTest, StretchedElementsFollowTheScreenShape) {
    Canvas* canvas = MakeCanvas();
    // Full screen less a 20-unit margin on every side.
    RectTransform* panel = MakeRect(canvas, "panel", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}});
    // A bar across the top: full width, 80 high.
    RectTransform* bar = MakeRect(canvas, "bar", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}});
    for (const auto& s : kScreens) {
        SCOPED_TRACE(s.name);
        Canvas::SetScreenSize({s.w, s.h});
        const float k = s.scale;
        // With the anchors apart, the size is added to the span between them. -40 makes the panel
        // 40 units smaller than the canvas, and the centre pivot shares that out as 20 on each
        // side.
        ExpectRect(panel->ScreenRect(), 20 * k, 20 * k, s.w - 40 * k, s.h - 40 * k);
        EXPECT_NEAR(panel->Width(), s.w / k - 40, 0.01f);
        ExpectRect(bar->ScreenRect(), 0, 0, s.w, 80 * k);
    }
}

TEST_F(UiLayoutTest, ChildrenLayOutInTheirParentAndScaleAboutThePivot) {
    Canvas* canvas = MakeCanvas();
    RectTransform* parent = MakeRect(canvas, "parent", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 200}});
    // Right half of the parent.
    RectTransform* half = MakeRect(parent, "half", {{0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    // The parent covers x 100 to 500 and y 100 to 300 in canvas units. Its right half starts at
    // 300, and its top edge at 300 up becomes 1080 - 300 on screen.
    ExpectRect(half->ScreenRect(), 300, 1080 - 300, 200, 200);
    EXPECT_FLOAT_EQ(half->Width(), 200);
    // Doubling the parent about its lower-left pivot doubles the child's offsets and size.
    parent->transform().localScale = {2, 2, 1};
    // The child began 200 units from the parent's pivot, now 400, so it starts at 500. The
    // parent's top is at 100 + 400 from the bottom.
    ExpectRect(half->ScreenRect(), 100 + 400, 1080 - 100 - 400, 400, 400);
    EXPECT_FLOAT_EQ(half->Width(), 200) << "sizes stay in local units";
    EXPECT_TRUE(half->ContainsScreenPoint({600, 1080 - 300}));
    // x 450 lay inside the child before the parent grew, but the child now covers 500 to 900, so
    // the hit test has to use the scaled rectangle.
    EXPECT_FALSE(half->ContainsScreenPoint({450, 1080 - 300}));
    // A scaled element grows about its own pivot: a centre pivot keeps the centre in place.
    RectTransform* box = MakeRect(canvas, "box", {{0, 0}, {0, 0}, {0.5f, 0.5f}, {1000, 500}, {100, 100}});
    box->transform().localScale = {1.5f, 1.5f, 1};
    ExpectRect(box->ScreenRect(), 1000 - 75, 1080 - 500 - 75, 150, 150);
}

TEST_F(UiLayoutTest, GridPlacesCellsFromItsStartCorner) {
    Canvas* canvas = MakeCanvas();
    RectTransform* area = MakeRect(canvas, "grid", {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {400, 400}});
    auto* grid = area->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 20};
    grid->paddingLeft = 5;
    grid->paddingTop = 7;
    grid->constraint = GridConstraint::FixedColumnCount;
    grid->constraintCount = 3;
    RectTransform* cells[5];
    for (int i = 0; i < 5; ++i) cells[i] = MakeRect(area, "cell" + std::to_string(i));

    struct Case {
        GridCorner corner;
        int col[5], row[5];
    };
    // Columns count from the left and rows from the top of the screen, whatever the start corner.
    // The corner changes only the order of filling: from UpperRight cell 0 takes column 2, and
    // from LowerLeft the first three cells take the lower row.
    const Case cases[] = {
        {GridCorner::UpperLeft, {0, 1, 2, 0, 1}, {0, 0, 0, 1, 1}},
        {GridCorner::UpperRight, {2, 1, 0, 2, 1}, {0, 0, 0, 1, 1}},
        {GridCorner::LowerLeft, {0, 1, 2, 0, 1}, {1, 1, 1, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.corner));
        grid->startCorner = c.corner;
        grid->Layout();
        EXPECT_EQ(grid->Columns(), 3);
        EXPECT_EQ(grid->Rows(), 2);
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            // A step is cell size plus spacing, 100 + 10 across and 50 + 20 down, after the
            // padding. Cell 0 from UpperRight is at x 5 + 220 = 225, y 7.
            ExpectRect(cells[i]->ScreenRect(), 5 + 110.f * float(c.col[i]), 7 + 70.f * float(c.row[i]), 100, 50);
        }
    }
}

TEST_F(UiLayoutTest, GridFitsItsHeightToItsRowsAndSkipsInactiveChildren) {
    Canvas* canvas = MakeCanvas();
    RectTransform* area = MakeRect(canvas, "content", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 10}});
    auto* grid = area->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {300, 100};
    grid->spacing = {0, 10};
    grid->fitHeight = true;  // flexible columns: 1920 / 300 = 6 a row
    for (int i = 0; i < 14; ++i) MakeRect(area, "cell");
    area->transform().Children()[13]->Owner()->SetActive(false);
    grid->Layout();
    EXPECT_EQ(grid->Columns(), 6);
    EXPECT_EQ(grid->Rows(), 3);  // 13 active cells
    // Three rows have two gaps between them, so the height grows from 10 to 320. The thirteen
    // active cells fill rows of 6, 6 and 1.
    EXPECT_FLOAT_EQ(area->Height(), 3 * 100 + 2 * 10);
}
