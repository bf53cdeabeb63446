#pragma once
// An on-screen stick: put it on the background element (usually a circle image) with the handle
// as a child anchored at its centre. The first pointer to go down on the background owns the
// stick until it comes up; other pointers pass it by. The value is the pointer's offset from the
// background's centre over its radius (per axis), kept within the unit circle: within the dead
// zone it reads 0, at or past the rim its length is 1. The handle follows the value, out to
// handleRange times the radius. Letting go returns the value and the handle to 0.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"

namespace Engine {

class RectTransform;

enum class JoystickAxes { Both, Horizontal, Vertical };
template <>
struct EnumNames<JoystickAxes> {
    static constexpr const char* names[] = {"Both", "Horizontal", "Vertical"};
};

class Joystick : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IInitializePotentialDragHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    Ref<RectTransform> handle;
    float handleRange = 1;
    float deadZone = 0;  // 0..1 of the radius
    JoystickAxes axes = JoystickAxes::Both;

    void VisitFields(FieldVisitor& v) override;
    void OnDisable() override;

    float Horizontal() const { return value_.x; }
    float Vertical() const { return value_.y; }
    Vec2 Direction() const { return value_; }
    bool IsHeld() const { return held_; }
    int PointerId() const { return pointer_; }
    // Lets go, as if the owning pointer came up.
    void Release();

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

private:
    void Follow(Vec2 screen);
    Vec2 value_{};
    bool held_ = false;
    int pointer_ = 0;
};

}  // namespace Engine
