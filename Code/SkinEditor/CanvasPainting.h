#pragma once
// Pixel work shared by the skin editor's brushes: the full-screen canvas they paint on and the
// round dabs they paint with.
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/PixelTexture.h"

namespace Engine {
class RawImage;
}

namespace Code::SkinEditor {

// A transparent canvas of the given size, shown by `image` (when there is one) and uploaded.
std::shared_ptr<Engine::PixelTexture> CreateCanvas(Engine::RawImage* image, int width, int height);

// How much of a soft dab of radius r covers a pixel at squared distance d2 from its centre:
// 1 within r − 3 of the centre, falling linearly in d² to 0 at the rim.
float DabCoverage(float d2, float r);

// A soft dab: every pixel within r of (x, y) blends towards `colour` by its coverage times the
// colour's alpha.
void PaintSoftDab(Engine::PixelTexture& canvas, Engine::Vec2 centre, float r, Engine::Color colour);
// A hard dab: every pixel within r of (x, y) becomes `colour`.
void PaintHardDab(Engine::PixelTexture& canvas, Engine::Vec2 centre, float r, Engine::Color colour);

// The pointer's position in canvas pixels (top-left origin, as the screen's).
Engine::Vec2 PointerPixel();

}  // namespace Code::SkinEditor
