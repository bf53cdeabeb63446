/*
 * Builds one Box2D circle in the body's frame from the radius and offset; a new radius goes
 * through Rebuild, so live fixtures are replaced.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/physics/AuthoredRanges.h"
#include "engine/physics/PhysicsInternal.h"

BRAWLICK_REGISTER_COMPONENT(Engine::CircleCollider2D, "CircleCollider2D");

namespace Engine {

void CircleCollider2D::VisitFields(FieldVisitor& v) {
    Collider2D::VisitFields(v);
    v("radius", radius_, AuthoredRange::PositiveLength);
}

void CircleCollider2D::SetRadius(float r) {
    radius_ = r;
    Rebuild();
}

void CircleCollider2D::BuildShapes(const Affine2& toBody, ShapeSink& sink) {
    Vec2 s = toBody.Scale();
    // Radius 0.5 under scale (-2, 1) gives 0.5 * 2 = 1.
    float r = radius_ * std::max(std::fabs(s.x), std::fabs(s.y));
    // A zero or NaN radius adds no fixture.
    if (!(r > 0)) return;
    b2CircleShape shape;
    shape.m_p = PhysicsDetail::ToB2(toBody.Apply(offset()));
    shape.m_radius = r;
    sink.Add(shape);
}

}  // namespace Engine
