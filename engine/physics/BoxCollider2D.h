#pragma once
// A box of `size` centred at `offset`, rounded outwards by `edgeRadius`.
#include "engine/physics/Collider2D.h"

namespace Engine {

class BoxCollider2D : public Collider2D {
public:
    void VisitFields(FieldVisitor& v) override;
    Vec2 size() const { return size_; }
    void SetSize(Vec2 s);
    float edgeRadius() const { return edgeRadius_; }
    void SetEdgeRadius(float r);

protected:
    void BuildShapes(const Affine2& toBody, ShapeSink& sink) override;

private:
    Vec2 size_{1, 1};
    float edgeRadius_ = 0;
};

}  // namespace Engine
