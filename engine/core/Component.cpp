/*
 * Switches a component on and off and routes its routines through the shared scheduler, with the
 * component itself as their owner.
 */
#include "engine/core/Component.h"

#include "engine/core/Scene.h"
#include "engine/flow/Scheduler.h"

namespace Engine {

Component::~Component() {
    MarkDestroyed();
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->ActiveInHierarchy();
}

// The new flag is stored even when the object is inactive or a batch is open; only the call to the
// scene is left out.
void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Scene* s = GetScene();
    if (!s || !gameObject_->ActiveInHierarchy() || s->InBatch()) return;
    if (enabled) s->Activate(this);
    else s->Deactivate(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return Scheduler::Instance().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle& handle) {
    Scheduler::Instance().Stop(handle);
    handle = {};
}

void Component::StopAllRoutines() { Scheduler::Instance().StopAll(this); }

}  // namespace Engine
