// Offscreen rendering of the gallery at 1280x720, and process start to first rendered frame.
//   render_bench --benchmark_format=json
// Counters: ms_per_frame (median over the run), allocs_per_frame (heap allocations while
// drawing a warm frame), ms_to_first_frame (spawn of the headless game until its screenshot
// is written and it has exited).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <vector>

#include "engine/showcase/Gallery.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlPainter.h"

extern char** environ;

namespace {
std::atomic<long> g_allocations{0};
}

// Counts every heap allocation of the process, to show a warm frame makes none. (GCC takes the
// replacement pair for a mismatch when it inlines library code; it is not one.)
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using Clock = std::chrono::steady_clock;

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
    if (!painter) { state.SkipWithError("no offscreen painter"); return; }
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
    Engine::Runtime::Reset();
}
BENCHMARK(BM_RenderGallery)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

std::filesystem::path GameBinary() {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return self.parent_path().parent_path() / "brawlick";
}

void BM_StartToFirstFrame(benchmark::State& state) {
    const std::string exe = GameBinary().string();
    if (!std::filesystem::exists(exe)) { state.SkipWithError("the game binary is not built"); return; }
    const std::string shot = (std::filesystem::temp_directory_path() / "brawlick_bench_first_frame.png").string();
    std::vector<std::string> args = {exe, "--headless", "--scene", "gallery", "--frames", "1", "--screenshot", shot};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<double> ms;
    for (auto _ : state) {
        std::filesystem::remove(shot);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const auto t0 = Clock::now();
        pid_t pid = 0;
        if (posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
            posix_spawn_file_actions_destroy(&actions);
            state.SkipWithError("spawn failed");
            return;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        const auto t1 = Clock::now();
        posix_spawn_file_actions_destroy(&actions);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !std::filesystem::exists(shot)) {
            state.SkipWithError("the game did not write its screenshot");
            return;
        }
        const double seconds = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1000);
    }
    std::filesystem::remove(shot);
    state.counters["ms_to_first_frame"] = Median(ms);
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
