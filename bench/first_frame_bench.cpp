// Start-up as a player meets it: the whole game process from spawn to exit after its first
// frame, headless, each run with a fresh temporary data folder.
//   first_frame_bench --benchmark_format=json
// BM_FirstFrameOfALevel: `--headless --scene 8 --frames 1`. BM_FirstScreenshotOfTheGallery:
// `--headless --scene gallery --frames 1 --screenshot FILE` (the file in a temporary folder).
// Counters: ms (median spawn to exit), peak_rss_mib (largest peak resident memory of a run).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/GameProcess.h"

namespace {

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

void TimeRuns(benchmark::State& state, const std::vector<std::string>& args, const std::string& mustExist = "") {
    std::vector<double> ms;
    double peak = 0;
    for (auto _ : state) {
        if (!mustExist.empty()) std::filesystem::remove(mustExist);
        const BenchSupport::GameRun run = BenchSupport::RunGame(args);
        if (!run.ok || (!mustExist.empty() && !std::filesystem::exists(mustExist))) {
            state.SkipWithError(run.ok ? "the game wrote no screenshot" : run.error.c_str());
            return;
        }
        state.SetIterationTime(run.ms / 1000.0);
        ms.push_back(run.ms);
        peak = std::max(peak, run.peakRssMiB);
    }
    state.counters["ms"] = Median(ms);
    state.counters["peak_rss_mib"] = peak;
}

void BM_FirstFrameOfALevel(benchmark::State& state) {
    TimeRuns(state, {"--headless", "--scene", "8", "--frames", "1"});
}
BENCHMARK(BM_FirstFrameOfALevel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_FirstScreenshotOfTheGallery(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "brawlick-bench-shot-XXXXXX").string();
    if (!::mkdtemp(dir.data())) {
        state.SkipWithError("could not make a temporary folder");
        return;
    }
    const std::string shot = (std::filesystem::path(dir) / "first_frame.png").string();
    TimeRuns(state, {"--headless", "--scene", "gallery", "--frames", "1", "--screenshot", shot}, shot);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_FirstScreenshotOfTheGallery)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
