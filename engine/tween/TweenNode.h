#pragma once
// Internal state of one tween, sequence or sequence callback. Nodes live in the manager's pool
// and are reused; a handle names a node together with the serial it had when handed out, so a
// handle to a finished tween simply stops answering.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace Engine {

class Scene;
enum class LoopType;

// Up to four floats: a float, Vec2, Vec3 or Color travelling through the same code.
struct TweenValue {
    float v[4] = {0, 0, 0, 0};
    TweenValue() = default;
    TweenValue(float x, float y = 0, float z = 0, float w = 0) : v{x, y, z, w} {}
};

struct TweenNode {
    enum class Kind : uint8_t { Value, Punch, Shake, Sequence, Callback };
    struct Child {
        TweenNode* node;
        float start;  // seconds from the sequence's start
    };

    uint64_t serial = 0;  // 0 while the node sits in the free pool
    Kind kind = Kind::Value;
    int components = 1;  // how many floats of TweenValue are in use

    // How the animated value is read and written: built-in properties keep a raw target here;
    // custom tweens keep their getter/setter in the typed functions below.
    void* target = nullptr;
    TweenValue (*read)(TweenNode&) = nullptr;
    void (*write)(TweenNode&, const TweenValue&) = nullptr;
    std::function<float()> getFloat;
    std::function<void(float)> setFloat;
    std::function<Vec2()> getVec2;
    std::function<void(Vec2)> setVec2;
    std::function<Vec3()> getVec3;
    std::function<void(Vec3)> setVec3;
    std::function<Color()> getColor;
    std::function<void(Color)> setColor;

    TweenValue from, to;  // Value: start (captured when it starts) and end
    TweenValue amount;    // Punch: the kick; Shake: the strength per axis
    bool angle = false;   // Value: degrees, turned the short way round
    int vibrato = 10;
    float elasticity = 1;
    float randomness = 90;
    bool fadeOut = true;
    uint64_t seed = 0;

    float duration = 0;  // one loop, seconds
    float delay = 0;
    int loops = 1;  // -1: for ever
    LoopType loopType{};
    Ease ease = Ease::OutQuad;
    bool unscaled = false;

    const void* targetId = nullptr;  // what Kill(target) matches
    Ref<Object> link;                // the tween dies quietly once this is destroyed
    bool linked = false;
    Scene* scene = nullptr;  // the scene it was made in (dies with it)

    std::function<void()> onComplete, onStepComplete, onKill, onUpdate;
    std::function<void()> callback;  // Callback nodes

    // Running state.
    bool playing = true;
    bool killed = false;
    bool nested = false;  // owned by a sequence; the manager does not drive it
    bool started = false;
    bool completeFired = false;  // inside a sequence: its OnComplete ran this pass
    float delayElapsed = 0;
    float elapsed = 0;  // seconds played after the delay, all loops together
    int loopIndex = 0;

    // Sequences.
    std::vector<Child> children;
    float lastStart = 0;  // where Join puts the next child
    float position = -1;  // playhead within the loop; -1 before the start

    bool Alive() const { return serial != 0 && !killed; }
    bool LinkDead() const { return linked && !link; }
    // Length as a sequence child sees it: delay plus all loops (an endless child counts once).
    float FullLength() const { return delay + duration * float(loops < 0 ? 1 : (loops == 0 ? 1 : loops)); }
    TweenValue Read() { return read ? read(*this) : TweenValue{}; }
    void Write(const TweenValue& value) {
        if (write && !LinkDead()) write(*this, value);
    }
};

}  // namespace Engine
