#include "drawing/extents.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "drawing/arc_angles.h"
#include "drawing/draw_scale.h"
#include "drawing/image_ref.h"
#include "gfx/geometry.h"
#include "gfx/view_state.h"

namespace tolva {

namespace {

// The preview's world stops here: beyond it a view would lose all precision.
constexpr double kExtentLimit = 1e8;
constexpr double kDegPerRad = 180.0 / std::numbers::pi;

class ExtentBox {
public:
    // The rectangle collapsed onto the point.
    void Set(double x, double y, double scale) {
        m_e = {x / scale, y / scale, x / scale, y / scale};
        Clamp();
    }

    void Add(double x, double y, double scale) {
        x /= scale;
        y /= scale;
        if (x < m_e.minX) m_e.minX = x;
        if (x > m_e.maxX) m_e.maxX = x;
        if (y < m_e.minY) m_e.minY = y;
        if (y > m_e.maxY) m_e.maxY = y;
    }

    // The points of an elliptic arc: its ends and the ends of its axes that
    // it passes, or all four axis ends for a whole ellipse. For an untilted
    // arc that is its exact bounding box.
    void AddArc(const TJwwEntArc& a, double scale) {
        const ArcRun run = ArcRunOf(a);
        const auto at = [&](double t) {
            const TPointD p = EllipsePoint(a.cx, a.cy, a.cr, a.he, run.ka, t);
            Add(p.x, p.y, scale);
        };
        const double quarter = std::numbers::pi / 2;
        if (run.whole) {
            for (int q = 0; q < 4; ++q) at(q * quarter);
            return;
        }
        at(run.s);
        at(run.s + run.d);
        // Counter-clockwise offset of each axis end from the start.
        const double turn = 2 * std::numbers::pi;
        for (int q = 0; q < 4; ++q) {
            double offset = q == 0 ? turn - run.s : q * quarter - run.s;
            if (offset < 0) offset += turn;
            if (offset <= run.d) at(q * quarter);
        }
    }

    void Widen(double by) { m_e = {m_e.minX - by, m_e.minY - by, m_e.maxX + by, m_e.maxY + by}; }

    // Every value into the world's range, so that the minimum stays at or
    // below the maximum even for a selection wholly beyond it; a value that
    // is not a number (an overflowing ellipse) opens the rectangle fully.
    // Clamping is monotonic, so clamping once after the last point gives
    // what clamping after every point would.
    DrawingExtents Extents() const {
        ExtentBox b = *this;
        b.Clamp();
        return b.m_e;
    }

private:
    void Clamp() {
        for (double* v : {&m_e.minX, &m_e.minY})
            *v = !(*v >= -kExtentLimit) ? -kExtentLimit : std::fmin(*v, kExtentLimit);
        for (double* v : {&m_e.maxX, &m_e.maxY})
            *v = !(*v <= kExtentLimit) ? kExtentLimit : std::fmax(*v, -kExtentLimit);
    }

