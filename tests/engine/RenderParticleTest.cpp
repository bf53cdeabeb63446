// The CPU particle system: bursts, rate, lifetime, capacity, stop/clear, cycles, spaces.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "tests/support/TestScene.h"

using namespace Engine;

namespace {

class Particles : public TestSupport::FreshRuntime {
protected:
    // Builds a silent emitter for a test to configure. Adding the component already starts it with
    // its defaults, so Stop(true) has to end that run and drop its particles before the fields are
    // set. The fixed seed makes the random choices repeatable.
    ParticleSystem* Make(bool playOnAwake = false) {
        GameObject* go = scene().CreateGameObject("ps");
        auto* ps = go->AddComponent<ParticleSystem>();  // Awake ran with the defaults
        ps->playOnAwake = playOnAwake;
        ps->Stop(true);
        ps->emissionRate = 0;
        ps->startLifetime = 1;
        ps->looping = false;
        ps->duration = 1;
        ps->randomSeed = 7;
        return ps;
    }
    // Advances in fixed steps without the runtime's frames. The small margin prevents an extra
    // step when rounding leaves t just short of the end. A span that is no multiple of the step
    // overshoots by less than one step.
    static void Run(ParticleSystem* ps, float seconds, float step = 1.f / 60) {
        for (float t = 0; t < seconds - 1e-6f; t += step) ps->Simulate(step);
    }
};

}  // namespace

