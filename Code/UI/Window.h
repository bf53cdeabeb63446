#pragma once
// Base of every window the HUD spawns (skin shop, coins window, rate-us, error report, the
// weapon-buying tip). Closing hides the window (it shows again when re-activated) and tells
// whoever waits on ObserveClose; the owner destroys it when it is done with it.
#include <string>

#include "Code/UI/ButtonAction.h"
#include "engine/core/Component.h"
#include "engine/flow/EventStream.h"
#include "engine/ui/Text.h"

namespace Code::UI {

class Window : public Engine::Component, public ActionTarget {
public:
    // Message body (a window may leave it empty).
    Engine::Ref<Engine::Text> Text;

    void VisitFields(Engine::FieldVisitor& v) override;
    void OnDestroy() override;

    // Published on each Close. Destroying the window publishes nothing: a subscriber still
    // waiting for the first close is dropped.
    Engine::EventStream<Engine::Empty>& ObserveClose() { return closeSubject; }
    void SetText(const std::string& message);
    // Click sound, publish on the close stream, deactivate the window's object.
    virtual void Close();

    // Its close button: "Close".
    bool HandlesAction(const std::string& name) const override;
    bool RunAction(const std::string& name) override;

protected:
    Engine::EventStream<Engine::Empty> closeSubject;
};

}  // namespace Code::UI
