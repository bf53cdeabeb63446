#pragma once
// Base of the scene-wide effect pools. When the pool wakes it copies its authored template
// `InitLength` times to the scene's top level, deactivates every copy, and from then on hands
// the copies out in round-robin order, reusing the oldest whether or not it has finished.
//
// T is the element each copy offers (a particle effect, a sprite, a transform, a rigid body, a
// crit label, an explosion), found on the copy's root or below it. TC is the concrete pool, so
// every pool type has its own singleton Instance.
//
// The play operations are virtual and do nothing here; each concrete pool replaces the ones it
// serves, so a caller may reach any pool through the same set of calls.
//
// A ring element destroyed by something else (a blood fountain that went with the fighter it
// was attached to) is not handed out dead: the slot gets a fresh copy of the template first.
#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "Code/Extensions/Singleton.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/render/ParticleSystem.h"

namespace Engine {
class Rigidbody2D;
}

namespace Code {

namespace PoolDetail {

// The element a copy offers: a component on the root or below it, or the root's transform.
template <class T>
struct ElementOf {
    static T* From(Engine::GameObject* go) { return go ? go->GetComponentInChildren<T>() : nullptr; }
};
template <>
struct ElementOf<Engine::Transform> {
    static Engine::Transform* From(Engine::GameObject* go) { return go ? &go->transform : nullptr; }
};

// Places an element at (x, y, 0) in the world.
inline void Place(Engine::Transform& t, Engine::Vec2 p) { t.SetPosition(Engine::Vec3{p.x, p.y, 0}); }

// A fresh copy starts quiet: whatever its particle effects emitted on waking is cleared.
inline void Silence(Engine::GameObject* go) {
    std::vector<Engine::ParticleSystem*> systems;
    go->GetComponentsInChildren(systems);
    for (auto* ps : systems) ps->Stop(true);
}

}  // namespace PoolDetail

template <class T, class TC>
class Pool : public Singleton<TC> {
public:
    // Number of copies in the ring (0 or less leaves the ring empty).
    int InitLength = 3;
    // The authored effect copied into the ring.
    Engine::TemplateRef Template;

    void VisitFields(Engine::FieldVisitor& v) override {
        Singleton<TC>::VisitFields(v);
        v("InitLength", InitLength);
        v("Template", Template);
    }

    void OnAwake() override { MakeRing(); }

    virtual void Play(Engine::Vec2 position) {}
    virtual void Play(Engine::Vec2 position, Engine::Vec2 right) {}
    virtual Engine::Transform* Play() { return nullptr; }
    virtual Engine::Rigidbody2D* Coin(Engine::Vec2 position) { return nullptr; }
    virtual void SetColor(Engine::Color color) {}
    virtual void Explode(Engine::GameObject* bomb) {}
    virtual void Explode(Engine::Vec3 position, float radius) {}

    // Slots in the ring.
    int Length() const { return static_cast<int>(_Pool.size()); }
    // Slot of the element handed out last (0 before the first).
    int Index() const { return index; }
    // The element in a slot, or null when its copy is gone (inspection only: no recreation).
    T* Element(int slot) const {
        if (slot < 0 || slot >= Length()) return nullptr;
        Engine::GameObject* go = Live(slot);
        return go ? PoolDetail::ElementOf<T>::From(go) : nullptr;
    }

protected:
    // Advances to the next slot and returns its element with its scene object activated; null
    // when the ring is empty or the slot's copy cannot be made. After a non-null answer,
    // CurrentRoot() is the copy's root.
    T* Next() {
        if (_Pool.empty()) return nullptr;
        index = (index + 1) % Length();
        Engine::GameObject* go = Live(index);
        if (!go) go = Recreate(index);
        if (!go) return nullptr;
        go->SetActive(true);
        return PoolDetail::ElementOf<T>::From(go);
    }

    // The root of the copy handed out last (where the pool places it).
    Engine::Transform& CurrentRoot() const { return _Pool[static_cast<size_t>(index)].Get()->transform; }

    // Calls f on the element of every slot whose copy still exists.
    template <class F>
    void ForEachElement(F&& f) {
        for (int i = 0; i < Length(); ++i)
            if (T* e = Element(i)) f(e);
    }

    // The ring: one copy per slot.
    std::vector<Engine::Ref<Engine::GameObject>> _Pool;
    int index = 0;

private:
    Engine::GameObject* Live(int slot) const {
        Engine::GameObject* go = _Pool[static_cast<size_t>(slot)].Get();
        return go && !go->IsPendingDestroy() ? go : nullptr;
    }

    std::string Describe() const { return this->TypeName() + " on '" + this->gameObject()->name + "'"; }

    void MakeRing() {
        _Pool.clear();
        index = 0;
        if (InitLength <= 0) return;
        if (Template.Empty()) {
            Engine::Log::Error(Describe() + ": no Template to fill its ring of " + std::to_string(InitLength));
            return;
        }
        _Pool.reserve(static_cast<size_t>(InitLength));
        for (int i = 0; i < InitLength; ++i) {
            Engine::GameObject* go = Copy();
            if (!go) break;  // logged; the ring keeps the copies made so far
            go->SetActive(false);
            _Pool.push_back(go);
        }
    }

    Engine::GameObject* Recreate(int slot) {
        if (broken_) return nullptr;
        Engine::GameObject* go = Copy();
        if (!go) return nullptr;
        _Pool[static_cast<size_t>(slot)] = go;
        return go;
    }

    // A copy of the template at the scene's top level; null (logged once) when it cannot be made.
    Engine::GameObject* Copy() {
        Engine::GameObject* go = nullptr;
        try {
            go = Engine::Templates::InstantiateOrThrow(*this->GetScene(), Template.name, this->transform().Position(),
                                                       0);
        } catch (const std::exception& e) {
            Engine::Log::Error(Describe() + ": " + e.what());
        }
        if (!go) {
            broken_ = true;
            return nullptr;
        }
        if (!PoolDetail::ElementOf<T>::From(go)) {
            Engine::Log::Error(Describe() + ": template '" + Template.name + "' has no " + ElementName());
            this->GetScene()->Destroy(go);
            broken_ = true;
            return nullptr;
        }
        PoolDetail::Silence(go);
        return go;
    }

    static std::string ElementName() {
        if constexpr (std::is_same_v<T, Engine::Transform>) {
            return "transform";
        } else {
            int status = 0;
            char* readable = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
            std::string name = status == 0 && readable ? readable : typeid(T).name();
            std::free(readable);
            return name;
        }
    }

    bool broken_ = false;  // the template cannot be copied: the ring stays as far as it got
};

}  // namespace Code
