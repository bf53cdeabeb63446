/*
 * Keeps one process-wide list of the adaptation components and applies their layout changes on
 * request. Components enter it in Awake and leave it in OnDestroy, and the container's static
 * methods all work on that same list.
 */
#include "Code/Adaptation/MobileAdaptation.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"

namespace Code::Adaptation {

void MobileAdaptation::Awake() { MobileAdaptationContainer::Add(this); }

// A destroyed component must not be adapted later (the list holds plain pointers).
void MobileAdaptation::OnDestroy() { MobileAdaptationContainer::Remove(this); }

std::vector<MobileAdaptation*>& MobileAdaptationContainer::List() {
    static std::vector<MobileAdaptation*> list;
    return list;
}

void MobileAdaptationContainer::Add(MobileAdaptation* adaptation) {
    if (adaptation) List().push_back(adaptation);
}

void MobileAdaptationContainer::Remove(MobileAdaptation* adaptation) {
    auto& list = List();
    // Drops every occurrence of the pointer; one that is not listed changes nothing.
    list.erase(std::remove(list.begin(), list.end(), adaptation), list.end());
}

void MobileAdaptationContainer::Adapt() {
    const std::vector<MobileAdaptation*> now = List();  // an Adapt may add or remove others
    for (MobileAdaptation* a : now) a->Adapt();
}

void MobileAdaptationContainer::Clear() { List().clear(); }

size_t MobileAdaptationContainer::Count() { return List().size(); }

void MobileScale::VisitFields(Engine::FieldVisitor& v) { v("MobileScaleValue", MobileScaleValue); }

// The value replaces the current scale instead of multiplying it, so running Adapt twice gives the
// same result.
void MobileScale::Adapt() { transform().localScale = {MobileScaleValue.x, MobileScaleValue.y, 0}; }

BRAWLICK_REGISTER_COMPONENT(MobileScale, "MobileScale");

}  // namespace Code::Adaptation
