#pragma once
// Small shortcuts used across the game code.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Code {

// -1 below zero, otherwise +1 (zero counts as positive; not-a-number gives -1).
inline float Sign(float f) { return f >= 0 ? 1.f : -1.f; }

inline void Activate(Engine::GameObject* go) {
    if (go) go->SetActive(true);
}
inline void Deactivate(Engine::GameObject* go) {
    if (go) go->SetActive(false);
}
inline void Activate(Engine::Component* c) {
    if (c) c->gameObject()->SetActive(true);
}
inline void Deactivate(Engine::Component* c) {
    if (c) c->gameObject()->SetActive(false);
}

// The object when it is live, otherwise a true null.
template <class T>
T* AsNullable(const Engine::Ref<T>& r) {
    return r.Get();
}
template <class T>
T* AsNullable(T* p) {
    return (p && static_cast<const Engine::Object*>(p)->IsAlive() && !p->IsPendingDestroy()) ? p : nullptr;
}

// Calls set(x) and returns x.
template <class T, class F>
T With(T x, F&& set) {
    set(x);
    return x;
}

}  // namespace Code
