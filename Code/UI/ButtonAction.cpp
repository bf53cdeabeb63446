/*
 * Subscribes to the button on the same object and turns each click into a series of named calls.
 * Each name is resolved just before it runs, so a change made by an earlier handler is taken into
 * account.
 */
#include "Code/UI/ButtonAction.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"

namespace Code::UI {

void ButtonAction::VisitFields(Engine::FieldVisitor& v) { v("Actions", Actions); }

void ButtonAction::Awake() {
    if (auto* button = GetComponent<Engine::Button>()) {
        subs.Add(button->onClick.Subscribe([this] { Run(); }));
    } else {
        Engine::Log::Warning("ButtonAction on '" + gameObject()->name + "' has no Button beside it");
    }
}

void ButtonAction::OnDestroy() { subs.Dispose(); }

ActionTarget* ButtonAction::FindTarget(const Engine::GameObject* from, const std::string& name) {
    for (const Engine::Transform* t = from ? &from->transform : nullptr; t; t = t->Parent()) {
        for (const auto& c : t->Owner()->Components()) {
            auto* target = dynamic_cast<ActionTarget*>(c.get());
            // Components that are dead or about to be destroyed are passed over, and the search
            // goes on upwards.
            if (target && c->IsAlive() && !c->IsPendingDestroy() && target->HandlesAction(name)) return target;
        }
    }
    return nullptr;
}

void ButtonAction::Run() {
    // A handler may destroy this object (a window closing, a scene load); keep a weak handle.
    Engine::Ref<ButtonAction> self = this;
    // The loop walks a copy, since the member list would vanish with this object.
    const std::vector<std::string> names = Actions;
    for (const std::string& name : names) {
        if (!self) return;
        ActionTarget* target = FindTarget(gameObject(), name);
        if (!target) {
            Engine::Log::Info("ButtonAction: nothing above '" + gameObject()->name + "' handles '" + name + "'");
            continue;
        }
        // The result is ignored: a target that returns false does not send the search further up.
        target->RunAction(name);
    }
}

BRAWLICK_REGISTER_COMPONENT(ButtonAction, "ButtonAction");

}  // namespace Code::UI
