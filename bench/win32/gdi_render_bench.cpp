// The full preview draw of generated floor plans at 1000 × 700 pixels by
// the GDI canvas, against its floor: the same segments, already turned into
// pixels, drawn with MoveToEx and LineTo in a plain loop onto the same kind
// of DIB section. The render pass on a canvas that draws nothing shows what
// of the difference is the pass's own work. Then the start of a run to the
// first picture on a million segments, as first_picture_bench measures it
// with the Qt canvas on Linux: the handed-over file read, the view fitted
// and the first paint drawn onto a GDI canvas of the same size. Self-timed,
// since no benchmark library is built for Windows here; medians of runs
// taking turns.
//
//   gdi_render_bench [segments ...]   (default 100000 1000000)
//   gdi_render_bench --first-picture [segments]   (default 1000000)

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

#include <filesystem>
#include <fstream>

#include "attr/gra_attribute.h"
#include "drawing/model.h"
#include "drawing/preview.h"
#include "drawing_gen.h"
#include "gfx/view_fit.h"
#include "gfx/win32/gdi_canvas.h"
#include "preview_scene.h"
#include "ui/preview.h"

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

double Ms(Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); }

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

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
    for (const std::vector<double>& r : runs) {
        medians.push_back(Median(r));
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

    std::printf(
        "%9d segments: GDI canvas preview %7.1f ms, MoveToEx/LineTo floor %7.1f ms, ratio %.2f;"
        " render pass alone %7.1f ms\n",
        n, preview, floor, preview / floor, pass);
}

// The window around the preview: a paint box of 1000 × 700 with marks
// ticked, drawn by the GDI canvas as in tolva.exe.
struct OffscreenHost : PreviewHost {
    GdiCanvas canvas{kWidth, kHeight};

    Canvas& Screen() override { return canvas; }
    int PaintBoxWidth() const override { return kWidth; }
    int PaintBoxHeight() const override { return kHeight; }
    bool MarksTicked() const override { return true; }
    void WaitForEscapeRelease() override {}
};

// The time and its parts as first_picture_bench gives them: the time is the
// start of the run and the first paint (not the fit that splits them nor the
// release of the model afterwards); read is the start of the run less one
// fit, extents_fit the two fits, redraw the first paint less one fit.
void FirstPicture(int n) {
    const std::u16string file = gen::PlanFile(n).u16string();
    ConfigureGraAtt();
    OffscreenHost host;
    std::vector<double> total, read, fit, redraw;
    MedianMs({[&] {
        Preview preview(host);
        Clock::time_point t = Clock::now();
        preview.StartRun(file);
        const double start = Ms(t);
        t = Clock::now();
        preview.PaintBox1Paint();
        GdiFlush();
        const double paint = Ms(t);
        t = Clock::now();
        preview.JG->GetMinMaxZahyo();
        FitViewToExtents(kWidth, kHeight);
        const double oneFit = Ms(t);
        total.push_back(start + paint);
        read.push_back(start - oneFit);
        fit.push_back(2 * oneFit);
        redraw.push_back(paint - oneFit);
    }});
    std::printf("%9d segments: first picture on the GDI canvas %7.1f ms (read %.1f, extents_fit %.1f, redraw %.1f)\n",
                n, Median(total), Median(read), Median(fit), Median(redraw));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--first-picture") {
        FirstPicture(argc > 2 ? std::atoi(argv[2]) : 1000000);
        return 0;
    }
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