    DrawingExtents m_e;
};

// An arc or ring solid as an arc in degrees: start sa, end sa + da, the two
// exchanged for a negative sweep; the inner radius of a ring plays no part.
template <class Solid>
TJwwEntArc ArcOfSolid(const Solid& e) {
    TJwwEntArc a;
    a.cx = e.cx;
    a.cy = e.cy;
    a.cr = e.cr;
    a.he = e.he;
    a.ka = e.ka * kDegPerRad;
    a.sa = e.sa * kDegPerRad;
    a.ea = (e.sa + e.da) * kDegPerRad;
    if (e.da < 0) std::swap(a.sa, a.ea);
    return a;
}

TJwwEntArc WholeCircle(const TJwwEntCircle& e) {
    TJwwEntArc a;
    a.cx = e.cx;
    a.cy = e.cy;
    a.cr = e.cr;
    a.he = 1;
    return a;
}

template <class T, class F>
void ForEach(const std::vector<T>& list, int count, F f) {
    for (int i = 0; i < count; ++i) f(list[static_cast<std::size_t>(i)]);
}

// The reference point of the first entity of the first kind that has one.
bool Seed(const TJGdata& d, ExtentBox& box) {
    const auto s = [&d](const TJwwEntAttr& att) { return DrawScale(d, att); };
    if (d.EntLineN > 0)
        box.Set(d.EntLine[0].x1, d.EntLine[0].y1, s(d.EntLine[0].att));
    else if (d.EntCircN > 0)
        box.Set(d.EntCirc[0].cx, d.EntCirc[0].cy, s(d.EntCirc[0].att));
    else if (d.EntArcN > 0)
        box.Set(d.EntArc[0].cx, d.EntArc[0].cy, s(d.EntArc[0].att));
    else if (d.EntPntN > 0)
        box.Set(d.EntPnt[0].px, d.EntPnt[0].py, s(d.EntPnt[0].att));
    else if (d.EntMarkN > 0)
        box.Set(d.EntMark[0].px, d.EntMark[0].py, s(d.EntMark[0].att));
    else if (d.EntTextN > 0)
        box.Set(d.EntText[0].x1, d.EntText[0].y1, s(d.EntText[0].att));
    else if (d.EntDimN > 0)
        box.Set(d.EntDim[0].lin.x1, d.EntDim[0].lin.y1, s(d.EntDim[0].lin.att));
    else if (d.EntSld2N > 0)
        box.Set(d.EntSld2[0].x1, d.EntSld2[0].y1, s(d.EntSld2[0].att));
    else if (d.EntSld3N > 0)
        box.Set(d.EntSld3[0].x1, d.EntSld3[0].y1, s(d.EntSld3[0].att));
    else if (d.EntSld4N > 0)
        box.Set(d.EntSld4[0].x1, d.EntSld4[0].y1, s(d.EntSld4[0].att));
    else if (d.EntSldCN > 0)
        box.Set(d.EntSldC[0].cx, d.EntSldC[0].cy, s(d.EntSldC[0].att));
    else if (d.EntSldEN > 0)
        box.Set(d.EntSldE[0].cx, d.EntSldE[0].cy, s(d.EntSldE[0].att));
    else if (d.EntSldON > 0)
        box.Set(d.EntSldO[0].cx, d.EntSldO[0].cy, s(d.EntSldO[0].att));
    else if (d.EntSldGN > 0)
        box.Set(d.EntSldG[0].cx, d.EntSldG[0].cy, s(d.EntSldG[0].att));
    else
        return false;
    return true;
}

void AddAll(const TJGdata& d, ExtentBox& box) {
    const auto s = [&d](const TJwwEntAttr& att) { return DrawScale(d, att); };
    ForEach(d.EntLine, d.EntLineN, [&](const TJwwEntLine& e) {
        box.Add(e.x1, e.y1, s(e.att));
        box.Add(e.x2, e.y2, s(e.att));
    });
    ForEach(d.EntCirc, d.EntCircN, [&](const TJwwEntCircle& e) { box.AddArc(WholeCircle(e), s(e.att)); });
    ForEach(d.EntArc, d.EntArcN, [&](const TJwwEntArc& e) { box.AddArc(e, s(e.att)); });
    ForEach(d.EntPnt, d.EntPntN, [&](const TJwwEntPnt& e) { box.Add(e.px, e.py, s(e.att)); });
    ForEach(d.EntMark, d.EntMarkN, [&](const TJwwEntMark& e) { box.Add(e.px, e.py, s(e.att)); });
    ForEach(d.EntText, d.EntTextN, [&](const TJwwEntText& e) {
        box.Add(e.x1, e.y1, s(e.att));
        if (IsImageRef(e.st)) {
            // The picture's size is in drawing millimetres already, as the
            // preview draws it: only the start point is scaled.
            const ImageRefBox image = ImageRefSize(e.st);
            const double scale = s(e.att);
            box.Add(e.x1 / scale + image.w, e.y1 / scale + image.h, 1.0);
        }
    });
    ForEach(d.EntDim, d.EntDimN, [&](const TJwwEntDim& e) {
        box.Add(e.lin.x1, e.lin.y1, s(e.lin.att));
        box.Add(e.lin.x2, e.lin.y2, s(e.lin.att));
        box.Add(e.txt.x1, e.txt.y1, s(e.txt.att));
    });
    ForEach(d.EntSld2, d.EntSld2N, [&](const TJwwEntSld2& e) {
        box.Add(e.x1, e.y1, s(e.att));
        box.Add(e.x2, e.y2, s(e.att));
    });
    ForEach(d.EntSld3, d.EntSld3N, [&](const TJwwEntSld3& e) {
        box.Add(e.x1, e.y1, s(e.att));
        box.Add(e.x2, e.y2, s(e.att));
        box.Add(e.x3, e.y3, s(e.att));
    });
    ForEach(d.EntSld4, d.EntSld4N, [&](const TJwwEntSld4& e) {
        box.Add(e.x1, e.y1, s(e.att));
        box.Add(e.x2, e.y2, s(e.att));
        box.Add(e.x3, e.y3, s(e.att));
        box.Add(e.x4, e.y4, s(e.att));
    });
    const auto arcSolid = [&](const auto& e) { box.AddArc(ArcOfSolid(e), s(e.att)); };
    ForEach(d.EntSldC, d.EntSldCN, arcSolid);
    ForEach(d.EntSldE, d.EntSldEN, arcSolid);
    ForEach(d.EntSldO, d.EntSldON, arcSolid);
    ForEach(d.EntSldG, d.EntSldGN, arcSolid);
}

}  // namespace

DrawingExtents ComputeExtents(const TJGdata& model) {
    ExtentBox box;
    if (model.EntN == 0 || !Seed(model, box)) return {};
    if (model.EntN == 1) box.Widen(100);
    AddAll(model, box);
    return box.Extents();
}

void TJGdata::GetMinMaxZahyo() const {
    const DrawingExtents e = ComputeExtents(*this);
    ExtMinX = e.minX;
    ExtMinY = e.minY;
    ExtMaxX = e.maxX;
    ExtMaxY = e.maxY;
}

}  // namespace tolva
