// The full preview draw of generated floor plans at 1000 × 700 pixels by
// the GDI canvas, against its floor: the same segments, already turned into
// pixels, drawn with MoveToEx and LineTo in a plain loop onto the same kind
// of DIB section. The render pass on a canvas that draws nothing shows what
// of the difference is the pass's own work. Self-timed, since no benchmark
// library is built for Windows here; medians of runs taking turns.
//
//   gdi_render_bench [segments ...]   (default 100000 1000000)

#include "util/windows_api.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "drawing/model.h"
#include "drawing/preview.h"
#include "gfx/win32/gdi_canvas.h"
#include "preview_scene.h"

namespace {

using namespace tolva;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1000;
constexpr int kHeight = 700;

// Takes every call and draws nothing.
class NullCanvas final : public Canvas {
public:
    void SetPenColor(std::uint32_t color) override { m_pen = color; }
    std::uint32_t PenColor() const override { return m_pen; }
    void SetPenWidth(int) override {}
    void SetPenStyle(PenStyle) override {}
    void SetPenMode(PenMode) override {}
    void SetBrushColor(std::uint32_t) override {}
    void SetBrushStyle(BrushStyle) override {}
    void MoveTo(int, int) override {}
    void LineTo(int, int) override {}
    void SetPixel(int, int, std::uint32_t) override {}
    void Rectangle(int, int, int, int) override {}
    void Polyline(std::span<const TPoint>) override {}
    void Polygon(std::span<const TPoint>) override {}
    void SetFont(const FontDesc&) override {}
    void SetFontColor(std::uint32_t) override {}
    void TextOut(int, int, const std::u16string&) override {}
    TextExtent TextSize(const std::u16string&) override { return {}; }
    Bitmap CopyPixels() const override { return {}; }
    void DrawBitmap(int, int, const Bitmap&) override {}

private:
    std::uint32_t m_pen = 0;
};

// The median time of one run of each function in milliseconds. The runs
// take turns, so that both see the same load of a shared machine; they go
// on until two seconds have passed, at least five rounds.
std::vector<double> MedianMs(const std::vector<std::function<void()>>& fs) {
    std::vector<std::vector<double>> runs(fs.size());
    const Clock::time_point start = Clock::now();
    for (int round = 0; round < 5 || (Clock::now() - start < std::chrono::seconds(2) && round < 200); ++round) {
        for (std::size_t i = 0; i < fs.size(); ++i) {
            const Clock::time_point t0 = Clock::now();
            fs[i]();
            runs[i].push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        }
    }
    std::vector<double> medians;
    for (std::vector<double>& r : runs) {
        std::sort(r.begin(), r.end());
        medians.push_back(r[r.size() / 2]);
    }
    return medians;
}

void Bench(int n) {
    TJGdata d;
    gen::FitPlan(d, n, kWidth, kHeight);

    GdiCanvas canvas(kWidth, kHeight);
    PreviewOptions o;
    o.width = kWidth;
    o.height = kHeight;
    NullCanvas null;
    const std::vector<std::pair<TPoint, TPoint>> lines = gen::PixelSegments(d);
    GdiCanvas floorCanvas(kWidth, kHeight);
    HDC dc = floorCanvas.Dc();
    HPEN pen = CreatePen(PS_SOLID, 0, RGB(0, 0, 0));
    HGDIOBJ old = SelectObject(dc, pen);
    const std::vector<double> ms = MedianMs({
        [&] {
            DrawPreview(canvas, d, o);
            GdiFlush();
        },
        [&] {
            PatBlt(dc, 0, 0, kWidth, kHeight, WHITENESS);
            for (const auto& [a, b] : lines) {
                MoveToEx(dc, a.x, a.y, nullptr);
                LineTo(dc, b.x, b.y);
            }
            GdiFlush();
        },
        [&] { DrawPreview(null, d, o); },
    });
    SelectObject(dc, old);
    DeleteObject(pen);
    const double preview = ms[0];
    const double floor = ms[1];
    const double pass = ms[2];

    std::printf("%9d segments: GDI canvas preview %7.1f ms, MoveToEx/LineTo floor %7.1f ms, ratio %.2f;"
                " render pass alone %7.1f ms\n",
                n, preview, floor, preview / floor, pass);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) {
        sizes.push_back(std::atoi(argv[i]));
    }
    if (sizes.empty()) {
        sizes = {100000, 1000000};
    }
    for (const int n : sizes) {
        if (n > 0) {
            Bench(n);
        }
    }
    return 0;
}
