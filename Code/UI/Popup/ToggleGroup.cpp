/*
 * Merges the on events of a row of toggles into one stream of indices. The published index is the
 * toggle's position in Toggles, so reordering the list changes what a stored index selects.
 */
#include "Code/UI/Popup/ToggleGroup.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"

namespace Code::UI {

void ToggleGroup::VisitFields(Engine::FieldVisitor& v) { v("Toggles", Toggles); }

void ToggleGroup::OnDestroy() {
    subs.Dispose();
    IndexSubject.Dispose();
}

void ToggleGroup::Init(int initIndex) {
    Engine::Ref<ToggleGroup> self = this;
    for (int i = 0; i < int(Toggles.size()); ++i) {
        Engine::Toggle* toggle = Toggles[size_t(i)].Get();
        // An empty slot is skipped but keeps its number, so later indices do not shift.
        if (!toggle) continue;
        if (i == initIndex) toggle->SetIsOnWithoutNotify(true);
        subs.Add(toggle->onValueChanged.Subscribe([self, i](const bool& on) {
            // Switching off is ignored: moving from toggle 2 to toggle 4 publishes just 4.
            if (on && self) self->IndexSubject.Publish(i);
        }));
    }
}

// The engine's own toggle group (which keeps one toggle on) holds the name "ToggleGroup".
BRAWLICK_REGISTER_COMPONENT(ToggleGroup, "IndexToggleGroup");

}  // namespace Code::UI
