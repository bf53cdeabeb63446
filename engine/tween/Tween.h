#pragma once
// A handle to a running tween. Handles are weak: once the tween has completed or been killed
// every call is a no-op and the queries answer "not active", so callers may keep them around.
//
//   Tween t = Tweens::Scale(go->transform, {2, 2, 1}, 0.3f).SetEase(Ease::OutBack).SetDelay(0.1f);
//   t.OnComplete([] { ... });
//   t.Kill();                 // stops where it is, no OnComplete
//   t.Complete();             // jumps to the end and fires OnComplete
#include <cstdint>
#include <functional>

#include "engine/core/Fields.h"
#include "engine/tween/Ease.h"

namespace Engine {

class Object;
struct TweenNode;

// Restart: every loop plays from the start again. Yoyo: every other loop plays backwards.
enum class LoopType { Restart, Yoyo };
template <>
struct EnumNames<LoopType> {
    static constexpr const char* names[] = {"Restart", "Yoyo"};
};

class Tween {
public:
    Tween() = default;

    // Not yet completed or killed.
    bool IsActive() const { return Live() != nullptr; }
    bool IsPlaying() const;
    bool IsEmpty() const { return node_ == nullptr; }

    // Settings; call them before the tween first updates (or before adding it to a sequence).
    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // loops: how many times to play (1 = once); -1 plays for ever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: advances by unscaled time, so it runs while the time scale is 0.
    Tween& SetUpdate(bool unscaledTime);
    // What Tweens::Kill(target) matches (helpers set it to the animated transform or component).
    Tween& SetTarget(const void* target);
    // Ties the tween to an object: once that object is destroyed the tween dies quietly.
    Tween& SetLink(Object* object);

    Tween& OnComplete(std::function<void()> f);
    // After every loop (the last one included).
    Tween& OnStepComplete(std::function<void()> f);
    // When the tween ends for any reason but its target's destruction (after OnComplete).
    Tween& OnKill(std::function<void()> f);
    // After every update that moved the value.
    Tween& OnUpdate(std::function<void()> f);

    // complete = false: stops where it is, fires OnKill only. complete = true: as Complete().
    void Kill(bool complete = false);
    // Jumps to the end (all loops), fires OnComplete, then ends. No effect on endless loops.
    // withCallbacks: a sequence also fires the callbacks it jumps over.
    void Complete(bool withCallbacks = false);
    void Pause();
    void Play();

    // Seconds played after the delay, all loops together.
    float Elapsed() const;
    // One loop's length, or all loops' (-1 for endless loops).
    float Duration(bool includeLoops = false) const;
    int CompletedLoops() const;

    bool operator==(const Tween& o) const { return node_ == o.node_ && serial_ == o.serial_; }

protected:
    friend class TweenManager;
    friend class Sequence;
    Tween(TweenNode* node, uint64_t serial) : node_(node), serial_(serial) {}
    TweenNode* Live() const;

    TweenNode* node_ = nullptr;
    uint64_t serial_ = 0;
};

}  // namespace Engine
