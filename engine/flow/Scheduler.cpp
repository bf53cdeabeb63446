/*
 * Keeps two lists, timers and coroutine routines, and moves both forward from the ticks. FrameTick
 * fires due timers first, then resumes routines whose wait is over, and last destroys the stopped
 * ones; FixedStepTick resumes those waiting for a physics step. The Wait functions build the
 * conditions that a co_await stores in the routine's promise, where Advance reads them. Callbacks
 * and routines may add entries while a tick runs, so the loops work by index up to a size taken
 * beforehand, and removal waits until after the loop.
 */
#include "engine/flow/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Engine {

namespace Wait {
// The deadline is fixed when the awaiter is built: Seconds(0.5f) at game time 10 resumes on the
// first frame tick at 10.5 or later. Even Seconds(0) suspends, because the awaiter is never ready
// at once.
Awaiter Seconds(float seconds) {
    WaitSpec w;
    w.kind = WaitSpec::Kind::Seconds;
    w.until = Time::GameTime() + seconds;
    return {w};
}
Awaiter Realtime(float seconds) {
    WaitSpec w;
    w.kind = WaitSpec::Kind::Realtime;
    w.until = Time::UnscaledTime() + seconds;
    return {w};
}
Awaiter Frames(int frames) {
    WaitSpec w;
    w.kind = WaitSpec::Kind::Frames;
    // Zero and negative counts act as 1, so at frame 100 both Frames(0) and Frames(1) give 101.
    w.frame = Time::FrameCount() + std::max(frames, 1);
    return {w};
}
// An empty predicate counts as true in Ready, so the routine goes on at the next frame tick.
Awaiter Until(std::function<bool()> predicate) {
    WaitSpec w;
    w.kind = WaitSpec::Kind::Until;
    w.predicate = std::move(predicate);
    return {w};
}
Awaiter FixedStep() {
    WaitSpec w;
    w.kind = WaitSpec::Kind::FixedStep;
    return {w};
}
}  // namespace Wait

Scheduler& Scheduler::Instance() {
    static Scheduler s;
    return s;
}

// The handle shares just the flag with the timer, not its index or address. It therefore stays
// valid when timers_ reallocates or the timer has been erased, and a disposed timer is skipped
// even later in the same tick.
Subscription Scheduler::Add(Timer t) {
    auto cancelled = std::make_shared<bool>(false);
    t.cancelled = cancelled;
    timers_.push_back(std::move(t));
    return Subscription([cancelled] { *cancelled = true; });
}

Subscription Scheduler::After(double seconds, std::function<void()> f, bool realtime) {
    double now = realtime ? Time::UnscaledTime() : Time::GameTime();
    return Add({now + seconds, 0, 0, realtime, false, false, std::move(f), nullptr});
}

Subscription Scheduler::AfterFrames(int64_t frames, std::function<void()> f) {
    return Add({0, 0, Time::FrameCount() + std::max<int64_t>(frames, 1), false, true, false, std::move(f), nullptr});
}

Subscription Scheduler::Every(double seconds, std::function<void()> f, bool realtime) {
    // Written as a negated comparison so that NaN is caught as well.
    if (!(seconds > 0)) seconds = 1e-6;  // a zero period would spin; fire once per frame instead
    double now = realtime ? Time::UnscaledTime() : Time::GameTime();
    return Add({now + seconds, seconds, 0, realtime, false, false, std::move(f), nullptr});
}

Subscription Scheduler::EveryFrame(std::function<void()> f) {
    return Add({0, 0, 0, false, false, true, std::move(f), nullptr});
}

namespace {
// Logs what a callback throws, so that one failing call does not keep the remaining timers and
// routines from their turn.
template <class F>
void Guarded(const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Exception(std::string(what) + ": " + e.what());
    } catch (...) {
        Log::Exception(std::string(what) + ": unknown exception");
    }
}
}  // namespace

void Scheduler::FrameTick() {
    // Timers added by a callback lie beyond n and get their first check on the next tick.
    const size_t n = timers_.size();
    for (size_t i = 0; i < n; ++i) {
        Timer& t = timers_[i];
        if (*t.cancelled) continue;
        bool due;
        if (t.everyFrame) due = true;
        else if (t.byFrames) due = Time::FrameCount() >= t.dueFrame;
        else due = (t.realtime ? Time::UnscaledTime() : Time::GameTime()) >= t.due;
        if (!due) continue;
        auto fn = t.fn;  // timers_ may grow while fn runs
        auto cancelled = t.cancelled;
        if (!t.everyFrame) {
            if (t.period > 0) {
                // Adding the period to the old due time keeps the rhythm: due 10.0, period 0.5,
                // now 10.1 gives 10.5. After a long gap, say now 12.0, 10.5 is already past, so
                // the next call is set to 12.5 and the missed ones are dropped rather than fired
                // in a burst.
                timers_[i].due += timers_[i].period;
                double now = timers_[i].realtime ? Time::UnscaledTime() : Time::GameTime();
                if (timers_[i].due <= now) timers_[i].due = now + timers_[i].period;
            } else {
                *cancelled = true;
            }
        }
        Guarded("delayed call", fn);
    }
    std::erase_if(timers_, [](const Timer& t) { return *t.cancelled; });

    // A routine started during this loop has already run its first part inside Start, so it is
    // left for the next tick. Start erases no entry but its own, which lies behind r, so the
    // indexes below r stay valid.
    const size_t r = routines_.size();
    for (size_t i = 0; i < r; ++i) {
        if (routines_[i].stopped) continue;
        if (!Advance(routines_[i], false)) routines_[i].stopped = true;
    }
    for (auto& run : routines_)
        if (run.stopped) Destroy(run);
    std::erase_if(routines_, [](const Running& x) { return !x.handle; });
}

