#pragma once
// The layout rectangle of a UI element, beside its Transform. Units are canvas units (the
// canvas's reference pixels), y up, as UI layouts are usually authored:
//   anchorMin/anchorMax: fractions of the parent rectangle the corners hang from (equal anchors
//     pin a point, different ones stretch with the parent);
//   pivot: the fraction of this rectangle that sits at the anchored position and that scale and
//     rotation turn about;
//   anchoredPosition: the pivot's offset from the anchors' reference point;
//   sizeDelta: the size beyond the anchors' span (the plain size when the anchors are equal).
// The Transform's local scale and rotation apply about the pivot; its local position adds to the
// anchored position (tweens of either move the element). The rectangle of a canvas's own object
// is the whole screen.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Painter.h"

namespace Engine {

class Canvas;

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};

    void VisitFields(FieldVisitor& v) override;

    // The nearest RectTransform above this one (null under no canvas).
    RectTransform* ParentRect() const;
    // The canvas whose tree this element draws in (its own, for a canvas's object).
    Canvas* RootCanvas() const;

    Vec2 Size() const;
    float Width() const { return Size().x; }
    float Height() const { return Size().y; }
    Vec2 ParentSize() const;
    // Sets sizeDelta so the rectangle gets this size under its current anchors.
    void SetSize(Vec2 size);
    // Anchors the corners at these fractions of the parent (equal ones pin a point).
    void SetAnchors(Vec2 min, Vec2 max);

    // From this rectangle's local space (origin at its lower-left corner, y up, canvas units) to
    // the parent rectangle's local space, and all the way to screen pixels.
    Affine2 LocalToParent() const;
    Affine2 LocalToScreen() const;
    // Screen bounds of the (possibly scaled or turned) rectangle.
    RectPx ScreenRect() const;
    bool ContainsScreenPoint(Vec2 screen) const;
    // A screen point in local units measured from the rectangle's lower-left corner...
    Vec2 ScreenToCorner(Vec2 screen) const;
    // ...and from its centre.
    Vec2 ScreenToCentre(Vec2 screen) const;
    // A point given from the lower-left corner, on the screen.
    Vec2 CornerToScreen(Vec2 local) const { return LocalToScreen().Apply(local); }
};

}  // namespace Engine
