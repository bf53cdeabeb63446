#pragma once
// A filled shape covering its rectangle: a plain or rounded rectangle, or the ellipse inscribed
// in it. fillAmount (0..1) shows part of it: a horizontal or vertical wipe from one edge, or a
// radial wipe around the centre (clock hand style).
#include "engine/core/Fields.h"
#include "engine/ui/Graphic.h"

namespace Engine {

enum class ImageShape { Rect, RoundedRect, Circle };
template <>
struct EnumNames<ImageShape> {
    static constexpr const char* names[] = {"Rect", "RoundedRect", "Circle"};
};

enum class FillMethod { Horizontal, Vertical, Radial360 };
template <>
struct EnumNames<FillMethod> {
    static constexpr const char* names[] = {"Horizontal", "Vertical", "Radial360"};
};

class Image : public Graphic {
public:
    ImageShape shape = ImageShape::Rect;
    float cornerRadius = 16;  // canvas units, RoundedRect only
    float fillAmount = 1;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 from the left, 1 from the right. Vertical: 0 from the bottom, 1 from the top.
    // Radial360: the hand starts at 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;  // Radial360

    void VisitFields(FieldVisitor& v) override;
    void Draw(Painter& painter, float alpha) override;
    // Circles take pointers inside the ellipse only.
    bool HitTest(Vec2 screen) const override;
};

}  // namespace Engine
