/*
 * Hands delays and repeats to the shared frame scheduler and returns its handle, through which the
 * caller controls the pending call.
 */
#include "Code/Extensions/Delay.h"

#include "engine/flow/Scheduler.h"

namespace Code {

using Engine::Scheduler;
using Engine::Subscription;

Subscription DelayTimer::Subscribe(std::function<void(int64_t)> onNext) const {
    return Scheduler::Instance().After(seconds_, [f = std::move(onNext)] { f(0); });
}

Subscription Delay::For(float seconds, std::function<void()> andThen) {
    // Written as a negation so that a not-a-number delay also runs the callback at once.
    if (!(seconds > 0)) {
        andThen();
        return Subscription::Empty();
    }
    return Scheduler::Instance().After(seconds, std::move(andThen));
}

Subscription Delay::For(int frames, std::function<void()> andThen) {
    if (frames <= 0) {
        andThen();
        return Subscription::Empty();
    }
    return Scheduler::Instance().AfterFrames(frames, std::move(andThen));
}

// The handle is given up here, so the caller cannot cancel the call.
void Delay::OneFrame(std::function<void()> andThen) { Engine::Detach(For(1, std::move(andThen))); }

Subscription Interval::Repeat(float seconds, std::function<void()> action) {
    return Scheduler::Instance().Every(seconds, std::move(action));
}

}  // namespace Code
