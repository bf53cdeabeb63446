/*
 * Implements the handle: every call first asks Live for the node, then changes a field, reads one,
 * or passes the node to TweenManager to end it. On a dead handle the setters do nothing but still
 * return the handle, so chains keep working. They return Tween&, so on a Sequence the Append calls
 * must come before them in a chain.
 */
#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenNode.h"

namespace Engine {

// The node is read even after its tween has ended, so its memory must stay readable as long as
// handles exist. A serial that differs means the node no longer stands for this handle's tween.
TweenNode* Tween::Live() const { return (node_ && node_->serial == serial_ && !node_->killed) ? node_ : nullptr; }

bool Tween::IsPlaying() const {
    TweenNode* n = Live();
    return n && n->playing;
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenNode* n = Live()) n->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenNode* n = Live()) n->delay = std::isfinite(seconds) ? std::max(0.f, seconds) : 0.f;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenNode* n = Live()) {
        // Any negative count becomes -1 and 0 becomes 1.
        n->loops = loops < 0 ? -1 : std::max(1, loops);
        n->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (TweenNode* n = Live()) n->unscaled = unscaledTime;
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    if (TweenNode* n = Live()) n->targetId = target;
    return *this;
}

Tween& Tween::SetLink(Object* object) {
    if (TweenNode* n = Live()) {
        n->link = object;
        n->linked = object != nullptr;
    }
    return *this;
}

// Each event holds one callback; setting it again replaces the earlier one.
Tween& Tween::OnComplete(std::function<void()> f) {
    if (TweenNode* n = Live()) n->onComplete = std::move(f);
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> f) {
    if (TweenNode* n = Live()) n->onStepComplete = std::move(f);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> f) {
    if (TweenNode* n = Live()) n->onKill = std::move(f);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> f) {
    if (TweenNode* n = Live()) n->onUpdate = std::move(f);
    return *this;
}

void Tween::Kill(bool complete) {
    if (TweenNode* n = Live()) TweenManager::Instance().KillNode(n, complete);
}

void Tween::Complete(bool withCallbacks) {
    if (TweenNode* n = Live()) TweenManager::Instance().CompleteNode(n, withCallbacks);
}

void Tween::Pause() {
    if (TweenNode* n = Live()) n->playing = false;
}

void Tween::Play() {
    if (TweenNode* n = Live()) n->playing = true;
}

float Tween::Elapsed() const {
    TweenNode* n = Live();
    return n ? n->elapsed : 0.f;
}

// Leaves out the delay. A 0.3 second tween with 3 loops gives 0.9; a dead handle gives 0.
float Tween::Duration(bool includeLoops) const {
    TweenNode* n = Live();
    if (!n) return 0;
    if (!includeLoops) return n->duration;
    return n->loops < 0 ? -1.f : n->duration * float(n->loops);
}

int Tween::CompletedLoops() const {
    TweenNode* n = Live();
    if (!n) return 0;
    // Once completion has fired, all loops count, whatever loopIndex says.
    return n->completeFired ? std::max(1, n->loops) : n->loopIndex;
}

}  // namespace Engine
