/*
 * Turns one sprite's fields into triangles, with the outline-coloured shape laid under the
 * fill-coloured one. Draw combines the object's world matrix with the view and calls Build, which
 * runs BuildShape once for each visible colour, the outline's enlarged by its width. Triangles
 * pile up in the caller's ShapeBuilder; nothing is painted here.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/ComponentRegistry.h"

namespace Engine {

BRAWLICK_REGISTER_COMPONENT(Engine::SpriteRenderer, "SpriteRenderer");

void SpriteRenderer::VisitFields(FieldVisitor& v) {
    Renderer::VisitFields(v);
    v("shape", shape);
    v("size", size);
    v("radius", radius);
    v("points", points);
    v("lineWidth", lineWidth);
    v("cornerRadius", cornerRadius);
    v("color", color);
    v("outlineColor", outlineColor);
    v("outlineWidth", outlineWidth);
}

const std::vector<int>& SpriteRenderer::PolygonTriangles() {
    // Authored outlines rarely change; triangulate again only when they do.
    if (triangulatedFor_ != points) {
        // A full copy is compared by value, so points can be edited directly. The triangle list is
        // cleared because Triangulate appends.
        triangulatedFor_ = points;
        triangles_.clear();
        ShapeBuilder::Triangulate(points.data(), static_cast<int>(points.size()), triangles_);
    }
    return triangles_;
}

void SpriteRenderer::BuildShape(ShapeBuilder& out, const Affine2& m, Color c, float grow) {
    switch (shape) {
        case SpriteShape::Box:
            // Size 2 by 1 grown by 0.1 becomes 2.2 by 1.2, as both sides move. Sharp corners stay
            // sharp.
            out.Box(m, {0, 0}, {std::fabs(size.x) + 2 * grow, std::fabs(size.y) + 2 * grow},
                    cornerRadius > 0 ? cornerRadius + grow : 0, c);
            break;
        case SpriteShape::Circle: out.Circle(m, {0, 0}, radius + grow, c); break;
        case SpriteShape::Capsule: {
            const float w = std::fabs(size.x), h = std::fabs(size.y);
            const float r = std::min(w, h) * 0.5f;
            // Size 1 by 3 gives r = 0.5 and half = 1: caps centred 1 either side of the origin
            // reach the full length of 3.
            const float half = std::max(w, h) * 0.5f - r;
            const Vec2 a = h >= w ? Vec2{0, -half} : Vec2{-half, 0};
            out.Capsule(m, a, -a, r + grow, c);
            break;
        }
        case SpriteShape::Polygon: {
            if (points.size() < 3) break;
            const int n = static_cast<int>(points.size());
            if (grow > 0) {
                // A stroke centred on the outline puts half its width, grow, outside; a fill drawn
                // later covers the inner half.
                out.Polyline(m, points.data(), n, 2 * grow, c, true, false);
            } else {
                const std::vector<int>& tris = PolygonTriangles();
                out.Polygon(m, points.data(), n, tris.data(), static_cast<int>(tris.size()), c);
            }
            break;
        }
        case SpriteShape::Line:
            out.Polyline(m, points.data(), static_cast<int>(points.size()), lineWidth + 2 * grow, c, false, true);
            break;
    }
}

void SpriteRenderer::Build(ShapeBuilder& out, const Affine2& localToScreen) {
    if (outlineWidth > 0 && outlineColor.a > 0) BuildShape(out, localToScreen, outlineColor, outlineWidth);
    if (color.a > 0) BuildShape(out, localToScreen, color, 0);
}

void SpriteRenderer::Draw(RenderContext& ctx) { Build(ctx.shapes, ctx.worldToScreen * transform().WorldMatrix()); }

}  // namespace Engine
