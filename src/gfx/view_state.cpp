/*
 * Holds the preview's view, extents and point buffers as program-wide variables and maps world
 * points to pixels. The mapping reads only the left and bottom edges, the scale and the pixel
 * height, so these must be set before it is called.
 */
#include "gfx/view_state.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace tolva {

double ViewX1 = 0.0;
double ViewY1 = 0.0;
double ViewX2 = 0.0;
double ViewY2 = 0.0;
double ViewScale = 0.0;
int ViewPixW = 0;
int ViewPixH = 0;

double ExtMinX = 0.0;
double ExtMinY = 0.0;
double ExtMaxX = 0.0;
double ExtMaxY = 0.0;

double PrevViewX1 = 0.0;
double PrevViewY1 = 0.0;
double PrevViewX2 = 0.0;
double PrevViewY2 = 0.0;
double PrevViewScale = 0.0;

std::vector<TGraph_Point> WorkPts;
int WorkPtsN = 0;
std::vector<TPoint> PixPts;
int PixPtsN = 0;

void ResetViewState() {
    ViewX1 = ViewY1 = ViewX2 = ViewY2 = ViewScale = 0.0;
    ViewPixW = ViewPixH = 0;
    ExtMinX = ExtMinY = ExtMaxX = ExtMaxY = 0.0;
    PrevViewX1 = PrevViewY1 = PrevViewX2 = PrevViewY2 = PrevViewScale = 0.0;
    WorkPts.clear();
    WorkPtsN = 0;
    PixPts.clear();
    PixPtsN = 0;
}

namespace {

bool WithinLimit(double v) { return std::isfinite(v) && std::fabs(v) <= kPixelLimit; }

}  // namespace

// With ViewX1 10, ViewY1 20, scale 2 and height 100, the point (15, 30) gives px 10 and py 20,
// hence pixel (10, 80).
std::optional<TPoint> WorldToPixel(double x, double y) {
    const double px = (x - ViewX1) * ViewScale;
    const double py = (y - ViewY1) * ViewScale;
    // Checked before rounding: far away or infinite coordinates have no pixel.
    if (!WithinLimit(px) || !WithinLimit(py)) {
        return std::nullopt;
    }
    // Taken in 64 bits and checked again, since adding the height can carry a row past the limit
    // that py itself kept.
    const std::int64_t row = std::int64_t{ViewPixH} - RoundHalf(py);
    if (std::llabs(row) > kPixelLimit) {
        return std::nullopt;
    }
    return TPoint{RoundHalf(px), static_cast<int>(row)};
}

}  // namespace tolva
