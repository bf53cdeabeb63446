/*
 * Paints a texture over the element's upright screen bounds, so a turned rectangle shows it
 * unrotated.
 */
#include "engine/ui/RawImage.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Painter.h"
#include "engine/render/PixelTexture.h"
#include "engine/ui/RectTransform.h"

BRAWLICK_REGISTER_COMPONENT(Engine::RawImage, "RawImage");

namespace Engine {

void RawImage::Draw(Painter& painter, float alpha) {
    RectTransform* rect = Rect();
    if (!rect || !texture) return;
    const Color c = DrawColor(alpha);
    // Negated so that a NaN alpha is skipped too.
    if (!(c.a > 0)) return;
    painter.Pixels(*texture, rect->ScreenRect(), c);
}

}  // namespace Engine
