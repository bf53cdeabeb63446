#pragma once
// A scene object: name, tag, layer, active flag, a transform and the components it owns.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/KindOf.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Engine {

class Component;
class Scene;

class GameObject : public Object {
public:
    GameObject(Scene* scene, std::string name);
    ~GameObject() override;

    std::string name;
    // The template this object is the root of a copy of ("weapons/bokken"); empty otherwise.
    std::string templateName;
    std::string tag = "Untagged";
    int layer = 0;  // 0..31

    Transform transform{this};
    Scene* GetScene() const { return scene_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);
    bool CompareTag(const std::string& t) const { return tag == t; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> c) { return Attach(std::move(c)); }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = KindOf<T>(c.get()); t && !IsGone(c.get())) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = KindOf<T>(c.get()); t && !IsGone(c.get())) out.push_back(t);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* p = &transform; p; p = p->Parent())
            if (T* t = p->Owner()->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren() const {
        if (T* t = GetComponent<T>()) return t;
        for (Transform* c : transform.Children())
            if (T* t = c->Owner()->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out) const {
        GetComponents(out);
        for (Transform* c : transform.Children()) c->Owner()->GetComponentsInChildren(out);
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Called by Transform when the parent changes (activation may change with it).
    void OnParentChanged();
    // Hooks (Component::Hook bits) at least one live component of this object listens to.
    uint16_t ListeningHooks() const {
        if (listenersDirty_) RecountListeners();
        return listening_;
    }
    // A component came, went or gave up a hook.
    void ListenersChanged() {
        listenersDirty_ = true;
        ++listenersEpoch_;
    }
    // Changes whenever any object's listeners may have changed: a value kept from
    // ListeningHooks() stays true while this stays the same. Never 0.
    static uint64_t ListenersEpoch() { return listenersEpoch_; }

private:
    friend class Scene;
    friend class Component;
    Component* Attach(std::unique_ptr<Component> c);
    static bool IsGone(const Component* c);
    void PropagateActive(bool wasActive);
    void RecountListeners() const;

    Scene* scene_;
    bool activeSelf_ = true;
    bool lastActiveInHierarchy_ = true;
    std::vector<std::unique_ptr<Component>> components_;
    mutable uint16_t listening_ = 0;
    mutable bool listenersDirty_ = true;
    static inline uint64_t listenersEpoch_ = 1;  // scene code runs on the main thread only
};

}  // namespace Engine

// Component templates above need the complete type.
#include "engine/core/Component.h"
