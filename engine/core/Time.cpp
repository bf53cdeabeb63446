/*
 * Rejects unusable step lengths and time scales with a warning, leaving the previous value in
 * force, and puts the shared static clocks back to their starting state.
 */
#include "engine/core/Time.h"

#include <cmath>

#include "engine/core/Log.h"

namespace Engine {

void Time::SetFixedDeltaTime(float dt) {
    if (!(dt > 0) || !std::isfinite(dt)) {
        Log::Warning("Time: ignored physics step length " + std::to_string(dt));
        return;
    }
    fixedDeltaTime_ = dt;
}

void Time::SetTimeScale(float s) {
    // Zero passes, since it pauses scaled time; the negated test also rejects NaN.
    if (!(s >= 0) || !std::isfinite(s)) {
        Log::Warning("Time: ignored time scale " + std::to_string(s));
        return;
    }
    timeScale_ = s;
}

void Time::Reset() {
    deltaTime_ = unscaledDeltaTime_ = 0;
    fixedDeltaTime_ = 0.02f;
    timeScale_ = 1;
    time_ = unscaledTime_ = fixedTime_ = accumulator_ = 0;
    frameCount_ = 0;
    inFixedStep_ = false;
    maximumDeltaTime_ = 1.0f / 3.0f;
    targetFrameRate_ = -1;
}

}  // namespace Engine
