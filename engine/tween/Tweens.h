#pragma once
// Making tweens. Every tween starts playing at once (on the next tween update), reads its start
// value when it starts (after its delay) and is driven by the TweenManager. Value tweens ease
// with OutQuad unless told otherwise; punches, shakes and sequences run linearly.
//
// Custom tweens animate any value through a getter and a setter:
//   Tweens::To([&] { return volume; }, [&](float v) { volume = v; }, 0.f, 1.5f).SetLink(owner);
// Link custom tweens to the object they touch (SetLink) so they die with it.
#include <cstdint>
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace Engine::Tweens {

Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
Tween To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration);
Tween To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration);
Tween To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);

// Kicks the value by `punch` and springs back to where it started, swinging `vibrato` times a
// second (at least twice); elasticity 0..1 scales the swings back past the start.
Tween Punch(std::function<float()> get, std::function<void(float)> set, float punch, float duration, int vibrato = 10,
            float elasticity = 1);
Tween Punch(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 punch, float duration, int vibrato = 10,
            float elasticity = 1);
Tween Punch(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 punch, float duration, int vibrato = 10,
            float elasticity = 1);

// Jitters the value around where it started by random offsets up to `strength` per axis,
// `vibrato` jolts a second (at least two); randomness 0..180 is how far (degrees) each jolt's
// direction strays from the opposite of the last; fadeOut shrinks the jolts towards the end.
// The offsets come from the manager's own generator (TweenManager::SeedShakes), or from `seed`.
Tween Shake(std::function<float()> get, std::function<void(float)> set, float duration, float strength,
            int vibrato = 10, float randomness = 90, bool fadeOut = true, uint64_t seed = 0);
Tween Shake(std::function<Vec2()> get, std::function<void(Vec2)> set, float duration, Vec2 strength, int vibrato = 10,
            float randomness = 90, bool fadeOut = true, uint64_t seed = 0);
Tween Shake(std::function<Vec3()> get, std::function<void(Vec3)> set, float duration, Vec3 strength, int vibrato = 10,
            float randomness = 90, bool fadeOut = true, uint64_t seed = 0);

Sequence NewSequence();

// Ends every tween whose target (SetTarget; the helpers set it) is `target`.
int Kill(const void* target, bool complete = false);
int KillAll(bool complete = false);
int ActiveCount();

}  // namespace Engine::Tweens
