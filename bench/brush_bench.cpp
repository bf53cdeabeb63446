// The skin editor's brushes on a 1280x720 canvas: one physics step of each brush's work (its
// dabs and uploads) and drawing the uploaded canvas offscreen.
//   brush_bench --benchmark_format=json
// Counter: us_per_step (the measured work's time per iteration).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "Code/SkinEditor/CanvasPainting.h"
#include "Code/SkinEditor/StrokeGeometry.h"
#include "engine/render/PixelTexture.h"
#include "engine/render/SdlPainter.h"

namespace {

using Code::SkinEditor::PaintHardDab;
using Code::SkinEditor::PaintSoftDab;
using Code::SkinEditor::SegmentDabs;
using Code::SkinEditor::Simplify;
using Code::SkinEditor::Smooth;
using Engine::Vec2;

constexpr int kW = 1280, kH = 720;

void PerStep(benchmark::State& state) {
    state.counters["us_per_step"] = benchmark::Counter(double(state.iterations()) * 1e-6,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A fast soft stroke: 60 pixels a step with the scene's radius of 14 (a dab every 4.7 pixels).
void BM_BrushStep(benchmark::State& state) {
    Engine::PixelTexture canvas(kW, kH);
    float x = 100;
    for (auto _ : state) {
        if (x + 60 > kW - 100) x = 100;  // a new stroke back at the left
        const float next = x + 60;
        for (Vec2 at : SegmentDabs({x, 360}, {next, 380}, 14.f / 3))
            PaintSoftDab(canvas, at, 14, {0.1f, 0.2f, 0.3f, 0.9f});
        canvas.Upload();
        x = next;
    }
    PerStep(state);
}
BENCHMARK(BM_BrushStep);

// A rounding stroke at its longest: ten wavy points, thinned, rounded and dabbed hard with the
// scene's radius of 7, uploading after each dab.
void BM_BrushSmoothStep(benchmark::State& state) {
    Engine::PixelTexture canvas(kW, kH);
    std::vector<Vec2> points;
    for (int i = 0; i < 10; ++i) points.push_back({300 + 25.f * float(i), 360 + 30 * std::sin(float(i))});
    size_t dabs = 0;
    for (auto _ : state) {
        const std::vector<Vec2> curve = Smooth(Simplify(points, 2), 0.1f);
        for (Vec2 at : curve) {
            PaintHardDab(canvas, at, 7, {0.75f, 0.22f, 0.17f, 1});
            canvas.Upload();
        }
        dabs = curve.size();
    }
    state.counters["dabs"] = double(dabs);
    PerStep(state);
}
BENCHMARK(BM_BrushSmoothStep);

// Drawing the canvas after a new upload, as each frame of a stroke does.
void BM_CanvasDraw(benchmark::State& state) {
    auto painter = Engine::SdlPainter::CreateOffscreen(kW, kH);
    if (!painter) {
        state.SkipWithError("no offscreen painter");
        return;
    }
    Engine::PixelTexture canvas(kW, kH);
    int y = 0;
    for (auto _ : state) {
        PaintSoftDab(canvas, {640, float(100 + y % 500)}, 14, {0, 0, 0, 1});
        canvas.Upload();
        painter->Clear({1, 1, 1, 1});
        painter->Pixels(canvas, {0, 0, float(kW), float(kH)}, {1, 1, 1, 1});
        painter->Flush();
        ++y;
    }
    PerStep(state);
}
BENCHMARK(BM_CanvasDraw);

}  // namespace

BENCHMARK_MAIN();
