// The skin editor's brushes: the soft dab's coverage at its edges and its blending, where a
// segment's dabs go, the polyline thinning and rounding, and both brushes driven by the mouse
// on a small screen.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Code/SkinEditor/Brush.h"
#include "Code/SkinEditor/BrushSmooth.h"
#include "Code/SkinEditor/CanvasPainting.h"
#include "Code/SkinEditor/StrokeGeometry.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/PixelTexture.h"
#include "engine/render/Screen.h"
#include "tests/support/TestScene.h"

using namespace Engine;
using namespace Code::SkinEditor;

namespace {

std::vector<Vec2> Line(std::initializer_list<Vec2> points) { return points; }

// A screen of 400 × 200 pixels; the mouse as a script drives it, one 1/60 s frame at a time.
class BrushScene : public TestSupport::FreshRuntime {
protected:
    void SetUp() override {
        FreshRuntime::SetUp();
        Input::Reset();
        savedW_ = Screen::Width();
        savedH_ = Screen::Height();
        Screen::Set(400, 200);
    }
    void TearDown() override {
        Input::Reset();
        Screen::Set(savedW_, savedH_);
        FreshRuntime::TearDown();
    }
    template <class T>
    T* Make() {
        return scene().CreateGameObject("Brush")->AddComponent<T>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            runtime().Tick(1.0 / 60.0);
            Input::BeginFrame();
        }
    }
    int savedW_ = 0, savedH_ = 0;
};

}  // namespace

TEST(SoftDab, CoverageAtItsEdges) {
    struct Case {
        float d2, r, coverage;
    };
    const Case cases[] = {
        {0, 12, 1},         {81, 12, 1},  // exactly r − 3 from the centre: still full
        {112.5f, 12, 0.5f},               // halfway in d² between (r − 3)² and r²
        {144, 12, 0},                     // on the rim
        {200, 12, 0},                     // beyond it
        {0, 3, 1},                        // r = 3: full only at the centre...
        {4.5f, 3, 0.5f},                  // ...then falling in d² to the rim
        {2.25f, 1.5f, 1},                 // r ≤ 1.5: the inner circle reaches the rim, full everywhere
        {1, 1, 1},
    };
    for (const Case& c : cases) EXPECT_NEAR(DabCoverage(c.d2, c.r), c.coverage, 1e-5f) << "d2 " << c.d2 << " r " << c.r;
}

TEST(SoftDab, BlendsByCoverageTimesAlphaAndStaysInsideTheCanvas) {
    PixelTexture canvas(40, 40);
    canvas.Set(20, 20, {0, 0, 255, 255});
    PaintSoftDab(canvas, {20, 20}, 6, {1, 0, 0, 0.5f});
    EXPECT_EQ(canvas.Get(20, 20), (Rgba8{128, 0, 128, 191})) << "half way from blue to red, alpha half way to 0.5";
    EXPECT_EQ(canvas.Get(21, 20), (Rgba8{128, 0, 0, 64})) << "from transparent black";
    EXPECT_EQ(canvas.Get(26, 20), (Rgba8{})) << "the rim has no coverage";
    EXPECT_EQ(canvas.Get(20, 28), (Rgba8{})) << "outside the radius";
    PaintSoftDab(canvas, {0.5f, 39.5f}, 6, {0, 1, 0, 1});  // a corner dab clips to the canvas
    EXPECT_EQ(canvas.Get(0, 39), (Rgba8{0, 255, 0, 255}));
    PaintHardDab(canvas, {-30, -30}, 6, {0, 1, 0, 1});  // wholly outside: nothing, no fault
    EXPECT_EQ(canvas.Get(0, 0), (Rgba8{}));
}

