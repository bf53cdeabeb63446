#pragma once
// Draws a frame: the camera's background, every visible world renderer of the scene by sorting
// order (ties by creation order), then the overlays (the UI canvases) in the order added.
#include <functional>

#include "engine/render/Painter.h"

namespace Engine {

class Camera;
class Scene;

class RenderSystem {
public:
    struct Stats {
        int renderers = 0;  // world renderers drawn
        int triangles = 0;  // world triangles built
    };

    // The current scene through Camera::Main(); with no camera the world is not drawn and the
    // screen is cleared black.
    static void Render(Painter& painter);
    static void Render(Painter& painter, Scene& scene, const Camera* camera);

    // Overlays draw after the world in screen pixels. Returns an id for RemoveOverlay.
    static int AddOverlay(std::function<void(Painter&)> draw);
    static void RemoveOverlay(int id);
    static int OverlayCount();

    static const Stats& LastFrame();
};

}  // namespace Engine
