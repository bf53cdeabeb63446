#pragma once
// A polygon through `points` (collider-local, offset added). Box2D takes convex polygons of at
// most 8 vertices; anything else is split (ear clipping, then convex pieces) and reported as an
// error so the data can be fixed. Mirroring reverses the winding; that is corrected.
#include <vector>

#include "engine/physics/Collider2D.h"

namespace Engine {

class PolygonCollider2D : public Collider2D {
public:
    PolygonCollider2D();
    void VisitFields(FieldVisitor& v) override;
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);

protected:
    void BuildShapes(const Affine2& toBody, ShapeSink& sink) override;

private:
    std::vector<Vec2> points_;
};

}  // namespace Engine
