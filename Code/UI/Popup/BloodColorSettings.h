#pragma once
// The blood-colour chooser of the settings popup: five radio toggles (red, yellow, green, blue,
// white) that recolour every blood effect pool and store the choice (preference BloodColor,
// 1..5). It dims to half alpha and stops taking presses while blood is switched off.
#include "Code/Data/Colors.h"
#include "engine/core/Component.h"
#include "engine/flow/Subscription.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"

namespace Code::UI {

class BloodColorSettings : public Engine::Component {
public:
    Engine::Ref<Engine::CanvasGroup> CanvasGroup;
    Engine::Ref<Engine::Toggle> RedToggle;
    Engine::Ref<Engine::Toggle> YellowToggle;
    Engine::Ref<Engine::Toggle> GreenToggle;
    Engine::Ref<Engine::Toggle> BlueToggle;
    Engine::Ref<Engine::Toggle> WhiteToggle;
    // The last chosen blood colour.
    Engine::Color Color{1, 1, 1, 1};

    void VisitFields(Engine::FieldVisitor& v) override;

    // The palette the toggles stand for (the shared catalog's when not set).
    void SetColors(const Colors* colors) { this->colors = colors; }
    // Subscribes the toggles into `subs` and applies the stored colour.
    void Init(Engine::SubscriptionBag& subs, bool enabled);
    // Fades to full or half alpha over 0.2 s (unscaled) and switches interaction.
    void Available(bool enabled);

    // The colour of a chooser index 1..5; false for any other index.
    bool ColorOf(int index, Engine::Color& out) const;

private:
    void SetBloodColor(int index, Engine::Color color);
    const Colors& Palette() const;
    const Colors* colors = nullptr;
};

}  // namespace Code::UI
