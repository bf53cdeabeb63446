/*
 * Owns the objects of one scene and takes their components through awake, enable, start, the step
 * and frame hooks, and destruction. An added component is activated at once, or by EndBatch while
 * a batch is open, and its Start waits in pendingStart_ for the next step or frame. Hook lists
 * stay sorted by joining order, so components can come and go while a list is being walked.
 * Destroy marks and queues, and FlushDestroyed frees at the end of a step or frame. Survivors are
 * moved out whole and adopted by another scene with their lifecycle flags kept.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/FrameSystems.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/flow/Scheduler.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

namespace {
// Runs one hook and logs whatever it throws, so a failing component does not stop the pass for the
// others. The message reads the component's type and object name after the throw, so both must
// still exist then.
template <class F>
void Guarded(Component* c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Exception(std::string(hook) + " of " + c->TypeName() + " on '" + c->gameObject()->name + "': " + e.what());
    } catch (...) {
        Log::Exception(std::string(hook) + " of " + c->TypeName() + " on '" + c->gameObject()->name +
                       "': unknown exception");
    }
}

// Lists a subtree with each object after its children: A holding B and C gives B, C, A.
void CollectPostOrder(GameObject* go, std::vector<GameObject*>& out) {
    for (Transform* c : go->transform.Children()) CollectPostOrder(c->Owner(), out);
    out.push_back(go);
}
}  // namespace

Scene::Scene(std::string name, int buildIndex)
    : name_(std::move(name)), buildIndex_(buildIndex), physics_(std::make_unique<PhysicsWorld>(this)) {}

Scene::~Scene() {
    // Every object goes, in one pass however many there are: the hooks run tree by tree,
    // children before parents, then everything is freed in that same order.
    tearingDown_ = true;
    std::vector<GameObject*> order;
    order.reserve(objects_.size());
    for (auto& o : objects_)
        if (!o->transform.Parent()) CollectPostOrder(o.get(), order);
    // All are marked before the first hook runs, so FindObject skips them and a hook's Destroy on
    // any of them returns early.
    for (GameObject* o : order) o->pendingDestroy_ = true;
    for (GameObject* o : order) RunDestroyHooks(o);
    // These lists hold raw pointers, so they are emptied while the components still exist.
    EraseComponentsIf([](Component*) { return true; });
    pendingStart_.clear();
    batch_.clear();
    survivors_.clear();
    destroyQueue_.clear();
    componentDestroyQueue_.clear();
    std::unordered_map<const GameObject*, size_t> position;
    position.reserve(order.size());
    for (size_t i = 0; i < order.size(); ++i) position[order[i]] = i;
    std::stable_sort(objects_.begin(), objects_.end(),
                     [&](const auto& a, const auto& b) { return position[a.get()] < position[b.get()]; });
    // Freed slot by slot because clear() promises no order of destruction.
    for (auto& o : objects_) o.reset();
    objects_.clear();
}

GameObject* Scene::CreateGameObject(const std::string& name, Transform* parent) {
    auto go = std::make_unique<GameObject>(this, name);
    GameObject* raw = go.get();
    objects_.push_back(std::move(go));
    if (parent) {
        raw->transform.parent_ = parent;
        parent->children_.push_back(&raw->transform);
        // The links above are set directly, with no OnParentChanged pass, so the cached state is
        // taken from the parent here. Under an inactive parent it starts false, and a later
        // activation then counts as a change.
        raw->lastActiveInHierarchy_ = parent->Owner()->ActiveInHierarchy();
    }
    if (InBatch()) batch_.push_back(raw);
    return raw;
}

void Scene::AddComponentToLists(Component* c) {
    components_.push_back(c);
    // Must be set before Join, which sorts by it. Numbers keep growing, so appending keeps
    // components_ in joining order.
    c->sceneOrder_ = nextOrder_++;
    if (c->enableCalled_)  // a survivor from the previous scene, still enabled
        for (HookList* list : {&fixedUpdates_, &updates_, &lateUpdates_}) Join(*list, c);
    for (auto& [type, kind] : kinds_)
        if (kind.matches(c)) kind.items.push_back(c);
}

// Inserts by joining order, not at the end: into orders 3, 7, 9 a re-enabled 5 goes between 3 and
// 7. The change count tells a running pass that its index may have shifted.
void Scene::Join(HookList& list, Component* c) {
    if (!c->Listens(list.hook) || c->Resting(list.hook)) return;
    auto at = std::upper_bound(list.items.begin(), list.items.end(), c->sceneOrder_,
                               [](uint64_t order, const Component* x) { return order < x->sceneOrder_; });
    if (at != list.items.begin() && *(at - 1) == c) return;  // already there
    list.items.insert(at, c);
    ++list.changes;
}

// Finds the component by its order number, and does nothing when it is not in the list.
void Scene::Leave(HookList& list, Component* c) {
    auto at = std::lower_bound(list.items.begin(), list.items.end(), c->sceneOrder_,
                               [](const Component* x, uint64_t order) { return x->sceneOrder_ < order; });
    if (at == list.items.end() || *at != c) return;
    list.items.erase(at);
    ++list.changes;
}

void Scene::HookRestChanged(Component* c, Component::Hook h) {
    for (HookList* list : {&fixedUpdates_, &updates_, &lateUpdates_}) {
        if (list->hook != h) continue;
        // Join does not look at the enabled state; RunHook checks that before each call.
        if (c->Resting(h)) Leave(*list, c);
        else Join(*list, c);
    }
}

// Removes matching components from the main, hook and kind lists. pendingStart_ is not covered, so
// callers purge it themselves. The change count rises just when a hook list lost something, which
// spares a running pass a needless search.
template <class P>
void Scene::EraseComponentsIf(P&& pred) {
    std::erase_if(components_, pred);
    for (HookList* list : {&fixedUpdates_, &updates_, &lateUpdates_})
        if (std::erase_if(list->items, pred) > 0) ++list->changes;
    for (auto& [type, kind] : kinds_) std::erase_if(kind.items, pred);
}

// Scans the components once, in joining order; lists stored in kinds_ are then kept current by
// AddComponentToLists and EraseComponentsIf.
Scene::KindList Scene::MakeKindList(bool (*matches)(Component*)) const {
    KindList kind{matches, {}};
    for (Component* c : components_)
        if (matches(c)) kind.items.push_back(c);
    return kind;
}

void Scene::OnComponentAdded(Component* c) {
    AddComponentToLists(c);
    if (!InBatch() && c->gameObject()->ActiveInHierarchy()) Activate(c);
}

void Scene::EndBatch() {
    // Nested batches close with the outermost one: at depth 2 the first call leaves 1 and returns.
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    // Taken over first, because the hooks below may create objects in a new batch of their own.
    auto batch = std::move(batch_);
    batch_.clear();
    for (GameObject* go : batch) {
        // Worked out afresh, now that the batch's parents and active flags are in place.
        go->lastActiveInHierarchy_ = go->ActiveInHierarchy();
        if (!go->lastActiveInHierarchy_ || go->IsPendingDestroy()) continue;
        // Components added by these hooks outside a batch are activated by OnComponentAdded, so
        // the count stays fixed.
        const size_t n = go->components_.size();
        for (size_t i = 0; i < n; ++i)
            if (!go->components_[i]->IsPendingDestroy()) Activate(go->components_[i].get());
    }
}

void Scene::Activate(Component* c) {
    if (c->IsPendingDestroy()) return;
    if (!c->awoken_) {
        // Set before the call, so a nested Activate from inside Awake does not run it again.
        c->awoken_ = true;
        Guarded(c, "Awake", [c] { c->Awake(); });
    }
    // Tested after Awake, which may have switched the component or its object off.
    if (c->enabled_ && !c->enableCalled_ && c->gameObject()->ActiveInHierarchy()) {
        // Also set before its hook: if OnEnable disables the component, Deactivate sees it as
        // enabled and runs OnDisable.
        c->enableCalled_ = true;
        for (HookList* list : {&fixedUpdates_, &updates_, &lateUpdates_}) Join(*list, c);
        Guarded(c, "OnEnable", [c] { c->OnEnable(); });
        // Disabling and enabling again before the first Start queues it twice; RunStarts skips the
        // second entry.
        if (!c->started_) pendingStart_.push_back(c);
    }
}

void Scene::Deactivate(Component* c) {
    // Pairs the hooks: OnDisable runs just for a component whose enabling was announced.
    if (!c->enableCalled_) return;
    c->enableCalled_ = false;
    for (HookList* list : {&fixedUpdates_, &updates_, &lateUpdates_}) Leave(*list, c);
    Guarded(c, "OnDisable", [c] { c->OnDisable(); });
}

void Scene::RunStarts() {
    // Start may enable further components; they land in the emptied queue and start in this same
    // call.
    while (!pendingStart_.empty()) {
        auto list = std::move(pendingStart_);
        pendingStart_.clear();
        for (Component* c : list) {
            // Checked when its turn comes, since an earlier Start may have disabled or removed it.
            // One skipped for being disabled is queued again when enabled.
            if (!Live(c) || c->started_ || !c->IsActiveAndEnabled()) continue;
            c->started_ = true;
            Guarded(c, "Start", [c] { c->Start(); });
        }
    }
}

template <class F>
void Scene::RunHook(HookList& list, const char* name, F&& call) {
    // In joining order, each component that is enabled when its turn comes; components that join
    // the scene during the pass wait for the next one. A hook may enable or disable others, so
    // after a call that changed the list the pass finds its place again by order.
    const uint64_t newest = nextOrder_;
    // Set when a component no longer listens after its call; such entries are swept out once,
    // after the loop.
    bool gaveUp = false;
    size_t i = 0;
    while (i < list.items.size()) {
        Component* c = list.items[i];
        const uint64_t order = c->sceneOrder_;
        if (order >= newest) break;
        const uint64_t changes = list.changes;
        if (c->started_ && c->enableCalled_ && !c->IsPendingDestroy()) {
            Guarded(c, name, [c, &call] { call(c); });
            gaveUp |= !c->Listens(list.hook);
        }
        if (list.changes == changes) {
            ++i;
        } else {
            // With orders 2, 5, 8, suppose the call on 5 removes 2. The list is now 5, 8, and
            // searching past 5 gives index 1, which is 8; a plain ++i would give 2 and skip it.
            i = static_cast<size_t>(
                std::upper_bound(list.items.begin(), list.items.end(), order,
                                 [](uint64_t o, const Component* x) { return o < x->sceneOrder_; }) -
                list.items.begin());
        }
    }
    if (gaveUp) {
        std::erase_if(list.items, [&list](Component* c) { return !c->Listens(list.hook); });
        ++list.changes;
    }
}

// Starts come first, so a component has started before its first FixedUpdate. Physics then works
// on what those hooks set, and objects destroyed along the way are freed last.
void Scene::FixedStep(float dt) {
    RunStarts();
    RunHook(fixedUpdates_, "FixedUpdate", [](Component* c) { c->FixedUpdate(); });
    physics_->Step(dt);
    Scheduler::Instance().FixedStepTick();
    FlushDestroyed();
}

void Scene::Frame() {
    // Needed here too, as a frame may run without a fixed step before it.
    RunStarts();
    RunHook(updates_, "Update", [](Component* c) { c->Update(); });
    Scheduler::Instance().FrameTick();
    FrameSystems::RunAll();
    RunHook(lateUpdates_, "LateUpdate", [](Component* c) { c->LateUpdate(); });
    FlushDestroyed();
}

void Scene::Destroy(GameObject* go) {
    if (!go || go->IsPendingDestroy()) return;
    std::vector<GameObject*> sub;
    CollectPostOrder(go, sub);
    // The whole subtree is marked now, so lookups stop finding it at once. Queueing the root is
    // enough, because DestroyNow collects the subtree again.
    for (GameObject* o : sub) {
        o->pendingDestroy_ = true;
        for (auto& c : o->components_) c->pendingDestroy_ = true;
    }
    destroyQueue_.push_back(go);
}

void Scene::Destroy(Component* c) {
    if (!c || c->IsPendingDestroy()) return;
    c->pendingDestroy_ = true;
    // The hook mask leaves out pending components, so it has to be recounted already, not when the
    // component is freed.
    c->gameObject()->ListenersChanged();
    componentDestroyQueue_.push_back(c);
}

// Bypasses the queue: the subtree is freed before this returns, and the caller's raw pointers into
// it are void.
void Scene::DestroyImmediate(GameObject* go) {
    if (!go) return;
    DestroyNow(go);
}

void Scene::FlushDestroyed() {
    // Destroy hooks may destroy more; loop until nothing is left.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // Taken over so that hooks can queue more without disturbing this walk; the outer loop
        // picks those up.
        auto comps = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (Component* c : comps) {
            GameObject* owner = c->gameObject();
            if (owner->IsPendingDestroy()) continue;  // goes with its object
            Deactivate(c);
            Scheduler::Instance().StopAll(c);
            if (c->awoken_) Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
            // The raw pointers go first, as erasing the owner's unique_ptr below frees the
            // component.
            EraseComponentsIf([c](Component* x) { return x == c; });
            std::erase(pendingStart_, c);
            std::erase_if(owner->components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        // Objects follow the components because the loop above reads each component's owner.
        auto objs = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (GameObject* go : objs) DestroyNow(go);
    }
}

void Scene::RunDestroyHooks(GameObject* o) {
    o->pendingDestroy_ = true;
    // The size is read again each time, so a component added by one of these hooks is handled too.
    for (size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        c->pendingDestroy_ = true;
        Deactivate(c);
        Scheduler::Instance().StopAll(c);
        if (c->awoken_) {
            // Cleared before the call, so OnDestroy runs once even if the object is reached again.
            // A component that never woke gets no OnDestroy.
            c->awoken_ = false;
            Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
        }
    }
}

void Scene::DestroyNow(GameObject* go) {
    if (tearingDown_) return;  // the whole scene is going: its destructor frees everything
    std::vector<GameObject*> sub;
    CollectPostOrder(go, sub);
    std::unordered_set<const GameObject*> doomed(sub.begin(), sub.end());
    // Hooks for the whole subtree run before any of it is freed, so they can still look at one
    // another.
    for (GameObject* o : sub) RunDestroyHooks(o);
    // Reads each component's owner, so it must come before the objects are freed.
    EraseComponentsIf([&](Component* c) { return doomed.count(c->gameObject()) > 0; });
    std::erase_if(pendingStart_, [&](Component* c) { return doomed.count(c->gameObject()); });
    std::erase_if(batch_, [&](GameObject* o) { return doomed.count(o); });
    std::erase_if(survivors_, [&](GameObject* o) { return doomed.count(o); });
    // Free children before parents so each can unlink from a live parent.
    for (GameObject* o : sub) {
        auto it = std::find_if(objects_.begin(), objects_.end(),
                               [o](const std::unique_ptr<GameObject>& p) { return p.get() == o; });
        if (it != objects_.end()) objects_.erase(it);
    }
}

// When names repeat, the first match in objects_ order wins.
GameObject* Scene::FindObject(const std::string& name) const {
    for (auto& o : objects_)
        if (o->name == name && !o->IsPendingDestroy()) return o.get();
    return nullptr;
}

void Scene::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    // Survivors are kept as roots and bring their subtree along; a child is cut loose from its
    // parent first.
    if (go->transform.Parent()) go->transform.SetParent(nullptr);
    if (std::find(survivors_.begin(), survivors_.end(), go) == survivors_.end()) survivors_.push_back(go);
}

std::vector<std::unique_ptr<GameObject>> Scene::TakeSurvivors() {
    std::vector<std::unique_ptr<GameObject>> out;
    for (GameObject* root : survivors_) {
        // A survivor already marked for destruction stays behind and goes with this scene.
        if (root->IsPendingDestroy()) continue;
        std::vector<GameObject*> sub;
        CollectPostOrder(root, sub);
        std::unordered_set<const GameObject*> moving(sub.begin(), sub.end());
        // Just the lists are cleaned: no OnDisable or OnDestroy runs, and the components keep
        // their awake, enabled and started flags.
        EraseComponentsIf([&](Component* c) { return moving.count(c->gameObject()) > 0; });
        std::erase_if(pendingStart_, [&](Component* c) { return moving.count(c->gameObject()); });
        for (auto it = objects_.begin(); it != objects_.end();) {
            if (moving.count(it->get())) {
                out.push_back(std::move(*it));
                it = objects_.erase(it);
            } else ++it;
        }
    }
    survivors_.clear();
    return out;
}

void Scene::AdoptSurvivors(std::vector<std::unique_ptr<GameObject>> objects) {
    for (auto& o : objects) {
        // Set before the components are listed, so the object already belongs to this scene.
        o->scene_ = this;
        GameObject* raw = o.get();
        for (auto& c : raw->components_) {
            AddComponentToLists(c.get());
            // The old scene's start queue was purged of it, so a component enabled but not yet
            // started is queued again here.
            if (!c->started_ && c->enableCalled_) pendingStart_.push_back(c.get());
        }
        objects_.push_back(std::move(o));
        // Roots are registered again, so they outlive the next load as well.
        if (!raw->transform.Parent()) survivors_.push_back(raw);
    }
}

}  // namespace Engine
