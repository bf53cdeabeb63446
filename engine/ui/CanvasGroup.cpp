#include "engine/ui/CanvasGroup.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

BRAWLICK_REGISTER_COMPONENT(Engine::CanvasGroup, "CanvasGroup");

namespace Engine {

void CanvasGroup::VisitFields(FieldVisitor& v) {
    Component::VisitFields(v);
    v("alpha", alpha);
    v("interactable", interactable);
    v("blocksRaycasts", blocksRaycasts);
}

float CanvasGroup::AlphaAt(const GameObject* go) {
    float a = 1;
    for (const Transform* t = go ? &go->transform : nullptr; t; t = t->Parent())
        for (auto& c : t->Owner()->Components())
            if (auto* g = KindOf<CanvasGroup>(c.get()); g && g->enabled()) a *= Clamp01(g->alpha);
    return a;
}

bool CanvasGroup::InteractableAt(const GameObject* go) {
    for (const Transform* t = go ? &go->transform : nullptr; t; t = t->Parent())
        for (auto& c : t->Owner()->Components())
            if (auto* g = KindOf<CanvasGroup>(c.get()); g && g->enabled() && !g->interactable) return false;
    return true;
}

}  // namespace Engine
