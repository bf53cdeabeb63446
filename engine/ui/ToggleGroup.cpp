/*
 * Keeps the toggles of one group in registration order and holds them to at most one that is on. A
 * toggle that goes on reports here, and the other toggles that are on are then set off through
 * Toggle::Set. The order of the list matters: the first live entry is the one switched on at
 * start, and the first one on wins when several are.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/ui/Toggle.h"

BRAWLICK_REGISTER_COMPONENT(Engine::ToggleGroup, "ToggleGroup");

namespace Engine {

void ToggleGroup::VisitFields(FieldVisitor& v) {
    Component::VisitFields(v);
    v("allowSwitchOff", allowSwitchOff);
}

void ToggleGroup::Start() { EnsureValidState(); }

void ToggleGroup::Register(Toggle* t) {
    // Entries whose toggle is gone read as null and are dropped here, so the list does not grow
    // with dead references.
    std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r; });
    for (auto& r : toggles_)
        if (r.Get() == t) return;
    toggles_.push_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.Get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* t, bool notify) {
    // Set can run listeners that register or remove toggles, so the loop goes by index and reads
    // the size again at each step.
    for (size_t i = 0; i < toggles_.size(); ++i) {
        Toggle* other = toggles_[i].Get();
        if (other && other != t && other->IsOn()) other->Set(false, notify);
    }
}

bool ToggleGroup::AnyTogglesOn() const { return ActiveToggle() != nullptr; }

Toggle* ToggleGroup::ActiveToggle() const {
    for (auto& r : toggles_)
        if (Toggle* t = r.Get(); t && t->IsOn()) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool saved = allowSwitchOff;
    // Raised only while the loop runs, then put back, so the group's own setting survives the
    // call.
    allowSwitchOff = true;
    for (size_t i = 0; i < toggles_.size(); ++i)
        if (Toggle* t = toggles_[i].Get()) t->Set(false, notify);
    allowSwitchOff = saved;
}

void ToggleGroup::EnsureValidState() {
    // Dead entries must go first, because front() is dereferenced below without a null check.
    std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r; });
    if (!allowSwitchOff && !AnyTogglesOn() && !toggles_.empty()) toggles_.front()->SetIsOn(true);
    // More than one on (as authored): the first keeps it.
    if (Toggle* first = ActiveToggle()) NotifyToggleOn(first);
}

}  // namespace Engine
