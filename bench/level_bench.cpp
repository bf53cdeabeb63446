// The busiest of levels 1-10 (the most Box2D bodies, once loaded or after a second of play), loaded
// as the game loads it (Templates::LoadScene by build index) with the built-in player playing
// (InputAutoplay), headless:
//
//  BM_LevelStep      one physics step of the running level (Runtime::StepPhysics: the game's
//                    FixedUpdates and the engine's physics step) against a bare Box2D copy of the
//                    level's bodies and joints stepped with b2World::Step, in one run. The game
//                    runs as in a frame loop: 1/60 s frames, each doing the fixed steps its scaled
//                    time owes and then the frame (Update, scheduler, LateUpdate), timed apart. Every
//                    kStepsPerCopy steps the bare side is copied afresh from the engine's world, so
//                    it keeps holding the same bodies as the level changes (weapons taken, parts
//                    torn off; a fresh copy's first step, finding its contacts, is not timed);
//                    the first copy of a load is made before the first step. On the bare
//                    side every standing fighter's lowest torso segment is turned back upright each
//                    step, as the fighters do; the rest of the fighters' and the level's logic
//                    (walking, bots, weapons, damage) is engine-side work. Counters: us_per_step
//                    (the step and the frame work between steps, per step), bare_us_per_step,
//                    ratio; same_pairs_us_per_step and same_pairs_ratio for a second bare copy
//                    colliding exactly the engine's pairs (the first gives each fighter its own
//                    group, so it skips a fighter's own pairs the engine collides);
//                    step_only_us_per_step and step_only_same_pairs_ratio without the frame work;
//                    bodies and contacts per step on each side; frame_us, the frame work per
//                    frame; game_loads, how
//                    often the game itself moved to another scene (the level is then loaded again).
//  BM_LevelLoad      Runtime::LoadSceneNow of that index into an empty runtime, with the parsed
//                    documents cached (as when the game moves from level to level); load_ms is
//                    the median of all loads, with load_ms_min and load_ms_max.
//  BM_LevelLoadCold  the same with the document cache cleared before each load (files read and
//                    parsed again).
//  BM_LevelRealtime  the level played headless in 1/60 s frames (Input::BeginFrame, Runtime::Tick),
//                    no rendering; realtime_x is game seconds simulated per wall second (the
//                    level's time scale included), frame_realtime_x is frames of 1/60 s per wall
//                    second over 60. The level is loaded afresh (untimed) every kPlaySeconds of
//                    game time, or when the game moved to another scene (counted: game_loads).
//
// Fails, with the reasons the engine logged (naming the missing file), when a level of 1-10 or a
// template it uses does not load.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Code/Input/InputAutoplay.h"
#include "Code/Statics.h"
#include "bench/support/BareCopy.h"
#include "bench/support/BareFighters.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/Tweens.h"

// The build compiles bench/*.cpp only, one executable each: the shared pieces come in here.

using namespace Engine;

namespace {

constexpr int kFirstLevel = 1, kLastLevel = 10;
constexpr double kFrame = 1.0 / 60.0;
constexpr int kStepsPerCopy = 50;      // steps between fresh bare copies
constexpr double kPlaySeconds = 20.0;  // game seconds of a level before it is loaded afresh

using Clock = std::chrono::steady_clock;
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Error lines the engine logs while it lives.
class Errors {
public:
    Errors() {
        sub_ = Log::Messages().Subscribe([this](const LogMessage& m) {
            if (m.type == LogType::Error || m.type == LogType::Exception) lines.push_back(m.text);
        });
    }
    ~Errors() { sub_.Dispose(); }
    std::vector<std::string> lines;

private:
    Subscription sub_;
};

// An empty runtime, as before the game's first level.
void Fresh() {
    Runtime::Reset();
    Input::Reset();
    Tweens::KillAll();
}

[[noreturn]] void Fail(const std::string& what, const std::vector<std::string>& reasons) {
    std::fprintf(stderr, "level_bench: FAILED: %s\n", what.c_str());
    for (const std::string& r : reasons) std::fprintf(stderr, "level_bench:   %s\n", r.c_str());
    std::fflush(stderr);
    std::exit(1);
}

// Loads level `index` into an empty runtime; fails the run on any error logged while loading.
void LoadOrFail(int index) {
    Fresh();
    Errors errors;
    const bool ok = Runtime::Instance().LoadSceneNow(index);
    if (!ok || !errors.lines.empty()) {
        std::vector<std::string> reasons = errors.lines;
        if (!std::filesystem::exists(Paths::SceneFile(index)))
            reasons.push_back("missing file: " + Paths::SceneFile(index).string());
        Fail("level " + std::to_string(index) + " (" + Paths::SceneFile(index).string() + ") did not load", reasons);
    }
}

// Runs `frames` frames as the headless game does.
void Frames(int frames) {
    for (int i = 0; i < frames; ++i) {
        Input::BeginFrame();
        Runtime::Instance().Tick(kFrame);
    }
}

int g_level = -1;

// ---- (a) one step against the bare copy ------------------------------------------------------

struct Bare {
    explicit Bare(BenchSupport::PairRule r) : rule(r) {}
    BenchSupport::PairRule rule;
    BenchSupport::BareCopy copy;
    BenchSupport::BareFighters fighters;
    double ns = 0, contacts = 0, bodies = 0;

