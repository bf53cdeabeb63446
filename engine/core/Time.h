#pragma once
// Game clocks. Scaled time drives physics steps, delays and routines; unscaled time runs on
// while the game is paused (time scale 0). Inside a physics step DeltaTime is the step length.
#include <cstdint>

namespace Engine {

class Time {
public:
    static float DeltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    static float UnscaledDeltaTime() { return unscaledDeltaTime_; }
    static float FixedDeltaTime() { return fixedDeltaTime_; }
    static void SetFixedDeltaTime(float dt);
    static float TimeScale() { return timeScale_; }
    static void SetTimeScale(float s);
    static double GameTime() { return time_; }  // scaled seconds since start
    static double UnscaledTime() { return unscaledTime_; }
    static double FixedTime() { return fixedTime_; }
    static int64_t FrameCount() { return frameCount_; }
    static bool InFixedStep() { return inFixedStep_; }
    // Longest slice of real time one frame may simulate (avoids a spiral after a stall).
    static float MaximumDeltaTime() { return maximumDeltaTime_; }
    static void SetMaximumDeltaTime(float s) { maximumDeltaTime_ = s; }
    static int TargetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    static void Reset();

private:
    friend class Runtime;
    static inline float deltaTime_ = 0, unscaledDeltaTime_ = 0;
    static inline float fixedDeltaTime_ = 0.02f;
    static inline float timeScale_ = 1;
    static inline double time_ = 0, unscaledTime_ = 0, fixedTime_ = 0;
    static inline double accumulator_ = 0;
    static inline int64_t frameCount_ = 0;
    static inline bool inFixedStep_ = false;
    static inline float maximumDeltaTime_ = 1.0f / 3.0f;
    static inline int targetFrameRate_ = -1;
};

}  // namespace Engine
