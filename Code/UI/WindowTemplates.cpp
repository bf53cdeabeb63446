/*
 * Ties each window template to the name it is authored under, so the templates can be assigned as
 * data.
 */
#include "Code/UI/WindowTemplates.h"

#include "engine/core/ComponentRegistry.h"

namespace Code::UI {

void WindowTemplates::VisitFields(Engine::FieldVisitor& v) {
    v("RateUs", RateUs);
    v("WeaponBuyingTutor", WeaponBuyingTutor);
    v("SkinShop", SkinShop);
    v("CoinsWindow", CoinsWindow);
    v("ErrorWindow", ErrorWindow);
    v("NoInternetWindow", NoInternetWindow);
}

BRAWLICK_REGISTER_COMPONENT(WindowTemplates, "WindowTemplates");

}  // namespace Code::UI
