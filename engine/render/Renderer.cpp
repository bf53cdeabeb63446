#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/Fields.h"

namespace Engine {

namespace {
// Never destroyed: scenes still tear down while static objects are being destroyed at exit.
std::vector<Renderer*>& List() {
    static auto* list = new std::vector<Renderer*>();
    return *list;
}
uint64_t g_nextIndex = 0;
}  // namespace

Renderer::Renderer() : creationIndex_(g_nextIndex++) {}

Renderer::~Renderer() { Unregister(); }

void Renderer::VisitFields(FieldVisitor& v) {
    Component::VisitFields(v);
    // The enable switch is authored too; it only takes effect through SetEnabled.
    bool on = enabled();
    v("enabled", on);
    if (on != enabled()) SetEnabled(on);
    v("sortingOrder", sortingOrder);
}

void Renderer::OnEnable() {
    if (registered_) return;
    registered_ = true;
    List().push_back(this);
}

void Renderer::OnDisable() { Unregister(); }

void Renderer::Unregister() {
    if (!registered_) return;
    registered_ = false;
    auto& list = List();
    auto it = std::find(list.begin(), list.end(), this);
    if (it != list.end()) {
        *it = list.back();
        list.pop_back();
    }
}

const std::vector<Renderer*>& Renderer::Visible() { return List(); }

}  // namespace Engine
