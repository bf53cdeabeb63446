/*
 * Implements the painter's convenience shapes by building geometry directly in pixels and drawing
 * it back through the painter itself. They share one scratch builder, so each must clear it, add
 * its shape and draw before another starts; leftovers would otherwise be drawn again. The shapes
 * need no transform of their own, so the builder gets the identity wherever it asks for one.
 */
#include "engine/render/Painter.h"

#include "engine/render/PixelTexture.h"
#include "engine/render/ShapeBuilder.h"

namespace Engine {

namespace {
// One builder for the conveniences; drawing happens on the main thread only.
ShapeBuilder& Scratch() {
    static ShapeBuilder builder;
    return builder;
}
const Affine2 kIdentity{};
}  // namespace

void Painter::FillConvex(const Vec2* points, int count, Color color) {
    ShapeBuilder& b = Scratch();
    b.Clear();
    b.Convex(kIdentity, points, count, color);
    b.Draw(*this);
}

void Painter::FillRect(const RectPx& r, Color color) {
    if (r.w <= 0 || r.h <= 0) return;
    ShapeBuilder& b = Scratch();
    b.Clear();
    b.QuadPx({r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}, color);
    b.Draw(*this);
}

void Painter::Pixels(const PixelTexture& texture, const RectPx& dest, Color tint) {
    if (!(tint.a > 0) || dest.w <= 0 || dest.h <= 0) return;
    const std::vector<Rgba8>& shown = texture.Shown();
    const int w = texture.Width(), h = texture.Height();
    // Size of one texture pixel on the target; it may be fractional.
    const float sx = dest.w / float(w), sy = dest.h / float(h);
    ShapeBuilder& b = Scratch();
    b.Clear();
    for (int y = 0; y < h; ++y) {
        const Rgba8* row = shown.data() + size_t(y) * size_t(w);
        // The bottom of row y is computed just as the top of row y + 1, so neighbouring quads
        // share the exact edge and rounding opens no gap. Left and right edges work the same way.
        const float top = dest.y + float(y) * sy, bottom = dest.y + float(y + 1) * sy;
        for (int x = 0; x < w;) {
            const Rgba8 p = row[x];
            // A run ends at the first differing pixel. For a row A A B drawn 30 px wide from 0,
            // one quad covers 0 to 20 and the next 20 to 30.
            int end = x + 1;
            while (end < w && row[end] == p) ++end;
            // Fully transparent runs produce no quad but are still stepped over below.
            if (p.a > 0) {
                const Color c{p.r / 255.f * tint.r, p.g / 255.f * tint.g, p.b / 255.f * tint.b, p.a / 255.f * tint.a};
                const float left = dest.x + float(x) * sx, right = dest.x + float(end) * sx;
                b.QuadPx({left, top}, {right, top}, {right, bottom}, {left, bottom}, c);
            }
            x = end;
        }
    }
    b.Draw(*this);
}

void Painter::FillRoundedRect(const RectPx& r, float cornerRadius, Color color) {
    if (r.w <= 0 || r.h <= 0) return;
    ShapeBuilder& b = Scratch();
    b.Clear();
    // The builder wants centre and size: a rectangle at (10, 20) of 100 by 40 is centred on (60,
    // 40).
    b.Box(kIdentity, {r.x + r.w * 0.5f, r.y + r.h * 0.5f}, {r.w, r.h}, cornerRadius, color);
    b.Draw(*this);
}

void Painter::FillCircle(Vec2 center, float radius, Color color, int segments) {
    ShapeBuilder& b = Scratch();
    b.Clear();
    b.Circle(kIdentity, center, radius, color, segments);
    b.Draw(*this);
}

void Painter::FillCapsule(Vec2 a, Vec2 b, float radius, Color color) {
    ShapeBuilder& s = Scratch();
    s.Clear();
    s.Capsule(kIdentity, a, b, radius, color);
    s.Draw(*this);
}

void Painter::Line(Vec2 a, Vec2 b, float width, Color color) {
    ShapeBuilder& s = Scratch();
    s.Clear();
    const Vec2 pts[2] = {a, b};
    s.Polyline(kIdentity, pts, 2, width, color, false, false);
    s.Draw(*this);
}

void Painter::FillPie(Vec2 center, float radius, float fromDegrees, float sweepDegrees, Color color) {
    if (!(radius > 0) || sweepDegrees == 0) return;
    // A full turn or more is a plain circle. This returns before the scratch builder is touched,
    // because FillCircle uses the same one.
    if (std::fabs(sweepDegrees) >= 360.f) {
        FillCircle(center, radius, color);
        return;
    }
    ShapeBuilder& s = Scratch();
    s.Clear();
    // Pixels have y down, so a counter-clockwise sweep on screen turns towards negative y.
    const int steps = std::max(
        2, std::min(127, static_cast<int>(ShapeBuilder::CircleSegments(radius) * std::fabs(sweepDegrees) / 360.f)));
    // Room for the centre and the arc: at most 127 steps give 128 arc points, 129 in all. The step
    // count is the circle's share for the sweep; if the full circle has 48 segments, 90° takes 12.
    Vec2 pts[130];
    int n = 0;
    pts[n++] = center;
    for (int i = 0; i <= steps && n < 130; ++i) {
        const float a = (fromDegrees + sweepDegrees * i / steps) * Deg2Rad;
        // With centre (50, 50), radius 10 and a sweep from 0 to 90°, the arc runs from (60, 50) to
        // (50, 40), which is up on screen. A negative sweep turns clockwise.
        pts[n++] = {center.x + radius * std::cos(a), center.y - radius * std::sin(a)};
    }
    s.Convex(kIdentity, pts, n, color);
    s.Draw(*this);
}

}  // namespace Engine
