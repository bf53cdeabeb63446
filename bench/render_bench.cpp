// Offscreen rendering at 1280x720: the gallery, the combat hall in full swing and a level with
// its HUD. (Process start to first frame is first_frame_bench.)
//   render_bench --benchmark_format=json
// Counters: ms_per_frame (median over the run), allocs_per_frame (heap allocations while
// drawing a warm frame), renderers and triangles of the world, draw_calls (separate fills of the
// last offscreen frame), window_draw_calls (SDL draw calls of the same frame on the window's
// path: one per batch of geometry between texts, plus the texts).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "Code/Statics.h"
#include "Code/Stickman.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlPainter.h"
#include "engine/showcase/Gallery.h"

namespace {
std::atomic<long> g_allocations{0};
}

// Counts every heap allocation of the process, to show a warm frame makes none. (GCC takes the
// replacement pair for a mismatch when it inlines library code; it is not one.)
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
// A request for zero bytes asks malloc for one, since malloc(0) may return null, which would be
// taken here for lack of memory.
void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Both forms must release with free, because the replaced operator new takes its memory from
// malloc.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using Clock = std::chrono::steady_clock;

// Takes a copy, so sorting leaves the caller's samples in order. An even count averages the middle
// two: {4, 1, 3, 2} gives 2.5. No samples give 0.
double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

void BM_RenderGallery(benchmark::State& state) {
    Engine::Log::SetQuiet(true);
    Engine::Runtime::Reset();
    Engine::Screen::Set(1280, 720);
    Engine::Showcase::BuildGallery(Engine::Runtime::Instance().CurrentScene());
    Engine::Runtime::Instance().RunFrames(30);
    auto painter = Engine::SdlPainter::CreateOffscreen(1280, 720);
    if (!painter) {
        state.SkipWithError("no offscreen painter");
        return;
    }
    for (int i = 0; i < 5; ++i) {  // warm the caches
        Engine::RenderSystem::Render(*painter);
        painter->Flush();
    }
    std::vector<double> ms;
    long allocations = 0;
    for (auto _ : state) {
        Engine::Runtime::Instance().Tick(1.0 / 60);  // the scene moves on, untimed
        const long before = g_allocations.load();
        const auto t0 = Clock::now();
        Engine::RenderSystem::Render(*painter);
        painter->Flush();
        const auto t1 = Clock::now();
        allocations += g_allocations.load() - before;
        const double seconds = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1000);
    }
    state.counters["ms_per_frame"] = Median(ms);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / std::max<size_t>(1, ms.size());
    state.counters["renderers"] = Engine::RenderSystem::LastFrame().renderers;
    state.counters["triangles"] = Engine::RenderSystem::LastFrame().triangles;
    state.counters["draw_calls"] = painter->DrawCallsThisFrame();
    Engine::Runtime::Reset();
}
BENCHMARK(BM_RenderGallery)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The combat hall in full swing (every bot armed and at the player, loose weapons about, the
// effect pools warm), or a level with its HUD, drawn offscreen at 1280x720 with the scene
// moving on between frames, untimed.
void BuildFightScene(const char* sceneFile) {
    Engine::Log::SetQuiet(true);
    Engine::Random::Seed(5);
    Engine::Runtime::Reset();
    Code::Statics::ResetForTests();
    const std::string file = sceneFile;
    Engine::Runtime::Instance().SetSceneLoader([file](Engine::Scene& scene, int index) {
        if (file.empty()) return Engine::Templates::LoadScene(scene, index);
        return Engine::Templates::LoadSceneFile(scene, Engine::Paths::AssetDir() / "scenes" / file);
    });
    Engine::Screen::Set(1280, 720);
}

// The same frame through the window's code path (a renderer the painter cannot write itself):
// how many SDL draw calls a windowed frame waits on.
int WindowDrawCalls() {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    int calls = -1;
    if (renderer) {
        Engine::SdlPainter window(renderer);
        Engine::RenderSystem::Render(window);
        window.Flush();
        calls = window.DrawCallsThisFrame();
    }
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    return calls;
}

void TimeFrames(benchmark::State& state) {
    auto painter = Engine::SdlPainter::CreateOffscreen(1280, 720);
    if (!painter) {
        state.SkipWithError("no offscreen painter");
        return;
    }
    for (int i = 0; i < 5; ++i) {  // warm the caches
        Engine::RenderSystem::Render(*painter);
        painter->Flush();
    }
    std::vector<double> ms;
    long allocations = 0;
    for (auto _ : state) {
        Engine::Runtime::Instance().Tick(1.0 / 60);  // the scene moves on, untimed
        const long before = g_allocations.load();
        const auto t0 = Clock::now();
        Engine::RenderSystem::Render(*painter);
        painter->Flush();
        const auto t1 = Clock::now();
        allocations += g_allocations.load() - before;
        const double seconds = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1000);
    }
    state.counters["ms_per_frame"] = Median(ms);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / std::max<size_t>(1, ms.size());
    state.counters["renderers"] = Engine::RenderSystem::LastFrame().renderers;
    state.counters["triangles"] = Engine::RenderSystem::LastFrame().triangles;
    state.counters["draw_calls"] = painter->DrawCallsThisFrame();
    state.counters["window_draw_calls"] = WindowDrawCalls();
    Engine::Runtime::Reset();
}

void BM_RenderCombatHall(benchmark::State& state) {
    BuildFightScene("combat.json");
    if (!Engine::Runtime::Instance().LoadSceneNow(1000)) {
        state.SkipWithError("the combat hall did not load");
        return;
    }
    Engine::Scene& scene = Engine::Runtime::Instance().CurrentScene();
    for (Code::Stickman* s : scene.FindAll<Code::Stickman>())
        if (!s->gameObject()->CompareTag("Player")) s->FieldOfView_Bot = 40;
    Engine::Input::SimulateKey(Engine::Key::D, true);
    for (int i = 0; i < 120; ++i) Engine::Runtime::Instance().Tick(1.0 / 60);
    TimeFrames(state);
    Engine::Input::SimulateKey(Engine::Key::D, false);
}
BENCHMARK(BM_RenderCombatHall)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_RenderLevelWithHud(benchmark::State& state) {
    BuildFightScene("");
    if (!Engine::Runtime::Instance().LoadSceneNow(8)) {
        state.SkipWithError("level 8 did not load");
        return;
    }
    for (int i = 0; i < 60; ++i) Engine::Runtime::Instance().Tick(1.0 / 60);
    TimeFrames(state);
}
BENCHMARK(BM_RenderLevelWithHud)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
