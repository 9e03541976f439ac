// From the start of a run to the first picture on a generated floor plan of
// a million segments, offscreen at 1000 × 700: the preview reads the
// handed-over file, fits the view to the extents, and the first paint fits
// again and draws everything, as the window does when it opens. The canvas
// is the Qt canvas over an image, as in the window.
//
// The time is the whole of it. The counters break it down: read is the
// start of the run less one fit, extents_fit the two fits (each the extents
// of the model and the view fitted to them), redraw the first paint less
// one fit; they add up to the total.
//
// The handed-over file is written once into the temporary folder, where it
// stays for other uses (such as timing tolva-check on it).

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "attr/gra_attribute.h"
#include "drawing/model.h"
#include "drawing_gen.h"
#include "gfx/view_fit.h"
#include "offscreen_host.h"
#include "offscreen_main.h"
#include "ui/preview.h"

namespace {

using namespace tolva;

constexpr int kWidth = 1000;
constexpr int kHeight = 700;

double Seconds(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

void BM_FirstPicture(benchmark::State& state) {
    const std::u16string file = gen::PlanFile(static_cast<int>(state.range(0))).u16string();
    ConfigureGraAtt();
    OffscreenHost host(kWidth, kHeight);
    double read = 0, fit = 0, redraw = 0;
    for (auto _ : state) {
        Preview preview(host);
        auto t = std::chrono::steady_clock::now();
        preview.StartRun(file);
        const double start = Seconds(t);
        t = std::chrono::steady_clock::now();
        preview.PaintBox1Paint();
        const double paint = Seconds(t);
        state.SetIterationTime(start + paint);

        // One fit more, which changes nothing, to split the two steps.
        t = std::chrono::steady_clock::now();
        preview.JG->GetMinMaxZahyo();
        FitViewToExtents(kWidth, kHeight);
        const double oneFit = Seconds(t);
        read += start - oneFit;
        fit += 2 * oneFit;
        redraw += paint - oneFit;
        benchmark::DoNotOptimize(host.image.constBits());
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["read_ms"] = 1000 * read / n;
    state.counters["extents_fit_ms"] = 1000 * fit / n;
    state.counters["redraw_ms"] = 1000 * redraw / n;
}

BENCHMARK(BM_FirstPicture)->Arg(1'000'000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunOffscreenBenchmarks(argc, argv); }
