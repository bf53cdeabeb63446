// The SDL painter offscreen: fills, blending, clipping, text and its cache; polygon triangulation.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/render/FontLibrary.h"
#include "engine/render/SdlPainter.h"
#include "engine/render/ShapeBuilder.h"

using namespace Engine;

namespace {

::testing::AssertionResult Near(Rgba8 got, Rgba8 want, int tolerance = 3) {
    // The parameters are ints, so the subtraction can go negative before abs takes its size. Alpha
    // is not compared, so a wrong alpha alone does not fail a check made with this helper.
    auto d = [](int a, int b) { return std::abs(a - b); };
    if (d(got.r, want.r) <= tolerance && d(got.g, want.g) <= tolerance && d(got.b, want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b)
                                         << ") want (" << int(want.r) << "," << int(want.g) << "," << int(want.b)
                                         << ")";
}

// The upper bounds are exclusive, so (200, 0, 300, 120) reads x 200 to 299 and y 0 to 119. The
// tolerance of 8 per channel, wider than the default 3, keeps a faint rounding difference from
// counting as drawn content.
int CountDifferent(SdlPainter& p, int x0, int y0, int x1, int y1, Rgba8 background) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (!Near(p.ReadPixel(x, y), background, 8)) ++n;
    return n;
}

// Half the absolute sum of the cross products of neighbouring corners, with % joining the last
// corner back to the first. For the unit square the products are 0, 1, 1, 0, which gives 2 * 0.5 =
// 1. The absolute value makes clockwise and counterclockwise outlines give the same area.
float PolygonArea(const std::vector<Vec2>& pts) {
    float a = 0;
    for (size_t i = 0; i < pts.size(); ++i) a += Vec2::Cross(pts[i], pts[(i + 1) % pts.size()]);
    return std::fabs(a) * 0.5f;
}

}  // namespace

