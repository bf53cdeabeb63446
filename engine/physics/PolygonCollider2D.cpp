/*
 * Turns an outline of points into convex polygon shapes for Box2D. BuildShapes brings the points
 * into body space, thins them, sets the winding, and then keeps the outline whole, cuts it into a
 * fan or clips it into triangles. The order matters, because the convexity test and the ear
 * clipping both expect counter-clockwise points without repeats. The work is done on a local copy,
 * so points_ stays as authored.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/physics/AuthoredRanges.h"
#include "engine/physics/PhysicsInternal.h"

BRAWLICK_REGISTER_COMPONENT(Engine::PolygonCollider2D, "PolygonCollider2D");

namespace Engine {

namespace {

// Shoelace sum: positive for counter-clockwise outlines, negative for clockwise ones. For the
// default unit square each of the four edges adds 0.5, and half of 2 gives an area of 1.
float SignedArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) a += Vec2::Cross(p[i], p[(i + 1) % n]);
    return 0.5f * a;
}

// Drops repeated points and points on a straight line through their neighbours.
void Simplify(std::vector<Vec2>& p) {
    const float weld = b2_linearSlop * b2_linearSlop;
    bool changed = true;
    // Removing a point changes its neighbours' corners, so the scan starts afresh after each
    // removal. It can end with two points, which the caller must reject.
    while (changed && p.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
            const Vec2 prev = p[(i + p.size() - 1) % p.size()], cur = p[i], next = p[(i + 1) % p.size()];
            const bool duplicate = (cur - prev).SqrMagnitude() < weld;
            // The cross product over both edge lengths is the sine of the turn, so the tolerance
            // below does not depend on the polygon's size. In (0,0), (1,0), (2,0), (2,2) the point
            // (1,0) gives 0 and is dropped. A spike that doubles straight back gives 0 as well.
            const float cross = Vec2::Cross(cur - prev, next - cur);
            const bool straight =
                std::fabs(cross) <= 1e-7f * (cur - prev).Magnitude() * (next - cur).Magnitude() + 1e-12f;
            if (duplicate || straight) {
                p.erase(p.begin() + static_cast<long>(i));
                changed = true;
                break;
            }
        }
    }
}

// Each corner has to turn strictly left. A straight corner fails too, so Simplify must have run
// first.
bool IsConvexCCW(const std::vector<Vec2>& p) {
    for (size_t i = 0, n = p.size(); i < n; ++i)
        if (Vec2::Cross(p[(i + 1) % n] - p[i], p[(i + 2) % n] - p[(i + 1) % n]) <= 0) return false;
    return true;
}

// Expects a counter-clockwise triangle. Points on an edge count as inside, so an ear that another
// corner merely touches is not clipped.
bool PointInTriangle(Vec2 q, Vec2 a, Vec2 b, Vec2 c) {
    return Vec2::Cross(b - a, q - a) >= 0 && Vec2::Cross(c - b, q - b) >= 0 && Vec2::Cross(a - c, q - c) >= 0;
}

// Ear clipping of a simple counter-clockwise polygon into triangles; false when it is not
// simple (no ear is found).
bool Triangulate(std::vector<Vec2> p, std::vector<std::vector<Vec2>>& out) {
    // Takes p by value because clipping eats it up. Each round removes one point, so n points give
    // n - 2 triangles, 4 for a hexagon. On failure, out may already hold some triangles.
    while (p.size() > 3) {
        bool clipped = false;
        const size_t n = p.size();
        for (size_t i = 0; i < n; ++i) {
            const Vec2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
            if (Vec2::Cross(b - a, c - b) <= 0) continue;  // reflex corner
            bool empty = true;
            for (size_t j = 0; j < n && empty; ++j) {
                // The ear's own corners lie on its border and would count as inside.
                if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
                if (PointInTriangle(p[j], a, b, c)) empty = false;
            }
            if (!empty) continue;
            out.push_back({a, b, c});
            p.erase(p.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) return false;
    }
    out.push_back(p);
    return true;
}

// A piece Box2D accepts as it is: 3..8 points, none welded together, with area.
bool Acceptable(const std::vector<Vec2>& piece) {
    // Compares all pairs, not just neighbours, since splitting can bring distant points of the
    // outline into one piece. The area test also turns away clockwise pieces.
    if (piece.size() < 3 || piece.size() > b2_maxPolygonVertices) return false;
    for (size_t i = 0; i < piece.size(); ++i)
        for (size_t j = i + 1; j < piece.size(); ++j)
            if ((piece[i] - piece[j]).SqrMagnitude() < b2_linearSlop * b2_linearSlop) return false;
    return SignedArea(piece) > 1e-6f;
}

}  // namespace

PolygonCollider2D::PolygonCollider2D() : points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}} {}

void PolygonCollider2D::VisitFields(FieldVisitor& v) {
    Collider2D::VisitFields(v);
    v("points", points_, AuthoredRange::Offset);
}

// The shapes are derived from points_, so a new outline needs a rebuild to take effect.
void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    Rebuild();
}

void PolygonCollider2D::BuildShapes(const Affine2& toBody, ShapeSink& sink) {
    const std::string who = "PolygonCollider2D on '" + gameObject()->name + "'";
    std::vector<Vec2> p;
    p.reserve(points_.size());
    // The offset is added before the transform, so it turns and scales with the collider.
    for (Vec2 q : points_) p.push_back(toBody.Apply(q + offset()));
    Simplify(p);
    if (p.size() < 3 || std::fabs(SignedArea(p)) < 1e-6f) {
        Log::Error(who + ": the points enclose no area; no shape made");
        return;
    }
    // Authored either way round, and mirroring flips it: Box2D wants counter-clockwise.
    if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());

    std::vector<std::vector<Vec2>> pieces;
    if (IsConvexCCW(p)) {
        if (p.size() <= b2_maxPolygonVertices) {
            pieces.push_back(p);
        } else {
            // A fan of convex pieces sharing the first point.
            for (size_t i = 1; i + 1 < p.size(); i += b2_maxPolygonVertices - 2) {
                // Ten points with a limit of 8 give {0, 1..7} and {0, 7, 8, 9}: i moves on by 6,
                // so neighbouring pieces share the edge from point 0 to point 7.
                std::vector<Vec2> piece{p[0]};
                for (size_t j = i; j < p.size() && j <= i + b2_maxPolygonVertices - 2; ++j) piece.push_back(p[j]);
                pieces.push_back(std::move(piece));
            }
            Log::Error(who + ": " + std::to_string(p.size()) + " vertices, Box2D takes at most " +
                       std::to_string(b2_maxPolygonVertices) + "; split into " + std::to_string(pieces.size()) +
                       " pieces");
        }
    } else {
        if (!Triangulate(p, pieces)) {
            Log::Error(who + ": the outline crosses itself; no shape made");
            return;
        }
        Log::Error(who + ": not convex; split into " + std::to_string(pieces.size()) + " triangles");
    }
    for (const auto& piece : pieces) {
        if (!Acceptable(piece)) continue;  // a sliver too thin for Box2D
        // Acceptable has capped the piece at b2_maxPolygonVertices, so this array cannot overflow.
        b2Vec2 v[b2_maxPolygonVertices];
        for (size_t i = 0; i < piece.size(); ++i) v[i] = PhysicsDetail::ToB2(piece[i]);
        b2PolygonShape shape;
        shape.Set(v, static_cast<int32>(piece.size()));
        sink.Add(shape);
    }
}

}  // namespace Engine
