/*
 * Turns pointer positions into places to paint. SegmentDabs serves straight strokes by spacing
 * points along one segment. Smooth serves rounded ones: it thins the polyline through Simplify,
 * which splits at the point farthest from the chord, and samples a cubic over each remaining
 * piece.
 */
#include "Code/SkinEditor/StrokeGeometry.h"

#include <algorithm>
#include <cmath>

namespace Code::SkinEditor {

namespace {

using Engine::Vec2;

float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// Appends the kept points of [a, b) of `points`: the farthest point beyond epsilon splits
// the range, the left part recursively and the right part by continuing from it.
void SimplifyRange(const std::vector<Vec2>& points, size_t a, size_t b, float epsilon, std::vector<Vec2>& out) {
    // Only the start of a range is appended, so a split point is not doubled and the caller must
    // add the final end. With epsilon 2, (0,0), (5,5), (10,0) splits at distance 5: the recursion
    // emits (0,0), the loop goes on to emit (5,5), and Simplify adds (10,0). Epsilon must not be
    // negative, or a split could fall on a itself.
    for (;;) {
        float farthest = 0;
        size_t index = a;
        for (size_t i = a + 1; i < b; ++i) {
            const float d = DistanceFromLine(points[i], points[a], points[b]);
            if (d > farthest) {
                farthest = d;
                index = i;
            }
        }
        if (!(farthest > epsilon)) {
            out.push_back(points[a]);
            return;
        }
        SimplifyRange(points, a, index, epsilon, out);
        a = index;
    }
}

Vec2 CubicBezier(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t) {
    const float u = 1 - t;
    const float w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
    return {w0 * p0.x + w1 * p1.x + w2 * p2.x + w3 * p3.x, w0 * p0.y + w1 * p1.y + w2 * p2.y + w3 * p3.y};
}

}  // namespace

std::vector<Vec2> SegmentDabs(Vec2 from, Vec2 to, float spacing) {
    const Vec2 d{to.x - from.x, to.y - from.y};
    const float n = spacing > 0 ? Length(d) / spacing : 0.f;
    if (!(n > 0) || !std::isfinite(n)) return {to};
    std::vector<Vec2> dabs;
    dabs.reserve(static_cast<size_t>(n) + 1);
    // Length 10 with spacing 4 gives n = 2.5 and t = 0, 0.4, 0.8; `to` itself is reached only when
    // n is whole.
    for (int k = 0; float(k) <= n; ++k) {
        const float t = std::min(float(k) / n, 1.f);
        dabs.push_back({from.x + t * d.x, from.y + t * d.y});
    }
    return dabs;
}

float DistanceFromLine(Vec2 p, Vec2 a, Vec2 b) {
    const float length = Length({b.x - a.x, b.y - a.y});
    if (!(length > 0)) return Length({p.x - a.x, p.y - a.y});
    // The cross product is the parallelogram's area, and dividing by the base leaves the height:
    // (5,5) against (0,0)–(10,0) gives 50 / 10 = 5.
    return std::fabs((b.y - a.y) * p.x - (b.x - a.x) * p.y + b.x * a.y - b.y * a.x) / length;
}

std::vector<Vec2> Simplify(const std::vector<Vec2>& points, float epsilon) {
    if (points.size() < 3) return points;
    std::vector<Vec2> out;
    SimplifyRange(points, 0, points.size() - 1, epsilon, out);
    out.push_back(points.back());
    return out;
}

std::vector<Vec2> Smooth(const std::vector<Vec2>& points, float step) {
    const std::vector<Vec2> s = Simplify(points, 2);
    std::vector<Vec2> out;
    if (s.size() < 2) return out;
    const size_t last = s.size() - 1;
    for (size_t k = 0; k < last; ++k) {
        // At the ends the missing neighbour is replaced by the end point itself. The cubic runs
        // from p0 to p3, while p1 and p2 only pull on it, so neighbouring pieces overlap.
        const Vec2 p0 = s[k > 0 ? k - 1 : 0], p1 = s[k], p2 = s[k + 1], p3 = s[std::min(k + 2, last)];
        if (!(step > 0)) {
            out.push_back(CubicBezier(p0, p1, p2, p3, 0));
            continue;
        }
        for (int i = 0;; ++i) {
            // Multiplying instead of accumulating keeps rounding errors from adding up; step 0.1
            // gives ten samples, t = 0 to 0.9.
            const float t = float(i) * step;
            if (!(t < 1)) break;
            out.push_back(CubicBezier(p0, p1, p2, p3, t));
        }
    }
    return out;
}

}  // namespace Code::SkinEditor
