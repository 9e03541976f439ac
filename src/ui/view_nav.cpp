#include "ui/view_nav.h"

#include <cmath>

#include "gfx/view_fit.h"
#include "gfx/view_state.h"

namespace tolva {

namespace {

struct View {
    double x1, y1, x2, y2, scale;
    int pixW, pixH;
};

View Current() {
    return {ViewX1, ViewY1, ViewX2, ViewY2, ViewScale, ViewPixW, ViewPixH};
}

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
    return std::isfinite(v.scale) && v.scale > 0 && std::isfinite(v.x1) && std::isfinite(v.y1) &&
           std::isfinite(v.x2) && std::isfinite(v.y2);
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

// The smaller of a and b, b when they are equal.
double Smaller(double a, double b) {
    return a < b ? a : b;
}

}  // namespace

TPointD PixelToWorld(int px, int py) {
    return {ViewX1 + px / ViewScale, ViewY2 - py / ViewScale};
}

void SaveView() {
    Save(Current());
}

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
