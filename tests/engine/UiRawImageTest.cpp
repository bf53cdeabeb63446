// CPU textures and the raw image that shows them: only uploaded pixels reach the screen, the
// picture is stretched over the image's rectangle and tinted, and a new upload is seen on the
// next draw, both by the SDL painter and by the painters' generic path.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/render/PixelTexture.h"
#include "engine/render/SdlPainter.h"
#include "engine/ui/RawImage.h"
#include "tests/support/RecordingPainter.h"
#include "tests/support/UiBuilders.h"

using namespace Engine;

namespace {

constexpr Rgba8 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kYellow{255, 255, 0, 255};

// Compares channel by channel, with the tolerance included, to allow for rounding in scaling and
// blending.
bool Near(Rgba8 a, Rgba8 b, int tolerance = 2) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}

// Quadrants of a 2 × 2 picture: red, green on top; blue and nothing below.
std::shared_ptr<PixelTexture> Quadrants() {
    // Pixel (1, 1) is left unset and so stays transparent. The upload is needed because Set alone
    // does not change what is shown.
    auto t = std::make_shared<PixelTexture>(2, 2);
    t->Set(0, 0, kRed);
    t->Set(1, 0, kGreen);
    t->Set(0, 1, kBlue);
    t->Upload();
    return t;
}

class RawImageTest : public TestSupport::UiFixture {
protected:
    // A 400 × 400 raw image centred on the 1920 × 1080 canvas: screen x 760..1160, y 340..740.
    RawImage* MakeRawImage() {
        // Each pixel of a 2 × 2 picture covers 200 × 200 on screen, with the borders at x 960 and
        // y 540.
        Canvas* canvas = MakeCanvas();
        RectTransform* r = MakeRect(canvas, "Picture", {{0, 0}, {0, 0}, {0.5f, 0.5f}, {960, 540}, {400, 400}});
        return r->gameObject()->AddComponent<RawImage>();
    }
};

}  // namespace

TEST(PixelTexture, OnlyUploadedPixelsAreShown) {
    PixelTexture t(64, 32);
    EXPECT_EQ(t.Width(), 64);
    EXPECT_EQ(t.Height(), 32);
    EXPECT_EQ(t.Shown().size(), 64u * 32u);
    t.Set(3, 2, kRed);
    t.Set(60, 30, kGreen);  // far apart: both inside what the upload copies
    // Pixels are stored row by row, so (x, y) is at y * width + x: (3, 2) is at 131 and (60, 30)
    // at 1980.
    EXPECT_EQ(t.Shown()[2 * 64 + 3], Rgba8{}) << "not before the upload";
    // The revision has to grow with an upload, which gives a reader a way to tell that the shown
    // pixels changed.
    const uint64_t before = t.Revision();
    t.Upload();
    EXPECT_GT(t.Revision(), before);
    EXPECT_EQ(t.Shown()[2 * 64 + 3], kRed);
    EXPECT_EQ(t.Shown()[30 * 64 + 60], kGreen);
    t.Set(10, 10, kBlue);
    EXPECT_EQ(t.Shown()[10 * 64 + 10], Rgba8{}) << "a later write waits for its upload";
    // Get reads the written pixels and Shown the uploaded ones, so the two differ until the next
    // Upload.
    EXPECT_EQ(t.Get(10, 10), kBlue);
    t.Upload();
    EXPECT_EQ(t.Shown()[10 * 64 + 10], kBlue);
    EXPECT_EQ(t.Shown()[2 * 64 + 3], kRed) << "earlier uploads stay";
    t.Fill(kYellow);
    t.Upload();
    // ASSERT stops at the first wrong pixel, where EXPECT could report all 2048.
    for (const Rgba8& p : t.Shown()) ASSERT_EQ(p, kYellow);
}

TEST(PixelTexture, SizesAreAtLeastOnePixelAndIdsDiffer) {
    // Zero and negative sizes are raised to 1, so a texture always has a pixel to show.
    PixelTexture empty(0, -5), other(1, 1);
    EXPECT_EQ(empty.Width(), 1);
    EXPECT_EQ(empty.Height(), 1);
    EXPECT_NE(empty.Id(), other.Id());
}

TEST_F(RawImageTest, TheSdlPainterStretchesTintsAndRefreshesThePicture) {
    RawImage* image = MakeRawImage();
    image->texture = Quadrants();
    // The same size as the reference screen, so canvas units are pixels and the points read below
    // can be taken straight from the rectangle.
    auto painter = SdlPainter::CreateOffscreen(1920, 1080);
    ASSERT_TRUE(painter);
    const Rgba8 white{255, 255, 255, 255};
    // Clearing to white first removes the previous draw. White is also what the transparent and
    // half-transparent checks expect to find behind the picture.
    auto draw = [&] {
        painter->Clear({1, 1, 1, 1});
        Canvas::DrawAll(*painter);
    };
    draw();
    EXPECT_TRUE(Near(painter->ReadPixel(800, 380), kRed));
    EXPECT_TRUE(Near(painter->ReadPixel(1120, 380), kGreen));
    EXPECT_TRUE(Near(painter->ReadPixel(800, 700), kBlue));
    EXPECT_TRUE(Near(painter->ReadPixel(1120, 700), white)) << "a transparent pixel shows what is behind";
    EXPECT_TRUE(Near(painter->ReadPixel(700, 380), white)) << "nothing outside the rectangle";

    image->color = {1, 1, 1, 0.5f};
    draw();
    // Red stays 255 because both layers have it in full; green and blue are half of 0 plus half of
    // 255, or 127.5, hence the slightly wider tolerance.
    EXPECT_TRUE(Near(painter->ReadPixel(800, 380), {255, 128, 128, 255}, 3)) << "half the alpha over white";
    // Back to full alpha, or the colours below would still be mixed with white.
    image->color = {1, 1, 1, 1};

    // The texture object stays the same through the next draws, so the painter cannot rely on a
    // new object to notice the change.
    image->texture->Set(0, 0, kYellow);
    draw();
    EXPECT_TRUE(Near(painter->ReadPixel(800, 380), kRed)) << "written but not uploaded";
    image->texture->Upload();
    draw();
    EXPECT_TRUE(Near(painter->ReadPixel(800, 380), kYellow)) << "the upload is seen";

    image->texture.reset();
    draw();
    EXPECT_TRUE(Near(painter->ReadPixel(800, 380), white)) << "no texture, nothing drawn";
}

TEST_F(RawImageTest, AnyPainterDrawsThePictureAsRunsOfPixels) {
    RawImage* image = MakeRawImage();
    image->texture = Quadrants();
    TestSupport::RecordingPainter painter(1920, 1080);
    Canvas::DrawAll(painter);
    auto at = [&](float x, float y) { return painter.ColorAt({x, y}); };
    ASSERT_TRUE(at(800, 380));
    // The recorded colours are floats, so a channel of 255 arrives as 1.
    EXPECT_EQ(*at(800, 380), (Color{1, 0, 0, 1}));
    EXPECT_EQ(*at(1120, 380), (Color{0, 1, 0, 1}));
    EXPECT_EQ(*at(800, 700), (Color{0, 0, 1, 1}));
    EXPECT_FALSE(at(1120, 700)) << "transparent runs are skipped";
    EXPECT_FALSE(at(700, 380));
    // The top row gives two runs, red and green, because the colour changes; the bottom row gives
    // one, blue, as its transparent half is skipped.
    EXPECT_EQ(painter.triangles.size(), 6u) << "three runs, two triangles each";
}
