/*
 * Loads the saved level as soon as it starts, reading the save with the shared catalog's skins, or
 * an empty catalog's when none is shared.
 */
#include "Code/Roulette/WheelReturn.h"

#include "Code/Data/Catalog.h"
#include "Code/LocalStorage.h"
#include "Code/Saving.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Runtime.h"

namespace Code {

void WheelReturn::Start() {
    static const Catalog empty;
    const Catalog* c = Catalog::Shared();
    Saving& save = LocalStorage::GetSave(c ? c->Skins : empty.Skins);
    Engine::Runtime::Instance().LoadScene(save.Level);
}

BRAWLICK_REGISTER_COMPONENT(WheelReturn, "WheelReturn");

}  // namespace Code
