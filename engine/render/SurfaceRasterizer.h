#pragma once
// Fills single-coloured triangles straight into a 32-bit ARGB surface: the offscreen painter's
// fast path. SDL's software renderer tests every pixel of a triangle's bounding box and blends
// through a temporary surface per triangle; this walks spans and blends in place, so a large
// translucent panel costs about as much as copying it.
//
// Coverage follows the pixel-centre rule (a pixel is filled when its centre lies inside, left
// and top edges inclusive), so triangles sharing an edge never both cover a pixel: translucent
// shapes made of many triangles show no seams.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/render/Painter.h"

struct SDL_Surface;

namespace Engine {

class SurfaceRasterizer {
public:
    explicit SurfaceRasterizer(SDL_Surface* target);

    // Limits filling to a rectangle of whole pixels; null lifts the limit.
    void SetClip(const RectPx* clip);
    void Clear(Color c);
    // Indexed triangles, all of colour `c` (premultiplied by nothing: straight alpha).
    void Fill(const VertexPx* vertices, int vertexCount, const int* indices, int indexCount, Color c);
    void FillTriangle(Vec2 a, Vec2 b, Vec2 c);
    // A convex outline (points in order, either winding) of colour `c`, row by row: the pixels
    // the outline's triangles would cover, with one setup instead of one per triangle.
    void FillConvex(const VertexPx* outline, int count, Color c);
    // Blends colour `c` through the alpha of an ARGB surface (rendered text) placed with its
    // top-left corner at pixel (x, y).
    void BlendCoverage(const SDL_Surface* coverage, int x, int y, Color c);

    // The colour as packed ARGB with its 0..256 blend weight, set by Fill or Begin.
    void Begin(Color c);

private:
    void Span(int y, int x0, int x1);

    SDL_Surface* surface_;
    uint8_t* pixels_;
    int pitch_, width_, height_;
    int clipX0_ = 0, clipY0_ = 0, clipX1_ = 0, clipY1_ = 0;
    uint32_t packed_ = 0;             // ARGB of the colour at full alpha
    uint32_t srcRB_ = 0, srcAG_ = 0;  // its channels times the weight, for blending
    uint32_t weight_ = 256;           // 0..256
};

}  // namespace Engine
