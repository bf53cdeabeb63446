/*
 * Exposes the line's fields to a visitor and draws the points as one polyline into the shared
 * shape builder, which the render system then paints.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"

namespace Engine {

BRAWLICK_REGISTER_COMPONENT(Engine::LineRenderer, "LineRenderer");

void LineRenderer::VisitFields(FieldVisitor& v) {
    Renderer::VisitFields(v);
    v("points", points);
    v("useWorldSpace", useWorldSpace);
    v("width", width);
    v("color", color);
    v("loop", loop);
    v("roundCaps", roundCaps);
}

void LineRenderer::Draw(RenderContext& ctx) {
    if (points.size() < 2 || !(color.a > 0)) return;
    // World-space points skip the object's transform; local ones pass through it before the
    // camera's mapping.
    const Affine2 m = useWorldSpace ? ctx.worldToScreen : ctx.worldToScreen * transform().WorldMatrix();
    ctx.shapes.Polyline(m, points.data(), static_cast<int>(points.size()), width, color, loop, roundCaps);
}

}  // namespace Engine
