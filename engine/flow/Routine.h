#pragma once
// Routines: resumable sequences written as C++20 coroutines and run by the Scheduler.
//
//   Routine Blink(GameObject* go) {
//       for (;;) { go->SetActive(!go->ActiveSelf()); co_await Wait::Seconds(0.5f); }
//   }
//   component->StartRoutine(Blink(go));
//
// A routine runs synchronously up to its first wait when started. It may co_await another
// Routine, which then runs to its end before the outer one continues.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace Engine {

struct WaitSpec {
    enum class Kind { None, Seconds, Realtime, Frames, Until, FixedStep };
    Kind kind = Kind::None;
    double until = 0;       // Seconds: scaled game time; Realtime: unscaled time
    int64_t frame = 0;      // Frames: frame count to reach
    int64_t fixedStep = 0;  // FixedStep: step count to pass
    std::function<bool()> predicate;
};

class Routine {
public:
    struct promise_type {
        WaitSpec wait;
        std::exception_ptr error;
        std::coroutine_handle<promise_type> child;  // routine being awaited
        std::coroutine_handle<promise_type> parent;
        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = o.h_;
            o.h_ = nullptr;
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle Release() {
        Handle h = h_;
        h_ = nullptr;
        return h;
    }
    bool Valid() const { return static_cast<bool>(h_); }

    // co_await inner routine: the scheduler runs it to its end, then resumes the caller.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    void await_suspend(Handle outer) noexcept {
        outer.promise().child = h_;
        h_.promise().parent = outer;
        outer.promise().wait = {};
        h_ = nullptr;  // now owned by the outer routine
    }
    void await_resume() const noexcept {}

private:
    Handle h_;
};

namespace Wait {
struct Awaiter {
    WaitSpec spec;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept { h.promise().wait = std::move(spec); }
    void await_resume() const noexcept {}
};
// Scaled game seconds (stand still while the time scale is 0).
Awaiter Seconds(float seconds);
// Real seconds, ticking on while the game is paused.
Awaiter Realtime(float seconds);
// Frame ticks; Frames(1) resumes on the next frame.
Awaiter Frames(int frames = 1);
// Until the predicate holds (checked once per frame).
Awaiter Until(std::function<bool()> predicate);
// After the next physics step.
Awaiter FixedStep();
}  // namespace Wait

// Identifies a started routine so its owner can stop it.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(uint64_t id) : id_(id) {}
    uint64_t Id() const { return id_; }
    bool IsEmpty() const { return id_ == 0; }

private:
    uint64_t id_ = 0;
};

}  // namespace Engine
