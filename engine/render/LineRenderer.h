#pragma once
// A polyline of constant width through `points`, given in world units (useWorldSpace) or in the
// object's local space. Joins are round; `loop` closes it.
#include <vector>

#include "engine/render/Renderer.h"

namespace Engine {

class LineRenderer : public Renderer {
public:
    std::vector<Vec2> points;
    bool useWorldSpace = true;
    float width = 0.1f;
    Color color{1, 1, 1, 1};
    bool loop = false;
    bool roundCaps = false;

    void VisitFields(FieldVisitor& v) override;
    void Draw(RenderContext& ctx) override;

    int PositionCount() const { return static_cast<int>(points.size()); }
    void SetPositionCount(int n) { points.resize(n < 0 ? 0 : static_cast<size_t>(n)); }
    void SetPosition(int i, Vec2 p) {
        if (i >= 0 && i < PositionCount()) points[i] = p;
    }
    Vec2 GetPosition(int i) const { return (i >= 0 && i < PositionCount()) ? points[i] : Vec2{}; }
};

}  // namespace Engine
