// Batching in the SDL painter: in a window every piece of geometry between two texts is one
// SDL call, in order; offscreen, a call mixing colours still draws each triangle in its place.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/SdlPainter.h"
#include "engine/render/ShapeBuilder.h"

using namespace Engine;

namespace {

bool Near(Rgba8 got, Rgba8 want, int tolerance = 3) {
    return std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
           std::abs(got.b - want.b) <= tolerance;
}

// A painter on a renderer it does not own and cannot write directly: the window's code path
// (32-bit ABGR, so not the offscreen fast path), with its pixels still readable.
struct WindowLikeTarget {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlPainter> painter;
    WindowLikeTarget(int w, int h) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
        if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
        if (renderer) painter = std::make_unique<SdlPainter>(renderer);
    }
    ~WindowLikeTarget() {
        painter.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
};

void Quad(Painter& p, float x, float y, float size, Color c) {
    const VertexPx v[4] = {{{x, y}, c}, {{x + size, y}, c}, {{x + size, y + size}, c}, {{x, y + size}, c}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    p.Triangles(v, 4, idx, 6);
}

}  // namespace

TEST(RenderBatch, AWindowGetsOneCallForAllGeometryBetweenTexts) {
    WindowLikeTarget target(120, 60);
    ASSERT_TRUE(target.painter);
    SdlPainter& p = *target.painter;
    ASSERT_FALSE(p.IsOffscreen());
    p.Clear({0, 0, 0, 1});
    // Forty overlapping squares of changing colour, opaque and translucent, one call each.
    for (int i = 0; i < 40; ++i) Quad(p, float(i), 10, 20, i % 2 ? Color{1, 0, 0, 1} : Color{0, 1, 0, 0.5f});
    Quad(p, 80, 10, 20, {0, 0, 1, 1});
    p.Flush();
    EXPECT_EQ(p.DrawCallsThisFrame(), 1) << "one batch";
    EXPECT_EQ(p.TrianglesThisFrame(), 82);
    EXPECT_TRUE(Near(p.ReadPixel(90, 20), {0, 0, 255, 255}));
    // The last square over the stack: red (39 is odd), drawn after the translucent greens.
    EXPECT_TRUE(Near(p.ReadPixel(55, 20), {255, 0, 0, 255}));
    // Translucent green over black, where no red reaches.
    EXPECT_TRUE(Near(p.ReadPixel(0, 20), {0, 128, 0, 255}, 4));
}

TEST(RenderBatch, TextAndClipsSplitTheBatchAndKeepTheOrder) {
    WindowLikeTarget target(120, 60);
    ASSERT_TRUE(target.painter);
    SdlPainter& p = *target.painter;
    p.Clear({0, 0, 0, 1});
    Quad(p, 0, 0, 30, {1, 1, 1, 1});
    p.Text("Hi", {2, 2}, 20, {1, 0, 0, 1});  // over the first square
    Quad(p, 60, 0, 30, {0, 1, 0, 1});
    const RectPx clip{0, 40, 50, 20};
    p.SetClip(&clip);
    Quad(p, 0, 30, 60, {0, 0, 1, 1});  // only its part inside the clip shows
    p.SetClip(nullptr);
    p.Flush();
    EXPECT_EQ(p.DrawCallsThisFrame(), 4) << "square, text, square, clipped square";
    EXPECT_TRUE(Near(p.ReadPixel(70, 10), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(p.ReadPixel(10, 50), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(p.ReadPixel(55, 50), {0, 0, 0, 255})) << "outside the clip";
    EXPECT_TRUE(Near(p.ReadPixel(10, 35), {0, 0, 0, 255})) << "above the clip";
    int reddish = 0;
    for (int y = 2; y < 28; ++y)
        for (int x = 2; x < 28; ++x) {
            const Rgba8 c = p.ReadPixel(x, y);
            reddish += c.r > 200 && c.g < 120;
        }
    EXPECT_GT(reddish, 10) << "the text lies over the square drawn before it";
}

TEST(RenderBatch, OffscreenMixedColoursDrawEachTriangleInItsPlace) {
    auto p = SdlPainter::CreateOffscreen(100, 40);
    ASSERT_TRUE(p);
    p->Clear({0, 0, 0, 1});
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, white{1, 1, 1, 1}, blue{0, 0, 1, 1};
    // One call: a red square, a shaded square (corners differ: the renderer's path), then a
    // green square over both, and a blue one of its own.
    const VertexPx v[] = {
        {{0, 0}, red},     {{40, 0}, red},   {{40, 40}, red},   {{0, 40}, red},    {{20, 0}, white},  {{60, 0}, blue},
        {{60, 40}, white}, {{20, 40}, blue}, {{30, 10}, green}, {{50, 10}, green}, {{50, 30}, green}, {{30, 30}, green},
        {{80, 0}, blue},   {{100, 0}, blue}, {{100, 40}, blue}, {{80, 40}, blue},
    };
    std::vector<int> idx;
    for (int q = 0; q < 4; ++q)
        for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(q * 4 + k);
    p->Triangles(v, 16, idx.data(), static_cast<int>(idx.size()));
    p->Flush();
    EXPECT_EQ(p->TrianglesThisFrame(), 8);
    EXPECT_TRUE(Near(p->ReadPixel(5, 20), {255, 0, 0, 255})) << "red where nothing covers it";
    EXPECT_TRUE(Near(p->ReadPixel(40, 20), {0, 255, 0, 255})) << "green over the shaded square";
    const Rgba8 shaded = p->ReadPixel(55, 5);
    EXPECT_FALSE(Near(shaded, {0, 0, 0, 255}, 10)) << "the shaded square is drawn";
    EXPECT_FALSE(Near(shaded, {255, 0, 0, 255}, 10)) << "over the red one";
    EXPECT_TRUE(Near(p->ReadPixel(90, 20), {0, 0, 255, 255}));
}

namespace {
// Draws every shape the builder made as plain triangles, never as convex shapes.
class TrianglesOnly final : public Painter {
public:
    explicit TrianglesOnly(SdlPainter& target) : target_(target) {}
    int Width() const override { return target_.Width(); }
    int Height() const override { return target_.Height(); }
    void Clear(Color c) override { target_.Clear(c); }
    void Triangles(const VertexPx* v, int vc, const int* i, int ic) override { target_.Triangles(v, vc, i, ic); }
    void Text(const std::string& t, Vec2 at, float px, Color c) override { target_.Text(t, at, px, c); }
    Vec2 MeasureText(const std::string& t, float px) override { return target_.MeasureText(t, px); }
    void SetClip(const RectPx* clip) override { target_.SetClip(clip); }

private:
    SdlPainter& target_;
};
}  // namespace

TEST(RenderBatch, ConvexShapesFillExactlyThePixelsOfTheirTriangles) {
    auto direct = SdlPainter::CreateOffscreen(160, 120), tiled = SdlPainter::CreateOffscreen(160, 120);
    ASSERT_TRUE(direct && tiled);
    TrianglesOnly triangles(*tiled);
    ShapeBuilder shapes;
    uint32_t seed = 12345;
    long coveredInAll = 0;
    auto next = [&seed](float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(seed >> 8) / 16777216.0f;
    };
    for (int round = 0; round < 40; ++round) {
        direct->Clear({0, 0, 0, 1});
        tiled->Clear({0, 0, 0, 1});
        const RectPx clip{next(0, 40), next(0, 30), 120, 90};
        for (Painter* p : {static_cast<Painter*>(direct.get()), static_cast<Painter*>(&triangles)})
            p->SetClip(round % 3 ? nullptr : &clip);
        // Sub-pixel positions, rotations and sizes from a sliver to bigger than the target.
        const float angle = next(0, 6.3f), scale = next(0.3f, 3.0f);
        const Affine2 m{scale * std::cos(angle), scale * std::sin(angle), -scale * std::sin(angle),
                        scale * std::cos(angle), next(-20, 180),          next(-20, 140)};
        const Color colour{next(0, 1), next(0, 1), next(0, 1), round % 2 ? 1.0f : next(0.2f, 0.9f)};
        shapes.Circle(m, {next(-5, 5), next(-5, 5)}, next(0.2f, 40), colour);
        shapes.Capsule(m, {next(-30, 30), next(-30, 30)}, {next(-30, 30), next(-30, 30)}, next(0.3f, 12), colour);
        shapes.Box(m, {next(-10, 10), next(-10, 10)}, {next(0.5f, 50), next(0.5f, 30)}, next(0, 8), colour);
        std::vector<VertexPx> copy = shapes.Vertices();
        std::vector<int> indices = shapes.Indices();
        shapes.Draw(*direct);
        triangles.Triangles(copy.data(), static_cast<int>(copy.size()), indices.data(),
                            static_cast<int>(indices.size()));
        int different = 0, covered = 0;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 160; ++x) {
                const Rgba8 a = direct->ReadPixel(x, y), b = tiled->ReadPixel(x, y);
                different += !(a == b);
                covered += !(a == Rgba8{0, 0, 0, 255});
            }
        EXPECT_EQ(different, 0) << "round " << round << " (" << covered << " pixels covered)";
        coveredInAll += covered;
    }
    EXPECT_GT(coveredInAll, 40 * 500) << "the shapes land on the target";
}
