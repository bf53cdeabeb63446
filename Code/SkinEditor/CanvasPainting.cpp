/*
 * Creates the brushes' canvas and writes round dabs into its pixels. Both kinds of dab share one
 * walk over the pixels, which clips to the canvas and to the circle, and differ only in what they
 * do with a pixel. The dabs change the texture but do not upload it; that is left to the caller.
 */
#include "Code/SkinEditor/CanvasPainting.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/ui/RawImage.h"

namespace Code::SkinEditor {

namespace {

// Adding a half rounds to nearest: 0.5 becomes 128, not 127.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

// The pixel columns (or rows) a dab of radius r around c may touch: from ⌊c⌋ − r up to, not
// including, ⌊c⌋ + r, inside [0, size).
void DabRange(float c, float r, int size, int& from, int& to) {
    const float base = std::floor(c);
    // Clamping before the cast keeps the loops inside the canvas: c = 10.4 with r = 3 visits 7 to
    // 12, and a dab wholly outside gets from equal to to, so nothing is visited.
    from = static_cast<int>(std::clamp(std::floor(base - r), 0.f, float(size)));
    to = static_cast<int>(std::clamp(std::floor(base + r), 0.f, float(size)));
}

// Visits every pixel of the dab's square with its squared distance from the centre.
template <class PerPixel>
void ForEachDabPixel(Engine::PixelTexture& canvas, Engine::Vec2 centre, float r, PerPixel perPixel) {
    if (!(r > 0)) return;
    int x0, x1, y0, y1;
    DabRange(centre.x, r, canvas.Width(), x0, x1);
    DabRange(centre.y, r, canvas.Height(), y0, y1);
    const float r2 = r * r;
    for (int j = y0; j < y1; ++j) {
        const float dy = float(j) - centre.y;
        for (int i = x0; i < x1; ++i) {
            const float dx = float(i) - centre.x;
            const float d2 = dx * dx + dy * dy;
            if (d2 > r2) continue;
            perPixel(i, j, d2);
        }
    }
}

}  // namespace

std::shared_ptr<Engine::PixelTexture> CreateCanvas(Engine::RawImage* image, int width, int height) {
    auto canvas = std::make_shared<Engine::PixelTexture>(width, height);
    if (image) image->texture = canvas;
    canvas->Fill({0, 0, 0, 0});
    canvas->Upload();
    return canvas;
}

float DabCoverage(float d2, float r) {
    // For r = 12 the full core ends at 81 and the rim is at 144, so d2 = 112.5 gives 0.5. At r =
    // 1.5 or less the core reaches the rim, and the early return covers the whole dab before the
    // divisor can matter.
    const float inner = (r - 3) * (r - 3);
    if (d2 <= inner) return 1;
    return std::clamp(1 - (d2 - inner) / (r * r - inner), 0.f, 1.f);
}

void PaintSoftDab(Engine::PixelTexture& canvas, Engine::Vec2 centre, float r, Engine::Color colour) {
    ForEachDabPixel(canvas, centre, r, [&](int i, int j, float d2) {
        const float f = std::clamp(DabCoverage(d2, r) * colour.a, 0.f, 1.f);
        const Engine::Rgba8 old = canvas.Get(i, j);
        // Alpha moves towards the colour's alpha like the other channels, so overlapping dabs
        // build up to that alpha and not beyond it.
        const auto blend = [f](uint8_t was, float to) {
            const float w = was / 255.f;
            return ToByte(w + f * (to - w));
        };
        canvas.Set(i, j,
                   {blend(old.r, colour.r), blend(old.g, colour.g), blend(old.b, colour.b), blend(old.a, colour.a)});
    });
}

void PaintHardDab(Engine::PixelTexture& canvas, Engine::Vec2 centre, float r, Engine::Color colour) {
    const Engine::Rgba8 p{ToByte(colour.r), ToByte(colour.g), ToByte(colour.b), ToByte(colour.a)};
    ForEachDabPixel(canvas, centre, r, [&](int i, int j, float) { canvas.Set(i, j, p); });
}

// Needs no scaling because both brushes size their canvas to the screen.
Engine::Vec2 PointerPixel() { return Engine::Input::MousePosition(); }

}  // namespace Code::SkinEditor
