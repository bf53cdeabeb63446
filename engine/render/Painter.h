#pragma once
// Low-level drawing onto the current render target, in screen pixels (origin top-left, y down).
// World renderers and the UI both draw through it; the SDL renderer implements it for a window
// and for offscreen capture.
#include <string>

#include "engine/core/Math.h"

namespace Engine {

class PixelTexture;

struct RectPx {
    float x = 0, y = 0, w = 0, h = 0;  // top-left corner and size, pixels
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
};

struct VertexPx {
    Vec2 pos;
    Color color;
};

class Painter {
public:
    virtual ~Painter() = default;

    // Target size in pixels.
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    virtual void Clear(Color c) = 0;
    // Indexed triangles of coloured vertices (the one primitive everything else reduces to).
    virtual void Triangles(const VertexPx* vertices, int vertexCount, const int* indices, int indexCount) = 0;
    // Triangles known to tile one convex shape of one colour, whose outline is the vertices
    // [outlineFirst, outlineFirst + outlineCount) in order. A painter may fill the outline
    // directly (the same pixels: both follow the pixel-centre rule); by default it draws the
    // triangles.
    virtual void ConvexShape(const VertexPx* vertices, int vertexCount, const int* indices, int indexCount,
                             int outlineFirst, int outlineCount) {
        Triangles(vertices, vertexCount, indices, indexCount);
    }

    // UTF-8 text with its top-left corner at `topLeft`; `pixelSize` is the font's pixel height
    // (its size in pixels, rounded to whole pixels). "\n" starts a new line.
    virtual void Text(const std::string& utf8, Vec2 topLeft, float pixelSize, Color color) = 0;
    // Width of the widest line and height of all lines (line height is a little more than
    // pixelSize: it includes the font's ascent and descent).
    virtual Vec2 MeasureText(const std::string& utf8, float pixelSize) = 0;

    // A CPU texture's shown picture stretched over `dest` (nearest pixel), each pixel's colour
    // times `tint`. By default as one quad per run of equal pixels in a row, which is exact
    // but slow for busy pictures; a painter with textures does better.
    virtual void Pixels(const PixelTexture& texture, const RectPx& dest, Color tint);

    // Restricts drawing to a rectangle (scroll views); null clears it.
    virtual void SetClip(const RectPx* clip) = 0;

    // Conveniences built on Triangles (implemented once in Painter.cpp).
    void FillConvex(const Vec2* points, int count, Color color);
    void FillRect(const RectPx& r, Color color);
    void FillRoundedRect(const RectPx& r, float cornerRadius, Color color);
    void FillCircle(Vec2 center, float radius, Color color, int segments = 0);
    // A thick segment with round caps: a capsule from a to b of the given radius.
    void FillCapsule(Vec2 a, Vec2 b, float radius, Color color);
    void Line(Vec2 a, Vec2 b, float width, Color color);
    // A pie slice from `fromDegrees` over `sweepDegrees`, counter-clockwise as seen on screen
    // (0 = pointing right); radial fills of images use it.
    void FillPie(Vec2 center, float radius, float fromDegrees, float sweepDegrees, Color color);
};

}  // namespace Engine
