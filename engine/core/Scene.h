#pragma once
// The running scene: owns every scene object, dispatches the component hooks and runs deferred
// destruction. Exactly one scene is current at a time (see SceneManager).
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Engine {

class PhysicsWorld;

class Scene {
public:
    explicit Scene(std::string name = "scene", int buildIndex = -1);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    int BuildIndex() const { return buildIndex_; }
    PhysicsWorld& Physics() { return *physics_; }

    GameObject* CreateGameObject(const std::string& name, Transform* parent = nullptr);
    // Deferred to the end of the current physics step or frame; children go with it.
    void Destroy(GameObject* go);
    void Destroy(Component* c);
    // Destroys at once (loading and tests only; never from inside a hook).
    void DestroyImmediate(GameObject* go);
    void FlushDestroyed();

    // Scene-load bookkeeping: a batch of freshly created objects gets Awake/OnEnable together,
    // after all of them exist and their fields are set.
    void BeginBatch() { ++batchDepth_; }
    void EndBatch();

    // Lookups by type read a list of that type's components, made on the first lookup and kept
    // up to date as components come and go, so a lookup every frame does not walk the scene.
    template <class T>
    T* Find() const {
        for (Component* c : OfKind<T>())
            if (Live(c)) return KindOf<T>(c);
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindAll(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : OfKind<T>())
            if (Live(c) && (includeInactive || c->IsActiveAndEnabled())) out.push_back(KindOf<T>(c));
        return out;
    }
    GameObject* FindObject(const std::string& name) const;
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }

    // One physics step: Start, FixedUpdate, the physics world, contact dispatch, destruction.
    void FixedStep(float dt);
    // One frame: Start, Update, scheduler, LateUpdate, destruction.
    void Frame();

    // Objects that move to the next scene on load.
    void DontDestroyOnLoad(GameObject* go);
    std::vector<std::unique_ptr<GameObject>> TakeSurvivors();
    void AdoptSurvivors(std::vector<std::unique_ptr<GameObject>> objects);

    // Used by GameObject/Component.
    void OnComponentAdded(Component* c);
    void Activate(Component* c);    // Awake (once) + OnEnable
    void Deactivate(Component* c);  // OnDisable
    // The component started or stopped resting in hook `h` (see Component::Rest).
    void HookRestChanged(Component* c, Component::Hook h);
    bool InBatch() const { return batchDepth_ > 0; }

private:
    static bool Live(const Component* c) { return c->IsAlive() && !c->IsPendingDestroy(); }
    // The components of one looked-up type, in creation order.
    struct KindList {
        bool (*matches)(Component*);
        std::vector<Component*> items;
    };
    template <class T>
    static bool IsKind(Component* c) {
        return KindOf<T>(c) != nullptr;
    }
    template <class T>
    const std::vector<Component*>& OfKind() const {
        auto it = kinds_.find(&typeid(T));
        if (it == kinds_.end()) it = kinds_.emplace(&typeid(T), MakeKindList(&IsKind<T>)).first;
        return it->second.items;
    }
    KindList MakeKindList(bool (*matches)(Component*)) const;
    void RunStarts();
    void DestroyNow(GameObject* go);
    void RunDestroyHooks(GameObject* go);  // OnDisable, routines stopped, OnDestroy
    // The enabled components that may listen to one per-step or per-frame hook, in the order
    // they joined the scene: a component joins on OnEnable and leaves on OnDisable, and leaves
    // for good once it turns out its class does not override the hook. Pooled objects lying
    // inactive cost a hook pass nothing.
    struct HookList {
        Component::Hook hook;
        std::vector<Component*> items;
        uint64_t changes = 0;  // counts insertions and removals, so a pass notices them
    };
    static void Join(HookList& list, Component* c);
    static void Leave(HookList& list, Component* c);
    template <class F>
    void RunHook(HookList& list, const char* name, F&& call);
    void AddComponentToLists(Component* c);
    template <class P>
    void EraseComponentsIf(P&& pred);

    std::string name_;
    int buildIndex_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // creation order
    mutable std::unordered_map<const std::type_info*, KindList> kinds_;
    HookList fixedUpdates_{Component::HookFixedUpdate, {}};
    HookList updates_{Component::HookUpdate, {}};
    HookList lateUpdates_{Component::HookLateUpdate, {}};
    std::vector<Component*> pendingStart_;
    std::vector<GameObject*> batch_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<GameObject*> survivors_;
    uint64_t nextOrder_ = 1;
    int batchDepth_ = 0;
    bool componentsDirty_ = false;
    bool tearingDown_ = false;
};

}  // namespace Engine
