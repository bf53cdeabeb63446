/*
 * Turns a box's size, offset and edge radius into one Box2D polygon. Both setters store the value
 * and call Rebuild, which drops the fixtures and comes back into BuildShapes with the current
 * transform; without a body the value simply waits for the next build.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/physics/AuthoredRanges.h"
#include "engine/physics/PhysicsInternal.h"

BRAWLICK_REGISTER_COMPONENT(Engine::BoxCollider2D, "BoxCollider2D");

namespace Engine {

void BoxCollider2D::VisitFields(FieldVisitor& v) {
    Collider2D::VisitFields(v);
    v("size", size_, AuthoredRange::Length);
    v("edgeRadius", edgeRadius_, AuthoredRange::Length);
}

void BoxCollider2D::SetSize(Vec2 s) {
    size_ = s;
    Rebuild();
}

void BoxCollider2D::SetEdgeRadius(float r) {
    edgeRadius_ = r;
    Rebuild();
}

void BoxCollider2D::BuildShapes(const Affine2& toBody, ShapeSink& sink) {
    const Vec2 h = size_ * 0.5f;
    const Vec2 o = offset();
    Vec2 corners[4] = {toBody.Apply(o + Vec2{-h.x, -h.y}), toBody.Apply(o + Vec2{h.x, -h.y}),
                       toBody.Apply(o + Vec2{h.x, h.y}), toBody.Apply(o + Vec2{-h.x, h.y})};
    // Box2D welds vertices closer than half its linear slop and would replace a degenerate box
    // by a default one: refuse such boxes instead.
    const float e0 = (corners[1] - corners[0]).Magnitude(), e1 = (corners[3] - corners[0]).Magnitude();
    // Written as !(e > slop) so that a NaN edge is refused too. The collider then keeps its body
    // but has no fixture.
    if (!(e0 > b2_linearSlop) || !(e1 > b2_linearSlop)) {
        Log::Error("BoxCollider2D on '" + gameObject()->name + "': size too small for a box");
        return;
    }
    b2Vec2 pts[4];
    const bool mirrored = toBody.Determinant() < 0;  // mirroring reverses the winding
    // A mirrored box takes corners 3, 2, 1, 0, so the points run counterclockwise either way.
    for (int i = 0; i < 4; ++i) pts[i] = PhysicsDetail::ToB2(corners[mirrored ? 3 - i : i]);
    b2PolygonShape shape;
    shape.Set(pts, 4);
    if (edgeRadius_ > 0) {
        // Edge radius 0.1 under scale (2, -3) becomes 0.1 * 3 = 0.3.
        Vec2 s = toBody.Scale();
        shape.m_radius = edgeRadius_ * std::max(std::fabs(s.x), std::fabs(s.y));
    }
    sink.Add(shape);
}

}  // namespace Engine