TEST(StrokeGeometry, SegmentDabsAreSpacedAsAsked) {
    const std::vector<Vec2> even = SegmentDabs({0, 0}, {100, 0}, 4);
    ASSERT_EQ(even.size(), 26u);
    for (size_t i = 0; i < even.size(); ++i) EXPECT_NEAR(even[i].x, 4.f * float(i), 1e-3f);
    const std::vector<Vec2> partial = SegmentDabs({0, 0}, {0, 10}, 4);  // n = 2.5: k = 0, 1, 2
    ASSERT_EQ(partial.size(), 3u);
    EXPECT_NEAR(partial[2].y, 8, 1e-4f);
    EXPECT_EQ(SegmentDabs({5, 5}, {5, 5}, 4), Line({{5, 5}})) << "no length: one dab";
    EXPECT_EQ(SegmentDabs({0, 0}, {9, 0}, 0), Line({{9, 0}})) << "no spacing: one dab";
}

TEST(StrokeGeometry, SimplifyKeepsOnlyWhatShapesTheLine) {
    struct Case {
        std::vector<Vec2> in, out;
    };
    const Case cases[] = {
        {{}, {}},
        {{{1, 1}, {5, 5}}, {{1, 1}, {5, 5}}},
        {{{0, 0}, {5, 0}, {10, 0}}, {{0, 0}, {10, 0}}},          // collinear: the two ends
        {{{0, 0}, {5, 1.5f}, {10, 0}}, {{0, 0}, {10, 0}}},       // within epsilon 2
        {{{0, 0}, {5, 6}, {10, 0}}, {{0, 0}, {5, 6}, {10, 0}}},  // a corner stays
        // The first of two equally far points splits; the other is then within epsilon.
        {{{0, 0}, {3, 5}, {6, 5}, {10, 0}}, {{0, 0}, {3, 5}, {10, 0}}},
        {{{0, 0}, {2, 9}, {4, 0}, {6, 9}, {8, 0}}, {{0, 0}, {2, 9}, {4, 0}, {6, 9}, {8, 0}}},
        {{{0, 0}, {9, 0}, {0, 0.5f}}, {{0, 0}, {9, 0}, {0, 0.5f}}},  // ends together: distance from the point
    };
    for (const Case& c : cases) EXPECT_EQ(Simplify(c.in, 2), c.out) << c.in.size() << " points";
    EXPECT_FLOAT_EQ(DistanceFromLine({3, 4}, {1, 1}, {1, 1}), std::hypot(2.f, 3.f));
    EXPECT_FLOAT_EQ(DistanceFromLine({3, 4}, {0, 0}, {10, 0}), 4);
}

TEST(StrokeGeometry, SmoothSamplesEachPieceByTheStep) {
    const std::vector<Vec2> two = Smooth(Line({{0, 0}, {10, 0}}), 0.1f);
    ASSERT_EQ(two.size(), 10u) << "t = 0, 0.1, ... 0.9";
    EXPECT_EQ(two.front(), (Vec2{0, 0}));
    for (const Vec2& p : two) {
        EXPECT_FLOAT_EQ(p.y, 0);
        EXPECT_TRUE(p.x >= 0 && p.x < 10);
    }
    EXPECT_EQ(Smooth(Line({{0, 0}, {10, 0}, {20, 8}}), 0.25f).size(), 8u) << "two pieces of four";
    EXPECT_EQ(Smooth(Line({{0, 0}, {5, 0}, {10, 0}}), 0.5f).size(), 2u) << "thinned first";
    EXPECT_TRUE(Smooth(Line({{3, 3}}), 0.1f).empty());
    EXPECT_EQ(Smooth(Line({{0, 0}, {10, 0}}), 0).size(), 1u) << "a step of 0 ends";
}

