// The camera's jolt: one short fading shake that a new one replaces, never adds to, and that
// the shaking setting switches off. Tweens run on the frame tick, so frames are ticked by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "Code/Misc/CameraShake.h"
#include "Code/Statics.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "tests/support/TestScene.h"

using Code::CameraShake;
using Code::Statics;
using Engine::Vec2;
using Engine::Vec3;

namespace {

// Each case gets a new runtime with shaking enabled and no tweens left over. Cases start a shake
// through CameraShake, let Watch tick the frames and collect the largest offsets, then compare
// these with the strength and the final pose with the rest pose.
class CameraShakeTest : public TestSupport::FreshRuntime {
protected:
    void SetUp() override {
        TestSupport::FreshRuntime::SetUp();
        // The setting is a static that outlives the runtime, so the former value is kept here and
        // put back in TearDown.
        saved = Statics::IsShakingEnabled;
        Statics::IsShakingEnabled = true;
        // The cases compare absolute numbers of active tweens, so none may remain from an earlier
        // test.
        Engine::Tweens::KillAll();
        // A fixed seed makes the random shakes the same in every run.
        Engine::TweenManager::Instance().SeedShakes(42);
    }
    void TearDown() override {
        TestSupport::FreshRuntime::TearDown();
        Statics::IsShakingEnabled = saved;
    }

    // The pose passed in is the one the camera has to return to. Cases use poses away from the
    // origin so that returning to rest differs from being reset to zero.
    CameraShake* Camera(Vec3 rest = {0, 0, -10}, float turn = 0) {
        auto* go = scene().CreateGameObject("camera");
        go->transform.localPosition = rest;
        go->transform.localRotation = turn;
        return go->AddComponent<CameraShake>();
    }

    // Largest offset from `rest` seen over `frames` frames of 1/60 s.
    struct Seen {
        float x = 0, y = 0, z = 0, turn = 0;
    };
    // Reads the pose after each tick and keeps the largest distance from rest for each axis,
    // ignoring direction. Calling it again goes on from the current moment of the shake with fresh
    // maxima.
    Seen Watch(CameraShake* shake, Vec3 rest, float restTurn, int frames) {
        Seen s;
        for (int f = 0; f < frames; ++f) {
            runtime().Tick(1.0 / 60);
            const Engine::Transform& t = shake->transform();
            s.x = std::max(s.x, std::fabs(t.localPosition.x - rest.x));
            s.y = std::max(s.y, std::fabs(t.localPosition.y - rest.y));
            s.z = std::max(s.z, std::fabs(t.localPosition.z - rest.z));
            s.turn = std::max(s.turn, std::fabs(t.localRotation - restTurn));
        }
        return s;
    }

