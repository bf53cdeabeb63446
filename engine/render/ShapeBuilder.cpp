/*
 * Cuts shapes given in local units into coloured pixel triangles and hands them to a Painter in
 * the order they were built. Convex outlines are first mapped into scratch_, then FanFromScratch
 * turns them into vertices, indices and a ConvexRun; Polygon, QuadPx and Polyline's segments
 * append plain triangles to the same buffers. Indices are absolute positions in vertices_, so
 * shapes pile up until Clear or Draw empties the buffers. Triangulate stands apart and touches no
 * member.
 */
#include "engine/render/ShapeBuilder.h"

#include <cmath>

namespace Engine {

int ShapeBuilder::CircleSegments(float radiusPx) {
    constexpr float kTolerance = 0.33f;  // pixels between chord and arc
    // The negated test also catches NaN, and it keeps acos below from getting an argument of zero
    // or less.
    if (!(radiusPx > kTolerance)) return 4;
    // A chord strays from the arc by r * (1 - cos(Pi / n)); solving for n gives this. For 10
    // pixels it is Pi / acos(0.967), about 12.2, so 13 segments. The cap of 128 takes over near a
    // radius of 1100 pixels, past which chords stray further.
    int n = static_cast<int>(std::ceil(Pi / std::acos(1.f - kTolerance / radiusPx)));
    n = std::max(n, radiusPx >= 3.f ? 8 : 4);
    return std::min(n, 128);
}

float ShapeBuilder::PixelScale(const Affine2& m) {
    return std::max(std::sqrt(m.a * m.a + m.b * m.b), std::sqrt(m.c * m.c + m.d * m.d));
}

void ShapeBuilder::FanFromScratch(Color color) {
    const int n = static_cast<int>(scratch_.size());
    if (n < 3) {
        scratch_.clear();
        return;
    }
    const int base = static_cast<int>(vertices_.size());
    const int firstIndex = static_cast<int>(indices_.size());
    int top = 0;
    for (int i = 0; i < n; ++i) {
        vertices_.push_back({scratch_[i], color});
        if (scratch_[i].y < scratch_[top].y) top = i;
    }
    // Walk down both sides from the topmost point, always taking the higher next point: every
    // triangle is then a band across the shape, so a rasteriser that scans each triangle's
    // bounding box (the software renderer) touches little more than the shape. A fan from one
    // point would make long thin triangles with large boxes.
    auto next = [n](int i) { return i + 1 == n ? 0 : i + 1; };
    auto prev = [n](int i) { return i == 0 ? n - 1 : i - 1; };
    int l = next(top), r = prev(top);
    indices_.push_back(base + top);
    indices_.push_back(base + l);
    indices_.push_back(base + r);
    // n points give n - 2 triangles, each step moving one side on by a point. For the square
    // (0,0), (10,0), (10,10), (0,10) the top is point 0, l is 1 and r is 3: after 0,1,3 the left
    // side moves to 2 and adds 1,2,3.
    for (int emitted = 1; emitted < n - 2; ++emitted) {
        const int nl = next(l), nr = prev(r);
        if (scratch_[nl].y <= scratch_[nr].y) {
            indices_.push_back(base + l);
            indices_.push_back(base + nl);
            indices_.push_back(base + r);
            l = nl;
        } else {
            indices_.push_back(base + r);
            indices_.push_back(base + l);
            indices_.push_back(base + nr);
            r = nr;
        }
    }
    // Submit passes this run on as an outline, so its n vertices must stay contiguous and in
    // outline order from base.
    convex_.push_back({base, n, firstIndex, static_cast<int>(indices_.size()) - firstIndex});
    scratch_.clear();
}

void ShapeBuilder::Convex(const Affine2& m, const Vec2* points, int count, Color color) {
    scratch_.clear();
    for (int i = 0; i < count; ++i) scratch_.push_back(m.Apply(points[i]));
    FanFromScratch(color);
}

namespace {
// Appends points of an arc about `c` of radius r from angle `from` over `sweep` radians,
// `steps` chords (steps + 1 points), already mapped by m.
void Arc(std::vector<Vec2>& out, const Affine2& m, Vec2 c, float r, float from, float sweep, int steps) {
    const float d = sweep / static_cast<float>(steps);
    const float cd = std::cos(d), sd = std::sin(d);
    float cs = std::cos(from), sn = std::sin(from);
    for (int i = 0; i <= steps; ++i) {
        out.push_back(m.Apply({c.x + r * cs, c.y + r * sn}));
        // Angle addition turns the direction by d without calling cos and sin for each point. sn
        // still needs the old cs, hence the temporary.
        const float ncs = cs * cd - sn * sd;
        sn = sn * cd + cs * sd;
        cs = ncs;
    }
}
}  // namespace

void ShapeBuilder::Circle(const Affine2& m, Vec2 center, float radius, Color color, int segments) {
    if (!(radius > 0)) return;
    const int n = segments > 2 ? segments : CircleSegments(radius * PixelScale(m));
    scratch_.clear();
    // The closing point would repeat the first, so the sweep stops one step short: 8 segments make
    // 7 steps of 45 degrees, ending at 315.
    Arc(scratch_, m, center, radius, 0.f, 2 * Pi * (n - 1) / n, n - 1);
    FanFromScratch(color);
}

void ShapeBuilder::Box(const Affine2& m, Vec2 center, Vec2 size, float cornerRadius, Color color) {
    const float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
    if (hx <= 0 || hy <= 0) return;
    const float r = std::min(std::max(cornerRadius, 0.f), std::min(hx, hy));
    scratch_.clear();
    const float ps = PixelScale(m);
    if (r * ps < 0.5f) {
        scratch_.push_back(m.Apply({center.x - hx, center.y - hy}));
        scratch_.push_back(m.Apply({center.x + hx, center.y - hy}));
        scratch_.push_back(m.Apply({center.x + hx, center.y + hy}));
        scratch_.push_back(m.Apply({center.x - hx, center.y + hy}));
    } else {
        // A quarter of a full circle's segments, at least two: a 10 pixel corner gets 13 / 4 = 3
        // chords, thus 4 points.
        const int steps = std::max(2, CircleSegments(r * ps) / 4);
        const float ix = hx - r, iy = hy - r;
        // The start angles follow on from one another, so the points go round in one direction;
        // the straight sides arise between one arc's end and the next one's start.
        Arc(scratch_, m, {center.x + ix, center.y - iy}, r, -Pi / 2, Pi / 2, steps);
        Arc(scratch_, m, {center.x + ix, center.y + iy}, r, 0.f, Pi / 2, steps);
        Arc(scratch_, m, {center.x - ix, center.y + iy}, r, Pi / 2, Pi / 2, steps);
        Arc(scratch_, m, {center.x - ix, center.y - iy}, r, Pi, Pi / 2, steps);
    }
    FanFromScratch(color);
}

void ShapeBuilder::Capsule(const Affine2& m, Vec2 a, Vec2 b, float radius, Color color) {
    if (!(radius > 0)) return;
    Vec2 axis = b - a;
    const float len = axis.Magnitude();
    if (len < 1e-6f) {
        Circle(m, a, radius, color);
        return;
    }
    const float angle = std::atan2(axis.y, axis.x);
    const int steps = std::max(3, CircleSegments(radius * PixelScale(m)) / 2);
    scratch_.clear();
    // Each cap is a half circle facing away from the other end. With a at (0,0) and b at (10,0),
    // b's cap runs from -90 to 90 degrees and a's from 90 to 270; the gaps between them become the
    // long sides.
    Arc(scratch_, m, b, radius, angle - Pi / 2, Pi, steps);
    Arc(scratch_, m, a, radius, angle + Pi / 2, Pi, steps);
    FanFromScratch(color);
}

void ShapeBuilder::Polygon(const Affine2& m, const Vec2* points, int count, const int* triangles, int indexCount,
                           Color color) {
    if (count < 3 || indexCount < 3) return;
    const int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < count; ++i) vertices_.push_back({m.Apply(points[i]), color});
    for (int i = 0; i + 2 < indexCount; i += 3) {
        const int t0 = triangles[i], t1 = triangles[i + 1], t2 = triangles[i + 2];
        // Checked before base is added, since a bad index could otherwise land on another shape's
        // vertex. Only that triangle is dropped.
        if (t0 < 0 || t1 < 0 || t2 < 0 || t0 >= count || t1 >= count || t2 >= count) continue;
        indices_.push_back(base + t0);
        indices_.push_back(base + t1);
        indices_.push_back(base + t2);
    }
}