TEST_F(BrushScene, AFastStrokeWithoutSmoothingIsFilledWithDabsAThirdOfTheRadiusApart) {
    auto* brush = Make<Brush>();
    brush->BrushRadius = 12;
    brush->BrushColor = {0, 0, 0, 1};
    brush->Smoothing = 0;
    Input::SimulateMouse({40, 100}, Input::kMouseLeft, true);
    Frames(4);
    Input::SimulateMouseMove({340, 100});  // 300 pixels within one frame
    Frames(4);
    ASSERT_TRUE(brush->Canvas());
    const PixelTexture& painted = *brush->Canvas();
    EXPECT_EQ(painted.Width(), 400);
    EXPECT_EQ(painted.Height(), 200);
    // The same dabs laid by hand, 4 pixels apart from the start to the end.
    PixelTexture expected(400, 200);
    for (Vec2 at : SegmentDabs({40, 100}, {340, 100}, 4)) PaintSoftDab(expected, at, 12, {0, 0, 0, 1});
    int compared = 0;
    for (int y = 86; y <= 114; ++y)
        for (int x = 60; x <= 320; ++x, ++compared)  // away from the ends, where held dabs pile up
            ASSERT_EQ(painted.Shown()[size_t(y) * 400 + size_t(x)], expected.Get(x, y)) << x << "," << y;
    EXPECT_GT(compared, 7000);
    EXPECT_EQ(painted.Shown()[100 * 400 + 200].a, 255) << "no gap along the stroke";
    EXPECT_EQ(painted.Shown()[130 * 400 + 200].a, 0) << "nothing beyond the radius";
}

TEST_F(BrushScene, SmoothingMakesTheStrokeLagBehindThePointer) {
    auto* brush = Make<Brush>();
    brush->BrushRadius = 6;
    brush->Smoothing = 10;  // a fifth of the way per 0.02 s step
    Input::SimulateMouseMove({40, 100});
    Frames(2);
    Input::SimulateMouse({40, 100}, Input::kMouseLeft, true);
    Frames(2);
    Input::SimulateMouseMove({360, 100});
    Frames(2);
    const PixelTexture& painted = *brush->Canvas();
    EXPECT_EQ(painted.Shown()[100 * 400 + 40].a, 255);
    EXPECT_EQ(painted.Shown()[100 * 400 + 360].a, 0) << "the smoothed point has not reached the pointer yet";
    Input::SimulateMouse({360, 100}, Input::kMouseLeft, false);
    Frames(1);
    Input::SimulateMouse({360, 100}, Input::kMouseLeft, true);
    Frames(2);
    EXPECT_EQ(painted.Shown()[100 * 400 + 360].a, 255) << "a new stroke starts where the pointer hovered";
}

TEST_F(BrushScene, TheRoundingBrushKeepsPointsMoreThanAPixelApart) {
    auto* brush = Make<BrushSmooth>();
    brush->BrushRadius = 4;
    brush->BrushColor = {1, 0, 0, 1};
    Input::SimulateMouse({100, 100}, Input::kMouseLeft, true);
    Frames(3);
    ASSERT_EQ(brush->Points().size(), 1u);
    EXPECT_EQ(brush->Canvas()->Shown()[100 * 400 + 100], (Rgba8{255, 0, 0, 255})) << "a tap leaves its dot";
    Input::SimulateMouseMove({101, 100});  // 1 pixel on: not kept
    Frames(3);
    EXPECT_EQ(brush->Points().size(), 1u);
    Input::SimulateMouseMove({101.5f, 100.5f});  // more than 1 pixel from the first
    Frames(3);
    EXPECT_EQ(brush->Points().size(), 2u);
    for (int i = 1; i <= 15; ++i) {
        Input::SimulateMouseMove({101.5f + 12.f * float(i), 100.5f + (i % 2 ? 6.f : -6.f)});
        Frames(2);
    }
    EXPECT_EQ(brush->Points().size(), BrushSmooth::kMaxPoints) << "the oldest go";
    EXPECT_EQ(brush->Canvas()->Shown()[100 * 400 + 150], (Rgba8{255, 0, 0, 255})) << "the curve is painted";
    Input::SimulateMouse({281.5f, 94.5f}, Input::kMouseLeft, false);
    Frames(1);
    EXPECT_TRUE(brush->Points().empty()) << "releasing ends the stroke";
    brush->Clear();
    EXPECT_EQ(brush->Canvas()->Shown()[100 * 400 + 100], Rgba8{});
}
