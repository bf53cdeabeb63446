/*
 * Keeps an object's component list and its cached active state in step with the hierarchy.
 * SetActive and reparenting both go through OnParentChanged, which walks down the tree and has the
 * scene enable or disable components where the effective state flipped. Attaching a component
 * marks the hook mask stale, and the mask is rebuilt when it is next asked for.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/flow/Scheduler.h"

namespace Engine {

GameObject::GameObject(Scene* scene, std::string n) : name(std::move(n)), scene_(scene) {}

GameObject::~GameObject() {
    // Weak handles to this object read as empty from here on, even while its components are being
    // freed.
    MarkDestroyed();
    // Components go first (they may still look at the transform), then the hierarchy links.
    components_.clear();
    if (transform.parent_) std::erase(transform.parent_->children_, &transform);
    // Children left behind become roots; their old parent pointer would dangle.
    for (Transform* c : transform.children_) c->parent_ = nullptr;
}

bool GameObject::ActiveInHierarchy() const {
    for (const Transform* t = &transform; t; t = t->Parent())
        if (!t->Owner()->activeSelf_) return false;
    return true;
}

bool GameObject::IsGone(const Component* c) { return c->IsPendingDestroy(); }

void GameObject::RecountListeners() const {
    uint16_t hooks = 0;
    for (const auto& c : components_)
        if (!c->IsPendingDestroy()) hooks |= c->Listening();
    listening_ = hooks;
    listenersDirty_ = false;
}

Component* GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    ListenersChanged();
    if (scene_) scene_->OnComponentAdded(raw);
    return raw;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    OnParentChanged();
}

void GameObject::OnParentChanged() {
    bool parentActive = !transform.Parent() || transform.Parent()->Owner()->ActiveInHierarchy();
    PropagateActive(parentActive);
    for (auto& c : components_) c->OnTransformParentChanged();
}

void GameObject::PropagateActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    if (now != lastActiveInHierarchy_) {
        // During a batch just this flag is updated; EndBatch does the activating.
        lastActiveInHierarchy_ = now;
        if (scene_ && !scene_->InBatch()) {
            // The count is fixed first: a component attached by one of these hooks is activated by
            // OnComponentAdded instead.
            const size_t n = components_.size();
            for (size_t i = 0; i < n; ++i) {
                Component* c = components_[i].get();
                if (c->IsPendingDestroy()) continue;
                if (now) scene_->Activate(c);
                else {
                    scene_->Deactivate(c);
                    Scheduler::Instance().StopAll(c);
                }
            }
        }
    }
    for (Transform* ch : transform.Children()) ch->Owner()->PropagateActive(now);
}

}  // namespace Engine
