#pragma once
// A capsule filling `size`: two half discs joined by a rectangle, along `direction`. Box2D 2.4
// has no capsule, so it is one polygon: a thin box core along the axis whose polygon radius
// rounds it out to the capsule (one fixture, one contact per pair). Mass and ray casts use the
// exact capsule. When the size is as wide as it is long it is a circle.
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsTypes.h"

namespace Engine {

class CapsuleCollider2D : public Collider2D {
public:
    void VisitFields(FieldVisitor& v) override;
    Vec2 size() const { return size_; }
    void SetSize(Vec2 s);
    CapsuleDirection2D direction() const { return direction_; }
    void SetDirection(CapsuleDirection2D d);

protected:
    void BuildShapes(const Affine2& toBody, ShapeSink& sink) override;
    void AddMass(float density, MassSum& sum) const override;
    bool RayCastShape(b2Fixture* f, int child, const b2RayCastInput& in, b2RayCastOutput& out) const override;

private:
    Vec2 size_{0.5f, 1};
    CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
    // The built capsule in the body's frame: the segment between the cap centres and radius.
    Vec2 p0_{}, p1_{};
    float radius_ = 0;
};

}  // namespace Engine
