#pragma once
// Turns shapes into coloured triangles in screen pixels. World renderers, icons and the
// painter's conveniences all tessellate through it. Buffers keep their capacity between uses,
// so a warm frame allocates nothing.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Painter.h"

namespace Engine {

class ShapeBuilder {
public:
    // Segments for a full circle of `radiusPx` pixels: chords stay within a third of a pixel.
    static int CircleSegments(float radiusPx);
    // Largest stretch of `m` (pixels per local unit), which sets how finely curves are cut.
    static float PixelScale(const Affine2& m);
    // Ear clipping of a simple polygon (either winding) into triangle indices, appended to `out`.
    static void Triangulate(const Vec2* points, int count, std::vector<int>& out);

    void Clear() {
        vertices_.clear();
        indices_.clear();
        convex_.clear();
    }
    bool Empty() const { return indices_.empty(); }
    int VertexCount() const { return static_cast<int>(vertices_.size()); }
    int TriangleCount() const { return static_cast<int>(indices_.size() / 3); }

    // Every shape is given in local units and mapped to pixels by `m`.
    void Convex(const Affine2& m, const Vec2* points, int count, Color color);
    void Circle(const Affine2& m, Vec2 center, float radius, Color color, int segments = 0);
    // Axis-aligned box about `center`; corners rounded by `cornerRadius` (clamped to half the
    // shorter side).
    void Box(const Affine2& m, Vec2 center, Vec2 size, float cornerRadius, Color color);
    // The segment a..b thickened by `radius`, with round caps.
    void Capsule(const Affine2& m, Vec2 a, Vec2 b, float radius, Color color);
    // A simple polygon with its triangulation (indices into `points`, three per triangle).
    void Polygon(const Affine2& m, const Vec2* points, int count, const int* triangles, int indexCount, Color color);
    // A strip of `width` through the points, with round joins (and round caps when asked).
    void Polyline(const Affine2& m, const Vec2* points, int count, float width, Color color, bool closed,
                  bool roundCaps);
    // A quad given in pixels, corners in order.
    void QuadPx(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, Color color);

    // Submits everything built so far, in order (convex shapes as such), and clears.
    void Draw(Painter& painter);
    // The same, keeping what was built (a cached shape drawn again).
    void Submit(Painter& painter) const;

    const std::vector<VertexPx>& Vertices() const { return vertices_; }
    const std::vector<int>& Indices() const { return indices_; }

private:
    int AddVertex(Vec2 p, Color c) {
        vertices_.push_back({p, c});
        return static_cast<int>(vertices_.size()) - 1;
    }
    void FanFromScratch(Color color);  // fills the convex outline held in scratch_

    // The convex shapes among the triangles, so Draw can hand them over as such.
    struct ConvexRun {
        int firstVertex, vertexCount, firstIndex, indexCount;
    };

    std::vector<VertexPx> vertices_;
    std::vector<int> indices_;
    std::vector<ConvexRun> convex_;
    std::vector<Vec2> scratch_;
};

}  // namespace Engine
