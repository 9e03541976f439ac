#include "ui/view_nav.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "gfx/view_fit.h"
#include "gfx/view_state.h"

namespace tolva {

namespace {

struct View {
    double x1, y1, x2, y2, scale;
    int pixW, pixH;
};

View Current() { return {ViewX1, ViewY1, ViewX2, ViewY2, ViewScale, ViewPixW, ViewPixH}; }

void Set(const View& v) {
    ViewX1 = v.x1;
    ViewY1 = v.y1;
    ViewX2 = v.x2;
    ViewY2 = v.y2;
    ViewScale = v.scale;
    ViewPixW = v.pixW;
    ViewPixH = v.pixH;
}

void Save(const View& v) {
    PrevViewScale = v.scale;
    PrevViewX1 = v.x1;
    PrevViewY1 = v.y1;
    PrevViewX2 = v.x2;
    PrevViewY2 = v.y2;
}

bool Usable(const View& v) {
    return std::isfinite(v.scale) && v.scale > 0 && std::isfinite(v.x1) && std::isfinite(v.y1) && std::isfinite(v.x2) &&
           std::isfinite(v.y2);
}

// Runs change on the view state and keeps its result only when it is a
// usable view; then, when save is set, the view from before becomes the
// saved one.
template <class Change>
void Apply(Change change, bool save = true) {
    const View before = Current();
    change();
    if (!Usable(Current())) {
        Set(before);
        return;
    }
    if (save) {
        Save(before);
    }
}

void SetEdges(double x1, double y1, double x2, double y2) {
    ViewX1 = x1;
    ViewY1 = y1;
    ViewX2 = x2;
    ViewY2 = y2;
}

// The finest pixel in drawing millimetres: ten times the band within which
// the clipping counts a point on an edge as outside, so that band stays a
// tenth of a pixel. A gap at the search's smallest minimum, 1e-10 mm, still
// spans ten pixels.
constexpr double kFinestPixel = 1e-11;

// A pixel spans at least this many units in the last place of the
// coordinates it shows: the pixel of a point is rounded from its distance to
// the view's edge, which is then exact to a 64th of a pixel.
constexpr double kUlpsPerPixel = 64;

// The mark's circle is a third of the shorter side across: near enough to
// see the two ends of the gap, far enough to see the segments they end.
constexpr double kGapCircleShare = 1.0 / 3.0;

// The smaller of a and b, b when they are equal.
double Smaller(double a, double b) { return a < b ? a : b; }

// The view of ZoomToGap, without the check and the save.
void SetGapCloseUp(double cx, double cy, double cr, int pixW, int pixH) {
    ViewPixW = pixW;
    ViewPixH = pixH;
    const double shorter = std::max(std::min(pixW, pixH), 1);
    const double deepest = DeepestScale(cx, cy);
    // A mark of no size (none comes from the search) takes the deepest zoom.
    ViewScale = cr > 0 ? std::min(shorter * kGapCircleShare / (2 * cr), deepest) : deepest;
    CentreView(cx, cy);
}

}  // namespace

TPointD PixelToWorld(int px, int py) { return {ViewX1 + px / ViewScale, ViewY2 - py / ViewScale}; }

void SaveView() { Save(Current()); }

void SwapWithSavedView() {
    const View saved{PrevViewX1, PrevViewY1, PrevViewX2, PrevViewY2, PrevViewScale, ViewPixW, ViewPixH};
    Apply([&] { Set(saved); });
}

void ZoomAtPoint(int px, int py, double f) {
    Apply([&] {
        const TPointD p = PixelToWorld(px, py);
        const double cx = (ViewX1 + ViewX2) / 2;
        const double cy = (ViewY1 + ViewY2) / 2;
        ViewScale *= f;
        const double hw = (ViewX2 - ViewX1) / 2 / f;
        const double hh = (ViewY2 - ViewY1) / 2 / f;
        const double nx = p.x - (p.x - cx) / f;
        const double ny = p.y - (p.y - cy) / f;
        SetEdges(nx - hw, ny - hh, nx + hw, ny + hh);
    });
}

void ZoomToRect(double x1, double y1, double x2, double y2, int pixW, int pixH) {
    Apply([&] {
        ViewPixW = pixW;
        ViewPixH = pixH;
        double dx = std::fabs(x2 - x1);
        double dy = std::fabs(y2 - y1);
        // A band of no width would make the scale infinite.
        if (dx <= 0.001) dx = 0.001;
        if (dy <= 0.001) dy = 0.001;
        ViewScale = Smaller(pixW / dx, pixH / dy);
        CentreView((x1 + x2) / 2, (y1 + y2) / 2);
    });
}

void ZoomOutRect(double x1, double y1, double x2, double y2, int pixW, int pixH) {
    Apply([&] {
        ViewPixW = pixW;
        ViewPixH = pixH;
        ViewScale = Smaller(pixW / (2 * (ViewX2 - ViewX1)), pixH / (2 * (ViewY2 - ViewY1)));
        CentreView((x1 + x2) / 2, (y1 + y2) / 2);
    });
}

double DeepestScale(double x, double y) {
    const double m = std::max(std::fabs(x), std::fabs(y));
    const double ulp = std::nextafter(m, std::numeric_limits<double>::infinity()) - m;
    return 1 / std::max(kFinestPixel, kUlpsPerPixel * ulp);
}

void ZoomToGap(double cx, double cy, double cr, int pixW, int pixH) {
    Apply([&] { SetGapCloseUp(cx, cy, cr, pixW, pixH); });
}

bool IsGapCloseUp(double cx, double cy, double cr, int pixW, int pixH) {
    const View now = Current();
    SetGapCloseUp(cx, cy, cr, pixW, pixH);
    const View closeUp = Current();
    Set(now);
    return closeUp.x1 == now.x1 && closeUp.y1 == now.y1 && closeUp.x2 == now.x2 && closeUp.y2 == now.y2 &&
           closeUp.scale == now.scale && closeUp.pixW == now.pixW && closeUp.pixH == now.pixH;
}

void PanToPoint(double x, double y, int pixW, int pixH) {
    Apply([&] {
        ViewPixW = pixW;
        ViewPixH = pixH;
        const double dx = x - (ViewX1 + ViewX2) / 2;
        const double dy = y - (ViewY1 + ViewY2) / 2;
        SetEdges(ViewX1 + dx, ViewY1 + dy, ViewX2 + dx, ViewY2 + dy);
    });
}

void CentreOnExtents() {
    Apply([] { CentreView((ExtMaxX + ExtMinX) / 2, (ExtMaxY + ExtMinY) / 2); });
}

void ShiftView(double dx, double dy) {
    Apply([&] { SetEdges(ViewX1 + dx, ViewY1 + dy, ViewX2 + dx, ViewY2 + dy); });
}

void PanByStep(int dx, int dy, bool fine) {
    double stepX = std::fabs(ViewX2 - ViewX1) / 2;
    double stepY = std::fabs(ViewY2 - ViewY1) / 2;
    if (fine) {
        stepX /= 5;
        stepY /= 5;
    }
    ShiftView(dx * stepX, dy * stepY);
}

void ResizeKeepingCentre(int pixW, int pixH) {
    Apply(
        [&] {
            const double cx = (ViewX1 + ViewX2) / 2;
            const double cy = (ViewY1 + ViewY2) / 2;
            ViewPixW = pixW;
            ViewPixH = pixH;
            CentreView(cx, cy);
        },
        false);
}

}  // namespace tolva
