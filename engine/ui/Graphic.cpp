/*
 * Supplies the fields and the default rectangular hit test shared by graphics.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Fields.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void Graphic::VisitFields(FieldVisitor& v) {
    Component::VisitFields(v);
    v("color", color);
    v("raycastTarget", raycastTarget);
}

RectTransform* Graphic::Rect() const {
    RectTransform* r = rect_.Get();
    // Looks again whenever the cached reference is empty, so a RectTransform added later is still
    // found.
    if (!r) {
        r = GetComponent<RectTransform>();
        rect_ = r;
    }
    return r;
}

bool Graphic::HitTest(Vec2 screen) const {
    RectTransform* r = Rect();
    return r && r->ContainsScreenPoint(screen);
}

}  // namespace Engine
