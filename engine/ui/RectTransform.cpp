/*
 * Resolves anchored rectangles into sizes and screen transforms. Nothing is cached: Size and
 * LocalToScreen walk up through ParentRect to the canvas on each call, so a change to a field or a
 * parent shows at once, at a cost that grows with depth. Bounds and hit tests both build on
 * LocalToScreen.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/ui/Canvas.h"

BRAWLICK_REGISTER_COMPONENT(Engine::RectTransform, "RectTransform");

namespace Engine {

void RectTransform::VisitFields(FieldVisitor& v) {
    Component::VisitFields(v);
    v("anchorMin", anchorMin);
    v("anchorMax", anchorMax);
    v("pivot", pivot);
    v("anchoredPosition", anchoredPosition);
    v("sizeDelta", sizeDelta);
}

RectTransform* RectTransform::ParentRect() const {
    if (GetComponent<Canvas>()) return nullptr;  // a canvas is the root of its tree
    // Ancestors without a RectTransform are skipped, so their own position, scale and rotation
    // have no effect on the layout.
    for (Transform* p = transform().Parent(); p; p = p->Parent())
        if (auto* r = p->Owner()->GetComponent<RectTransform>()) return r;
    return nullptr;
}

Canvas* RectTransform::RootCanvas() const { return GetComponentInParent<Canvas>(); }

Vec2 RectTransform::ParentSize() const {
    if (RectTransform* p = ParentRect()) return p->Size();
    if (Canvas* c = RootCanvas()) return c->Size();
    return Canvas::ScreenSize();
}

Vec2 RectTransform::Size() const {
    if (Canvas* c = GetComponent<Canvas>()) return c->Size();
    Vec2 parent = ParentSize();
    // Anchors 0.25 to 0.75 in a parent 800 wide with sizeDelta.x -20 give 0.5 * 800 - 20 = 380.
    return {(anchorMax.x - anchorMin.x) * parent.x + sizeDelta.x, (anchorMax.y - anchorMin.y) * parent.y + sizeDelta.y};
}

// Solves Size() for sizeDelta with the parent's present size; under stretched anchors the result
// changes again when the parent does.
void RectTransform::SetSize(Vec2 size) {
    Vec2 parent = ParentSize();
    sizeDelta = {size.x - (anchorMax.x - anchorMin.x) * parent.x, size.y - (anchorMax.y - anchorMin.y) * parent.y};
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
}

Affine2 RectTransform::LocalToParent() const {
    Vec2 parent = ParentSize();
    Vec2 size = Size();
    Vec2 lo{anchorMin.x * parent.x, anchorMin.y * parent.y};
    Vec2 hi{anchorMax.x * parent.x, anchorMax.y * parent.y};
    // The pivot's fraction of the way between the anchors: edges at 100 and 300 with pivot 0.25
    // give 150.
    Vec2 reference{lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y};
    const Transform& t = transform();
    Vec2 at = reference + anchoredPosition + t.localPosition.XY();
    Affine2 toPivot = Affine2::TRS({-pivot.x * size.x, -pivot.y * size.y}, 0, {1, 1});
    // Applied right to left: the pivot goes to the origin first, so scale and rotation leave it
    // fixed, and then it lands on `at`.
    return Affine2::TRS(at, t.localRotation, t.localScale.XY()) * toPivot;
}

Affine2 RectTransform::LocalToScreen() const {
    if (Canvas* c = GetComponent<Canvas>()) return c->CanvasToScreen();
    if (RectTransform* p = ParentRect()) return p->LocalToScreen() * LocalToParent();
    if (Canvas* c = RootCanvas()) return c->CanvasToScreen() * LocalToParent();
    return LocalToParent();
}

RectPx RectTransform::ScreenRect() const {
    Affine2 m = LocalToScreen();
    Vec2 s = Size();
    // A rotation can make any corner the outermost one, so all four are compared.
    Vec2 corners[4] = {m.Apply({0, 0}), m.Apply({s.x, 0}), m.Apply({s.x, s.y}), m.Apply({0, s.y})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 RectTransform::ScreenToCorner(Vec2 screen) const { return LocalToScreen().Inverse().Apply(screen); }

Vec2 RectTransform::ScreenToCentre(Vec2 screen) const { return ScreenToCorner(screen) - Size() * 0.5f; }

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    Vec2 p = ScreenToCorner(screen);
    Vec2 s = Size();
    // Tested in local space, so turned rectangles work; edges count as inside.
    return p.x >= 0 && p.y >= 0 && p.x <= s.x && p.y <= s.y;
}

}  // namespace Engine
