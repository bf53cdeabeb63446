/*
 * Answers how faded and how usable a UI object is from the groups on it and above it. AlphaAt
 * climbs the parents, while InteractableAt searches a shared list that the constructor and
 * destructor keep, so disabled groups are in it too.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

BRAWLICK_REGISTER_COMPONENT(Engine::CanvasGroup, "CanvasGroup");

namespace Engine {

namespace {
// Every group that exists, in any scene. UI code runs on the main thread only.
std::vector<CanvasGroup*>& Groups() {
    static auto* groups = new std::vector<CanvasGroup*>();  // never freed: groups may outlive statics
    return *groups;
}
}  // namespace

CanvasGroup::CanvasGroup() { Groups().push_back(this); }
CanvasGroup::~CanvasGroup() { std::erase(Groups(), this); }

void CanvasGroup::VisitFields(FieldVisitor& v) {
    Component::VisitFields(v);
    v("alpha", alpha);
    v("interactable", interactable);
    v("blocksRaycasts", blocksRaycasts);
}

float CanvasGroup::AlphaAt(const GameObject* go) {
    float a = 1;
    // A null object gives 1; groups at 0.5 on both a child and its parent give 0.25.
    for (const Transform* t = go ? &go->transform : nullptr; t; t = t->Parent())
        for (auto& c : t->Owner()->Components())
            if (auto* g = KindOf<CanvasGroup>(c.get()); g && g->enabled()) a *= Clamp01(g->alpha);
    return a;
}

bool CanvasGroup::InteractableAt(const GameObject* go) {
    if (!go) return true;
    // The flag is tested first, so a group that allows input costs one read and no hierarchy
    // check.
    for (const CanvasGroup* g : Groups())
        if (!g->interactable && g->enabled() && go->transform.IsChildOf(&g->transform())) return false;
    return true;
}

}  // namespace Engine
