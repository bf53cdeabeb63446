/*
 * Draws a world-space label through the painter. Awake and each Draw pass the key and text to
 * TextTable::Refresh, then Draw turns the object's transform into a pixel size and screen
 * position.
 */
#include "engine/render/TextMesh.h"

#include "engine/core/ComponentRegistry.h"

namespace Engine {

BRAWLICK_REGISTER_COMPONENT(Engine::TextMesh, "TextMesh");

void TextMesh::VisitFields(FieldVisitor& v) {
    Renderer::VisitFields(v);
    v("text", text);
    v("textKey", textKey);
    v("characterSize", characterSize);
    v("color", color);
    v("anchor", anchor);
}

void TextMesh::Awake() { TextTable::Refresh(textKey, textResolved_, text); }

void TextMesh::Draw(RenderContext& ctx) {
    TextTable::Refresh(textKey, textResolved_, text);
    if (text.empty() || !(color.a > 0)) return;
    const Affine2 world = transform().WorldMatrix();
    // The square root of the area factor gives one uniform scale, and the absolute value keeps
    // mirrored objects positive. Scaling 4 by 1 gives 2, so size 0.5 at 100 pixels per unit
    // becomes 100 px.
    const float scale = std::sqrt(std::fabs(world.Determinant()));
    const float px = characterSize * scale * ctx.pixelsPerUnit;
    if (px < 1.f) return;
    // Shapes queued so far must land below the text.
    ctx.shapes.Draw(ctx.painter);
    const Vec2 at = ctx.worldToScreen.Apply({world.tx, world.ty});
    const Vec2 extent = ctx.painter.MeasureText(text, px);
    float x = at.x - extent.x * 0.5f;
    if (anchor == TextMeshAnchor::Left) x = at.x;
    else if (anchor == TextMeshAnchor::Right) x = at.x - extent.x;
    ctx.painter.Text(text, {x, at.y - extent.y * 0.5f}, px, color);
}

}  // namespace Engine
