/*
 * Builds flat icons from circles, boxes, capsules, polygons and thick lines. The shapes are laid
 * out in a nominal square from -1 to 1 on both axes, with y growing towards the top, and a matrix
 * carries them to the screen. Draw gathers the kind, matrix and two colours into a key, runs Build
 * when the key differs from the last one, keeps the triangles in the icon and submits them. The
 * helpers share scratch buffers, so points must be handed to the shape builder before the next
 * helper is called.
 */
#include "Code/UI/Misc/VectorIcon.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/render/ShapeBuilder.h"
#include "engine/ui/RectTransform.h"

namespace Code::UI {

using Engine::Affine2;
using Engine::Color;
using Engine::ShapeBuilder;
using Engine::Vec2;

namespace {

// Reused by every icon, so a warm frame allocates nothing.
ShapeBuilder g_shapes;
std::vector<Vec2> g_points;
std::vector<int> g_triangles;

constexpr float kPi = 3.14159265358979f;

// Angles run counter-clockwise from the x axis: 90 degrees at radius 1 is (0, 1), the top of the
// icon.
Vec2 Polar(float degrees, float radius, Vec2 centre = {}) {
    const float a = degrees * kPi / 180.f;
    return {centre.x + std::cos(a) * radius, centre.y + std::sin(a) * radius};
}

// A shape that every ray from `centre` leaves once (stars): a fan of triangles from the centre.
void StarShape(const Affine2& m, Vec2 centre, int tips, float outer, float inner, float startDegrees, Color c) {
    // Point 0 is the centre and rim point i sits at 1 + i, with outer and inner radii alternating.
    // Five tips give ten rim points 36 degrees apart. The remainder closes the fan: for i = 9 the
    // triangle is 0, 10, 1.
    g_points.clear();
    g_triangles.clear();
    g_points.push_back(centre);
    const int n = tips * 2;
    for (int i = 0; i < n; ++i)
        g_points.push_back(Polar(startDegrees + 180.f * float(i) / float(tips), (i % 2) ? inner : outer, centre));
    for (int i = 0; i < n; ++i) {
        g_triangles.push_back(0);
        g_triangles.push_back(1 + i);
        g_triangles.push_back(1 + (i + 1) % n);
    }
    g_shapes.Polygon(m, g_points.data(), int(g_points.size()), g_triangles.data(), int(g_triangles.size()), c);
}

// For outlines with inward corners, such as the crown's notches, which cannot be filled as a
// convex shape. The points must stay unchanged between the two calls, as the triangles are indices
// into them.
void Concave(const Affine2& m, std::initializer_list<Vec2> outline, Color c) {
    g_points.assign(outline.begin(), outline.end());
    g_triangles.clear();
    ShapeBuilder::Triangulate(g_points.data(), int(g_points.size()), g_triangles);
    g_shapes.Polygon(m, g_points.data(), int(g_points.size()), g_triangles.data(), int(g_triangles.size()), c);
}

// A convex outline with its corners rounded by `round` (a line of that width around it).
void Rounded(const Affine2& m, std::initializer_list<Vec2> outline, float round, Color c) {
    std::vector<Vec2>& p = g_points;
    p.assign(outline.begin(), outline.end());
    g_shapes.Convex(m, p.data(), int(p.size()), c);
    if (round > 0) g_shapes.Polyline(m, p.data(), int(p.size()), round, c, true, true);
}

// Cuts the sweep into steps of about 8 degrees, with at least four: 285 degrees gives int(35.6) =
// 35 pieces and 36 points. The end may be smaller than the start, which sweeps clockwise.
void Arc(const Affine2& m, Vec2 centre, float radius, float fromDegrees, float toDegrees, float width, Color c,
         bool roundCaps = true) {
    g_points.clear();
    const int n = std::max(4, int(std::fabs(toDegrees - fromDegrees) / 8.f));
    for (int i = 0; i <= n; ++i)
        g_points.push_back(Polar(fromDegrees + (toDegrees - fromDegrees) * float(i) / float(n), radius, centre));
    g_shapes.Polyline(m, g_points.data(), int(g_points.size()), width, c, false, roundCaps);
}

// Places a figure designed around (0, 0) by scaling it with s and moving it to at. With s 0.82 at
// (-0.46, 0.1), the left foot (-0.36, -0.92) lands near (-0.755, -0.654). Limb thickness scales
// along with it.
void Figure(const Affine2& m, Vec2 at, float s, Color c) {
    const float r = 0.1f * s;
    auto P = [&](float x, float y) { return Vec2{at.x + x * s, at.y + y * s}; };
    g_shapes.Circle(m, P(0, 0.64f), 0.27f * s, c);
    g_shapes.Capsule(m, P(0, 0.3f), P(0, -0.28f), r, c);
    g_shapes.Capsule(m, P(0, 0.2f), P(-0.5f, -0.08f), r, c);
    g_shapes.Capsule(m, P(0, 0.2f), P(0.5f, -0.08f), r, c);
    g_shapes.Capsule(m, P(0, -0.28f), P(-0.36f, -0.92f), r, c);
    g_shapes.Capsule(m, P(0, -0.28f), P(0.36f, -0.92f), r, c);
}

// Order makes the ring: the smaller body disc covers the middle of the rim disc and leaves a band
// from 0.6 to 0.74 of the radius, then the mark goes on top.
void CoinAt(const Affine2& m, Vec2 at, float r, Color body, Color rim) {
    g_shapes.Circle(m, at, r, body);
    g_shapes.Circle(m, at, r * 0.74f, rim);
    g_shapes.Circle(m, at, r * 0.6f, body);
    g_shapes.Box(m, at, {r * 0.2f, r * 0.72f}, r * 0.1f, rim);
}

// Here c paints the body and d the inner marks. Shapes added later lie over earlier ones, so the
// order of calls within a case matters. A kind without a case adds nothing.
void Build(IconKind kind, const Affine2& m, Color c, Color d) {
    switch (kind) {
        case IconKind::Star: StarShape(m, {0, -0.06f}, 5, 1.0f, 0.47f, 90, c); break;
        case IconKind::Crown:
            Concave(m,
                    {{-0.82f, -0.62f},
                     {0.82f, -0.62f},
                     {0.98f, 0.46f},
                     {0.44f, 0.02f},
                     {0, 0.7f},
                     {-0.44f, 0.02f},
                     {-0.98f, 0.46f}},
                    c);
            for (Vec2 tip : {Vec2{-0.98f, 0.5f}, Vec2{0, 0.76f}, Vec2{0.98f, 0.5f}}) g_shapes.Circle(m, tip, 0.13f, c);
            g_shapes.Box(m, {0, -0.5f}, {1.64f, 0.2f}, 0.04f, d);
            for (float x : {-0.45f, 0.f, 0.45f}) g_shapes.Circle(m, {x, -0.2f}, 0.1f, d);
            break;
        case IconKind::Coin: CoinAt(m, {0, 0}, 1.0f, c, d); break;
        case IconKind::CoinStack:
            CoinAt(m, {-0.4f, -0.3f}, 0.58f, c, d);
            CoinAt(m, {0.4f, -0.3f}, 0.58f, c, d);
            CoinAt(m, {0, 0.36f}, 0.58f, c, d);
            break;
        case IconKind::Gear: {
            // Eight teeth, 45 degrees apart. A tooth spans 0.53 to 0.99 from the centre, so its
            // root is hidden under the 0.72 disc. The turn is multiplied in on the right to act in
            // icon units before m.
            for (int k = 0; k < 8; ++k) {
                const Affine2 turned = m * Affine2::TRS({0, 0}, 45.f * float(k), {1, 1});
                g_shapes.Box(turned, {0, 0.76f}, {0.36f, 0.46f}, 0.06f, c);
            }
            g_shapes.Circle(m, {0, 0}, 0.72f, c);
            g_shapes.Circle(m, {0, 0}, 0.3f, d);
            break;
        }
        case IconKind::Pause:
            g_shapes.Box(m, {-0.36f, 0}, {0.4f, 1.5f}, 0.12f, c);
            g_shapes.Box(m, {0.36f, 0}, {0.4f, 1.5f}, 0.12f, c);
            break;
        case IconKind::Play: Rounded(m, {{-0.5f, -0.78f}, {0.82f, 0}, {-0.5f, 0.78f}}, 0.2f, c); break;
        case IconKind::Next:
            g_shapes.Box(m, {-0.34f, 0}, {1.0f, 0.42f}, 0.12f, c);
            Rounded(m, {{0.06f, -0.72f}, {0.9f, 0}, {0.06f, 0.72f}}, 0.16f, c);
            break;
        case IconKind::Restart: {
            // The arc runs counter-clockwise from 55 to 340 degrees and leaves a gap of 75. The
            // arrowhead sits on the start of the arc and points clockwise into that gap.
            const float a0 = 55.f, r = 0.66f;
            Arc(m, {0, 0}, r, a0, a0 + 285.f, 0.28f, c);
            const Vec2 at = Polar(a0, r), radial = Polar(a0, 1.f);
            const Vec2 dir{radial.y, -radial.x};  // against the arc's direction
            // The base of the head lies across the line, from 0.3 to 1.02 from the centre, and its
            // tip is 0.42 ahead along dir.
            Rounded(m, {at + radial * 0.36f, at + dir * 0.42f, at - radial * 0.36f}, 0.1f, c);
            break;
        }
        case IconKind::Skip:
            Rounded(m, {{-0.92f, -0.66f}, {-0.12f, 0}, {-0.92f, 0.66f}}, 0.12f, c);
            Rounded(m, {{-0.16f, -0.66f}, {0.64f, 0}, {-0.16f, 0.66f}}, 0.12f, c);
            g_shapes.Box(m, {0.8f, 0}, {0.22f, 1.4f}, 0.08f, c);
            break;
        case IconKind::Lock:
            // The half circle ends at y 0.12 with flat ends. The two short boxes, as wide as the
            // line, overlap those ends and reach down to -0.13, below the top of the body at 0.1,
            // so shackle and body join.
            Arc(m, {0, 0.12f}, 0.4f, 0, 180, 0.2f, c, false);
            g_shapes.Box(m, {-0.4f, 0.0f}, {0.2f, 0.26f}, 0, c);
            g_shapes.Box(m, {0.4f, 0.0f}, {0.2f, 0.26f}, 0, c);
            g_shapes.Box(m, {0, -0.42f}, {1.3f, 1.04f}, 0.18f, c);
            g_shapes.Circle(m, {0, -0.34f}, 0.14f, d);
            g_shapes.Box(m, {0, -0.52f}, {0.1f, 0.3f}, 0.04f, d);
            break;
        case IconKind::Video:
            g_shapes.Box(m, {0, 0}, {1.8f, 1.26f}, 0.26f, c);
            Rounded(m, {{-0.24f, -0.36f}, {0.42f, 0}, {-0.24f, 0.36f}}, 0.1f, d);
            break;
        case IconKind::Wheel: {
            g_shapes.Circle(m, {0, -0.08f}, 0.92f, c);
            // Taking every second k paints four sectors of 45 degrees, from 22.5 to 67.5, from
            // 112.5 to 157.5 and so on, and the body disc shows between them. A sector is the
            // centre plus seven rim points, narrow enough to be convex. Radius 0.76 inside 0.92
            // leaves an outer rim.
            for (int k = 0; k < 8; k += 2) {
                g_points.clear();
                g_points.push_back({0, -0.08f});
                for (int i = 0; i <= 6; ++i)
                    g_points.push_back(Polar(22.5f + 45.f * float(k) + 45.f * float(i) / 6.f, 0.76f, {0, -0.08f}));
                g_shapes.Convex(m, g_points.data(), int(g_points.size()), d);
            }
            g_shapes.Circle(m, {0, -0.08f}, 0.2f, c);
            Rounded(m, {{-0.2f, 0.98f}, {0.2f, 0.98f}, {0, 0.66f}}, 0.08f, c);
            break;
        }
        case IconKind::Stickman: Figure(m, {0, 0.02f}, 1.0f, c); break;
        case IconKind::TwoPlayers:
            Figure(m, {-0.46f, 0.1f}, 0.82f, c);
            Figure(m, {0.46f, 0.1f}, 0.82f, d);
            break;
        case IconKind::Speaker:
            g_shapes.Box(m, {-0.6f, 0}, {0.36f, 0.62f}, 0.06f, c);
            Rounded(m, {{-0.46f, -0.31f}, {0.06f, -0.74f}, {0.06f, 0.74f}, {-0.46f, 0.31f}}, 0.08f, c);
            Arc(m, {0.08f, 0}, 0.42f, -42, 42, 0.13f, c);
            Arc(m, {0.08f, 0}, 0.74f, -45, 45, 0.13f, c);
            break;
        case IconKind::Shake:
            g_shapes.Box(m, {0, 0}, {0.78f, 1.46f}, 0.16f, c);
            g_shapes.Box(m, {0, 0.04f}, {0.54f, 1.0f}, 0.06f, d);
            for (float x : {-0.66f, 0.66f}) g_shapes.Capsule(m, {x, -0.36f}, {x, 0.36f}, 0.07f, c);
            for (float x : {-0.9f, 0.9f}) g_shapes.Capsule(m, {x, -0.2f}, {x, 0.2f}, 0.07f, c);
            break;
        case IconKind::Cross:
            g_shapes.Capsule(m, {-0.66f, -0.66f}, {0.66f, 0.66f}, 0.19f, c);
            g_shapes.Capsule(m, {-0.66f, 0.66f}, {0.66f, -0.66f}, 0.19f, c);
            break;
        case IconKind::Drop: {
            // A circle and the two tangents from the tip to it.
            const Vec2 tip[3] = {{-0.5706f, 0.12f}, {0.5706f, 0.12f}, {0, 1.0f}};
            // The tip is 1.25 above the circle's centre, so the tangent points lie 0.68 * 0.68 /
            // 1.25 = 0.37 above that centre, at y 0.12. A new radius or tip needs new points.
            g_shapes.Circle(m, {0, -0.25f}, 0.68f, c);
            g_shapes.Convex(m, tip, 3, c);
            g_shapes.Circle(m, {-0.26f, -0.34f}, 0.15f, d);
            break;
        }
        case IconKind::Splat:
            g_shapes.Circle(m, {0, 0}, 0.52f, c);
            // Seven arms 51.4 degrees apart come to 359.8, close to a full turn. An arm starts at
            // 0.3, inside the central disc, and ends inside its own blob, so the parts join.
            for (int k = 0; k < 7; ++k) {
                const float a = 20.f + 51.4f * float(k);
                const float r = (k % 2) ? 0.2f : 0.27f;
                g_shapes.Capsule(m, Polar(a, 0.3f), Polar(a, 0.7f), r * 0.7f, c);
                g_shapes.Circle(m, Polar(a, 0.74f), r, c);
            }
            g_shapes.Circle(m, {0.82f, -0.72f}, 0.1f, c);
            g_shapes.Circle(m, {-0.86f, 0.62f}, 0.08f, c);
            break;
        case IconKind::Sparkle: StarShape(m, {0, 0}, 4, 1.0f, 0.26f, 90, c); break;
        case IconKind::Check:
            g_points.assign({{-0.72f, 0.02f}, {-0.2f, -0.5f}, {0.74f, 0.56f}});
            g_shapes.Polyline(m, g_points.data(), 3, 0.32f, c, false, true);
            break;
        // A full turn drawn as an open line whose first and last points meet.
        case IconKind::Ring: Arc(m, {0, 0}, 0.9f, 0, 360, 0.16f, c, false); break;
        case IconKind::Power:  // the quit button: a ring open at the top with a bar through the gap
            // 415 is 55 plus a full turn, so the arc goes the long way round and leaves a gap from
            // 55 to 125 degrees, centred on the top. Ending at 55 would draw just the gap.
            Arc(m, {0, -0.06f}, 0.7f, 125.f, 415.f, 0.24f, c);
            g_shapes.Box(m, {0, 0.36f}, {0.24f, 0.92f}, 0.12f, c);
            break;
    }
}

}  // namespace

void VectorIcon::VisitFields(Engine::FieldVisitor& v) {
    Graphic::VisitFields(v);
    v("kind", kind);
    v("detailColor", detailColor);
}

void VectorIcon::Draw(Engine::Painter& painter, float alpha) {
    Engine::RectTransform* rect = Rect();
    if (!rect) return;
    const Vec2 size = rect->Size();
    if (!(size.x > 0) || !(size.y > 0)) return;
    const Color body = DrawColor(alpha);
    // The detail colour gets the same tint and alpha as a separate product, so the marks fade
    // together with the body.
    const Color detail{detailColor.r * tint.r, detailColor.g * tint.g, detailColor.b * tint.b,
                       Engine::Clamp01(detailColor.a * tint.a * alpha)};
    // Both must be invisible to skip the icon, as the marks can show without a body.
    if (body.a <= 0 && detail.a <= 0) return;
    const float half = std::min(size.x, size.y) * 0.5f;
    // For a 200 by 100 rectangle half is 50, so the icon's corner (1, 1) lands at (150, 100) and
    // its centre at (100, 50).
    const Affine2 toIcon{half, 0, 0, half, size.x * 0.5f, size.y * 0.5f};
    // The key must hold everything Build reads. An input added to Build but not to Key would leave
    // the old triangles on show when it changes.
    const Key key{kind, rect->LocalToScreen() * toIcon, body, detail};
    // The flag covers the first draw, when builtFrom_ does not yet describe any triangles.
    if (!hasBuilt_ || !(key == builtFrom_)) {
        g_shapes.Clear();
        Build(kind, key.toScreen, body, detail);
        built_ = g_shapes;  // keeps its buffers' capacity: no allocation once warm
        builtFrom_ = key;
        hasBuilt_ = true;
    }
    built_.Submit(painter);
}

BRAWLICK_REGISTER_COMPONENT(VectorIcon, "VectorIcon");

}  // namespace Code::UI
