#pragma once
// Runs authored scenes headless for scene tests: loads a scene file, steps frames with the
// input layer's per-frame bookkeeping, and presses keys the way a player would.
#include <gtest/gtest.h>

#include <string>

#include "Code/Statics.h"
#include "engine/core/Paths.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"

namespace TestSupport {

class SceneDriver : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Runtime::Reset();
        Engine::Input::Reset();
        Engine::Tweens::KillAll();
        Code::Statics::ResetForTests();
    }
    void TearDown() override {
        Engine::Runtime::Reset();
        Engine::Input::Reset();
    }
    // Loads assets/scenes/<name>.json into a fresh current scene.
    void Load(const std::string& name) {
        Engine::Runtime::Instance().SetSceneLoader([name](Engine::Scene& s, int) {
            return Engine::Templates::LoadSceneFile(s, Engine::Paths::AssetDir() / "scenes" / (name + ".json"));
        });
        ASSERT_TRUE(Engine::Runtime::Instance().LoadSceneNow(1000)) << name;
    }
    Engine::Scene& scene() { return Engine::Runtime::Instance().CurrentScene(); }
    // One frame of 1/60 s of real time. Keys pressed or released since the last frame show as
    // pressed or released during it; the per-frame flags are cleared after it, so presses made
    // between frames are not lost.
    void Frame() {
        Engine::Runtime::Instance().Tick(1.0 / 60.0);
        Engine::Input::BeginFrame();
    }
    void Seconds(double gameSeconds) {
        const double scale = Engine::Time::TimeScale() > 0 ? Engine::Time::TimeScale() : 1.0;
        const int frames = static_cast<int>(gameSeconds * 60.0 / scale + 0.5);
        for (int i = 0; i < frames; ++i) Frame();
    }
    void Hold(Engine::Key k) { Engine::Input::SimulateKey(k, true); }
    void Release(Engine::Key k) { Engine::Input::SimulateKey(k, false); }
    // Down for one frame, then up.
    void Tap(Engine::Key k) {
        Hold(k);
        Frame();
        Release(k);
    }
};

}  // namespace TestSupport
