#pragma once
// A sprite drawn as a shape, through its transform's full world matrix (so rotation, scale and
// mirroring by a negative scale all apply). Shapes, in local units about the object's origin:
//   Box      `size`, corners rounded by `cornerRadius`
//   Circle   `radius`
//   Capsule  `size`: the longer side is its length (caps included), the shorter its thickness
//   Polygon  `points`, a simple outline in either winding (concave is fine)
//   Line     `points` as a polyline `lineWidth` thick with round ends
// An outline of `outlineWidth` (world units, 0 = none) in `outlineColor` is drawn behind.
#include <vector>

#include "engine/core/Fields.h"
#include "engine/render/Renderer.h"

namespace Engine {

enum class SpriteShape { Capsule, Box, Circle, Polygon, Line };
template <>
struct EnumNames<SpriteShape> {
    static constexpr const char* names[] = {"Capsule", "Box", "Circle", "Polygon", "Line"};
};

class SpriteRenderer : public Renderer {
public:
    SpriteShape shape = SpriteShape::Box;
    Vec2 size{1, 1};
    float radius = 0.5f;
    std::vector<Vec2> points;
    float lineWidth = 0.1f;
    float cornerRadius = 0;
    Color color{1, 1, 1, 1};
    Color outlineColor{0, 0, 0, 1};
    float outlineWidth = 0;

    void VisitFields(FieldVisitor& v) override;
    void Draw(RenderContext& ctx) override;

    // Builds the shape's triangles into `out` through `localToScreen` (icons use it too).
    void Build(ShapeBuilder& out, const Affine2& localToScreen);

private:
    void BuildShape(ShapeBuilder& out, const Affine2& m, Color c, float grow);
    const std::vector<int>& PolygonTriangles();

    std::vector<Vec2> triangulatedFor_;  // the points the cached triangles belong to
    std::vector<int> triangles_;
};

}  // namespace Engine
