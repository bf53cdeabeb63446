#pragma once
// Shown when a rewarded ad is asked for without a connection: it pulses its wifi mark and runs
// "CONNECTING." dots while it polls the connection every 0.5 s of game time; once a connection
// is seen it turns green, says "CONNECTED" and lets the player start the services that need it.
#include "Code/UI/ButtonAction.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/flow/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace Code::UI {

class NoInternet : public Engine::Component, public ActionTarget {
public:
    Engine::Ref<Engine::Graphic> Wifi;
    Engine::Ref<Engine::Text> Title;
    Engine::Ref<Engine::Text> Connecting;
    Engine::Ref<Engine::Button> TryAgainButton;

    void VisitFields(Engine::FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;

    void InitSDK();
    void Close();
    bool IsConnected() const { return connected; }

    bool HandlesAction(const std::string& name) const override { return name == "InitSDK" || name == "Close"; }
    bool RunAction(const std::string& name) override;

private:
    Engine::Routine Poll();
    Engine::Tween pulse;
    bool connected = false;
};

}  // namespace Code::UI
