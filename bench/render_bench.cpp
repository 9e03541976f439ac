// The full preview draw of generated floor plans at 1000 × 700 pixels
// against its floor: the same segments, already turned into pixels, drawn
// with QPainter::drawLine in a plain loop onto the same kind of image.

#include <benchmark/benchmark.h>

#include <QColor>
#include <QImage>
#include <QLine>
#include <QPainter>
#include <QPen>

#include <memory>
#include <vector>

#include "drawing/model.h"
#include "drawing/preview.h"
#include "gfx/qt/qt_canvas.h"
#include "gfx/view_fit.h"
#include "offscreen_main.h"
#include "preview_scene.h"

namespace {

using namespace tolva;

constexpr int kWidth = 1000;
constexpr int kHeight = 700;

// One generated plan of n segments, fitted into the preview as the window
// fits a drawing when it opens.
struct Scene {
    explicit Scene(int n) { gen::FitPlan(d, n, kWidth, kHeight); }
    TJGdata d;
};

Scene& SceneOf(int n) {
    static std::unique_ptr<Scene> scene;
    if (!scene || scene->d.EntLineN != n) {
        scene.reset();
        scene = std::make_unique<Scene>(n);
    }
    return *scene;
}

void BM_PreviewDraw(benchmark::State& state) {
    const Scene& s = SceneOf(static_cast<int>(state.range(0)));
    FitViewToExtents(kWidth, kHeight);
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QtCanvas C(image);
    PreviewOptions o;
    o.width = kWidth;
    o.height = kHeight;
    for (auto _ : state) {
        DrawPreview(C, s.d, o);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * s.d.EntLineN);
}

void BM_QPainterFloor(benchmark::State& state) {
    const Scene& s = SceneOf(static_cast<int>(state.range(0)));
    FitViewToExtents(kWidth, kHeight);
    std::vector<QLine> lines;
    for (const auto& [a, b] : gen::PixelSegments(s.d)) lines.emplace_back(a.x, a.y, b.x, b.y);
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter p(&image);
        p.setPen(QPen(QColor(0, 0, 0), 0));
        for (const QLine& l : lines) p.drawLine(l);
        p.end();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * s.d.EntLineN);
}

BENCHMARK(BM_PreviewDraw)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPainterFloor)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunOffscreenBenchmarks(argc, argv); }
