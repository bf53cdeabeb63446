#pragma once
// A scroll view: dragging moves `content` (a child of `viewport`, the visible window; the scroll
// view's own rectangle when unset) horizontally and/or vertically. Past the content's edges a
// drag stretches like rubber and springs back (Elastic), stops dead (Clamped) or goes on
// (Unrestricted). Let go, the content coasts on with its drag velocity, decelerating (inertia).
// The canvas clips everything under the scroll view to the viewport, for drawing and pointers.
// Runs on unscaled time. Content offsets are taken in the viewport's units (content directly
// under an unscaled viewport, as usual).
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"

namespace Engine {

class RectTransform;

enum class MovementType { Unrestricted, Elastic, Clamped };
template <>
struct EnumNames<MovementType> {
    static constexpr const char* names[] = {"Unrestricted", "Elastic", "Clamped"};
};

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds the spring back takes, roughly
    bool inertia = true;
    float decelerationRate = 0.135f;  // fraction of the speed left after one second
    Vec2 velocity{};                  // canvas units per second

    void VisitFields(FieldVisitor& v) override;
    void LateUpdate() override;
    void OnDisable() override;

    RectTransform* Viewport() const;
    bool IsDragging() const { return dragging_; }
    void StopMovement() { velocity = {}; }

    // 0 = left edge of the content at the view's left, 1 = its right edge at the view's right.
    float HorizontalNormalizedPosition() const;
    // 0 = bottom of the content at the view's bottom, 1 = its top at the view's top.
    float VerticalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v) { SetNormalized(0, v); }
    void SetVerticalNormalizedPosition(float v) { SetNormalized(1, v); }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

private:
    struct Bounds {
        Vec2 min, max;
    };
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    // How far the content must move (per enabled axis) to be back within bounds, had it moved by `delta`.
    Vec2 Offset(Vec2 delta) const;
    float Normalized(int axis) const;
    void SetNormalized(int axis, float value);
    void SetContentPosition(Vec2 p);

    bool dragging_ = false;
    int dragPointer_ = 0;
    Vec2 pointerStart_{}, contentStart_{}, previous_{};
    bool hasPrevious_ = false;
};

}  // namespace Engine
