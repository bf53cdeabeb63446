/*
 * Turns elapsed real time into fixed physics steps followed by one frame, and swaps scenes between
 * frames. Tick adds scaled time to an accumulator, spends it in whole steps, then runs the frame.
 * A LoadScene call made meanwhile just records an index, which ends the stepping, skips the frame
 * if it has not begun, and is acted on when the tick is done, so a scene is not freed while its
 * own hooks are still running.
 */
#include "engine/core/Runtime.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/flow/Scheduler.h"

namespace Engine {

Runtime::Runtime() : scene_(std::make_unique<Scene>("empty", -1)) {}

Runtime& Runtime::Instance() {
    static Runtime r;
    return r;
}

void Runtime::Reset() {
    Runtime& r = Instance();
    // Goes before the scheduler is cleared, so that calls scheduled by the old scene's OnDestroy
    // hooks are dropped as well.
    r.scene_.reset();
    Scheduler::Instance().Clear();
    Time::Reset();
    r.scene_ = std::make_unique<Scene>("empty", -1);
    r.pendingLoad_ = -1;
    r.inFrame_ = false;
    r.quitRequested_ = false;
}

Scene& Runtime::CurrentScene() { return *scene_; }

void Runtime::LoadScene(int buildIndex) {
    if (inFrame_) pendingLoad_ = buildIndex;
    else LoadSceneNow(buildIndex);
}

bool Runtime::LoadSceneNow(int buildIndex) {
    if (!loader_) {
        Log::Error("Runtime: no scene loader is set; cannot load scene " + std::to_string(buildIndex));
        return false;
    }
    // Build the new scene asleep beside the old one, so a scene that fails to load leaves the
    // running one in place.
    auto next = std::make_unique<Scene>("scene " + std::to_string(buildIndex), buildIndex);
    next->BeginBatch();
    bool ok = false;
    try {
        ok = loader_(*next, buildIndex);
    } catch (const std::exception& e) {
        Log::Error(std::string("Runtime: loading scene ") + std::to_string(buildIndex) + ": " + e.what());
    }
    if (!ok) {
        Log::Error("Runtime: scene " + std::to_string(buildIndex) + " failed to load; staying in the current scene");
        return false;
    }
    // Must come before the old scene is freed, since that would destroy whatever it still owns.
    auto survivors = scene_->TakeSurvivors();
    // The old scene's objects go first, so singletons waking in the new one find no live instance.
    scene_.reset();
    scene_ = std::move(next);
    scene_->AdoptSurvivors(std::move(survivors));
    scene_->EndBatch();
    Log::Info("scene " + std::to_string(buildIndex) + " loaded");
    sceneLoaded_.Publish(buildIndex);
    return true;
}

void Runtime::ApplyPendingLoad() {
    if (pendingLoad_ < 0) return;
    int index = pendingLoad_;
    // Cleared before loading, so a deferred request made while the new scene wakes is kept for the
    // next Tick.
    pendingLoad_ = -1;
    LoadSceneNow(index);
}

void Runtime::StepPhysics() {
    Time::inFixedStep_ = true;
    Time::fixedTime_ += Time::fixedDeltaTime_;
    scene_->FixedStep(Time::fixedDeltaTime_);
    Time::inFixedStep_ = false;
}

void Runtime::Tick(double realSeconds) {
    // The negated test turns NaN into 0 as well as negative times.
    if (!(realSeconds >= 0)) realSeconds = 0;
    double clamped = std::min<double>(realSeconds, Time::maximumDeltaTime_);
    Time::unscaledDeltaTime_ = static_cast<float>(realSeconds);
    Time::unscaledTime_ += realSeconds;
    double scaled = clamped * Time::timeScale_;
    Time::accumulator_ += scaled;
    inFrame_ = true;
    // Fixed steps first: as many as the scaled time owes.
    const double step = Time::fixedDeltaTime_;
    // With 0.05 s owed and a step of 0.02 s, two steps run and 0.01 s carries over. The small
    // tolerance lets a step run when rounding leaves the sum a hair short.
    while (Time::accumulator_ + 1e-9 >= step && pendingLoad_ < 0) {
        Time::accumulator_ -= step;
        StepPhysics();
    }
    // Time owed to the outgoing scene is dropped, so the next one does not start with a backlog of
    // steps.
    if (pendingLoad_ >= 0) Time::accumulator_ = 0;
    Time::deltaTime_ = static_cast<float>(scaled);
    Time::time_ += scaled;
    ++Time::frameCount_;
    if (pendingLoad_ < 0) scene_->Frame();
    inFrame_ = false;
    ApplyPendingLoad();
}

void Runtime::RunFrames(int frames, double realSeconds) {
    for (int i = 0; i < frames && !quitRequested_; ++i) Tick(realSeconds);
}

void Runtime::RunSeconds(double gameSeconds, double frameSeconds) {
    // A time scale of 0 would divide by zero, so it counts as 1. One game second at scale 0.5 with
    // 1/60 s frames gives 120 frames.
    double scale = Time::TimeScale() > 0 ? Time::TimeScale() : 1.0;
    int frames = static_cast<int>(gameSeconds / (frameSeconds * scale) + 0.5);
    RunFrames(frames, frameSeconds);
}

}  // namespace Engine
