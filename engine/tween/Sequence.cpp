/*
 * Builds a timeline by editing the sequence's node: a list of children sorted by start time, the
 * total duration, and lastStart, the time at which Join places its tween. Tweens pass through
 * Adopt, which checks and rewinds them, and then InsertSorted, which places them. All additions
 * have to come before the sequence starts; later ones are ignored.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenNode.h"

namespace Engine {

namespace {

float NonNegative(float s) { return std::isfinite(s) ? std::max(0.f, s) : 0.f; }

// upper_bound puts a child after those with the same start, so equal starts keep the order in
// which they were added. The duration grows only if the child ends past it: at length 0.5, a child
// of 0.6 at 0.2 makes it 0.8.
void InsertSorted(TweenNode* seq, TweenNode* child, float start) {
    auto& c = seq->children;
    auto at =
        std::upper_bound(c.begin(), c.end(), start, [](float s, const TweenNode::Child& e) { return s < e.start; });
    c.insert(at, TweenNode::Child{child, start});
    seq->lastStart = start;
    seq->duration = std::max(seq->duration, start + child->FullLength());
}

}  // namespace

TweenNode* Sequence::Adopt(TweenNode* seq, const Tween& tween) {
    TweenNode* child = tween.Live();
    if (!seq || !child) return nullptr;
    if (child == seq || child->nested || child->kind == TweenNode::Kind::Callback) {
        Log::Warning("Sequence: a tween can be added to one sequence only, once");
        return nullptr;
    }
    if (seq->started) {
        Log::Warning("Sequence: tweens are added before the sequence starts playing");
        return nullptr;
    }
    // The tween may already have run on its own, so its progress is cleared. A paused tween is set
    // playing again.
    child->nested = true;
    child->started = false;
    child->elapsed = child->delayElapsed = 0;
    child->loopIndex = 0;
    child->completeFired = false;
    child->playing = true;
    if (child->loops < 0) child->loops = 1;  // an endless child would never let the sequence end
    return child;
}

Sequence& Sequence::Append(Tween tween) {
    TweenNode* seq = Live();
    if (TweenNode* c = Adopt(seq, tween)) InsertSorted(seq, c, seq->duration);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    TweenNode* seq = Live();
    if (TweenNode* c = Adopt(seq, tween)) InsertSorted(seq, c, seq->lastStart);
    return *this;
}

Sequence& Sequence::Insert(float seconds, Tween tween) {
    TweenNode* seq = Live();
    if (TweenNode* c = Adopt(seq, tween)) InsertSorted(seq, c, NonNegative(seconds));
    return *this;
}

Sequence& Sequence::Prepend(Tween tween) {
    TweenNode* seq = Live();
    TweenNode* c = Adopt(seq, tween);
    if (!c) return *this;
    // Existing children move first, which frees the gap from 0 to shift. InsertSorted then sets
    // lastStart to 0, so a following Join runs alongside the prepended tween.
    float shift = c->FullLength();
    for (auto& e : seq->children) e.start += shift;
    seq->duration += shift;
    InsertSorted(seq, c, 0);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    TweenNode* seq = Live();
    if (!seq || seq->started) return *this;
    // Join can fill the gap: at duration 1, an interval of 3 gives lastStart 1 and duration 4, and
    // a joined tween starts at 1.
    seq->lastStart = seq->duration;
    seq->duration += NonNegative(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    TweenNode* seq = Live();
    if (!seq || seq->started) return *this;
    float shift = NonNegative(seconds);
    for (auto& e : seq->children) e.start += shift;
    seq->lastStart += shift;
    seq->duration += shift;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> f) {
    TweenNode* seq = Live();
    return seq ? InsertCallback(seq->duration, std::move(f)) : *this;
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> f) {
    TweenNode* seq = Live();
    if (!seq || seq->started) return *this;
    // Created here directly because Adopt refuses callback nodes.
    TweenNode* c = TweenManager::Instance().Create(TweenNode::Kind::Callback, 0);
    c->nested = true;
    c->callback = std::move(f);
    InsertSorted(seq, c, NonNegative(seconds));
    return *this;
}

}  // namespace Engine
