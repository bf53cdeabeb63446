#pragma once
// The engine loop: owns the current scene, loads scenes by build index at the end of a frame,
// and turns elapsed real time into fixed physics steps and frames.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/flow/EventStream.h"

namespace Engine {

class Runtime {
public:
    // Fills a fresh scene with the content of build index `index`; false (with a logged reason)
    // when the scene cannot be loaded.
    using SceneLoader = std::function<bool(Scene& scene, int index)>;

    static Runtime& Instance();
    // Drops the current scene and every scheduled call; resets the clocks (tests, start-up).
    static void Reset();

    Scene& CurrentScene();
    void SetSceneLoader(SceneLoader loader) { loader_ = std::move(loader); }
    // Replaces the current scene at the end of this frame (or at once when no frame is running).
    void LoadScene(int buildIndex);
    // Replaces the current scene at the end of the current or next frame, never at once: for
    // callers inside the scene about to go (a controller's button handler).
    void LoadSceneDeferred(int buildIndex) { pendingLoad_ = buildIndex; }
    // Loads now; returns false when the loader failed (the previous scene is kept then).
    bool LoadSceneNow(int buildIndex);
    int PendingSceneLoad() const { return pendingLoad_; }
    EventStream<int>& SceneLoaded() { return sceneLoaded_; }

    // Simulates `realSeconds` of real time: as many fixed steps as scaled time demands, then one
    // frame. Headless runs call it with a constant value; nothing waits on a clock.
    void Tick(double realSeconds);
    // Convenience for tests: n frames of `realSeconds` each.
    void RunFrames(int frames, double realSeconds = 1.0 / 60.0);
    void RunSeconds(double gameSeconds, double frameSeconds = 1.0 / 60.0);
    // One fixed step without a frame (tests of physics rules).
    void StepPhysics();

    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    EventStream<Empty>& Quitting() { return quitting_; }

private:
    Runtime();
    void ApplyPendingLoad();

    std::unique_ptr<Scene> scene_;
    SceneLoader loader_;
    int pendingLoad_ = -1;
    bool inFrame_ = false;
    bool quitRequested_ = false;
    EventStream<int> sceneLoaded_;
    EventStream<Empty> quitting_;
};

}  // namespace Engine
