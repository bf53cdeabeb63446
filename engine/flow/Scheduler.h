#pragma once
// Runs delayed calls, intervals and routines on the frame tick. Time-based entries count scaled
// game time unless marked real-time; frame-based ones count frame ticks.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/flow/Routine.h"
#include "engine/flow/Subscription.h"

namespace Engine {

class Component;

class Scheduler {
public:
    static Scheduler& Instance();

    // One call after `seconds` (scaled unless realtime). No callback is made for seconds <= 0
    // here: callers that want "now" semantics check that first.
    [[nodiscard]] Subscription After(double seconds, std::function<void()> f, bool realtime = false);
    [[nodiscard]] Subscription AfterFrames(int64_t frames, std::function<void()> f);
    // Calls every `seconds`, first after one period, until disposed.
    [[nodiscard]] Subscription Every(double seconds, std::function<void()> f, bool realtime = false);
    // A call on every frame tick until disposed.
    [[nodiscard]] Subscription EveryFrame(std::function<void()> f);

    // Starts a routine owned by `owner` (may be null: then it runs until it ends or is stopped).
    RoutineHandle Start(Routine routine, Component* owner);
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner);
    bool IsRunning(RoutineHandle handle) const;
    size_t RoutineCount() const;

    void FrameTick();
    void FixedStepTick();
    void Clear();

private:
    struct Timer {
        double due;
        double period;  // 0: one-shot
        int64_t dueFrame;
        bool realtime, byFrames, everyFrame;
        std::function<void()> fn;
        std::shared_ptr<bool> cancelled;
    };
    struct Running {
        uint64_t id;
        Routine::Handle handle;
        Ref<const Component> owner;  // null for a routine nobody owns
        bool stopped = false;
    };
    Subscription Add(Timer t);
    bool Ready(const WaitSpec& w) const;
    // Resumes the innermost awaited routine of `r` if its wait is over; false once finished.
    bool Advance(Running& r, bool fixedPhase);
    void Destroy(Running& r);

    std::vector<Timer> timers_;
    std::vector<Running> routines_;
    uint64_t nextId_ = 1;
    int64_t fixedSteps_ = 0;
};

}  // namespace Engine