// Stopped entries are just marked here; the next FrameTick destroys and erases them.
void Scheduler::FixedStepTick() {
    ++fixedSteps_;
    const size_t r = routines_.size();
    for (size_t i = 0; i < r; ++i) {
        if (routines_[i].stopped) continue;
        if (!Advance(routines_[i], true)) routines_[i].stopped = true;
    }
}

bool Scheduler::Ready(const WaitSpec& w) const {
    switch (w.kind) {
        case WaitSpec::Kind::None: return true;
        case WaitSpec::Kind::Seconds: return Time::GameTime() >= w.until;
        case WaitSpec::Kind::Realtime: return Time::UnscaledTime() >= w.until;
        case WaitSpec::Kind::Frames: return Time::FrameCount() >= w.frame;
        case WaitSpec::Kind::Until: return !w.predicate || w.predicate();
        case WaitSpec::Kind::FixedStep: return false;  // handled in the fixed phase
    }
    return true;
}

// Follows the child links to the innermost routine, since that one holds the wait that counts.
// True means still alive, including when nothing was resumed; false tells the caller to stop or
// destroy the entry. Example: A awaits B, and B waits one second. The first call resumes A, then
// B, and returns true; once the second is over, B is resumed and ends, and A continues in the same
// call.
bool Scheduler::Advance(Running& run, bool fixedPhase) {
    if (run.owner.Raw() && !run.owner) return false;  // its owner is gone
    Routine::Handle h = run.handle;
    while (h.promise().child) h = h.promise().child;
    const WaitSpec& w = h.promise().wait;
    bool waitingFixed = w.kind == WaitSpec::Kind::FixedStep;
    if (fixedPhase != waitingFixed) return true;
    if (!fixedPhase && !Ready(w)) return true;
    const uint64_t id = run.id;
    for (;;) {
        h.promise().wait = {};
        h.resume();
        // `run` may have moved if the routine started another one: find it again by id.
        auto it = std::find_if(routines_.begin(), routines_.end(), [id](const Running& x) { return x.id == id; });
        if (it == routines_.end()) return false;
        // An error in an inner routine ends the whole chain: it is logged here and not rethrown
        // into the outer routine, which therefore cannot catch it.
        if (h.promise().error) {
            try {
                std::rethrow_exception(h.promise().error);
            } catch (const std::exception& e) {
                Log::Exception(std::string("routine: ") + e.what());
            } catch (...) {
                Log::Exception("routine: unknown exception");
            }
            return false;
        }
        // The routine stopped itself, or was stopped by something it called. Its frame could not
        // be destroyed while running, so this is noticed once resume has returned.
        if (it->stopped) return false;
        if (h.done()) {
            Routine::Handle parent = h.promise().parent;
            if (!parent) return false;
            // The link must go before the frame does, or Destroy and the walk above would follow
            // it into freed memory.
            parent.promise().child = nullptr;
            h.destroy();
            h = parent;
            continue;  // the outer routine goes on at once
        }
        if (Routine::Handle child = h.promise().child) {
            h = child;
            continue;
        }  // run the inner routine's first part
        return true;
    }
}

// Destroys from the innermost routine outwards, so an inner frame that refers to locals of its
// caller goes first. The null handle makes a second call harmless and marks the entry for erasing.
void Scheduler::Destroy(Running& run) {
    if (!run.handle) return;
    std::vector<Routine::Handle> chain;
    for (Routine::Handle h = run.handle; h; h = h.promise().child) chain.push_back(h);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) it->destroy();
    run.handle = nullptr;
}

// An invalid routine gives the empty handle, whose id 0 is never assigned because ids count from
// 1. A routine that ends in its first part is destroyed here, yet its id is still returned;
// IsRunning then reports false.
RoutineHandle Scheduler::Start(Routine routine, Component* owner) {
    if (!routine.Valid()) return {};
    Running run;
    run.id = nextId_++;
    run.handle = routine.Release();
    run.owner = owner;
    routines_.push_back(std::move(run));
    const uint64_t id = routines_.back().id;
    // The first part runs now, up to its first wait.
    if (!Advance(routines_.back(), false)) {
        auto it = std::find_if(routines_.begin(), routines_.end(), [id](const Running& x) { return x.id == id; });
        if (it != routines_.end()) {
            Destroy(*it);
            routines_.erase(it);
        }
        return RoutineHandle(id);
    }
    return RoutineHandle(id);
}

// Sets a mark and leaves the frame alone, which is what lets a routine stop itself while it is
// running.
void Scheduler::Stop(RoutineHandle handle) {
    for (auto& r : routines_)
        if (r.id == handle.Id()) r.stopped = true;
}

// Passing null stops the routines that were started without an owner.
void Scheduler::StopAll(const Component* owner) {
    for (auto& r : routines_)
        if (r.owner.Raw() == owner) r.stopped = true;
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
    for (auto& r : routines_)
        if (r.id == handle.Id()) return !r.stopped && r.handle;
    return false;
}

size_t Scheduler::RoutineCount() const {
    size_t n = 0;
    for (auto& r : routines_) n += (!r.stopped && r.handle) ? 1 : 0;
    return n;
}

// nextId_ is kept, so a handle from before the clear cannot match a routine started afterwards.
void Scheduler::Clear() {
    for (auto& r : routines_) Destroy(r);
    routines_.clear();
    timers_.clear();
    fixedSteps_ = 0;
}

}  // namespace Engine
