// The preview of drawings whose filled figures reach far beyond the picture,
// at 800 × 600 on the Qt canvas: a ring solid of many turns with a huge inner
// radius beside a far segment (a drawing that once took minutes), and the
// close-up deep inside a solid far larger than the picture. Each picture
// should cost about what any picture of its size costs.

#include <benchmark/benchmark.h>

#include <QImage>

#include <string>

#include "attr/gra_attribute.h"
#include "drawing/model.h"
#include "drawing/preview.h"
#include "gfx/qt/qt_canvas.h"
#include "gfx/view_fit.h"
#include "gfx/view_state.h"
#include "offscreen_main.h"

namespace {

using namespace tolva;

constexpr int kWidth = 800;
constexpr int kHeight = 600;

void Draw(benchmark::State& state, TJGdata& d) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QtCanvas C(image);
    PreviewOptions o;
    o.width = kWidth;
    o.height = kHeight;
    for (auto _ : state) {
        DrawPreview(C, d, o);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_FarRing(benchmark::State& state) {
    ConfigureGraAtt();
    TJGdata d;
    if (!d.OpenTempFile(u"" TOLVA_SOURCE_DIR "/fuzz/regressions/preview/slow-polygon.txt")) {
        state.SkipWithError("the drawing cannot be read");
        return;
    }
    d.S_Init();
    d.GetMinMaxZahyo();
    FitViewToExtents(kWidth, kHeight);
    Draw(state, d);
}

// A solid of 40 × 20 mm round a view a millionth of a millimetre across.
void BM_DeepInsideASolid(benchmark::State& state) {
    ConfigureGraAtt();
    TJGdata d;
    d.ReadTempText(u"lc10 255\nsl -10 -10 30 -10 30 10 -10 10\n");
    d.S_Init();
    ViewScale = kWidth * 1e6;
    ViewPixW = kWidth;
    ViewPixH = kHeight;
    ViewX1 = 10 - 0.5e-6;
    ViewY1 = -0.5e-6 * kHeight / kWidth;
    ViewX2 = ViewX1 + kWidth / ViewScale;
    ViewY2 = ViewY1 + kHeight / ViewScale;
    Draw(state, d);
}

BENCHMARK(BM_FarRing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeepInsideASolid)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunOffscreenBenchmarks(argc, argv); }
