#pragma once
// The coins window the menu's coins button opens: the daily fifty-coins offer and a close button.
#include "Code/UI/Daily50CoinsOffer.h"
#include "Code/UI/ShopInterfaces.h"
#include "Code/UI/Window.h"

namespace Code::UI {

class CoinsWindow : public Window, public ICoinsWindow {
public:
    Engine::Ref<Code::UI::Daily50CoinsOffer> Daily50CoinsOffer;

    void VisitFields(Engine::FieldVisitor& v) override;
    void Init(Saving* save) override;
};

}  // namespace Code::UI
