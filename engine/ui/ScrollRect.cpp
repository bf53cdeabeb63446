/*
 * Moves a content rectangle with pointer drags and keeps it coasting or springing back once the
 * pointer lets go. ContentBounds and ViewBounds express both rectangles in the viewport's local
 * space, and Offset compares them to find the correction that closes a gap at an edge. The drag
 * handlers set the position directly from where the drag began. LateUpdate samples a velocity from
 * that movement and spends it after the drag ends, so the two share velocity and the dragging
 * flag.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

BRAWLICK_REGISTER_COMPONENT(Engine::ScrollRect, "ScrollRect");

namespace Engine {

namespace {

float Axis(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
void SetAxis(Vec2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

// Resistance past the edge: the further out, the less the content follows the pointer.
float RubberDelta(float overStretching, float viewSize) {
    if (!(viewSize > 0)) return 0;
    // With a view of 400 and an overstretch of 100 the result is about 48. It approaches viewSize
    // without reaching it and carries the sign of overStretching.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.f : 1.f);
}

// A critically damped spring towards target (the classic smooth-damp step).
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x), which keeps long steps stable. With smoothTime 0.1 and dt 0.02, x is
    // 0.4 and decay about 0.67: starting 50 away at rest, one step leaves about 46.9.
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    if ((target - current > 0) == (out > target)) {  // never overshoot
        out = target;
        speed = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}

}  // namespace

void ScrollRect::VisitFields(FieldVisitor& v) {
    Component::VisitFields(v);
    v("content", content);
    v("viewport", viewport);
    v("horizontal", horizontal);
    v("vertical", vertical);
    v("movementType", movementType);
    v("elasticity", elasticity);
    v("inertia", inertia);
    v("decelerationRate", decelerationRate);
}

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    RectTransform* view = Viewport();
    return {{0, 0}, view ? view->Size() : Vec2{}};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    RectTransform* view = Viewport();
    RectTransform* c = content.Get();
    if (!view || !c) return {};
    // Content corners in the viewport's local space.
    Affine2 m = view->LocalToScreen().Inverse() * c->LocalToScreen();
    Vec2 s = c->Size();
    // All four corners are mapped because rotation or a negative scale can make any of them the
    // extreme one.
    Vec2 pts[4] = {m.Apply({0, 0}), m.Apply({s.x, 0}), m.Apply({s.x, s.y}), m.Apply({0, s.y})};
    Bounds b{pts[0], pts[0]};
    for (const Vec2& p : pts) {
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    // Content smaller than the view counts as view-sized, placed by its pivot.
    Bounds view_ = ViewBounds();
    for (int axis = 0; axis < 2; ++axis) {
        float size = Axis(b.max, axis) - Axis(b.min, axis);
        float viewSize = Axis(view_.max, axis) - Axis(view_.min, axis);
        // For a view of 400 and content of 300, extra is 100: pivot 0 adds it all at the max end,
        // 0.5 adds 50 to each. As the result is at least view-sized, an axis cannot have a gap at
        // both ends.
        if (size < viewSize) {
            float extra = viewSize - size;
            float pivot = Axis(c->pivot, axis);
            SetAxis(b.min, axis, Axis(b.min, axis) - extra * pivot);
            SetAxis(b.max, axis, Axis(b.max, axis) + extra * (1 - pivot));
        }
    }
    return b;
}

Vec2 ScrollRect::Offset(Vec2 delta) const {
    Vec2 offset{};
    if (movementType == MovementType::Unrestricted) return offset;
    Bounds view = ViewBounds(), c = ContentBounds();
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        // With a view from 0 to 400 and content from -600 to 400, a delta of -30 leaves the end at
        // 370, so toMax and the offset are 30.
        float lo = Axis(c.min, axis) + Axis(delta, axis), hi = Axis(c.max, axis) + Axis(delta, axis);
        float toMin = Axis(view.min, axis) - lo;  // < 0: a gap before the content's start
        float toMax = Axis(view.max, axis) - hi;  // > 0: a gap after its end
        if (toMin < -0.001f) SetAxis(offset, axis, toMin);
        else if (toMax > 0.001f) SetAxis(offset, axis, toMax);
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vec2 p) {
    RectTransform* c = content.Get();
    if (!c) return;
    // A locked axis keeps its present coordinate, whatever the caller worked out for it.
    if (!horizontal) p.x = c->anchoredPosition.x;
    if (!vertical) p.y = c->anchoredPosition.y;
    c->anchoredPosition = p;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* view = Viewport();
    // The first pointer owns the drag; a second one is ignored until it ends.
    if (dragging_ || !content || !view || !IsActiveAndEnabled()) return;
    dragging_ = true;
    dragPointer_ = e.pointerId;
    pointerStart_ = view->ScreenToCorner(e.pressPosition);  // the content follows the finger from its press
    contentStart_ = content->anchoredPosition;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* view = Viewport();
    RectTransform* c = content.Get();
    if (!dragging_ || e.pointerId != dragPointer_ || !view || !c) return;
    // Worked out from the start of the drag, not from the last event, so rubber resistance does
    // not compound between events.
    Vec2 position = contentStart_ + (view->ScreenToCorner(e.position) - pointerStart_);
    // Offset measures the content where it is now, so the wanted position is passed as a
    // difference from that.
    Vec2 offset = Offset(position - c->anchoredPosition);
    position += offset;
    if (movementType == MovementType::Elastic) {
        Bounds b = ViewBounds();
        // Adding the offset put the content exactly on the edge; this lets it out again by the
        // reduced stretch.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, b.max.x - b.min.x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, b.max.y - b.min.y);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.pointerId == dragPointer_) dragging_ = false;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    // A position remembered from before the disabling would otherwise show up as a burst of speed
    // in the next drag.
    hasPrevious_ = false;
    velocity = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    const float dt = Time::UnscaledDeltaTime();
    // Protects the division by dt below.
    if (!(dt > 0)) return;
    Vec2 offset = Offset({});
    if (!dragging_ && (offset.x != 0 || offset.y != 0 || velocity.x != 0 || velocity.y != 0)) {
        Vec2 position = c->anchoredPosition;
        for (int axis = 0; axis < 2; ++axis) {
            float v = Axis(velocity, axis);
            if (movementType == MovementType::Elastic && Axis(offset, axis) != 0) {
                float now = Axis(c->anchoredPosition, axis);
                // The coasting speed goes in and out through v, so content that crosses an edge
                // flows into the spring without a jolt.
                SetAxis(position, axis, SmoothDamp(now, now + Axis(offset, axis), v, elasticity, dt));
                if (std::fabs(v) < 1) v = 0;
            } else if (inertia) {
                // Raising to the power dt makes the slowdown independent of the frame rate: at
                // 0.135 and dt 0.02, a speed of 1000 becomes about 961.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                SetAxis(position, axis, Axis(position, axis) + v * dt);
            } else {
                v = 0;
            }
            SetAxis(velocity, axis, v);
        }
        if (movementType == MovementType::Clamped) position += Offset(position - c->anchoredPosition);
        SetContentPosition(position);
    }
    if (dragging_ && inertia && hasPrevious_) {
        Vec2 moved = (c->anchoredPosition - previous_) / dt;
        // Blends over several frames: at dt 0.02 each one counts for a fifth, so a single jerky
        // frame matters little and holding still before release lets the speed die away.
        velocity = Vec2::Lerp(velocity, moved, std::min(1.f, dt * 10));
    }
    previous_ = c->anchoredPosition;
    hasPrevious_ = true;
}

float ScrollRect::Normalized(int axis) const {
    Bounds view = ViewBounds(), c = ContentBounds();
    float contentSize = Axis(c.max, axis) - Axis(c.min, axis);
    float viewSize = Axis(view.max, axis) - Axis(view.min, axis);
    // Nothing is hidden here, so the division below would be by about zero; the answer is just
    // which side the content leans to.
    if (contentSize <= viewSize + 0.001f) return Axis(view.min, axis) > Axis(c.min, axis) ? 1.f : 0.f;
    return (Axis(view.min, axis) - Axis(c.min, axis)) / (contentSize - viewSize);
}

float ScrollRect::HorizontalNormalizedPosition() const { return Normalized(0); }
float ScrollRect::VerticalNormalizedPosition() const { return Normalized(1); }

void ScrollRect::SetNormalized(int axis, float value) {
    RectTransform* c = content.Get();
    if (!c) return;
    Bounds view = ViewBounds(), b = ContentBounds();
    float hidden = (Axis(b.max, axis) - Axis(b.min, axis)) - (Axis(view.max, axis) - Axis(view.min, axis));
    // Inverse of Normalized: with 600 hidden and a value of 0.25, the content's minimum goes to
    // -150. The value is not clamped.
    float wantMin = Axis(view.min, axis) - value * hidden;
    Vec2 p = c->anchoredPosition;
    SetAxis(p, axis, Axis(p, axis) + wantMin - Axis(b.min, axis));
    // Written directly, so this also works on an axis that is locked for dragging.
    c->anchoredPosition = p;
    SetAxis(velocity, axis, 0);
}

}  // namespace Engine
