/*
 * Turns one pointer's position into a stick value and moves the handle to match. Going down claims
 * the stick, begin and drag events from the same pointer feed Follow, and Release clears the claim
 * and the value.
 */
#include "engine/ui/Joystick.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

BRAWLICK_REGISTER_COMPONENT(Engine::Joystick, "Joystick");

namespace Engine {

void Joystick::VisitFields(FieldVisitor& v) {
    Component::VisitFields(v);
    v("handle", handle);
    v("handleRange", handleRange);
    v("deadZone", deadZone);
    v("axes", axes);
}

void Joystick::Follow(Vec2 screen) {
    auto* rect = GetComponent<RectTransform>();
    if (!rect) return;
    Vec2 radius = rect->Size() * 0.5f;
    if (!(radius.x > 0) || !(radius.y > 0)) return;
    Vec2 local = rect->ScreenToCentre(screen);
    Vec2 v{local.x / radius.x, local.y / radius.y};
    // The locked axis is dropped before the length is taken, so it counts towards neither the dead
    // zone nor the rim.
    if (axes == JoystickAxes::Horizontal) v.y = 0;
    if (axes == JoystickAxes::Vertical) v.x = 0;
    float length = v.Magnitude();
    // Not rescaled past the dead zone: at 0.2, an offset of 0.19 reads 0 and one of 0.21 reads
    // 0.21.
    if (length <= deadZone) v = {};
    else if (length > 1) v = v / length;
    value_ = v;
    if (RectTransform* h = handle.Get())
        h->anchoredPosition = {v.x * radius.x * handleRange, v.y * radius.y * handleRange};
}

void Joystick::Release() {
    held_ = false;
    value_ = {};
    if (RectTransform* h = handle.Get()) h->anchoredPosition = {};
}

// Without this, a stick disabled while held could stay claimed and refuse the next pointer.
void Joystick::OnDisable() { Release(); }

void Joystick::OnPointerDown(PointerEventData& e) {
    if (held_) return;  // another pointer owns it
    held_ = true;
    pointer_ = e.pointerId;
    Follow(e.position);
}

void Joystick::OnPointerUp(PointerEventData& e) {
    if (held_ && e.pointerId == pointer_) Release();
}

void Joystick::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Joystick::OnBeginDrag(PointerEventData& e) {
    if (held_ && e.pointerId == pointer_) Follow(e.position);
}

void Joystick::OnDrag(PointerEventData& e) {
    if (held_ && e.pointerId == pointer_) Follow(e.position);
}

void Joystick::OnEndDrag(PointerEventData& e) {}

}  // namespace Engine
