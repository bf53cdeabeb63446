/*
 * Moves pooled tween nodes along each frame and writes the values they produce. Update walks the
 * roots, Advance uses up the delay, Goto turns total time into a loop number and a time within it,
 * and RenderAt eases that into a written value or, for a sequence, moves the children through Goto
 * again. User callbacks run midway, so an ended node is first flagged as killed, and Compact
 * returns it to the pool when the outermost Scope closes. driving_ names the root being moved;
 * Stopped checks it after callbacks.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FrameSystems.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace Engine {

namespace {

// Float sums of frame times land a hair short of round durations; this much counts as there.
constexpr float kEps = 1e-5f;

const int kFrameSystem =
    FrameSystems::Add("tweens", [] { TweenManager::Instance().Update(Time::DeltaTime(), Time::UnscaledDeltaTime()); });

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
float Unit(uint64_t& x) { return float(SplitMix(x) >> 40) * (1.0f / 16777216.0f); }  // [0, 1)
float Signed(uint64_t& x) { return Unit(x) * 2 - 1; }                                // [-1, 1)

// The minimum of 2 keeps count - 1, the divisor of the decay, above zero: vibrato 10 over 0.5 s
// gives 5 swings, while over 0.1 s the product 1 is raised to 2.
int Iterations(const TweenNode& n) { return std::max(2, int(float(n.vibrato) * n.duration)); }

// Punch: from rest out to the full kick, then swings that alternate sides and shrink back to
// rest; the swings back past the start are scaled by the elasticity.
float PunchKey(int k, int count, float elasticity) {
    // With count 5 and elasticity 1 the keys 0 to 5 are 0, 1, -0.75, 0.5, -0.25, 0.
    if (k <= 0 || k >= count) return 0;
    float decay = float(count - k) / float(count - 1);
    return (k % 2 == 1 ? 1.f : -elasticity) * decay;
}

float PunchCurve(float t, int count, float elasticity) {
    float x = Clamp01(t) * float(count);
    int k = std::min(int(x), count - 1);
    float f = x - float(k);
    float s = 0.5f * (1 - std::cos(Pi * f));  // smooth in and out of each swing
    return Lerp(PunchKey(k, count, elasticity), PunchKey(k + 1, count, elasticity), s);
}

// Shake key k (1..count-1) regenerated from the tween's seed, so any time can be evaluated.
TweenValue ShakeKey(const TweenNode& n, int k, int count) {
    TweenValue out;
    if (k <= 0 || k >= count) return out;
    // Works on a copy of the seed and replays the draws from key 1 up to k, so both neighbours of
    // a moment agree on the path. The number and order of draws are part of the result: changing
    // them alters the shake a given seed yields.
    uint64_t state = n.seed;
    float angle = Unit(state) * 360.f;
    float sign = Unit(state) < 0.5f ? -1.f : 1.f;
    float jitter = Clamp(n.randomness, 0.f, 180.f);
    float z = 0, magnitude = 1;
    for (int j = 1; j <= k; ++j) {
        if (j > 1) {
            angle += 180.f + Signed(state) * jitter;
            sign = -sign;
        }
        z = Signed(state);
        magnitude = 1 - 0.5f * Unit(state) * (jitter / 180.f);
    }
    float decay = n.fadeOut ? float(count - k) / float(count - 1) : 1.f;
    // A single float has no direction, so it alternates sign and varies in size; wider values take
    // x and y from the angle and z from a draw of its own.
    if (n.components == 1) {
        out.v[0] = n.amount.v[0] * sign * magnitude * decay;
    } else {
        float a = angle * Deg2Rad;
        out.v[0] = n.amount.v[0] * std::cos(a) * decay;
        out.v[1] = n.amount.v[1] * std::sin(a) * decay;
        out.v[2] = n.amount.v[2] * z * decay;
    }
    return out;
}

TweenValue ShakeOffset(const TweenNode& n, float t) {
    int count = Iterations(n);
    float x = Clamp01(t) * float(count);
    int k = std::min(int(x), count - 1);
    float f = x - float(k);
    TweenValue a = ShakeKey(n, k, count), b = ShakeKey(n, k + 1, count), out;
    for (int i = 0; i < 4; ++i) out.v[i] = Lerp(a.v[i], b.v[i], f);
    return out;
}

}  // namespace

// Nested scopes share one depth count, so no entry leaves roots_ while a loop or callback further
// up the stack still uses it. A scope given a node makes it the driven one and restores the
// previous one on exit, which lets a callback kill another tween without losing track of the one
// being moved.
struct TweenManager::Scope {
    TweenManager& m;
    TweenNode* saved;
    Scope(TweenManager& manager, TweenNode* driving) : m(manager), saved(manager.driving_) {
        ++m.depth_;
        if (driving) m.driving_ = driving;
    }
    ~Scope() {
        m.driving_ = saved;
        if (--m.depth_ == 0) m.Compact();
    }
};

TweenManager& TweenManager::Instance() {
    static TweenManager manager;
    return manager;
}

void TweenManager::Hook() {
    if (hooked_) return;
    hooked_ = true;
    (void)kFrameSystem;
    // A scene load ends the tweens of the scene that was replaced: their objects are gone.
    sceneLoaded_ = Runtime::Instance().SceneLoaded().Subscribe([this](const int&) { KillOtherScenes(); });
}

uint64_t TweenManager::NextShakeSeed() { return SplitMix(shakeState_); }

TweenNode* TweenManager::Create(TweenNode::Kind kind, float duration) {
    Hook();
    TweenNode* n;
    if (free_.empty()) {
        pool_.push_back(std::make_unique<TweenNode>());
        n = pool_.back().get();
    } else {
        n = free_.back();
        free_.pop_back();
    }
    n->serial = nextSerial_++;
    n->kind = kind;
    // Negative, NaN and infinite durations become 0, which Goto treats as instant.
    n->duration = std::isfinite(duration) ? std::max(0.f, duration) : 0.f;
    n->ease = kind == TweenNode::Kind::Value ? Ease::OutQuad : Ease::Linear;
    n->scene = &Runtime::Instance().CurrentScene();
    if (kind != TweenNode::Kind::Callback) roots_.push_back(n);
    return n;
}

// Frees the children first, while the list naming them still exists. The reset puts serial back to
// 0, by which Compact recognises a child that still has an entry in roots_.
void TweenManager::Free(TweenNode* n) {
    for (auto& c : n->children) Free(c.node);
    std::vector<TweenNode::Child> keep;
    keep.swap(n->children);
    *n = TweenNode{};
    keep.clear();
    n->children.swap(keep);  // keeps its capacity for the next sequence
    free_.push_back(n);
}

void TweenManager::Compact() {
    std::erase_if(roots_, [this](TweenNode* n) {
        if (n->serial == 0) return true;  // freed with the sequence that held it
        if (n->killed) {
            Free(n);
            return true;
        }
        // A nested node leaves the list without being freed, since its sequence now drives and
        // owns it.
        return n->nested;
    });
}

void TweenManager::Update(float dt, float unscaledDt) {
    Scope scope(*this, nullptr);
    const size_t count = roots_.size();  // tweens made during this update start next frame
    // Callbacks may append to roots_ and move its storage, hence the index; nothing is removed
    // before the scope closes.
    for (size_t i = 0; i < count; ++i) {
        TweenNode* n = roots_[i];
        if (!n->Alive() || n->nested || !n->playing) continue;
        if (n->LinkDead()) {
            EndNode(n, true);
            continue;
        }
        driving_ = n;
        Advance(n, n->unscaled ? unscaledDt : dt);
        driving_ = nullptr;
    }
}

void TweenManager::Advance(TweenNode* n, float dt) {
    if (!(dt > 0)) dt = 0;
    if (n->delayElapsed < n->delay) {
        n->delayElapsed += dt;
        if (n->delayElapsed < n->delay - kEps) return;
        // Time beyond the delay is played at once: 0.49 s waited of 0.5 plus a 0.02 s frame leaves
        // 0.01 s.
        dt = std::max(0.f, n->delayElapsed - n->delay);
        n->delayElapsed = n->delay;
    }
    n->elapsed += dt;
    bool done = Goto(n, n->elapsed, true);
    // The last onStepComplete can kill the tween while Goto still returns true.
    if (n->killed) return;
    if (done) Finish(n);
}

void TweenManager::Finish(TweenNode* n) {
    if (n->onComplete) {
        // Taken out of the node before the call, so it cannot run twice if it ends the tween
        // itself.
        auto f = std::move(n->onComplete);
        n->onComplete = nullptr;
        f();
    }
    if (!n->killed) EndNode(n, false);
}

void TweenManager::EndNode(TweenNode* n, bool quiet) {
    if (n->killed) return;
    n->killed = true;
    if (!quiet && n->onKill) {
        auto f = std::move(n->onKill);
        n->onKill = nullptr;
        f();
    }
}

void TweenManager::KillNode(TweenNode* n, bool complete) {
    if (!n->Alive() || n->nested) return;
    if (complete) {
        // Step, update and sequence callbacks are skipped on this path; onComplete and onKill of
        // the node itself still run through Finish.
        CompleteNode(n, false);
        return;
    }
    Scope scope(*this, n);
    EndNode(n, false);
}

void TweenManager::CompleteNode(TweenNode* n, bool withCallbacks) {
    if (!n->Alive() || n->nested || n->loops < 0) return;
    Scope scope(*this, n);
    if (n->LinkDead()) {
        EndNode(n, true);
        return;
    }
    n->delayElapsed = n->delay;
    // Three loops of 0.5 s give 1.5 s, the end of the last loop; a loop count of 0 is treated as
    // 1.
    n->elapsed = n->duration * float(std::max(1, n->loops));
    Goto(n, n->elapsed, withCallbacks);
    if (!n->killed) Finish(n);
}

int TweenManager::Kill(const void* target, bool complete) {
    Scope scope(*this, nullptr);
    int killed = 0;
    for (size_t i = 0; i < roots_.size(); ++i) {
        TweenNode* n = roots_[i];
        // Untargeted tweens hold a null targetId, so a null target is refused rather than matching
        // them all.
        if (!n->Alive() || n->nested || n->targetId != target || !target) continue;
        KillNode(n, complete);
        ++killed;
    }
    return killed;
}

int TweenManager::KillAll(bool complete) {
    Scope scope(*this, nullptr);
    int killed = 0;
    for (size_t i = 0; i < roots_.size(); ++i) {
        TweenNode* n = roots_[i];
        if (!n->Alive() || n->nested) continue;
        KillNode(n, complete);
        ++killed;
    }
    return killed;
}

int TweenManager::KillOtherScenes() {
    Scope scope(*this, nullptr);
    Scene* current = &Runtime::Instance().CurrentScene();
    int killed = 0;
    // Ending quietly runs no callback, so roots_ cannot change during this walk.
    for (TweenNode* n : roots_) {
        if (!n->Alive() || n->nested || n->scene == current) continue;
        EndNode(n, true);
        ++killed;
    }
    return killed;
}

int TweenManager::ActiveCount() const {
    int count = 0;
    for (TweenNode* n : roots_) count += (n->Alive() && !n->nested) ? 1 : 0;
    return count;
}

void TweenManager::Start(TweenNode* n) {
    n->started = true;
    switch (n->kind) {
        case TweenNode::Kind::Value:
            n->from = n->Read();
            // The end is rewritten relative to the start: from 350 to 10 degrees becomes 350 to
            // 370, a turn of 20.
            if (n->angle) n->to.v[0] = n->from.v[0] + DeltaAngle(n->from.v[0], n->to.v[0]);
            break;
        case TweenNode::Kind::Punch:
        case TweenNode::Kind::Shake: n->from = n->Read(); break;
        // Lies before 0 so that a callback placed at 0 satisfies prev < start on the first move.
        case TweenNode::Kind::Sequence: n->position = -1; break;
        case TweenNode::Kind::Callback: break;
    }
}

bool TweenManager::Goto(TweenNode* n, float total, bool callbacks, bool* justDone) {
    if (justDone) *justDone = false;
    if (!n->started) Start(n);
    const float d = n->duration;
    const bool endless = n->loops < 0;
    const int loops = std::max(1, n->loops);
    bool done;
    int loop;
    float local;
    if (d <= kEps) {  // instant: straight to the end
        done = true;
        loop = endless ? 0 : loops - 1;
        local = d;
    } else {
        done = !endless && total >= d * float(loops) - kEps;
        if (done) {
            loop = loops - 1;
            local = d;
        } else {
            total = std::max(0.f, total);
            // With d 0.5 a total of 1.2 is loop 2 at 0.2; a total of 0.999999 already counts as
            // loop 2, and local is held at 0.
            loop = int(std::floor((total + kEps) / d));
            local = std::max(0.f, total - float(loop) * d);
        }
    }
    if (loop < n->loopIndex) n->loopIndex = loop;  // moved backwards (inside a sequence)
    // A long frame can cross several loops. Each one passed is rendered at its end and reports its
    // step, so a jump from 0.2 to 1.2 with d 0.5 completes loops 0 and 1 first.
    while (n->loopIndex < loop) {
        RenderAt(n, n->loopIndex, d, callbacks);
        if (Stopped()) return false;
        if (callbacks && n->onStepComplete) {
            n->onStepComplete();
            if (Stopped()) return false;
        }
        ++n->loopIndex;
        if (n->kind == TweenNode::Kind::Sequence && n->loopType == LoopType::Restart) Rewind(n);
    }
    RenderAt(n, loop, local, callbacks);
    if (Stopped()) return false;
    if (!done) {
        n->completeFired = false;
        return false;
    }
    if (!n->completeFired) {
        n->completeFired = true;
        if (justDone) *justDone = true;
        if (callbacks && n->onStepComplete) n->onStepComplete();
    }
    return true;
}

void TweenManager::RenderAt(TweenNode* n, int loop, float local, bool callbacks) {
    const float d = n->duration;
    // Odd Yoyo loops run backwards, so a Yoyo with 2 loops ends at p = 0, where it began.
    float p = (n->loopType == LoopType::Yoyo && (loop & 1)) ? d - local : local;
    float t = d > kEps ? p / d : 1.f;
    float e = EaseValue(n->ease, t);
    switch (n->kind) {
        case TweenNode::Kind::Value: {
            TweenValue v;
            for (int i = 0; i < n->components; ++i) v.v[i] = n->from.v[i] + (n->to.v[i] - n->from.v[i]) * e;
            n->Write(v);
            break;
        }
        case TweenNode::Kind::Punch: {
            float k = PunchCurve(e, Iterations(*n), Clamp01(n->elasticity));
            TweenValue v;
            for (int i = 0; i < n->components; ++i) v.v[i] = n->from.v[i] + n->amount.v[i] * k;
            n->Write(v);
            break;
        }
        case TweenNode::Kind::Shake: {
            TweenValue offset = ShakeOffset(*n, e), v;
            for (int i = 0; i < n->components; ++i) v.v[i] = n->from.v[i] + offset.v[i];
            n->Write(v);
            break;
        }
        case TweenNode::Kind::Sequence:
            MoveSequence(n, d * e, callbacks);
            if (Stopped()) return;
            break;
        case TweenNode::Kind::Callback: break;
    }
    if (callbacks && n->onUpdate) n->onUpdate();
}

void TweenManager::MoveSequence(TweenNode* seq, float pos, bool callbacks) {
    const float prev = seq->position;
    auto& children = seq->children;
    if (pos >= prev) {
        for (size_t i = 0; i < children.size(); ++i) {
            TweenNode* c = children[i].node;
            const float start = children[i].start;
            if (c->kind == TweenNode::Kind::Callback) {
                if (callbacks && c->callback && prev < start && start <= pos + kEps) {
                    c->callback();
                    if (Stopped()) return;
                }
                continue;
            }
            const float length = c->FullLength();
            if (pos + kEps < start) continue;                                        // not reached
            // A child that ended between two frames still gets past this once, because
            // completeFired is unset until Goto has taken it to its end.
            if (c->started && c->completeFired && prev >= start + length) continue;  // long over
            float local = pos - start - c->delay;
            if (local < 0) {
                if (!c->started) continue;  // still inside its own delay
                local = 0;
            }
            bool just = false;
            Goto(c, std::min(local, length - c->delay), callbacks, &just);
            if (Stopped()) return;
            // Nested children never reach Finish, so their onComplete runs here, and it is kept
            // because a looping sequence needs it again.
            if (just && callbacks && c->onComplete) {
                c->onComplete();
                if (Stopped()) return;
            }
        }
    } else {
        // Goes through the children in reverse: where two animate the same property, the earlier
        // one writes last and its value stands.
        for (size_t i = children.size(); i-- > 0;) {
            TweenNode* c = children[i].node;
            const float start = children[i].start;
            if (c->kind == TweenNode::Kind::Callback || !c->started) continue;
            if (prev < start || pos > start + c->FullLength()) continue;
            Goto(c, std::max(0.f, pos - start - c->delay), false);
        }
    }
    seq->position = pos;
}

// Moves children silently back to where they started; their captured start values are kept, since
// started stays true.
void TweenManager::Rewind(TweenNode* seq) {
    MoveSequence(seq, 0, false);
    seq->position = -1;  // callbacks at 0 fire again on the next pass
}

}  // namespace Engine
