/*
 * Turns pointer events into the click, press and release streams, leaving it to Selectable to
 * track which pointers are down.
 */
#include "engine/ui/Button.h"

#include "engine/core/ComponentRegistry.h"

BRAWLICK_REGISTER_COMPONENT(Engine::Button, "Button");

namespace Engine {

void Button::Click() {
    if (IsActiveAndEnabled() && IsInteractable()) onClick.Publish();
}

void Button::OnPointerClick(PointerEventData&) { Click(); }

void Button::OnPointerDown(PointerEventData& e) {
    // Comparing before and after the base call publishes onPress only when Selectable newly
    // accepted this pointer.
    bool wasDown = IsDown(e.pointerId);
    Selectable::OnPointerDown(e);
    if (!wasDown && IsDown(e.pointerId)) onPress.Publish();
}

void Button::OnPointerUp(PointerEventData& e) {
    // Read before the base call, which handles the release.
    bool wasDown = IsDown(e.pointerId);
    Selectable::OnPointerUp(e);
    if (wasDown) onRelease.Publish();
}

}  // namespace Engine
