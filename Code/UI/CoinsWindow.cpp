/*
 * Extends the base window with the daily offer, passing it the save that the coins are paid into.
 */
#include "Code/UI/CoinsWindow.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"

namespace Code::UI {

void CoinsWindow::VisitFields(Engine::FieldVisitor& v) {
    Window::VisitFields(v);
    v("Daily50CoinsOffer", Daily50CoinsOffer);
}

void CoinsWindow::Init(Saving* save) {
    if (Daily50CoinsOffer) Daily50CoinsOffer->Init(save);
}

BRAWLICK_REGISTER_COMPONENT(CoinsWindow, "CoinsWindow");

}  // namespace Code::UI
