#pragma once
// A row of radio-style toggles that publishes the index of the one switched on. The palette
// uses one row each for the player's, the bots' and the background colour.
#include <vector>

#include "engine/core/Component.h"
#include "engine/flow/EventStream.h"
#include "engine/flow/Subscription.h"
#include "engine/ui/Toggle.h"

namespace Code::UI {

class ToggleGroup : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::Toggle>> Toggles;
    Engine::EventStream<int> IndexSubject;

    void VisitFields(Engine::FieldVisitor& v) override;
    void OnDestroy() override;

    // Switches toggle `initIndex` on without publishing (an index outside the row switches
    // none), then publishes the index of each toggle switched on afterwards. Each call adds
    // its subscriptions to the earlier ones.
    void Init(int initIndex);

private:
    Engine::SubscriptionBag subs;
};

}  // namespace Code::UI
