#pragma once
// Radio behaviour for the toggles that name it as their group: switching one on switches the
// others off. Unless allowSwitchOff, the one that is on cannot be switched off by a press, and
// on start the first toggle is switched on if none is.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    void VisitFields(FieldVisitor& v) override;
    void Start() override;

    void Register(Toggle* t);
    void Unregister(Toggle* t);
    // Called by a toggle that just went on: the others go off.
    void NotifyToggleOn(Toggle* t, bool notify = true);
    bool AnyTogglesOn() const;
    // The first toggle that is on, or null.
    Toggle* ActiveToggle() const;
    void SetAllTogglesOff(bool notify = true);
    // With allowSwitchOff false and nothing on: the first toggle goes on.
    void EnsureValidState();
    const std::vector<Ref<Toggle>>& Toggles() const { return toggles_; }

private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace Engine