TEST_F(Particles, BurstThenLifetime) {
    ParticleSystem* ps = Make();
    ps->bursts = {{0, 30}};
    ps->Play();
    EXPECT_EQ(ps->ParticleCount(), 30) << "a burst at time 0 goes out on Play";
    Run(ps, 0.5f);
    EXPECT_EQ(ps->ParticleCount(), 30);
    EXPECT_TRUE(ps->IsPlaying());
    // The total is now 1.05 s, past both the lifetime and the duration of 1 s.
    Run(ps, 0.55f);
    EXPECT_EQ(ps->ParticleCount(), 0) << "all lived their second";
    EXPECT_FALSE(ps->IsPlaying()) << "a one-shot ends when its cycle is over and its particles are gone";
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(Particles, LaterBurstsFireAtTheirTime) {
    ParticleSystem* ps = Make();
    ps->duration = 2;
    // Particles outlive the whole test, so the live count equals the number emitted. The checks
    // fall at 0.45, 0.55, 1.05 and 2.05 s, either side of the first burst, after the second and
    // after the end of the cycle.
    ps->startLifetime = 5;
    ps->bursts = {{0.5f, 10}, {1.0f, 5}};
    ps->Play();
    EXPECT_EQ(ps->ParticleCount(), 0);
    Run(ps, 0.45f);
    EXPECT_EQ(ps->ParticleCount(), 0);
    Run(ps, 0.1f);
    EXPECT_EQ(ps->ParticleCount(), 10);
    Run(ps, 0.5f);
    EXPECT_EQ(ps->ParticleCount(), 15);
    Run(ps, 1.0f);
    EXPECT_EQ(ps->ParticleCount(), 15) << "a one-shot cycle fires each burst once";
}

TEST_F(Particles, LoopingRepeatsBursts) {
    ParticleSystem* ps = Make();
    ps->looping = true;
    ps->duration = 0.5f;
    // Nothing expires within 1.6 s, so four cycles of 4 particles add up to 16.
    ps->startLifetime = 10;
    ps->bursts = {{0, 4}};
    ps->Play();
    Run(ps, 1.6f);  // cycles start at 0, 0.5, 1.0, 1.5
    EXPECT_EQ(ps->ParticleCount(), 16);
}

TEST_F(Particles, RateEmitsPerSecondAndMaxParticlesCaps) {
    struct Case {
        float rate, seconds;
        int max, expected;
    };
    const Case cases[] = {
        {10, 1, 100, 10},
        {60, 0.5f, 100, 30},
        {100, 1, 25, 25},
        {0, 1, 100, 0},
    };
    for (const Case& c : cases) {
        ParticleSystem* ps = Make();
        ps->emissionRate = c.rate;
        ps->maxParticles = c.max;
        ps->startLifetime = 5;
        ps->looping = true;
        ps->Play();
        // The extra millisecond adds one step: 1.001 s at 0.02 s takes 51 steps, or 1.02 s. The
        // tolerance of one particle covers the surplus.
        Run(ps, c.seconds + 1e-3f, 1.f / 50);
        EXPECT_NEAR(ps->ParticleCount(), c.expected, 1)
            << "rate " << c.rate << " for " << c.seconds << " s, max " << c.max;
    }
}

TEST_F(Particles, StopKeepsLiveParticlesClearRemovesThem) {
    ParticleSystem* ps = Make();
    ps->emissionRate = 20;
    ps->looping = true;
    // Longer than the two seconds simulated, so a drop in the count after Stop could not be blamed
    // on age.
    ps->startLifetime = 3;
    ps->Play();
    Run(ps, 1);
    const int live = ps->ParticleCount();
    EXPECT_GE(live, 19);
    ps->Stop();
    EXPECT_FALSE(ps->IsEmitting());
    Run(ps, 1);
    EXPECT_EQ(ps->ParticleCount(), live) << "no new ones, old ones still alive";
    ps->Clear();
    EXPECT_EQ(ps->ParticleCount(), 0);
    ps->Play();
    ps->Stop(true);
    EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(Particles, GravityAndSpeedMoveParticles) {
    ParticleSystem* ps = Make();
    // Equal bounds leave no random spread, so the start velocity is exactly 2.
    ps->startSpeed = {2, 2};
    ps->angle = 0;  // straight up
    ps->gravityModifier = 1;
    ps->startLifetime = 10;
    // Emit works without Play, and Simulate still moves the particles of a system that is not
    // playing.
    ps->Emit(1);
    ASSERT_EQ(ps->ParticleCount(), 1);
    EXPECT_NEAR(ps->Particles()[0].velocity.y, 2, 1e-5f);
    Run(ps, 1, 1.f / 100);
    const auto& p = ps->Particles()[0];
    EXPECT_NEAR(p.velocity.y, 2 - ParticleSystem::kGravity, 1e-3f);
    EXPECT_NEAR(p.position.x, 0, 1e-5f);
    // Stepping misses the exact curve by about half a step's worth of gravity, kGravity * 0.01 / 2
    // after one second, hence a looser tolerance than for the velocity.
    EXPECT_NEAR(p.position.y, 2 - ParticleSystem::kGravity / 2, 0.06f);
}

TEST_F(Particles, WorldSpaceParticlesStayBehindAMovingEmitter) {
    for (SimulationSpace space : {SimulationSpace::World, SimulationSpace::Local}) {
        ParticleSystem* ps = Make();
        ps->simulationSpace = space;
        ps->startSpeed = {0, 0};
        ps->transform().localPosition = {5, 0, 0};
        ps->Emit(1);
        // The emitter moves after the particle is born, so the two spaces give different answers:
        // 5 in world space, 0 relative to the emitter.
        ps->transform().localPosition = {-5, 0, 0};
        Run(ps, 0.1f);
        const Vec2 p = ps->Particles()[0].position;
        if (space == SimulationSpace::World) EXPECT_NEAR(p.x, 5, 1e-5f) << "stays where it was born";
        else EXPECT_NEAR(p.x, 0, 1e-5f) << "kept relative to the emitter";
    }
}

TEST_F(Particles, MirroredEmitterSpraysTheOtherWay) {
    ParticleSystem* ps = Make();
    ps->startSpeed = {3, 3};
    ps->angle = 0;
    ps->transform().localRotation = -90;  // up turned to +x
    ps->Emit(1);
    EXPECT_NEAR(ps->Particles()[0].velocity.x, 3, 1e-4f);
    // Removes the first particle so that index 0 below is the one emitted under the mirrored
    // parent.
    ps->Clear();
    // A fighter facing left mirrors everything under it.
    GameObject* parent = scene().CreateGameObject("facing left");
    parent->transform.localScale = {-1, 1, 1};
    ps->transform().SetParent(&parent->transform, false);
    ps->Emit(1);
    EXPECT_NEAR(ps->Particles()[0].velocity.x, -3, 1e-4f);
}

TEST_F(Particles, PlayOnAwakeAndUpdateUseScaledTime) {
    GameObject* go = scene().CreateGameObject("ps");
    // Make is not used here because it stops the system, while this test needs the automatic
    // start.
    auto* ps = go->AddComponent<ParticleSystem>();
    EXPECT_TRUE(ps->IsPlaying()) << "plays on awake by default";
    ps->emissionRate = 30;
    runtime().RunFrames(60);  // one second of frames
    EXPECT_NEAR(ps->ParticleCount(), 30, 1) << "30 a second living 1 s each";
    Time::SetTimeScale(0);
    const int before = ps->ParticleCount();
    runtime().RunFrames(30);
    // At time scale 0 particles neither appear nor age; if only one of the two stopped, the count
    // would drift.
    EXPECT_EQ(ps->ParticleCount(), before) << "paused";
}
