#pragma once
// Binds a button of the authored layout to named actions: a click runs each name in `Actions`
// in order. A name goes to the nearest handler above the button (the button's own object first,
// then its parents): the component that implements ActionTarget and says it handles the name.
// Windows handle "Close", the finish popup its analytics reports, the UI aggregator the shop,
// link and analytics handlers and the scene controller's operations (FlowActions). A name no
// handler takes is logged once per press.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/flow/Subscription.h"

namespace Code::UI {

class ActionTarget {
public:
    virtual ~ActionTarget() = default;
    virtual bool HandlesAction(const std::string& name) const = 0;
    // Runs it; false when this target does not handle the name.
    virtual bool RunAction(const std::string& name) = 0;
};

class ButtonAction : public Engine::Component {
public:
    std::vector<std::string> Actions;

    void VisitFields(Engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    // Runs every action as a click does.
    void Run();
    // The nearest target above `from` that handles `name`, or null.
    static ActionTarget* FindTarget(const Engine::GameObject* from, const std::string& name);

private:
    Engine::SubscriptionBag subs;
};

}  // namespace Code::UI
