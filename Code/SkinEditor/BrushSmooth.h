#pragma once
// A hard round brush that rounds its strokes: it keeps the last ten pointer positions of the
// stroke, thins them and paints along cubic Bézier pieces through what is left.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine {
class PixelTexture;
class RawImage;
}  // namespace Engine

namespace Code::SkinEditor {

class BrushSmooth : public Engine::Component {
public:
    static constexpr size_t kMaxPoints = 10;

    Engine::Ref<Engine::RawImage> RawImage;
    float BrushRadius = 8;  // pixels
    Engine::Color BrushColor{0, 0, 0, 1};
    float SmoothingStep = 0.1f;  // Bézier parameter step

    void VisitFields(Engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    void Clear();
    const Engine::PixelTexture* Canvas() const { return canvasTexture.get(); }
    // The stroke's recent pointer positions, oldest first.
    const std::vector<Engine::Vec2>& Points() const { return points; }

private:
    void AddPoint(Engine::Vec2 p);

    std::shared_ptr<Engine::PixelTexture> canvasTexture;
    int width = 0, height = 0;
    std::vector<Engine::Vec2> points;
};

}  // namespace Code::SkinEditor
