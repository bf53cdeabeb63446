#pragma once
// Base of everything a canvas draws (images, texts). A graphic fills its object's RectTransform.
// Its drawn colour is color x tint, with alpha further multiplied by the canvas groups above it:
// buttons animate the tint, so code and tweens own `color` undisturbed.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine {

class Painter;
class RectTransform;

class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    // Whether pointers can land on it (and stop there).
    bool raycastTarget = true;
    Color tint{1, 1, 1, 1};

    void VisitFields(FieldVisitor& v) override;

    RectTransform* Rect() const;
    // Draws it; `alpha` is the product of the canvas groups above.
    virtual void Draw(Painter& painter, float alpha) = 0;
    // Whether a screen point lands on it (its rectangle, unless the shape says otherwise).
    virtual bool HitTest(Vec2 screen) const;

    Color DrawColor(float alpha) const {
        return {color.r * tint.r, color.g * tint.g, color.b * tint.b, Clamp01(color.a * tint.a * alpha)};
    }

private:
    mutable Ref<RectTransform> rect_;
};

}  // namespace Engine