void ShapeBuilder::Polyline(const Affine2& m, const Vec2* points, int count, float width, Color color, bool closed,
                            bool roundCaps) {
    if (count < 2 || !(width > 0)) return;
    const float hw = width * 0.5f;
    const int segments = closed ? count : count - 1;
    for (int i = 0; i < segments; ++i) {
        const Vec2 a = points[i], b = points[(i + 1) % count];
        const Vec2 d = (b - a).Normalized();
        if (d.x == 0 && d.y == 0) continue;
        const Vec2 n{-d.y * hw, d.x * hw};
        QuadPx(m.Apply(a + n), m.Apply(b + n), m.Apply(b - n), m.Apply(a - n), color);
    }
    // Round joins hide the notches between segments once the line is thick enough to show them.
    if (hw * PixelScale(m) >= 1.f) {
        // Thinner lines get neither joins nor caps, even with roundCaps set. A closed line has no
        // ends, so every point gets its circle.
        for (int i = 0; i < count; ++i) {
            const bool end = !closed && (i == 0 || i == count - 1);
            if (!end || roundCaps) Circle(m, points[i], hw, color);
        }
    }
}

void ShapeBuilder::QuadPx(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, Color color) {
    const int base = static_cast<int>(vertices_.size());
    vertices_.push_back({p0, color});
    vertices_.push_back({p1, color});
    vertices_.push_back({p2, color});
    vertices_.push_back({p3, color});
    const int quad[6] = {0, 1, 2, 0, 2, 3};
    for (int q : quad) indices_.push_back(base + q);
}

