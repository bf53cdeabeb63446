/*
 * Turns collider-local points into one Box2D edge per consecutive pair, and rebuilds existing
 * fixtures when the points or the radius are set.
 */
#include "engine/physics/EdgeCollider2D.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/physics/AuthoredRanges.h"
#include "engine/physics/PhysicsInternal.h"

BRAWLICK_REGISTER_COMPONENT(Engine::EdgeCollider2D, "EdgeCollider2D");

namespace Engine {

EdgeCollider2D::EdgeCollider2D() : points_{{-0.5f, 0}, {0.5f, 0}} {}

void EdgeCollider2D::VisitFields(FieldVisitor& v) {
    Collider2D::VisitFields(v);
    v("points", points_, AuthoredRange::Offset);
    v("edgeRadius", edgeRadius_, AuthoredRange::Length);
}

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    Rebuild();
}

void EdgeCollider2D::SetEdgeRadius(float r) {
    edgeRadius_ = r;
    Rebuild();
}

void EdgeCollider2D::BuildShapes(const Affine2& toBody, ShapeSink& sink) {
    const Vec2 s = toBody.Scale();
    // An edge has a single radius, so the larger axis scale applies, sign dropped: 0.1 at scale
    // (-2, 1) gives 0.2.
    const float radius = edgeRadius_ * std::max(std::fabs(s.x), std::fabs(s.y));
    // Written as i + 1 because size() - 1 would wrap on an empty list.
    for (size_t i = 0; i + 1 < points_.size(); ++i) {
        const Vec2 a = toBody.Apply(points_[i] + offset()), b = toBody.Apply(points_[i + 1] + offset());
        // Nearly coincident points would give a degenerate edge.
        if ((b - a).SqrMagnitude() < b2_linearSlop * b2_linearSlop) continue;
        b2EdgeShape edge;
        edge.SetTwoSided(PhysicsDetail::ToB2(a), PhysicsDetail::ToB2(b));
        // At zero the edge keeps Box2D's own small default radius.
        if (radius > 0) edge.m_radius = radius;
        sink.Add(edge);
    }
}

}  // namespace Engine
