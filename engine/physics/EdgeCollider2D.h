#pragma once
// An open polyline through `points`, two-sided (one Box2D edge per segment), optionally
// thickened by `edgeRadius`. Edges have no area and add no mass.
#include <vector>

#include "engine/physics/Collider2D.h"

namespace Engine {

class EdgeCollider2D : public Collider2D {
public:
    EdgeCollider2D();
    void VisitFields(FieldVisitor& v) override;
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);
    float edgeRadius() const { return edgeRadius_; }
    void SetEdgeRadius(float r);

protected:
    void BuildShapes(const Affine2& toBody, ShapeSink& sink) override;

private:
    std::vector<Vec2> points_;
    float edgeRadius_ = 0;
};

}  // namespace Engine
