/*
 * Implements a component's enabled state, its routines and the bookkeeping of which hooks it wants
 * called. Two bit sets drive the latter: `listening_` loses a bit for good when a default hook
 * body runs, while `resting_` bits are set and cleared by Rest and Resume. Routines are handed to
 * the Scheduler with this component as owner.
 */
#include "engine/core/Component.h"

#include "engine/core/Scene.h"
#include "engine/flow/Scheduler.h"

namespace Engine {

Component::~Component() { MarkDestroyed(); }

bool Component::IsActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->ActiveInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Scene* s = GetScene();
    // `enabled_` has changed by now even when this returns early; only the scene's Activate or
    // Deactivate call is left out.
    if (!s || !gameObject_->ActiveInHierarchy() || s->InBatch()) return;
    if (enabled) s->Activate(this);
    else s->Deactivate(this);
}

RoutineHandle Component::StartRoutine(Routine routine) { return Scheduler::Instance().Start(std::move(routine), this); }

void Component::StopRoutine(RoutineHandle& handle) {
    Scheduler::Instance().Stop(handle);
    handle = {};
}

void Component::StopAllRoutines() { Scheduler::Instance().StopAll(this); }

// Clears one bit and tells the object only when the bit was still set. Giving up HookUpdate (2)
// takes `listening_` from 1023 to 1021.
void Component::GiveUp(Hook h) {
    if (!(listening_ & h)) return;
    listening_ = static_cast<uint16_t>(listening_ & ~h);
    if (gameObject_) gameObject_->ListenersChanged();
}

void Component::Rest(Hook h) {
    if (Resting(h)) return;
    resting_ |= h;
    // The scene is told only between OnEnable and OnDisable; at other times just the bit is
    // recorded.
    if (enableCalled_ && gameObject_ && gameObject_->GetScene()) gameObject_->GetScene()->HookRestChanged(this, h);
}

void Component::Resume(Hook h) {
    if (!Resting(h)) return;
    resting_ &= static_cast<uint16_t>(~h);
    if (enableCalled_ && gameObject_ && gameObject_->GetScene()) gameObject_->GetScene()->HookRestChanged(this, h);
}

void Component::FixedUpdate() { GiveUp(HookFixedUpdate); }
void Component::Update() { GiveUp(HookUpdate); }
void Component::LateUpdate() { GiveUp(HookLateUpdate); }
void Component::OnCollisionEnter(const Collision2D&) { GiveUp(HookCollisionEnter); }
void Component::OnCollisionStay(const Collision2D&) { GiveUp(HookCollisionStay); }
void Component::OnCollisionExit(const Collision2D&) { GiveUp(HookCollisionExit); }
void Component::OnTriggerEnter(Collider2D*) { GiveUp(HookTriggerEnter); }
void Component::OnTriggerStay(Collider2D*) { GiveUp(HookTriggerStay); }
void Component::OnTriggerExit(Collider2D*) { GiveUp(HookTriggerExit); }
void Component::OnJointBreak(Joint2D*) { GiveUp(HookJointBreak); }

}  // namespace Engine
