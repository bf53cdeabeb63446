#pragma once
// The templates of the windows the HUD spawns, one per window; an empty name means the window
// is not available in this build and the HUD skips it.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace Code::UI {

class WindowTemplates : public Engine::Component {
public:
    Engine::TemplateRef RateUs;             // a Window (the rate-us window)
    Engine::TemplateRef WeaponBuyingTutor;  // a plain Window
    Engine::TemplateRef SkinShop;           // carries an ISkinShop
    Engine::TemplateRef CoinsWindow;        // carries an ICoinsWindow
    Engine::TemplateRef ErrorWindow;        // a Window, optionally an IErrorWindow
    Engine::TemplateRef NoInternetWindow;   // any object (the no-internet window)

    void VisitFields(Engine::FieldVisitor& v) override;
};

}  // namespace Code::UI
