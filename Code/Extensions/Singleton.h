#pragma once
// Base of scene-wide services: one live instance per derived type. A second one created while
// the first lives removes its whole scene object; a destroyed instance counts as absent, so the
// first one created in the next scene takes over.
#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace Code {

template <class T>
class Singleton : public Engine::Component {
public:
    static T* Instance() { return instance_.Get(); }

    void Awake() final {
        if (instance_) {
            GetScene()->Destroy(gameObject());
            return;
        }
        instance_ = static_cast<T*>(this);
        OnAwake();
    }
    // Creation-time set-up of the derived service.
    virtual void OnAwake() {}

private:
    static inline Engine::Ref<T> instance_;
};

}  // namespace Code
