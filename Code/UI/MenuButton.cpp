/*
 * Marks a menu button as locked or as wanting attention by dimming it and switching badge objects
 * on.
 */
#include "Code/UI/MenuButton.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"

namespace Code::UI {

void MenuButton::VisitFields(Engine::FieldVisitor& v) {
    v("CanvasGroup", CanvasGroup);
    v("Locker", Locker);
    v("Dot", Dot);
}

void MenuButton::Lock() {
    // Set first and without conditions, so IsLocked holds even when no visuals are assigned.
    locked = true;
    if (CanvasGroup) CanvasGroup->alpha = 0.5f;
    if (Locker) Locker->SetActive(true);
}

void MenuButton::ShowRedDot() {
    if (Dot) Dot->SetActive(true);
}

BRAWLICK_REGISTER_COMPONENT(MenuButton, "MenuButton");

}  // namespace Code::UI
