#pragma once
// What a world renderer gets to draw with: the painter, a shared shape builder and the camera's
// mapping from world units to screen pixels.
#include "engine/core/Math.h"
#include "engine/render/Painter.h"
#include "engine/render/ShapeBuilder.h"

namespace Engine {

struct RenderContext {
    Painter& painter;
    ShapeBuilder& shapes;     // empty on entry; whatever a renderer leaves in it is drawn after it
    Affine2 worldToScreen;    // world units -> pixels (y down)
    float pixelsPerUnit = 1;  // screen pixels per world unit
};

}  // namespace Engine
