/*
 * Paints a soft stroke while the left button is held. Start makes the canvas, and until it exists
 * FixedUpdate and Clear do nothing. Update works between strokes: with the button up it keeps the
 * smoothing target on the pointer, and on release it forgets the last painted point. FixedUpdate
 * then joins new points to the last one and uploads once per step.
 */
#include "Code/SkinEditor/Brush.h"

#include <algorithm>

#include "Code/SkinEditor/CanvasPainting.h"
#include "Code/SkinEditor/StrokeGeometry.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/RawImage.h"

BRAWLICK_REGISTER_COMPONENT(Code::SkinEditor::Brush, "Brush");

namespace Code::SkinEditor {

void Brush::VisitFields(Engine::FieldVisitor& v) {
    v("RawImage", RawImage);
    v("BrushRadius", BrushRadius);
    v("BrushColor", BrushColor);
    v("Smoothing", Smoothing);
}

void Brush::Start() {
    Engine::Time::SetTargetFrameRate(60);
    Engine::Time::SetTimeScale(1);
    width = Engine::Screen::Width();
    height = Engine::Screen::Height();
    canvasTexture = CreateCanvas(RawImage.Get(), width, height);
    targetPos = PointerPixel();
}

void Brush::Clear() {
    if (!canvasTexture) return;
    canvasTexture->Fill({0, 0, 0, 0});
    canvasTexture->Upload();
}

void Brush::Update() {
    if (!Engine::Input::GetMouseButton(Engine::Input::kMouseLeft)) targetPos = PointerPixel();
    if (Engine::Input::GetMouseButtonUp(Engine::Input::kMouseLeft)) lastPos = {-1, -1};
}

void Brush::FixedUpdate() {
    if (!canvasTexture || !Engine::Input::GetMouseButton(Engine::Input::kMouseLeft)) return;
    Engine::Vec2 p = PointerPixel();
    if (Smoothing > 0) {
        // Covers a share of the remaining gap: with a 0.02 s step and Smoothing 10, a fifth of it.
        // The clamp keeps high rates from overshooting the pointer.
        targetPos += (p - targetPos) * std::clamp(Engine::Time::FixedDeltaTime() * Smoothing, 0.f, 1.f);
        p = targetPos;
    } else {
        targetPos = p;
    }
    PaintSegmentTo(p);
    canvasTexture->Upload();
}

void Brush::PaintSegmentTo(Engine::Vec2 p) {
    if (lastPos.x < 0) {
        Dab(p);
    } else {
        // Radius 12 gives a spacing of 4, so a 10-pixel segment gets dabs at 0, 4 and 8; the next
        // segment starts at p itself and closes the gap.
        for (Engine::Vec2 at : SegmentDabs(lastPos, p, BrushRadius / 3)) Dab(at);
    }
    lastPos = p;
}

void Brush::Dab(Engine::Vec2 at) { PaintSoftDab(*canvasTexture, at, BrushRadius, BrushColor); }

}  // namespace Code::SkinEditor