    bool saved = true;
};

// The newest camera takes over as the instance. When it is destroyed the instance becomes null and
// does not fall back to the first camera, although that one still exists.
TEST_F(CameraShakeTest, TheLastCameraShakeCreatedIsTheInstance) {
    EXPECT_EQ(CameraShake::Instance(), nullptr);
    CameraShake* first = Camera();
    EXPECT_EQ(CameraShake::Instance(), first);
    CameraShake* second = Camera();
    EXPECT_EQ(CameraShake::Instance(), second);
    scene().Destroy(second->gameObject());
    // Destroy only marks the object; the flush carries it out, and the instance is read after
    // that.
    scene().FlushDestroyed();
    EXPECT_EQ(CameraShake::Instance(), nullptr);
}

TEST_F(CameraShakeTest, PresetsShakeWithinTheirStrengthAndComeBackToRest) {
    struct Case {
        const char* preset;
        // A pointer to the member function, so one loop can run all three presets.
        void (CameraShake::*shake)();
        Vec2 strength;
    };
    const Case cases[] = {{"hit", &CameraShake::HitShake, {0.03f, 0.03f}},
                          {"explosion", &CameraShake::ExplosionShake, {0.2f, 0.2f}},
                          {"medium explosion", &CameraShake::ExplosionMediumShake, {0.1f, 0.1f}}};
    for (const Case& c : cases) {
        // Each preset starts in an empty runtime, without the camera and tweens of the one before.
        Engine::Runtime::Reset();
        const Vec3 rest{1, 2, -10};
        CameraShake* shake = Camera(rest, 3);
        (shake->*c.shake)();
        EXPECT_TRUE(shake->IsShaking()) << c.preset;
        // 12 frames of 1/60 s are 0.2 s, still within the shake. The 8 frames further down bring
        // it to 20 frames, about 0.33 s, which is past its end at 0.3 s.
        Seen s = Watch(shake, rest, 3, 12);  // 0.2 s
        EXPECT_GT(s.x + s.y, 0) << c.preset;
        EXPECT_LE(s.x, c.strength.x + 1e-5f) << c.preset;
        EXPECT_LE(s.y, c.strength.y + 1e-5f) << c.preset;
        EXPECT_EQ(s.z, 0) << c.preset;
        EXPECT_GT(s.turn, 0) << c.preset;
        // The turn is limited by the same number as the sideways offset.
        EXPECT_LE(s.turn, c.strength.x + 1e-5f) << c.preset;
        Watch(shake, rest, 3, 8);  // past 0.3 s
        EXPECT_FALSE(shake->IsShaking()) << c.preset;
        // An exact comparison: the camera must be back on its rest pose, not merely near it.
        EXPECT_EQ(shake->transform().localPosition, rest) << c.preset;
        EXPECT_FLOAT_EQ(shake->transform().localRotation, 3) << c.preset;
    }
}

TEST_F(CameraShakeTest, ASecondShakeRestartsTheFirstInsteadOfAddingToIt) {
    const Vec3 rest{0, 0, -10};
    CameraShake* shake = Camera(rest);
    shake->Shake({0.1f, 0.1f});
    // The number of tweens a single shake uses. If the second shake left the first one running,
    // the count after it would be higher.
    const int running = Engine::Tweens::ActiveCount();
    Watch(shake, rest, 0, 9);  // 0.15 s into the first
    shake->Shake({0.1f, 0.1f});
    EXPECT_EQ(Engine::Tweens::ActiveCount(), running) << "the first shake's tweens were stopped";
    // By now the first shake would have been over for 0.1 s, so a camera that is still shaking
    // must owe it to the second. The offsets stay within 0.1, whereas two shakes added together
    // could reach 0.2.
    Seen s = Watch(shake, rest, 0, 15);  // 0.25 s into the second, 0.4 s after the first
    EXPECT_TRUE(shake->IsShaking()) << "the shake runs its full time from the second hit";
    EXPECT_LE(s.x, 0.1f + 1e-5f);
    EXPECT_LE(s.y, 0.1f + 1e-5f);
    // Makes 19 frames since the second shake, about 0.32 s, just past its 0.3 s.
    Watch(shake, rest, 0, 4);
    EXPECT_FALSE(shake->IsShaking());
    EXPECT_EQ(shake->transform().localPosition, rest);
}

// Each new shake begins while the camera is still displaced by the last. Taking that displaced
// pose as the new rest would make the camera wander a little with every hit, so the test ends by
// comparing with the original pose.
TEST_F(CameraShakeTest, ShakesInQuickSuccessionNeverAddUpOrMoveTheCamera) {
    const Vec3 rest{-3, 1.5f, -10};
    CameraShake* shake = Camera(rest, -2);
    Seen most;
    for (int k = 0; k < 30; ++k) {
        shake->ExplosionShake();
        // Waits 1, 2, 3, 1, 2, 3 frames and so on between the shakes, at most 0.05 s, so every
        // shake in the loop is interrupted long before its end.
        Seen s = Watch(shake, rest, -2, 1 + k % 3);
        most.x = std::max(most.x, s.x);
        most.y = std::max(most.y, s.y);
        most.turn = std::max(most.turn, s.turn);
    }
    EXPECT_LE(most.x, 0.2f + 1e-5f);
    EXPECT_LE(most.y, 0.2f + 1e-5f);
    EXPECT_LE(most.turn, 0.2f + 1e-5f);
    Watch(shake, rest, -2, 20);
    EXPECT_EQ(shake->transform().localPosition, rest);
    EXPECT_FLOAT_EQ(shake->transform().localRotation, -2);
}

TEST_F(CameraShakeTest, WithShakingOffNoTweenIsStoppedOrStarted) {
    const Vec3 rest{0, 0, -10};
    CameraShake* shake = Camera(rest);
    Engine::Transform& t = shake->transform();
    float zoom = 0;
    // A tween that has the camera's transform as its target but changes only a local number. A
    // shake stops tweens by that target, so this one tells whether a shake got that far, without
    // moving the camera itself.
    Engine::Tween other = Engine::Tweens::To([&] { return zoom; }, [&](float v) { zoom = v; }, 1.f, 1.f).SetTarget(&t);
    const int before = Engine::Tweens::ActiveCount();
    // Switched off only after the count was taken. The calls below must then return before they
    // stop the old tweens as well as before they start new ones.
    Statics::IsShakingEnabled = false;
    shake->HitShake();
    shake->ExplosionShake();
    shake->Shake({1, 1});
    EXPECT_EQ(Engine::Tweens::ActiveCount(), before);
    EXPECT_TRUE(other.IsActive());
    EXPECT_FALSE(shake->IsShaking());
    Seen s = Watch(shake, rest, 0, 10);
    EXPECT_EQ(s.x + s.y + s.turn, 0);
}

// The counterpart to the case above: with shaking on, the same kind of tween is stopped. Any other
// animation that targets the camera's transform therefore ends at the first hit.
TEST_F(CameraShakeTest, AShakeStopsOtherTweensOfTheCameraTransform) {
    CameraShake* shake = Camera();
    Engine::Transform& t = shake->transform();
    float zoom = 0;
    Engine::Tween other = Engine::Tweens::To([&] { return zoom; }, [&](float v) { zoom = v; }, 1.f, 1.f).SetTarget(&t);
    shake->HitShake();
    EXPECT_FALSE(other.IsActive());
}

TEST_F(CameraShakeTest, AShakeEndsWithItsCamera) {
    CameraShake* shake = Camera();
    shake->ExplosionShake();
    scene().Destroy(shake->gameObject());
    scene().FlushDestroyed();
    // One frame lets the tween system run after its target is gone. Set-up removed all older
    // tweens, so a count of zero means that those of the shake have ended.
    runtime().RunFrames(1);
    EXPECT_EQ(Engine::Tweens::ActiveCount(), 0) << "its tweens die with it";
}

}  // namespace
