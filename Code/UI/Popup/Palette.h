#pragma once
// The colour chooser: rows for the player's fighter, the bots and the background. Each choice
// is written to its preference and applied to the running scene at once; every scene
// controller reads the same preferences when it colours its fighters and background.
#include "Code/UI/Popup/ToggleGroup.h"
#include "engine/core/Component.h"
#include "engine/flow/Subscription.h"

namespace Code::UI {

class Palette : public Engine::Component {
public:
    Engine::Ref<ToggleGroup> PlayerColor;
    Engine::Ref<ToggleGroup> EnemyColor;
    Engine::Ref<ToggleGroup> BackgroundColor;

    void VisitFields(Engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Bind(ToggleGroup* group, int stored, void (*store)(int));
    Engine::SubscriptionBag subs;
};

}  // namespace Code::UI
