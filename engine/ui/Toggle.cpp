/*
 * Keeps an on/off value, shows it by enabling or disabling a graphic, and coordinates it with an
 * optional group. Clicks go through the same Set path as code, which settles the value with the
 * group before publishing a change. The registered flag records whether the group currently holds
 * this toggle, so each registration is undone once.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

BRAWLICK_REGISTER_COMPONENT(Engine::Toggle, "Toggle");

namespace Engine {

void Toggle::VisitFields(FieldVisitor& v) {
    Selectable::VisitFields(v);
    v("isOn", isOn_);
    v("graphic", graphic);
    v("group", group_);
}

void Toggle::Awake() {
    Selectable::Awake();
    ShowGraphic();
}

void Toggle::Start() { ShowGraphic(); }

void Toggle::OnEnable() {
    if (ToggleGroup* g = group_.Get()) {
        g->Register(this);
        registered_ = true;
    }
    ShowGraphic();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* g = group_.Get(); g && registered_) g->Unregister(this);
    registered_ = false;
}

void Toggle::OnDestroy() {
    // Does nothing if OnDisable has already unregistered it.
    if (ToggleGroup* g = group_.Get(); g && registered_) g->Unregister(this);
    registered_ = false;
}

void Toggle::SetGroup(ToggleGroup* group) {
    // Leaves the old group before group_ is overwritten, while it can still be reached.
    if (ToggleGroup* old = group_.Get(); old && registered_) old->Unregister(this);
    registered_ = false;
    group_ = group;
    if (group && IsActiveAndEnabled()) {
        group->Register(this);
        registered_ = true;
        if (isOn_) group->NotifyToggleOn(this);
    }
}

void Toggle::Set(bool on, bool notify) {
    const bool was = isOn_;
    // Assigned before the group is consulted, so that its answer can reflect the new value.
    isOn_ = on;
    ToggleGroup* g = group_.Get();
    if (g && registered_ && g->IsActiveAndEnabled()) {
        // In a group that must keep one on, the last one on stays on.
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            isOn_ = true;
            g->NotifyToggleOn(this, notify);
        }
    }
    ShowGraphic();
    // Compares the settled value, so a switch-off that the group refused publishes nothing.
    if (isOn_ != was && notify) onValueChanged.Publish(isOn_);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace Engine
