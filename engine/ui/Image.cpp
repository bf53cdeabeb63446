/*
 * Turns a shape, its rectangle and a fill amount into triangles, and decides which points hit it.
 * Draw builds an outline in local units, cuts it to a wipe or a wedge when the fill is below 1,
 * maps the points to the screen and sends them as one fan. The steps pass data through shared
 * scratch vectors that are cleared before each use, so one draw must finish before another starts,
 * and all on one thread.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Painter.h"
#include "engine/ui/RectTransform.h"

BRAWLICK_REGISTER_COMPONENT(Engine::Image, "Image");

namespace Engine {

namespace {

// Scratch buffers reused by every image, so drawing allocates nothing once warm.
std::vector<Vec2> g_outline, g_clipped, g_fan;
std::vector<VertexPx> g_vertices;
std::vector<int> g_indices;

// One segment per two pixels of radius, kept within 6..96: a 40 pixel corner gets 20 segments.
int ArcSegments(float radiusPx) { return std::clamp(int(radiusPx * 0.5f), 6, 96); }

// The shape's outline in rectangle-local units (origin lower-left, y up), counter-clockwise.
void BuildOutline(ImageShape shape, Vec2 size, float cornerRadius, float pxPerUnit, std::vector<Vec2>& out) {
    out.clear();
    const float w = size.x, h = size.y;
    if (shape == ImageShape::Circle) {
        Vec2 c{w / 2, h / 2};
        // Four quarter arcs' worth of points, kept within 24..160: a 50 pixel radius gives 25 * 4
        // = 100, and a 100 pixel one gives 200, cut to 160.
        int n = std::max(24, ArcSegments(std::max(w, h) / 2 * pxPerUnit) * 4);
        n = std::min(n, 160);
        for (int i = 0; i < n; ++i) {
            float a = 2 * Pi * float(i) / float(n);
            out.push_back({c.x + std::cos(a) * w / 2, c.y + std::sin(a) * h / 2});
        }
        return;
    }
    float r = shape == ImageShape::RoundedRect ? std::clamp(cornerRadius, 0.f, std::min(w, h) / 2) : 0.f;
    if (r <= 0) {
        out.push_back({0, 0});
        out.push_back({w, 0});
        out.push_back({w, h});
        out.push_back({0, h});
        return;
    }
    const int n = ArcSegments(r * pxPerUnit);
    // Counter-clockwise from the lower right, matching the quarter turn a0 gains per corner;
    // another order would make the outline cross itself.
    const Vec2 centres[4] = {{w - r, r}, {w - r, h - r}, {r, h - r}, {r, r}};
    for (int corner = 0; corner < 4; ++corner) {
        float a0 = -Pi / 2 + float(corner) * Pi / 2;  // lower-right arc starts pointing down
        for (int i = 0; i <= n; ++i) {
            float a = a0 + (Pi / 2) * float(i) / float(n);
            out.push_back({centres[corner].x + std::cos(a) * r, centres[corner].y + std::sin(a) * r});
        }
    }
}

// Keeps the part of a convex polygon where dot(p, normal) <= limit.
void ClipHalfPlane(const std::vector<Vec2>& in, Vec2 normal, float limit, std::vector<Vec2>& out) {
    // Clearing first means in and out must be different vectors.
    out.clear();
    const size_t n = in.size();
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = in[i], b = in[(i + 1) % n];
        float da = Vec2::Dot(a, normal) - limit, db = Vec2::Dot(b, normal) - limit;
        if (da <= 0) out.push_back(a);
        // The crossing point, by linear interpolation: with a limit of 25, an edge from x 0 to 100
        // has da -25 and db 75, so it is cut at 0.25 of its length. A vertex exactly on the limit
        // is kept by the line above and makes no second point.
        if ((da < 0 && db > 0) || (da > 0 && db < 0)) out.push_back(a + (b - a) * (da / (da - db)));
    }
}

// Where a ray from `c` (inside the convex polygon) along `dir` leaves it.
Vec2 RayExit(const std::vector<Vec2>& poly, Vec2 c, Vec2 dir) {
    float best = 0;
    const size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = poly[i], e = poly[(i + 1) % n] - a;
        float denom = Vec2::Cross(dir, e);
        if (std::fabs(denom) < 1e-9f) continue;
        Vec2 ac = a - c;
        // Solves c + dir * t = a + e * u by cross products: t is the distance along the ray, u the
        // position on the edge. The slack on u keeps a ray through a corner from slipping between
        // two edges.
        float t = Vec2::Cross(ac, e) / denom;
        float u = Vec2::Cross(ac, dir) / denom;
        if (t > 0 && u >= -1e-4f && u <= 1 + 1e-4f) best = std::max(best, t);
    }
    return c + dir * best;
}

float Wrap2Pi(float a) {
    a = std::fmod(a, 2 * Pi);
    return a < 0 ? a + 2 * Pi : a;
}

// A pie wedge of the outline: the centre first, then the rim points in sweep order.
void BuildRadial(const std::vector<Vec2>& poly, Vec2 c, float startAngle, float sweep, bool clockwise,
                 std::vector<Vec2>& out) {
    out.clear();
    out.push_back(c);
    auto dirAt = [&](float rel) {
        float a = clockwise ? startAngle - rel : startAngle + rel;
        return Vec2{std::cos(a), std::sin(a)};
    };
    out.push_back(RayExit(poly, c, dirAt(0)));
    // Outline corners inside the sweep, ordered by how far round they are.
    const size_t first = out.size();
    for (const Vec2& p : poly) {
        Vec2 d = p - c;
        if (d.SqrMagnitude() < 1e-12f) continue;
        float a = std::atan2(d.y, d.x);
        float rel = Wrap2Pi(clockwise ? startAngle - a : a - startAngle);
        // Corners at either end of the sweep are left out, as the two RayExit points already stand
        // there.
        if (rel > 1e-5f && rel < sweep - 1e-5f) out.push_back(p);
    }
    // Fan triangles join neighbouring points, so the rim must follow the sweep. From the top,
    // clockwise by a quarter, a 100 x 100 square gives (50, 50), (50, 100), (100, 100), (100, 50).
    std::sort(out.begin() + long(first), out.end(), [&](Vec2 p, Vec2 q) {
        auto relOf = [&](Vec2 v) {
            float a = std::atan2(v.y - c.y, v.x - c.x);
            return Wrap2Pi(clockwise ? startAngle - a : a - startAngle);
        };
        return relOf(p) < relOf(q);
    });
    out.push_back(RayExit(poly, c, dirAt(sweep)));
}

}  // namespace

void Image::VisitFields(FieldVisitor& v) {
    Graphic::VisitFields(v);
    v("shape", shape);
    v("cornerRadius", cornerRadius);
    v("fillAmount", fillAmount);
    v("fillMethod", fillMethod);
    v("fillOrigin", fillOrigin);
    v("fillClockwise", fillClockwise);
}

void Image::Draw(Painter& painter, float alpha) {
    RectTransform* rect = Rect();
    if (!rect) return;
    const float fill = Clamp01(fillAmount);
    const Color c = DrawColor(alpha);
    if (fill <= 0 || c.a <= 0) return;
    const Vec2 size = rect->Size();
    if (!(size.x > 0) || !(size.y > 0)) return;
    const Affine2 m = rect->LocalToScreen();
    // The square root of the area scale, used as a length scale; the absolute value is needed
    // because a flip of y makes the determinant negative.
    const float pxPerUnit = std::sqrt(std::fabs(m.Determinant()));
    BuildOutline(shape, size, cornerRadius, pxPerUnit, g_outline);

    // Either way the result is a fan around its first point: a convex outline, or a wedge whose
    // first point is the centre.
    const std::vector<Vec2>* poly = &g_outline;
    if (fill < 1) {
        switch (fillMethod) {
            case FillMethod::Horizontal:
                // Keeps x >= (1 - fill) * width: 0.25 of 200 from the right keeps 150..200.
                if (fillOrigin == 1) ClipHalfPlane(g_outline, {-1, 0}, -(1 - fill) * size.x, g_clipped);
                else ClipHalfPlane(g_outline, {1, 0}, fill * size.x, g_clipped);
                poly = &g_clipped;
                break;
            case FillMethod::Vertical:
                if (fillOrigin == 1) ClipHalfPlane(g_outline, {0, -1}, -(1 - fill) * size.y, g_clipped);
                else ClipHalfPlane(g_outline, {0, 1}, fill * size.y, g_clipped);
                poly = &g_clipped;
                break;
            case FillMethod::Radial360: {
                static constexpr float kOrigins[4] = {-Pi / 2, 0, Pi / 2, Pi};
                float start = kOrigins[std::clamp(fillOrigin, 0, 3)];
                BuildRadial(g_outline, size * 0.5f, start, fill * 2 * Pi, fillClockwise, g_fan);
                poly = &g_fan;
                break;
            }
        }
    }
    const auto& pts = *poly;
    if (pts.size() < 3) return;
    g_vertices.clear();
    g_indices.clear();
    for (const Vec2& p : pts) g_vertices.push_back({m.Apply(p), c});
    const int n = int(pts.size());
    // n points give n - 2 triangles: 5 points make (0, 1, 2), (0, 2, 3) and (0, 3, 4).
    for (int i = 1; i + 1 < n; ++i) {
        g_indices.push_back(0);
        g_indices.push_back(i);
        g_indices.push_back(i + 1);
    }
    painter.Triangles(g_vertices.data(), int(g_vertices.size()), g_indices.data(), int(g_indices.size()));
}

bool Image::HitTest(Vec2 screen) const {
    RectTransform* rect = Rect();
    if (!rect) return false;
    // fillAmount plays no part in the test: a partly filled image takes pointers over its whole
    // shape. A rounded rectangle is tested the same way as a plain one.
    if (shape != ImageShape::Circle) return rect->ContainsScreenPoint(screen);
    Vec2 size = rect->Size();
    if (!(size.x > 0) || !(size.y > 0)) return false;
    Vec2 p = rect->ScreenToCentre(screen);
    float nx = p.x / (size.x / 2), ny = p.y / (size.y / 2);
    return nx * nx + ny * ny <= 1;
}

}  // namespace Engine
