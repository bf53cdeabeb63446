/*
 * Redraws the recent part of a stroke as a rounded curve while the left button is held.
 * FixedUpdate adds the pointer to a short list, thins it, turns it into curve samples and stamps
 * hard dabs on them; Update empties the list on release, so the next stroke does not join the
 * last. Hard dabs overwrite pixels, so repainting the same stretch does not make it denser.
 */
#include "Code/SkinEditor/BrushSmooth.h"

#include <string>

#include "Code/SkinEditor/CanvasPainting.h"
#include "Code/SkinEditor/StrokeGeometry.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/RawImage.h"

BRAWLICK_REGISTER_COMPONENT(Code::SkinEditor::BrushSmooth, "BrushSmooth");

namespace Code::SkinEditor {

void BrushSmooth::VisitFields(Engine::FieldVisitor& v) {
    v("RawImage", RawImage);
    v("BrushRadius", BrushRadius);
    v("BrushColor", BrushColor);
    v("SmoothingStep", SmoothingStep);
}

void BrushSmooth::Start() {
    width = Engine::Screen::Width();
    height = Engine::Screen::Height();
    canvasTexture = CreateCanvas(RawImage.Get(), width, height);
}

void BrushSmooth::Clear() {
    if (!canvasTexture) return;
    canvasTexture->Fill({0, 0, 0, 0});
    canvasTexture->Upload();
}

void BrushSmooth::Update() {
    if (Engine::Input::GetMouseButtonUp(Engine::Input::kMouseLeft)) points.clear();
}

void BrushSmooth::AddPoint(Engine::Vec2 p) {
    // The distance is measured from the last kept point, so slow movement adds up until it exceeds
    // one pixel.
    if (!points.empty() && (p - points.back()).SqrMagnitude() <= 1) return;
    points.push_back(p);
    // Dropping the oldest point only ends its pull on the curve; what it already painted stays on
    // the canvas.
    if (points.size() > kMaxPoints) points.erase(points.begin());
}

void BrushSmooth::FixedUpdate() {
    if (!canvasTexture || !Engine::Input::GetMouseButton(Engine::Input::kMouseLeft)) return;
    AddPoint(PointerPixel());
    const std::vector<Engine::Vec2> simplified = Simplify(points, 2);
    std::vector<Engine::Vec2> curve = Smooth(simplified, SmoothingStep);
    Engine::Log::Info(std::to_string(simplified.size()) + " " + std::to_string(curve.size()));
    // A stroke of one point has no curve yet: a tap still leaves its dot.
    if (curve.empty()) curve = simplified;
    for (Engine::Vec2 at : curve) {
        PaintHardDab(*canvasTexture, at, BrushRadius, BrushColor);
        canvasTexture->Upload();
    }
}

}  // namespace Code::SkinEditor
