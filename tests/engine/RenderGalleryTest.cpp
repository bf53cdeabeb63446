// The developers' gallery rendered offscreen at 1280x720: colours at known places.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/render/Camera.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlPainter.h"
#include "engine/showcase/Gallery.h"
#include "tests/support/RecordingPainter.h"
#include "tests/support/TestScene.h"

using namespace Engine;
namespace L = Engine::Showcase::GalleryLayout;

namespace {

// Clamping first keeps values outside 0 to 1 from wrapping in a byte; 0.86 becomes 219. Alpha is
// fixed at 255 because Close does not compare it.
Rgba8 ToRgba(Color c) {
    auto b = [](float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255)); };
    return {b(c.r), b(c.g), b(c.b), 255};
}

// The channels are promoted to int before subtracting, so a negative difference does not wrap. The
// tolerance holds for each channel on its own.
bool Close(Rgba8 a, Rgba8 b, int tolerance = 6) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::string Show(Rgba8 c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

class GalleryRender : public TestSupport::FreshRuntime {
protected:
    // The base set-up comes first because it provides the scene and runtime used here. The screen
    // gets the same size as the painter, so that points from the camera are pixel positions in the
    // picture. A failed ASSERT here keeps the test body from running, so tests can use the painter
    // and camera unchecked, with one picture already drawn.
    void SetUp() override {
        FreshRuntime::SetUp();
        Screen::Set(1280, 720);
        Engine::Showcase::AddGalleryWorld(scene());
        runtime().RunFrames(30);
        painter = SdlPainter::CreateOffscreen(1280, 720);
        ASSERT_TRUE(painter);
        camera = Camera::Main();
        ASSERT_NE(camera, nullptr);
        RenderSystem::Render(*painter);
    }
    // Goes through the camera, so probes are given in world units; the cast cuts the position down
    // to the pixel that contains it.
    Rgba8 At(Vec2 world) {
        const Vec2 p = camera->WorldToScreenPoint(world);
        return painter->ReadPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    Rgba8 Background() const { return ToRgba(camera->backgroundColor); }

    std::unique_ptr<SdlPainter> painter;
    // Not owned: the scene's main camera, looked up again for each test.
    Camera* camera = nullptr;
};

struct Probe {
    const char* what;
    Vec2 world;
    Color expected;
};

}  // namespace

TEST_F(GalleryRender, ColoursAtKnownPlaces) {
    const Color bg = camera->backgroundColor;
    const Color red{0.86f, 0.2f, 0.22f, 1}, green{0.22f, 0.78f, 0.34f, 1}, blue{0.2f, 0.45f, 0.95f, 1};
    const Color yellow{0.98f, 0.84f, 0.2f, 1}, arrow{0.97f, 0.58f, 0.16f, 1};
    // The unit vector along the turned bar: 0.6 times it is a point 0.6 from the bar's centre on
    // its own axis.
    const float c30 = std::cos(L::kBarDegrees * Deg2Rad), s30 = std::sin(L::kBarDegrees * Deg2Rad);
    const Probe probes[] = {
        {"empty corner", {-7.6f, -1.0f}, bg},
        {"empty right", {7.0f, 3.0f}, bg},
        // Red (order 5) covers the green circle (order 2) though the circle was made later.
        {"red over green", {L::kRedX + 0.5f, L::kGreenY}, red},
        {"green beside red", {L::kGreenX + 0.7f, L::kGreenY}, green},
        // The blue capsule has red's order and was made later, so it is on top.
        {"blue over red", {L::kRedX + 0.5f, L::kBlueY + 0.2f}, blue},
        // The bar lies along 30 degrees: on its axis it is yellow, where an unturned bar's
        // corner would be there is nothing.
        {"turned bar on its axis", {L::kBarX + 0.6f * c30, L::kBarY + 0.6f * s30}, yellow},
        {"where an unturned corner would be", {L::kBarX + 0.75f, L::kBarY - 0.2f}, bg},
        // The mirrored arrow points left of its origin, the plain one right of its own.
        {"mirrored arrow, left of its origin", {L::kMirroredArrowX - 0.5f, L::kArrowY}, arrow},
        {"mirrored arrow's head", {L::kMirroredArrowX - 1.2f, L::kArrowY + 0.15f}, arrow},
        {"right of the mirrored origin", {L::kMirroredArrowX + 0.3f, L::kArrowY}, bg},
        {"plain arrow, right of its origin", {L::kPlainArrowX + 0.5f, L::kArrowY}, arrow},
        {"plain arrow's head", {L::kPlainArrowX + 1.2f, L::kArrowY + 0.15f}, arrow},
        {"left of the plain origin", {L::kPlainArrowX - 0.3f, L::kArrowY + 0.4f}, bg},
    };
    // EXPECT and not ASSERT, so one run reports each wrong place by name.
    for (const Probe& p : probes) {
        const Rgba8 got = At(p.world), want = ToRgba(p.expected);
        EXPECT_TRUE(Close(got, want)) << p.what << ": got " << Show(got) << ", want " << Show(want);
    }
}

TEST_F(GalleryRender, WorldTextLeavesPixels) {
    if (!FontLibrary::Instance().Available()) GTEST_SKIP() << "no font installed";
    const Vec2 centre = camera->WorldToScreenPoint(Vec2{L::kTitleX, L::kTitleY});
    // The title's size in pixels at this picture height. The area searched is 8 of these to either
    // side of the centre and 1 above and below.
    const float em = L::kTitleSize * camera->PixelsPerUnit(720);
    const Rgba8 bg = Background();
    // The first counts pixels that differ from the background, blended glyph edges included; the
    // second only those close to pure white, so it gets the lower limit.
    int changed = 0, white = 0;
    for (int y = int(centre.y - em); y < int(centre.y + em); ++y)
        for (int x = int(centre.x - 8 * em); x < int(centre.x + 8 * em); ++x) {
            const Rgba8 c = painter->ReadPixel(x, y);
            changed += !Close(c, bg, 10);
            white += Close(c, {255, 255, 255, 255}, 12);
        }
    EXPECT_GT(changed, 500) << "the title's glyphs";
    EXPECT_GT(white, 100) << "the title is white";
    // Above the title (towards the top edge) the background is untouched.
    int stray = 0;
    // Samples every third pixel of one row near the top, 427 in all, and allows no exception.
    for (int x = 0; x < 1280; x += 3) stray += !Close(painter->ReadPixel(x, 2), bg, 10);
    EXPECT_EQ(stray, 0);
}

TEST_F(GalleryRender, OverlaysDrawOverTheWorldInOrder) {
    std::vector<int> calls;
    // The overlays capture the local vector by reference, so they must be removed before the test
    // ends.
    const int a = RenderSystem::AddOverlay([&](Painter& p) {
        calls.push_back(1);
        p.FillRect({0, 0, 100, 100}, {1, 0, 1, 1});
    });
    // Overlaps the first square from 50 to 100 both ways. Pixel (70, 70) lies in both and shows
    // which came last; (20, 20) lies in the first alone.
    const int b = RenderSystem::AddOverlay([&](Painter& p) {
        calls.push_back(2);
        p.FillRect({50, 50, 100, 100}, {0, 1, 1, 1});
    });
    RenderSystem::Render(*painter);
    RenderSystem::RemoveOverlay(a);
    RenderSystem::RemoveOverlay(b);
    // Checked before the second Render, so it also shows that each overlay ran exactly once in a
    // frame.
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    EXPECT_TRUE(Close(painter->ReadPixel(20, 20), {255, 0, 255, 255}));
    EXPECT_TRUE(Close(painter->ReadPixel(70, 70), {0, 255, 255, 255}));
    // The old squares are still in the painter's pixels, so this passes only if the new frame
    // paints over them.
    RenderSystem::Render(*painter);
    EXPECT_TRUE(Close(painter->ReadPixel(20, 20), Background())) << "removed overlays no longer draw";
}

TEST_F(GalleryRender, CountsWhatItDrew) {
    // These are the figures of the render done in SetUp.
    const RenderSystem::Stats& stats = RenderSystem::LastFrame();
    EXPECT_GT(stats.renderers, 30);
    EXPECT_GT(stats.triangles, 300);
}

// A window draws the frame in one batch through SDL's own rasteriser; offscreen the painter
// fills shapes itself. The pictures agree but for pixels on shape edges.
TEST_F(GalleryRender, AWindowDrawsTheSamePictureInOneBatch) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    {
        // Lives in a block of its own, so the painter is gone before the renderer it borrows is
        // destroyed.
        SdlPainter window(renderer);  // not offscreen: the window's code path
        ASSERT_FALSE(window.IsOffscreen());
        RenderSystem::Render(window);
        // Sends out geometry still waiting in the batch, so that the call count and the pixels
        // read below are complete.
        window.Flush();
        TestSupport::RecordingPainter recorder;
        // The same scene again, into a painter that only records, to learn how many texts the
        // frame has.
        RenderSystem::Render(recorder);
        const int texts = static_cast<int>(recorder.texts.size());
        EXPECT_GT(recorder.triangles.size(), 100u);
        // With 3 texts the limit is 7: three text calls and at most four batches around them.
        // Fewer is fine, as two texts may have no geometry between them.
        EXPECT_LE(window.DrawCallsThisFrame(), 2 * texts + 1) << "one batch before each text and one after the last";
        int differ = 0, far = 0;
        // Every second pixel both ways, 640 by 360, which gives 230400 samples.
        for (int y = 0; y < 720; y += 2)
            for (int x = 0; x < 1280; x += 2) {
                const Rgba8 a = painter->ReadPixel(x, y), b = window.ReadPixel(x, y);
                // The largest difference in any one channel, so a change of hue cannot average
                // out.
                const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
                differ += d > 8;
                // A pixel differing is on an edge: a neighbour within one pixel matches.
                if (d > 8) {
                    // Looks for the offscreen colour among the window's pixels around this one. A
                    // shape edge shifted by a pixel finds it there; a missing or wrongly coloured
                    // shape does not, except near its border.
                    bool edge = false;
                    for (int dy = -1; dy <= 1 && !edge; ++dy)
                        for (int dx = -1; dx <= 1 && !edge; ++dx) {
                            const Rgba8 n = window.ReadPixel(x + dx, y + dy);
                            edge = std::max({std::abs(a.r - n.r), std::abs(a.g - n.g), std::abs(a.b - n.b)}) <= 8;
                        }
                    far += !edge;
                }
            }
        // The division by 4 matches the sampling step and the one by 50 makes it 2%: 4608 of the
        // 230400 samples.
        EXPECT_LT(differ, 1280 * 720 / 4 / 50) << "under 2% of the pixels";
        EXPECT_LT(far, 40) << "and those on the edges of shapes";
    }
    // The renderer goes first because it draws into the surface.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
