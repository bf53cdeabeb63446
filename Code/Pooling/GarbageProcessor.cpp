/*
 * Sweeps three static lists on a timer. The Add calls append, and Process first purges entries
 * whose object is gone, then acts on what has fallen and removes it from its list. As the lists
 * are shared, one running instance serves objects registered from anywhere, and entries wait while
 * no instance is running.
 */
#include "Code/Pooling/GarbageProcessor.h"

#include <algorithm>

#include "Code/Extensions/Delay.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"

namespace Code {

BRAWLICK_REGISTER_COMPONENT(Code::GarbageProcessor, "GarbageProcessor");

namespace {

using Engine::GameObject;
using Engine::Ref;

// An object already marked for destruction counts as gone, though its reference may still be set.
bool Exists(const Ref<GameObject>& r) { return r && !r->IsPendingDestroy(); }

// The limit itself is not fallen: -10 stays, -10.1 goes.
bool Fallen(const Engine::Transform& t) { return t.Position().y < GarbageProcessor::kFloor; }

// Removes the first entry that refers to `go`.
void RemoveFirst(std::vector<Ref<GameObject>>& list, GameObject* go) {
    auto it = std::find_if(list.begin(), list.end(), [go](const Ref<GameObject>& r) { return r.Get() == go; });
    if (it != list.end()) list.erase(it);
}

// Entries whose object is gone would stay for the rest of the run; they are dropped.
void DropGone(std::vector<Ref<GameObject>>& list) {
    std::erase_if(list, [](const Ref<GameObject>& r) { return !Exists(r); });
}

}  // namespace

// Nothing is checked on adding: a null entry is dropped by the next pass.
void GarbageProcessor::AddToDestroy(GameObject* obj) { toDestroy.emplace_back(obj); }
void GarbageProcessor::AddToDisable(GameObject* obj) { toDisable.emplace_back(obj); }
void GarbageProcessor::AddToCheckParent(GameObject* obj) { toCheckParent.emplace_back(obj); }

void GarbageProcessor::Start() {
    // Drops an earlier timer, so one instance never runs two.
    interval.Dispose();
    interval = Interval::Repeat(kPeriod, [] { Process(); });
}

void GarbageProcessor::OnDestroy() { interval.Dispose(); }

void GarbageProcessor::Process() {
    DropGone(toCheckParent);
    // The loop walks a copy, because RemoveFirst erases from the real list and would invalidate
    // the iteration. An object listed twice is detached at its first entry, and its second entry
    // then finds no parent and is dropped too.
    const List byParent = toCheckParent;
    for (const Ref<GameObject>& r : byParent) {
        if (!Exists(r)) continue;
        GameObject* go = r.Get();
        Engine::Transform* parent = go->transform.Parent();
        if (parent && Fallen(*parent)) {
            RemoveFirst(toCheckParent, go);
            go->transform.SetParent(nullptr);
            go->SetActive(false);
        } else if (!parent) {
            RemoveFirst(toCheckParent, go);
        }
    }

    DropGone(toDisable);
    const List disable = toDisable;
    for (const Ref<GameObject>& r : disable) {
        if (!Exists(r) || !Fallen(r->transform)) continue;
        GameObject* go = r.Get();
        // Unlisted before it is deactivated; if the object is enabled again later, it has to be
        // registered anew.
        RemoveFirst(toDisable, go);
        go->SetActive(false);
    }

    DropGone(toDestroy);
    const List destroy = toDestroy;
    for (const Ref<GameObject>& r : destroy) {
        // A duplicate entry is skipped here, since the object is pending destruction after the
        // first one, and DropGone clears it in the next pass.
        if (!Exists(r) || !Fallen(r->transform)) continue;
        GameObject* go = r.Get();
        RemoveFirst(toDestroy, go);
        go->GetScene()->Destroy(go);
    }
}

void GarbageProcessor::Clear() {
    toDestroy.clear();
    toDisable.clear();
    toCheckParent.clear();
}

}  // namespace Code