    void Build(Scene& scene) {
        copy = BenchSupport::CopyScene(scene, rule);
        if (!copy.skippedJoints.empty()) Fail("the bare copy is incomplete", {copy.Summary()});
        fighters.Build(scene, copy, BenchSupport::FighterWork::Stand);
    }
    void Step(float dt) {
        fighters.BeforeStep(dt);
        copy.Step(dt);
        fighters.AfterStep();
    }
};

void BM_LevelStep(benchmark::State& state) {
    Bare bare(BenchSupport::PairRule::FighterGroups);
    Bare same(BenchSupport::PairRule::EngineFilter);
    double engineNs = 0, engineContacts = 0, engineBodies = 0, frameNs = 0;
    int64_t steps = 0, frames = 0, sinceCopy = 0;
    double played = kPlaySeconds, acc = 0;
    bool needCopy = true;
    Scene* scene = nullptr;
    int gameLoads = 0;  // scenes the game itself moved to (a level won or lost)
    // Between the frames' own work and the steps done here, the runtime must not step by itself:
    // its step length is set out of reach while it runs a frame, and put back for the steps.
    float dt = Time::FixedDeltaTime();
    constexpr float kNoStep = 1.0e6f;
    for (auto _ : state) {
        if (played >= kPlaySeconds || &Runtime::Instance().CurrentScene() != scene) {
            state.PauseTiming();
            if (scene && &Runtime::Instance().CurrentScene() != scene) ++gameLoads;
            LoadOrFail(g_level);
            scene = &Runtime::Instance().CurrentScene();
            dt = Time::FixedDeltaTime();  // the level's step
            played = 0;
            acc = 0;
            needCopy = true;
            state.ResumeTiming();
        }
        // One frame: the fixed steps its scaled time owes, then the frame itself.
        Time::SetFixedDeltaTime(dt);
        acc += kFrame * Time::TimeScale();
        while (acc + 1e-9 >= dt && Runtime::Instance().PendingSceneLoad() < 0) {
            acc -= dt;
            if (needCopy || sinceCopy == kStepsPerCopy) {
                bare.Build(*scene);
                same.Build(*scene);
                // A copy made mid-level finds its contacts in its first step, which the running
                // engine found long ago: that step is not timed. (The first copy of a load is
                // made before the engine's first step, and both sides start cold.)
                if (!needCopy) {
                    bare.Step(dt);
                    same.Step(dt);
                }
                sinceCopy = 0;
                needCopy = false;
            }
            for (int k = 0; k < 3; ++k) {
                const int side = static_cast<int>((steps + k) % 3);
                auto t0 = Clock::now();
                if (side == 0) Runtime::Instance().StepPhysics();
                else (side == 1 ? bare : same).Step(dt);
                const double ns = std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
                (side == 0 ? engineNs : side == 1 ? bare.ns : same.ns) += ns;
            }
            // Outside a frame a scene load would happen at once, inside the step: the game
            // loads scenes from frame work only, and this says so if that changes.
            if (&Runtime::Instance().CurrentScene() != scene) Fail("a scene was loaded during a physics step", {});
            b2World& w = scene->Physics().World();
            engineContacts += w.GetContactCount();
            engineBodies += w.GetBodyCount();
            bare.contacts += bare.copy.world->GetContactCount();
            same.contacts += same.copy.world->GetContactCount();
            bare.bodies += bare.copy.world->GetBodyCount();
            same.bodies += same.copy.world->GetBodyCount();
            ++steps;
            ++sinceCopy;
        }
        Time::SetFixedDeltaTime(kNoStep);
        Input::BeginFrame();
        const double before = Time::GameTime();
        auto t0 = Clock::now();
        Runtime::Instance().Tick(kFrame);
        frameNs += std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
        ++frames;
        played += Time::GameTime() - before;
        Time::SetFixedDeltaTime(dt);
    }
    const double n = static_cast<double>(std::max<int64_t>(steps, 1));
    // The game's step is not all its work: the frames between the steps (Update, scheduler,
    // LateUpdate, tweens) are counted into the engine's side, which a bare world does not have.
    const double engineWithFrames = engineNs + frameNs;
    state.counters["level"] = g_level;
    state.counters["us_per_step"] = engineWithFrames / 1000.0 / n;
    state.counters["bare_us_per_step"] = bare.ns / 1000.0 / n;
    state.counters["ratio"] = engineWithFrames / bare.ns;
    state.counters["same_pairs_us_per_step"] = same.ns / 1000.0 / n;
    state.counters["same_pairs_ratio"] = engineWithFrames / same.ns;
    state.counters["step_only_us_per_step"] = engineNs / 1000.0 / n;
    state.counters["step_only_same_pairs_ratio"] = engineNs / same.ns;
    state.counters["bodies"] = engineBodies / n;
    state.counters["bare_bodies"] = bare.bodies / n;
    state.counters["contacts"] = engineContacts / n;
    state.counters["bare_contacts"] = bare.contacts / n;
    state.counters["same_pairs_contacts"] = same.contacts / n;
    state.counters["frame_us"] = frameNs / 1000.0 / static_cast<double>(std::max<int64_t>(frames, 1));
    state.counters["steps"] = static_cast<double>(steps);
    state.counters["game_loads"] = gameLoads;
    Fresh();
}

// ---- (b) scene load --------------------------------------------------------------------------

void Loads(benchmark::State& state, bool cold) {
    std::vector<double> ms;
    LoadOrFail(g_level);  // the documents are parsed once
    for (auto _ : state) {
        Fresh();
        if (cold) Templates::ClearCache();
        auto t0 = Clock::now();
        const bool ok = Runtime::Instance().LoadSceneNow(g_level);
        const auto t1 = Clock::now();
        if (!ok) Fail("level " + std::to_string(g_level) + " stopped loading", {});
        ms.push_back(Ms(t1 - t0));
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    const size_t m = ms.size();
    state.counters["level"] = g_level;
    state.counters["load_ms"] = m % 2 ? ms[m / 2] : (ms[m / 2 - 1] + ms[m / 2]) / 2;
    state.counters["load_ms_min"] = ms.front();
    state.counters["load_ms_max"] = ms.back();
    state.counters["loads"] = static_cast<double>(m);
    Fresh();
}
void BM_LevelLoad(benchmark::State& state) { Loads(state, false); }
void BM_LevelLoadCold(benchmark::State& state) { Loads(state, true); }

// ---- (c) headless speed ----------------------------------------------------------------------

void BM_LevelRealtime(benchmark::State& state) {
    double gameSeconds = 0, wallSeconds = 0, played = kPlaySeconds;
    int64_t frames = 0;
    Scene* scene = nullptr;
    int gameLoads = 0;
    for (auto _ : state) {
        if (played >= kPlaySeconds || &Runtime::Instance().CurrentScene() != scene) {
            state.PauseTiming();
            if (scene && &Runtime::Instance().CurrentScene() != scene) ++gameLoads;
            LoadOrFail(g_level);
            scene = &Runtime::Instance().CurrentScene();
            played = 0;
            state.ResumeTiming();
        }
        const double before = Time::GameTime();
        auto t0 = Clock::now();
        Input::BeginFrame();
        Runtime::Instance().Tick(kFrame);
        wallSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
        const double advanced = Time::GameTime() - before;
        gameSeconds += advanced;
        played += advanced;
        ++frames;
    }
    state.counters["level"] = g_level;
    state.counters["realtime_x"] = gameSeconds / wallSeconds;
    state.counters["frame_realtime_x"] = static_cast<double>(frames) * kFrame / wallSeconds;
    state.counters["game_s"] = gameSeconds;
    state.counters["time_scale"] = frames ? gameSeconds / (static_cast<double>(frames) * kFrame) : 0;
    state.counters["game_loads"] = gameLoads;
    Fresh();
}

// ---- choosing the level ----------------------------------------------------------------------

// Bodies in each level once loaded and after a second of play; the level with the most wins.
int BusiestLevel() {
    int best = -1, bestBodies = -1;
    for (int i = kFirstLevel; i <= kLastLevel; ++i) {
        LoadOrFail(i);
        const int loaded = Runtime::Instance().CurrentScene().Physics().World().GetBodyCount();
        Frames(60);
        const int playing = Runtime::Instance().CurrentScene().Physics().World().GetBodyCount();
        const int bodies = std::max(loaded, playing);
        std::fprintf(stderr, "level %3d: %3d bodies loaded, %3d after 1 s\n", i, loaded, playing);
        if (bodies > bestBodies) {
            bestBodies = bodies;
            best = i;
        }
    }
    Fresh();
    // On stderr, so stdout carries the benchmark's JSON alone.
    std::fprintf(stderr, "busiest: level %d (%d bodies)\n", best, bestBodies);
    return best;
}

// Of the levels holding machines (copies of machinery/ templates), the one with the most bodies.
int BusiestMachineLevel() {
    int best = -1, bestBodies = -1;
    for (int i = kFirstLevel; i <= kLastLevel; ++i) {
        LoadOrFail(i);
        const auto& objects = Runtime::Instance().CurrentScene().Objects();
        const bool machines = std::any_of(objects.begin(), objects.end(),
                                          [](const auto& go) { return go->templateName.rfind("machinery/", 0) == 0; });
        if (!machines) continue;
        Frames(60);
        const int bodies = Runtime::Instance().CurrentScene().Physics().World().GetBodyCount();
        if (bodies > bestBodies) {
            bestBodies = bodies;
            best = i;
        }
    }
    Fresh();
    std::fprintf(stderr, "busiest with machines: level %d (%d bodies after 1 s)\n", best, bestBodies);
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    // The player's files go to a scratch folder; the built-in player plays; no sound device.
    std::string dir = (std::filesystem::temp_directory_path() / "brawlick-level-bench-XXXXXX").string();
    if (!::mkdtemp(dir.data())) Fail("could not make a scratch data folder", {});
    Paths::SetDataDir(dir);
    // The engine's log lines stay off the console (a line per load would be timed too); errors
    // still reach LoadOrFail, which prints them.
    Log::SetQuiet(true);
    Audio::Init(false);
    Code::Statics::ResetForTests();
    Code::InputAutoplay::Enabled = true;
    Runtime::Instance().SetSceneLoader(&Templates::LoadScene);

    g_level = BusiestLevel();
    benchmark::RegisterBenchmark("BM_LevelStep", BM_LevelStep)->Unit(benchmark::kMicrosecond)->MinTime(5.0);
    // The same step on the busiest level with machines (their kinematic and jointed bodies).
    if (const int machineLevel = BusiestMachineLevel(); machineLevel > 0)
        benchmark::RegisterBenchmark("BM_MachineLevelStep",
                                     [machineLevel, busiest = g_level](benchmark::State& state) {
                                         g_level = machineLevel;
                                         BM_LevelStep(state);
                                         g_level = busiest;
                                     })
            ->Unit(benchmark::kMicrosecond)
            ->MinTime(5.0);
    benchmark::RegisterBenchmark("BM_LevelLoad", BM_LevelLoad)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->MinTime(2.0);
    benchmark::RegisterBenchmark("BM_LevelLoadCold", BM_LevelLoadCold)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->MinTime(2.0);
    benchmark::RegisterBenchmark("BM_LevelRealtime", BM_LevelRealtime)->Unit(benchmark::kMicrosecond)->MinTime(5.0);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    Fresh();
    Paths::SetDataDir({});
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return 0;
}
