#pragma once
// A soft round brush for the skin-drawing scene: while the primary button (or a finger) is held
// it paints dabs a third of its radius apart along the pointer's path, optionally following the
// pointer with a lag that smooths a shaky hand. The canvas covers the screen and starts clear.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine {
class PixelTexture;
class RawImage;
}  // namespace Engine

namespace Code::SkinEditor {

class Brush : public Engine::Component {
public:
    Engine::Ref<Engine::RawImage> RawImage;
    float BrushRadius = 12;  // pixels
    Engine::Color BrushColor{0, 0, 0, 1};
    float Smoothing = 0;  // follow rate per second; 0 or less paints at the pointer itself

    void VisitFields(Engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    // Every pixel back to transparent black, uploaded.
    void Clear();
    const Engine::PixelTexture* Canvas() const { return canvasTexture.get(); }

private:
    void PaintSegmentTo(Engine::Vec2 p);
    void Dab(Engine::Vec2 at);

    std::shared_ptr<Engine::PixelTexture> canvasTexture;
    int width = 0, height = 0;
    Engine::Vec2 lastPos{-1, -1};  // x below 0: no stroke yet
    Engine::Vec2 targetPos;
};

}  // namespace Code::SkinEditor
