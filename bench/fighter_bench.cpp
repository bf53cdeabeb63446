// Walking fighters: 1, 8, 32 and 64 copies of the player template, each driven by its own scripted
// input holding the clockwise key, spaced along one long floor. Per physics step, the engine's
// full step with the fighters' logic (Runtime::StepPhysics: every FixedUpdate, transform sync,
// write-back, contact dispatch) and one frame after it (Update, scheduler, LateUpdate; frame_us
// says how much of it that is) is timed against a bare Box2D copy of the same bodies and joints
// stepped with b2World::Step plus the same body work a walking fighter's step does (the torso
// segments turned back upright, the arms turned, the leg impulses), interleaved in one run.
//
// The bare copy gives each fighter a group of its own, so it never collides a fighter with itself,
// while in the engine a fighter ignores only some of its own pairs (the arms with everything, the
// legs with each other): that copy has fewer contacts than the engine. A second bare copy with a
// contact filter holding the engine's ignored pairs collides exactly what the engine collides,
// and is timed in the same run.
//
// Counters per fighter count: us_per_step (engine), bare_us_per_step, ratio = engine / bare,
// us_per_fighter and bare_us_per_fighter; same_pairs_us_per_step and same_pairs_ratio for the
// second copy; as checks of what each side simulates, contacts (Box2D contacts per step) and
// walk_m_per_s (how fast the lowest torso segments moved forward on average) and fallen (the
// share of fighter-steps with the head less than 0.2 m above the lowest torso segment, as
// Stickman::IsFallen) for all three.
//
// All sides start from the same state, copied before the first step. The copy colliding the
// engine's pairs then follows the engine exactly, as long as the bare fighter work matches the
// engine's rules: same_pairs_drift_m, the largest distance between an engine body and its copy at
// the end of a scene, shows it (0 when they stayed together). Each scene's fighters are shifted
// by a small random amount, so the figures average over many walks rather than repeat one.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <utility>
#include <vector>

#include "Code/Input/InputDummy.h"
#include "Code/Misc/BodyPart.h"
#include "Code/Statics.h"
#include "Code/Stickman.h"
#include "bench/support/BareCopy.h"
#include "bench/support/BareFighters.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tweens.h"

// The build compiles bench/*.cpp only, one executable each: the shared pieces come in here.

using namespace Engine;

namespace {

constexpr float kSpacing = 4.0f;      // metres between fighters: arms never reach the next one
constexpr float kJitter = 0.5f;       // each scene's fighters are shifted by up to this much
constexpr int kStepsPerScene = 1000;  // 20 s of walking at 0.02 s a step, then all rebuilt
constexpr int kSampleEvery = 10;      // steps between looks at the fighters' poses
constexpr float kRunway = 60.0f;      // floor beyond the last fighter

// What each side's fighters did: forward travel and time spent fallen, from their bodies.
struct Watch {
    struct Fighter {
        const b2Body* torso;
        const b2Body* head;
        float startX;
    };
    std::vector<Fighter> fighters;
    double walked = 0;  // sum over scenes of the mean forward travel
    int64_t samples = 0, fallenSamples = 0;

    void Start(std::vector<std::pair<const b2Body*, const b2Body*>> torsoAndHead) {
        fighters.clear();
        for (auto [t, h] : torsoAndHead) fighters.push_back({t, h, t->GetPosition().x});
    }
    void Sample() {
        for (const Fighter& f : fighters) {
            ++samples;
            if (f.head->GetPosition().y - f.torso->GetPosition().y < 0.2f) ++fallenSamples;
        }
    }
    void EndScene() {
        if (fighters.empty()) return;
        double sum = 0;
        for (const Fighter& f : fighters) sum += f.torso->GetPosition().x - f.startX;
        walked += sum / static_cast<double>(fighters.size());
        fighters.clear();
    }
    double Fallen() const { return samples ? static_cast<double>(fallenSamples) / samples : 0; }
};

const b2Body* BodyOf(const Code::BodyPart* p) { return p->Rigidbody->BodyIfCreated(); }

struct EngineSide {
    std::vector<Code::Stickman*> fighters;
    Watch watch;
    double ns = 0, contacts = 0;

    // The fighter template walked: the player's, or a skin with a body of its own.
    const char* templateName = "fighters/player";