void ShapeBuilder::Draw(Painter& painter) {
    Submit(painter);
    Clear();
}

void ShapeBuilder::Submit(Painter& painter) const {
    const VertexPx* v = vertices_.data();
    const int vertexCount = static_cast<int>(vertices_.size());
    int done = 0;  // indices handed over so far
    // Runs are recorded as indices grow, so one forward walk keeps the drawing order. A quad, an
    // 8-point circle and another quad go out as indices 0-5 through Triangles, 6-23 through
    // ConvexShape and 24-29 through Triangles.
    for (const ConvexRun& run : convex_) {
        if (run.firstIndex > done) painter.Triangles(v, vertexCount, indices_.data() + done, run.firstIndex - done);
        painter.ConvexShape(v, vertexCount, indices_.data() + run.firstIndex, run.indexCount, run.firstVertex,
                            run.vertexCount);
        done = run.firstIndex + run.indexCount;
    }
    if (static_cast<int>(indices_.size()) > done)
        painter.Triangles(v, vertexCount, indices_.data() + done, static_cast<int>(indices_.size()) - done);
}

// Each clipped ear removes one point and adds one triangle, and the final fan covers the rest, so
// three or more points yield count - 2 triangles: a convex pentagon gives two ears and one last
// triangle.
void ShapeBuilder::Triangulate(const Vec2* points, int count, std::vector<int>& out) {
    if (count < 3) return;
    // Orientation from the signed area; ears must turn the same way.
    float area2 = 0;
    for (int i = 0; i < count; ++i) area2 += Vec2::Cross(points[i], points[(i + 1) % count]);
    const float sign = area2 >= 0 ? 1.f : -1.f;
    std::vector<int> ring(count);
    for (int i = 0; i < count; ++i) ring[i] = i;

    auto inside = [](Vec2 p, Vec2 a, Vec2 b, Vec2 c, float s) {
        return s * Vec2::Cross(b - a, p - a) >= 0 && s * Vec2::Cross(c - b, p - b) >= 0 &&
               s * Vec2::Cross(a - c, p - c) >= 0;
    };
    int guard = 0;
    while (ring.size() > 3 && guard < count * count) {
        ++guard;
        const int n = static_cast<int>(ring.size());
        bool clipped = false;
        for (int i = 0; i < n; ++i) {
            const int ip = ring[(i + n - 1) % n], ic = ring[i], in = ring[(i + 1) % n];
            const Vec2 a = points[ip], b = points[ic], c = points[in];
            if (sign * Vec2::Cross(b - a, c - b) <= 0) continue;  // reflex or flat
            bool empty = true;
            for (int k = 0; k < n && empty; ++k) {
                const int j = ring[k];
                if (j == ip || j == ic || j == in) continue;
                // A repeated point at a corner's position would pass the inside test and block the
                // ear, so it is ignored.
                if (points[j] == a || points[j] == b || points[j] == c) continue;
                if (inside(points[j], a, b, c, sign)) empty = false;
            }
            if (!empty) continue;
            out.push_back(ip);
            out.push_back(ic);
            out.push_back(in);
            ring.erase(ring.begin() + i);
            clipped = true;
            break;
        }
        if (!clipped) break;  // degenerate outline: fan what is left
    }
    for (size_t k = 1; k + 1 < ring.size(); ++k) {
        out.push_back(ring[0]);
        out.push_back(ring[k]);
        out.push_back(ring[k + 1]);
    }
}

}  // namespace Engine
