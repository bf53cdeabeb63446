#pragma once
// One-shot delays and repeating intervals on the frame scheduler. Seconds count scaled game
// time (they stand still while the game is paused); frames count frame ticks.
#include <cstdint>
#include <functional>

#include "engine/flow/EventStream.h"
#include "engine/flow/Subscription.h"

namespace Code {

// Publishes one counter value (0) `seconds` after each subscription.
class DelayTimer {
public:
    explicit DelayTimer(float seconds) : seconds_(seconds) {}
    [[nodiscard]] Engine::Subscription Subscribe(std::function<void(int64_t)> onNext) const;

private:
    float seconds_;
};

class Delay {
public:
    // seconds <= 0 calls at once and returns the empty handle.
    [[nodiscard]] static Engine::Subscription For(float seconds, std::function<void()> andThen);
    // frames <= 0 calls at once and returns the empty handle.
    [[nodiscard]] static Engine::Subscription For(int frames, std::function<void()> andThen);
    static void OneFrame(std::function<void()> andThen);
    [[nodiscard]] static DelayTimer For(float seconds) { return DelayTimer(seconds); }
};

class Interval {
public:
    // Calls every `seconds`, the first call one period after the request, until disposed.
    [[nodiscard]] static Engine::Subscription Repeat(float seconds, std::function<void()> action);
};

}  // namespace Code