    // A static floor and `count` walking player fighters, each with its own scripted input.
    void Build(int count, std::mt19937& rng) {
        Runtime::Reset();
        Input::Reset();
        Tweens::KillAll();
        Code::Statics::ResetForTests();
        Scene& scene = Runtime::Instance().CurrentScene();
        const float length = count * kSpacing + kRunway + 10;
        GameObject* floor = scene.CreateGameObject("Ground");
        floor->transform.localPosition = {-10 + length / 2, -0.5f, 0};
        floor->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
        floor->AddComponent<BoxCollider2D>()->SetSize({length, 1});
        std::uniform_real_distribution<float> jitter(-kJitter, kJitter);
        fighters.clear();
        for (int i = 0; i < count; ++i) {
            auto* input = scene.CreateGameObject("Input")->AddComponent<Code::InputDummy>();
            GameObject* go = Templates::Instantiate(templateName, {i * kSpacing + jitter(rng), 0});
            if (!go) {
                std::fprintf(stderr, "fighter_bench: the template %s did not load\n", templateName);
                std::exit(1);
            }
            auto* fighter = go->GetComponent<Code::Stickman>();
            fighter->Init(input, {}, false);
            fighter->WakeUp();
            input->SetRotation(true, false);
            fighters.push_back(fighter);
        }
    }
    std::vector<std::pair<const b2Body*, const b2Body*>> TorsoAndHead() const {
        std::vector<std::pair<const b2Body*, const b2Body*>> out;
        for (Code::Stickman* f : fighters) out.emplace_back(BodyOf(f->Torso4()), BodyOf(f->Head()));
        return out;
    }
};

// One bare copy of the engine scene with its fighters' body work.
struct BareSide {
    explicit BareSide(BenchSupport::PairRule r) : rule(r) {}
    BenchSupport::PairRule rule;
    BenchSupport::BareCopy copy;
    BenchSupport::BareFighters fighters;
    Watch watch;
    double ns = 0, contacts = 0;

