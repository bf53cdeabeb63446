#pragma once
// A circle of `radius` at `offset`; the radius scales with the larger of the object's |scale|.
#include "engine/physics/Collider2D.h"

namespace Engine {

class CircleCollider2D : public Collider2D {
public:
    void VisitFields(FieldVisitor& v) override;
    float radius() const { return radius_; }
    void SetRadius(float r);

protected:
    void BuildShapes(const Affine2& toBody, ShapeSink& sink) override;

private:
    float radius_ = 0.5f;
};

}  // namespace Engine