TEST(RenderPainter, ClearFillAndBlend) {
    auto p = SdlPainter::CreateOffscreen(64, 48);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Width(), 64);
    EXPECT_EQ(p->Height(), 48);
    p->Clear({0, 0, 1, 1});
    // The four numbers are left, top, width and height: this covers x 10 to 29 and y 10 to 19.
    p->FillRect({10, 10, 20, 10}, {1, 0, 0, 1});
    p->FillRect({40, 10, 10, 10}, {1, 0, 0, 0.5f});
    EXPECT_TRUE(Near(p->ReadPixel(2, 2), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(p->ReadPixel(15, 15), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(p->ReadPixel(31, 15), {0, 0, 255, 255})) << "just right of the rectangle";
    // Half of 255 is 127.5 for both red and blue, so rounding can land on 127 or 128; the
    // tolerance is one wider to allow for this.
    EXPECT_TRUE(Near(p->ReadPixel(45, 15), {128, 0, 127, 255}, 4)) << "half red over blue";
}

TEST(RenderPainter, CirclesCapsulesAndPies) {
    auto p = SdlPainter::CreateOffscreen(100, 100);
    ASSERT_TRUE(p);
    p->Clear({0, 0, 0, 1});
    p->FillCircle({30, 30}, 10, {1, 1, 1, 1});
    p->FillCapsule({60, 70}, {90, 70}, 5, {0, 1, 0, 1});
    p->FillPie({30, 75}, 15, 0, 90, {1, 1, 0, 1});  // the upper right quarter on screen
    EXPECT_TRUE(Near(p->ReadPixel(30, 30), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(p->ReadPixel(37, 30), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(p->ReadPixel(42, 30), {0, 0, 0, 255}));
    // The pixel's centre is 8.5 from the circle's centre on each axis, less than the radius of 10,
    // but about 12 away along the diagonal.
    EXPECT_TRUE(Near(p->ReadPixel(38, 38), {0, 0, 0, 255})) << "outside the circle, inside its square";
    // The segment starts at x 60, so a pixel centred on 57.5 can be lit only by the cap, which
    // reaches back 5 to x 55. The next two probes check the thickness: 3.5 from the axis is inside
    // the radius, 7.5 is outside.
    EXPECT_TRUE(Near(p->ReadPixel(57, 70), {0, 255, 0, 255})) << "round cap";
    EXPECT_TRUE(Near(p->ReadPixel(75, 73), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(p->ReadPixel(75, 77), {0, 0, 0, 255}));
    // This probe and the next two lie about 6 pixels from the pie's centre on both axes, well
    // within the radius of 15, so only the angle range decides which is lit. Angles that ran
    // clockwise on screen would light the lower right probe instead.
    EXPECT_TRUE(Near(p->ReadPixel(36, 69), {255, 255, 0, 255}));
    EXPECT_TRUE(Near(p->ReadPixel(24, 69), {0, 0, 0, 255})) << "upper left quarter stays empty";
    EXPECT_TRUE(Near(p->ReadPixel(36, 81), {0, 0, 0, 255})) << "lower right quarter stays empty";
}

TEST(RenderPainter, ClipLimitsDrawingUntilCleared) {
    auto p = SdlPainter::CreateOffscreen(50, 50);
    ASSERT_TRUE(p);
    p->Clear({0, 0, 0, 1});
    const RectPx clip{10, 10, 10, 10};
    p->SetClip(&clip);
    // The fill covers the whole surface, so the clip alone decides what turns white: x and y from
    // 10 to 19.
    p->FillRect({0, 0, 50, 50}, {1, 1, 1, 1});
    p->SetClip(nullptr);
    // This rectangle lies wholly outside the old clip and would leave no trace if the null pointer
    // had not lifted it.
    p->FillRect({30, 30, 5, 5}, {1, 0, 0, 1});
    EXPECT_TRUE(Near(p->ReadPixel(15, 15), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(p->ReadPixel(5, 5), {0, 0, 0, 255}));
    EXPECT_TRUE(Near(p->ReadPixel(25, 15), {0, 0, 0, 255}));
    EXPECT_TRUE(Near(p->ReadPixel(32, 32), {255, 0, 0, 255}));
}

TEST(RenderPainter, TextDrawsLatinAndChineseInItsColour) {
    if (!FontLibrary::Instance().Available()) GTEST_SKIP() << "no font installed";
    auto p = SdlPainter::CreateOffscreen(300, 120);
    ASSERT_TRUE(p);
    const Rgba8 bg{0, 0, 0, 255};
    p->Clear({0, 0, 0, 1});
    const Vec2 hello = p->MeasureText("Hello", 32);
    const Vec2 settings = p->MeasureText("设置", 32);
    EXPECT_GT(hello.x, 40);
    EXPECT_GE(hello.y, 32);
    EXPECT_GT(settings.x, 40) << "two CJK glyphs are about two ems wide";
    const Vec2 twoLines = p->MeasureText("Hello\n设置", 32);
    // The factor stays below 2 so that line spacing may differ a little from the height of a
    // single line, while still requiring a real second line.
    EXPECT_GT(twoLines.y, hello.y * 1.6f);
    EXPECT_FLOAT_EQ(twoLines.x, std::max(hello.x, settings.x));

    p->Text("Hello", {10, 10}, 32, {1, 0, 0, 1});
    p->Text("设置", {10, 60}, 32, {0, 1, 0, 1});
    // The counted box comes from MeasureText, so the check also ties the measured size to the
    // place where the glyphs land.
    EXPECT_GT(CountDifferent(*p, 10, 10, 10 + int(hello.x), 10 + int(hello.y), bg), 60);
    EXPECT_GT(CountDifferent(*p, 10, 60, 10 + int(settings.x), 60 + int(settings.y), bg), 60);
    EXPECT_EQ(CountDifferent(*p, 200, 0, 300, 120, bg), 0) << "nothing beyond the texts";
    // The glyphs carry their colour: some pixel of each text is (nearly) pure.
    bool red = false, green = false;
    // The rows stop at 60, where the green text begins. Glyph edges are blended with the black
    // background, so one pixel close to the full colour is enough.
    for (int y = 10; y < 60; ++y)
        for (int x = 10; x < 10 + int(hello.x); ++x) red = red || Near(p->ReadPixel(x, y), {255, 0, 0, 255}, 10);
    for (int y = 60; y < 60 + int(settings.y); ++y)
        for (int x = 10; x < 10 + int(settings.x); ++x) green = green || Near(p->ReadPixel(x, y), {0, 255, 0, 255}, 10);
    EXPECT_TRUE(red);
    EXPECT_TRUE(green);
}

// The render count tells a cache hit from a new texture, and Peek shows which entries remain. The
// order of the Text calls matters, since each one changes which entry is the oldest.
TEST(RenderPainter, TextCacheRendersOnceAndEvictsLeastRecentlyUsed) {
    if (!FontLibrary::Instance().Available()) GTEST_SKIP() << "no font installed";
    auto p = SdlPainter::CreateOffscreen(200, 50);
    ASSERT_TRUE(p);
    TextTextureCache& cache = p->TextCache();
    // With room for two textures, the third distinct pair of text and size has to push one out.
    cache.SetCapacity(2);
    p->Text("alpha", {0, 0}, 20, {1, 1, 1, 1});
    p->Text("alpha", {0, 20}, 20, {1, 0, 0, 1});  // another colour: same texture
    EXPECT_EQ(cache.RenderCount(), 1u);
    p->Text("alpha", {0, 0}, 24, {1, 1, 1, 1});  // another size: another texture
    EXPECT_EQ(cache.RenderCount(), 2u);
    p->Text("alpha", {0, 0}, 20, {1, 1, 1, 1});  // touch: 24 px is now the oldest
    p->Text("beta", {0, 0}, 20, {1, 1, 1, 1});
    EXPECT_EQ(cache.Count(), 2u);
    EXPECT_NE(cache.Peek("alpha", 20), nullptr);
    EXPECT_NE(cache.Peek("beta", 20), nullptr);
    EXPECT_EQ(cache.Peek("alpha", 24), nullptr);
    // Three renders: alpha at 20, alpha at 24 and beta at 20. The repeated alpha at 20 was served
    // from the cache, otherwise this would be 4.
    EXPECT_EQ(cache.RenderCount(), 3u);
}

TEST(RenderPainter, CoverageFollowsPixelCentres) {
    // A pixel is covered when its centre (x + 0.5) lies in [left, right).
    struct Case {
        float x, w;
        // Both are -1 when no pixel is expected to light up, matching the start values of the scan
        // below.
        int firstLit, lastLit;
    };
    // For x 10.6 and width 2 the span is 10.6 to 12.6: centre 10.5 is left out, 11.5 and 12.5 are
    // in, so pixels 11 and 12 light up. For x 10.2 and width 0.2 the span ends at 10.4, short of
    // the first centre.
    const Case cases[] = {
        {10.0f, 2.0f, 10, 11}, {10.4f, 2.0f, 10, 11},
        {10.6f, 2.0f, 11, 12}, {10.5f, 1.0f, 10, 10},  // left edge inclusive, right edge not
        {10.2f, 0.2f, -1, -1},                         // covers no centre
    };
    auto p = SdlPainter::CreateOffscreen(30, 5);
    ASSERT_TRUE(p);
    for (const Case& c : cases) {
        p->Clear({0, 0, 0, 1});
        p->FillRect({c.x, 0, c.w, 5}, {1, 1, 1, 1});
        int first = -1, last = -1;
        for (int x = 0; x < 30; ++x)
            if (p->ReadPixel(x, 2).r > 128) {
                if (first < 0) first = x;
                last = x;
            }
        EXPECT_EQ(first, c.firstLit) << "x " << c.x << " w " << c.w;
        EXPECT_EQ(last, c.lastLit) << "x " << c.x << " w " << c.w;
    }
}

TEST(RenderPainter, TranslucentShapesHaveNoSeams) {
    // A circle is dozens of triangles; where two meet, no pixel may be blended twice.
    auto p = SdlPainter::CreateOffscreen(120, 120);
    ASSERT_TRUE(p);
    p->Clear({0, 0, 0, 1});
    p->FillCircle({60, 60}, 50, {1, 1, 1, 0.5f});
    p->FillRoundedRect({5, 5, 40, 30}, 8, {0, 1, 0, 0.25f});
    const Rgba8 centre = p->ReadPixel(60, 60);
    EXPECT_NEAR(centre.r, 128, 2);
    int odd = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 120; ++x) {
            // Distances are taken from pixel centres, and the limit of 48 instead of the full
            // radius of 50 leaves out the rim, where coverage may be partial.
            const float dx = x + 0.5f - 60, dy = y + 0.5f - 60;
            if (dx * dx + dy * dy > 48.f * 48.f) continue;
            // The green box ends at x 45 and y 35; the bounds go one pixel further so that its
            // border is left out too.
            if (x < 46 && y < 36) continue;  // under the green box
            // One blend of half white over black gives about 128, a second one about 191, so a
            // doubled seam differs clearly from the centre.
            if (p->ReadPixel(x, y).r != centre.r) ++odd;
        }
    EXPECT_EQ(odd, 0);
}

TEST(RenderPainter, TextAndShapesKeepTheirOrder) {
    if (!FontLibrary::Instance().Available()) GTEST_SKIP() << "no font installed";
    auto p = SdlPainter::CreateOffscreen(120, 40);
    ASSERT_TRUE(p);
    const Rgba8 blue{0, 0, 255, 255};
    // Text, then a box over it: only the box shows.
    p->Clear({0, 0, 1, 1});
    p->Text("HHHH", {5, 5}, 24, {1, 1, 1, 1});
    // The box has the background's blue, so a differing pixel can only come from text drawn after
    // the box. Drawing all shapes first and all text last would fail here.
    p->FillRect({0, 0, 120, 40}, {0, 0, 1, 1});
    EXPECT_EQ(CountDifferent(*p, 0, 0, 120, 40, blue), 0);
    // A box, then text over it: the text shows.
    p->Clear({0, 0, 0, 1});
    p->FillRect({0, 0, 120, 40}, {0, 0, 1, 1});
    p->Text("HHHH", {5, 5}, 24, {1, 1, 1, 1});
    EXPECT_GT(CountDifferent(*p, 0, 0, 120, 40, blue), 40);
}

TEST(RenderPainter, VertexColoursBlendAcrossATriangle) {
    auto p = SdlPainter::CreateOffscreen(100, 20);
    ASSERT_TRUE(p);
    p->Clear({0, 0, 0, 1});
    const VertexPx v[4] = {
        {{0, 0}, {1, 0, 0, 1}}, {{100, 0}, {0, 0, 1, 1}}, {{100, 20}, {0, 0, 1, 1}}, {{0, 20}, {1, 0, 0, 1}}};
    // Two triangles share the diagonal from corner 0 to corner 2. The colours depend on x alone,
    // so both must agree along it.
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    p->Triangles(v, 4, idx, 6);
    const Rgba8 left = p->ReadPixel(3, 10), mid = p->ReadPixel(50, 10), right = p->ReadPixel(96, 10);
    // Pixel 3 has its centre at 3.5 of 100, so red should be about 0.965 * 255 = 246 and blue
    // about 9; the limits leave room for rounding.
    EXPECT_GT(left.r, 230);
    EXPECT_LT(left.b, 25);
    EXPECT_GT(right.b, 230);
    EXPECT_LT(right.r, 25);
    EXPECT_NEAR(mid.r, 128, 12);
    EXPECT_NEAR(mid.b, 128, 12);
}

TEST(RenderPainter, SavesPng) {
    auto p = SdlPainter::CreateOffscreen(32, 16);
    ASSERT_TRUE(p);
    p->Clear({0.2f, 0.4f, 0.6f, 1});
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "brawlick_painter_test.png";
    // A file left by an earlier run would let the existence check pass even if nothing was saved.
    std::filesystem::remove(file);
    ASSERT_TRUE(p->SavePng(file.string()));
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_GT(std::filesystem::file_size(file), 40u);
    // No temporary file may stay beside the result after a successful save.
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
    std::filesystem::remove(file);
    EXPECT_FALSE(p->SavePng("/nonexistent-dir/x.png"));
}

TEST(RenderShapes, TriangulationCoversTheOutlineExactly) {
    // Ten corners 36 degrees apart alternate between radius 1 and 0.4, so each odd corner is
    // concave.
    std::vector<Vec2> star;
    for (int i = 0; i < 10; ++i) {
        const float a = i * Pi / 5, r = (i % 2) ? 0.4f : 1.f;
        star.push_back({r * std::cos(a), r * std::sin(a)});
    }
    const std::vector<std::vector<Vec2>> shapes = {
        {{0, 0}, {1, 0}, {1, 1}, {0, 1}},                                                          // square
        {{0, 0}, {0, 1}, {1, 1}, {1, 0}},                                                          // square, clockwise
        {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}},                                          // L
        {{0, 0}, {0.9f, -0.2f}, {0.9f, -0.5f}, {1.5f, 0}, {0.9f, 0.5f}, {0.9f, 0.2f}, {0, 0.2f}},  // arrow-ish
        star,
    };
    for (size_t s = 0; s < shapes.size(); ++s) {
        const auto& pts = shapes[s];
        std::vector<int> tris;
        ShapeBuilder::Triangulate(pts.data(), static_cast<int>(pts.size()), tris);
        // A simple polygon with n corners splits into n - 2 triangles: the L has 6 corners, so 4
        // triangles and 12 indices.
        ASSERT_EQ(tris.size(), (pts.size() - 2) * 3) << "shape " << s;
        // Absolute areas are added so that triangles of opposite winding cannot cancel out. For
        // the L the sum must be 2 * 2 - 1 * 1 = 3.
        float area = 0;
        for (size_t i = 0; i < tris.size(); i += 3)
            area += std::fabs(Vec2::Cross(pts[tris[i + 1]] - pts[tris[i]], pts[tris[i + 2]] - pts[tris[i]])) * 0.5f;
        EXPECT_NEAR(area, PolygonArea(pts), 1e-4f) << "shape " << s << ": triangles overlap or leave holes";
    }
}

TEST(RenderShapes, CircleSegmentsGrowWithRadius) {
    // The count has a floor of 4 for tiny circles and a ceiling of 128 for huge ones, which bounds
    // the triangles a single circle can cost.
    EXPECT_EQ(ShapeBuilder::CircleSegments(0.1f), 4);
    EXPECT_GE(ShapeBuilder::CircleSegments(5), 8);
    EXPECT_LT(ShapeBuilder::CircleSegments(5), ShapeBuilder::CircleSegments(100));
    EXPECT_LE(ShapeBuilder::CircleSegments(100000), 128);
}