    void Build(Scene& scene, int count) {
        copy = BenchSupport::CopyScene(scene, rule);
        if (!copy.skippedJoints.empty() || copy.fighterCount != count) {
            std::fprintf(stderr, "fighter_bench: the bare copy is incomplete: %s\n", copy.Summary().c_str());
            std::exit(1);
        }
        fighters.Build(scene, copy, BenchSupport::FighterWork::WalkClockwise);
        if (fighters.Count() != count) {
            std::fprintf(stderr, "fighter_bench: %d of %d fighters found on the bare side\n", fighters.Count(), count);
            std::exit(1);
        }
    }
    void Step(float dt) {
        fighters.BeforeStep(dt);
        copy.Step(dt);
        fighters.AfterStep();
    }
    // The engine's pairs of bodies, as their copies.
    std::vector<std::pair<const b2Body*, const b2Body*>> Mapped(
        const std::vector<std::pair<const b2Body*, const b2Body*>>& engine) const {
        std::vector<std::pair<const b2Body*, const b2Body*>> out;
        for (auto [t, h] : engine) out.emplace_back(copy.Map(t), copy.Map(h));
        return out;
    }
};

using Clock = std::chrono::steady_clock;

void WalkFighters(benchmark::State& state, const char* templateName) {
    const int count = static_cast<int>(state.range(0));
    std::mt19937 rng(1234u + static_cast<unsigned>(count));
    EngineSide engine;
    engine.templateName = templateName;
    // The bare copy as specified for these comparisons (a group per fighter), and a second one
    // colliding exactly the pairs the engine collides.
    BareSide bare(BenchSupport::PairRule::FighterGroups);
    BareSide same(BenchSupport::PairRule::EngineFilter);
    int64_t steps = 0, sinceBuild = kStepsPerScene, walkedSteps = 0;
    const float dt = Time::FixedDeltaTime();
    double drift = 0;  // largest distance between an engine body and its same-pairs copy
    double frameNs = 0;
    constexpr float kNoStep = 1.0e6f;
    auto endScene = [&] {
        if (engine.fighters.empty()) return;
        for (auto [e, b] : same.copy.bodies)
            drift = std::max(drift, static_cast<double>((e->GetPosition() - b->GetPosition()).Length()));
        engine.watch.EndScene();
        bare.watch.EndScene();
        same.watch.EndScene();
        walkedSteps += sinceBuild;
    };
    for (auto _ : state) {
        if (sinceBuild == kStepsPerScene) {
            state.PauseTiming();
            endScene();
            // The copies are made before the engine's first step: nothing is in flight then (no
            // contact or joint impulses that could not be carried over).
            engine.Build(count, rng);
            bare.Build(Runtime::Instance().CurrentScene(), count);
            same.Build(Runtime::Instance().CurrentScene(), count);
            Runtime::Instance().StepPhysics();  // Start runs; the warm-up, on every side
            bare.Step(dt);
            same.Step(dt);
            const auto bodies = engine.TorsoAndHead();
            engine.watch.Start(bodies);
            bare.watch.Start(bare.Mapped(bodies));
            same.watch.Start(same.Mapped(bodies));
            sinceBuild = 0;
            state.ResumeTiming();
        }
        // Rotate which side goes first, so none always finds the caches warm.
        for (int k = 0; k < 3; ++k) {
            const int side = static_cast<int>((steps + k) % 3);
            auto t0 = Clock::now();
            if (side == 0) Runtime::Instance().StepPhysics();
            else (side == 1 ? bare : same).Step(dt);
            const double ns = std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
            (side == 0 ? engine.ns : side == 1 ? bare.ns : same.ns) += ns;
        }
        {
            // The frame after the step (Update, scheduler, LateUpdate), as the game runs one per
            // step at 50 steps a second or more: engine-side work the bare world has no share of.
            // The step length is put out of reach meanwhile, so the frame does not step by itself.
            Time::SetFixedDeltaTime(kNoStep);
            auto t0 = Clock::now();
            Runtime::Instance().Tick(dt);
            const double ns = std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
            Time::SetFixedDeltaTime(dt);
            engine.ns += ns;
            frameNs += ns;
        }
        engine.contacts += Runtime::Instance().CurrentScene().Physics().World().GetContactCount();
        bare.contacts += bare.copy.world->GetContactCount();
        same.contacts += same.copy.world->GetContactCount();
        ++steps;
        if (++sinceBuild % kSampleEvery == 0) {
            engine.watch.Sample();
            bare.watch.Sample();
            same.watch.Sample();
        }
    }
    endScene();
    const double n = static_cast<double>(steps);
    // Distances summed over the scenes, over the time all of them lasted.
    const double seconds = static_cast<double>(walkedSteps) * dt;
    auto speed = [&](const Watch& w) { return seconds > 0 ? w.walked / seconds : 0; };
    state.counters["fighters"] = count;
    state.counters["us_per_step"] = engine.ns / 1000.0 / n;
    state.counters["bare_us_per_step"] = bare.ns / 1000.0 / n;
    state.counters["ratio"] = engine.ns / bare.ns;
    state.counters["us_per_fighter"] = engine.ns / 1000.0 / n / count;
    state.counters["bare_us_per_fighter"] = bare.ns / 1000.0 / n / count;
    state.counters["same_pairs_us_per_step"] = same.ns / 1000.0 / n;
    state.counters["same_pairs_ratio"] = engine.ns / same.ns;
    state.counters["contacts"] = engine.contacts / n;
    state.counters["bare_contacts"] = bare.contacts / n;
    state.counters["same_pairs_contacts"] = same.contacts / n;
    state.counters["walk_m_per_s"] = speed(engine.watch);
    state.counters["bare_walk_m_per_s"] = speed(bare.watch);
    state.counters["same_pairs_walk_m_per_s"] = speed(same.watch);
    state.counters["same_pairs_drift_m"] = drift;
    state.counters["frame_us"] = frameNs / 1000.0 / n;
    state.counters["fallen"] = engine.watch.Fallen();
    state.counters["bare_fallen"] = bare.watch.Fallen();
    state.counters["same_pairs_fallen"] = same.watch.Fallen();
    Runtime::Reset();
}

void BM_FightersWalking(benchmark::State& state) { WalkFighters(state, "fighters/player"); }

// The skins with bodies of their own, `range(0)` at a time: range(1) 0 the rolling ball, 1 the
// four-legged figure, 2 the four-armed figure.
void BM_BodyVariantsWalking(benchmark::State& state) {
    static const char* const kBodies[] = {"fighters/skins/kolobok", "fighters/skins/spikus", "fighters/skins/squid"};
    WalkFighters(state, kBodies[std::clamp<int64_t>(state.range(1), 0, 2)]);
}

BENCHMARK(BM_FightersWalking)->Arg(1)->Arg(8)->Arg(32)->Arg(64)->Unit(benchmark::kMicrosecond)->MinTime(3.0);
BENCHMARK(BM_BodyVariantsWalking)
    ->Args({8, 0})
    ->Args({8, 1})
    ->Args({8, 2})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
