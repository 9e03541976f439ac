#include "gfx/graph_f.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <optional>
#include <span>

#include "attr/gra_attribute.h"
#include "gfx/clipping.h"
#include "gfx/device_range.h"
#include "gfx/geometry.h"
#include "gfx/picture_cut.h"
#include "gfx/view_state.h"
#include "util/platform.h"

namespace tolva {

namespace {

// Ellipses and arcs are drawn as this many chords whatever their size.
constexpr int kChords = 72;

PenStyle PenStyleOf(int code) {
    switch (code) {
        case 1: return PenStyle::Dash;
        case 2: return PenStyle::Dot;
        case 3: return PenStyle::DashDot;
        case 4: return PenStyle::DashDotDot;
        case 5: return PenStyle::Clear;
        default: return PenStyle::Solid;
    }
}

BrushStyle BrushStyleOf(int code) {
    switch (code) {
        case 1: return BrushStyle::Solid;
        case 2: return BrushStyle::Horizontal;
        case 3: return BrushStyle::Vertical;
        case 4: return BrushStyle::FDiagonal;
        case 5: return BrushStyle::BDiagonal;
        case 6: return BrushStyle::Cross;
        case 7: return BrushStyle::DiagCross;
        default: return BrushStyle::Clear;
    }
}

std::uint32_t EntColor(int layer, int pen) {
    switch (GraAtt.GetAttrLayerState(layer)) {
        case 2: return GraAtt.GetGrayColor();
        case 3: return GraAtt.GetBackColor();
        default: return GraAtt.GetAttrColcol(pen);
    }
}

int ClipCodeInView(double x, double y) { return ClipCode(x, y, ViewX1, ViewY1, ViewX2, ViewY2); }

// The points of WorkPts that belong to the list.
std::span<const TGraph_Point> WorkList() {
    const auto n = static_cast<std::size_t>(std::max(WorkPtsN, 0));
    return {WorkPts.data(), std::min(n, WorkPts.size())};
}

std::span<const TPoint> PixList() {
    const auto n = static_cast<std::size_t>(std::max(PixPtsN, 0));
    return {PixPts.data(), std::min(n, PixPts.size())};
}

void AddPixPt(TPoint p) {
    PixPts.push_back(p);
    PixPtsN = static_cast<int>(PixPts.size());
}

void ClearPixPts() {
    PixPts.clear();
    PixPtsN = 0;
}

// Draws the collected run when it is a line at all, and starts a new one.
void FlushRun(Canvas& C) {
    if (PixList().size() >= 2) {
        GraPixPolyline(C);
    }
    ClearPixPts();
}

// The AND of the outside codes of all points: non-zero when they all lie
// beyond one side of the view.
int CommonOutside(std::span<const TGraph_Point> points) {
    int common = 15;
    for (const TGraph_Point& p : points) {
        common &= ClipCodeInView(p.x, p.y);
    }
    return common;
}

// The pixels of the polygon cut to the device range; x to the right and y
// upwards from the view's lower left corner until rounded, as WorldToPixel
// rounds them. Nothing when a coordinate is not finite.
void AddCutPolygon(std::span<const TGraph_Point> points) {
    std::vector<TPointD> unrounded;
    unrounded.reserve(points.size());
    for (const TGraph_Point& p : points) {
        const TPointD q{(p.x - ViewX1) * ViewScale, (p.y - ViewY1) * ViewScale};
        if (!std::isfinite(q.x) || !std::isfinite(q.y)) {
            return;
        }
        unrounded.push_back(q);
    }
    const double r = kDeviceRange;
    const double h = ViewPixH;
    for (const TPointD& q : CutPolygonToBox(unrounded, {-r, h - r, r, h + r})) {
        AddPixPt({RoundHalf(q.x), ViewPixH - RoundHalf(q.y)});
    }
}

}  // namespace

void GraClear(Canvas& C, int w, int h) {
    const std::uint32_t back = GraAtt.GetBackColor();
    C.SetPenMode(PenMode::Copy);
    C.SetPenWidth(1);
    C.SetPenColor(back);
    C.SetBrushColor(back);
    C.SetBrushStyle(BrushStyle::Solid);
    C.Rectangle(0, 0, w, h);
    C.SetBrushStyle(BrushStyle::Clear);
}

void GraSetPen(Canvas& C, std::uint32_t color, int style, int width) {
    C.SetBrushStyle(BrushStyle::Clear);
    C.SetPenColor(color);
    C.SetPenWidth(width);
    C.SetPenStyle(PenStyleOf(style));
}

void GraSetBrush(Canvas& C, std::uint32_t color, int pattern) {
    C.SetBrushColor(color);
    C.SetBrushStyle(BrushStyleOf(pattern));
}

void GraSetXorMode(Canvas& C) { C.SetPenMode(PenMode::Xor); }

// The canvas leaves out a line's end pixel; the primitive puts it back so a
// line always shows both ends.
void GraPixLine(Canvas& C, int x1, int y1, int x2, int y2) {
    C.MoveTo(x1, y1);
    C.LineTo(x2, y2);
    C.SetPixel(x2, y2, C.PenColor());
}

void GraPixBox(Canvas& C, int x1, int y1, int x2, int y2) {
    const bool narrow = std::llabs(std::int64_t{x1} - x2) <= 2;
    const bool flat = std::llabs(std::int64_t{y1} - y2) <= 2;
    if (narrow && flat) {
        return;
    }
    if (narrow) {
        GraPixLine(C, x1, y1, x1, y2);
    } else if (flat) {
        GraPixLine(C, x1, y1, x2, y1);
    } else {
        C.Rectangle(x1, y1, x2, y2);
    }
}

void GraPixPolyline(Canvas& C) { C.Polyline(PixList()); }

void GraPixPolygon(Canvas& C) { C.Polygon(PixList()); }

void GraSetEntPen(Canvas& C, int layer, int pen, int ltype, double /*width*/) {
    C.SetBrushStyle(BrushStyle::Clear);
    C.SetPenColor(EntColor(layer, pen));
    C.SetPenWidth(0);
    C.SetPenStyle(ltype == 1 || ltype == 31 ? PenStyle::Solid : PenStyle::Dot);
}

void GraSetEntBrush(Canvas& C, int layer, int pen, int pattern) {
    C.SetBrushColor(EntColor(layer, pen));
    C.SetBrushStyle(BrushStyleOf(pattern));
}

void GraLine(Canvas& C, double x1, double y1, double x2, double y2) {
    if (ClipLine(x1, y1, x2, y2, ViewX1, ViewY1, ViewX2, ViewY2) == 2) {
        return;
    }
    const std::optional<TPoint> a = WorldToPixel(x1, y1);
    const std::optional<TPoint> b = WorldToPixel(x2, y2);
    if (a && b) {
        GraPixLine(C, a->x, a->y, b->x, b->y);
    }
}

void GraBox(Canvas& C, double x1, double y1, double x2, double y2) {
    switch (ClipBoxTest(x1, y1, x2, y2, ViewX1, ViewY1, ViewX2, ViewY2)) {
        case 0: {
            const std::optional<TPoint> a = WorldToPixel(x1, y1);
            const std::optional<TPoint> b = WorldToPixel(x2, y2);
            if (a && b) {
                GraPixBox(C, a->x, a->y, b->x, b->y);
            }
            return;
        }
        case 2: return;
        default:
            WorkPts = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
            WorkPtsN = 4;
            GraPolygon(C);
            WorkPts.clear();
            WorkPtsN = 0;
            return;
    }
}

void GraCircle(Canvas& C, double cx, double cy, double r, double he, double ka) {
    TGraph_Point prev = EllipsePoint(cx, cy, r, he, ka, 0.0);
    for (int i = 1; i <= kChords; ++i) {
        const TGraph_Point p = EllipsePoint(cx, cy, r, he, ka, i * std::numbers::pi / 36.0);
        GraLine(C, prev.x, prev.y, p.x, p.y);
        prev = p;
    }
}

void GraArc(Canvas& C, double cx, double cy, double r, double he, double ka, double sa, double da) {
    TGraph_Point prev = EllipsePoint(cx, cy, r, he, ka, sa);
    for (int i = 1; i <= kChords; ++i) {
        const TGraph_Point p = EllipsePoint(cx, cy, r, he, ka, sa + i * da / kChords);
        GraLine(C, prev.x, prev.y, p.x, p.y);
        prev = p;
    }
}

// A run ends at every segment that had to be clipped, so a figure leaving
// and re-entering the view never joins its pieces across the outside.
void GraPolyline(Canvas& C) {
    const std::span<const TGraph_Point> points = WorkList();
    if (points.size() < 2 || CommonOutside(points) != 0) {
        return;
    }
    ClearPixPts();
    for (std::size_t i = 1; i < points.size(); ++i) {
        double x1 = points[i - 1].x;
        double y1 = points[i - 1].y;
        double x2 = points[i].x;
        double y2 = points[i].y;
        const int clip = ClipLine(x1, y1, x2, y2, ViewX1, ViewY1, ViewX2, ViewY2);
        const std::optional<TPoint> a = clip == 2 ? std::nullopt : WorldToPixel(x1, y1);
        const std::optional<TPoint> b = clip == 2 ? std::nullopt : WorldToPixel(x2, y2);
        if (!a || !b) {
            FlushRun(C);
            continue;
        }
        if (PixList().empty()) {
            AddPixPt(*a);
        }
        AddPixPt(*b);
        if (clip == 1) {
            FlushRun(C);
        }
    }
    FlushRun(C);
}

// A polygon with corners too far away to have pixels is cut first, in
// unrounded pixel coordinates, to the device range around the picture: the
// cut edges run far outside it, and the part inside is filled and outlined
// as the whole figure would be, at any scale.
void GraPolygon(Canvas& C) {
    const std::span<const TGraph_Point> points = WorkList();
    if (points.size() < 3 || CommonOutside(points) != 0) {
        return;
    }
    ClearPixPts();
    for (const TGraph_Point& p : points) {
        const std::optional<TPoint> pixel = WorldToPixel(p.x, p.y);
        if (!pixel) {
            ClearPixPts();
            AddCutPolygon(points);
            break;
        }
        AddPixPt(*pixel);
    }
    if (PixList().size() >= 3) {
        GraPixPolygon(C);
    }
    ClearPixPts();
}

bool CheckAbort() { return EscDown(); }

}  // namespace tolva
