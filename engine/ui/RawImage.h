#pragma once
// Shows a CPU texture stretched over its rectangle, each pixel tinted by the graphic's colour.
// Code hands it the texture (a drawing canvas, a picture made at run time); without one it
// draws nothing but still takes pointers like any graphic.
#include <memory>

#include "engine/ui/Graphic.h"

namespace Engine {

class PixelTexture;

class RawImage : public Graphic {
public:
    std::shared_ptr<PixelTexture> texture;

    void Draw(Painter& painter, float alpha) override;
};

}  // namespace Engine
