#include "gfx/mark_glyph.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <utility>

#include "attr/gra_attribute.h"
#include "gfx/ent_style.h"
#include "gfx/geometry.h"
#include "gfx/graph_f.h"
#include "gfx/view_state.h"
#include "gfx/work_points.h"

namespace tolva {

namespace {

constexpr double kPi = std::numbers::pi;

// Glyph sizes, in glyph units: the common radius of crosses, squares and
// circles, the triangle's radius and the arrowheads' length.
constexpr double kSize = 1.25;
constexpr double kTriangle = 5.0 / 3.0;
constexpr double kArrow = 7.5;

using Offset = std::pair<double, double>;

// One glyph being drawn: its frame (position, rotation, size factor) and the
// attributes its pens and brushes come from.
class Glyph {
public:
    Glyph(Canvas& c, double px, double py, double ang, double b, int lay, int col, int dcol)
        : m_c(c), m_px(px), m_py(py), m_ang(ang), m_b(b), m_lay(lay), m_col(col), m_dcol(dcol) {}

    // The world point of the glyph offset (u, v).
    TPointD At(double u, double v) const {
        const double x = u * m_b;
        const double y = v * m_b;
        return {m_px + RotX(x, y, 0.0, 0.0, m_ang), m_py + RotY(x, y, 0.0, 0.0, m_ang)};
    }

    // The glyph offset at angle deg (degrees, the glyph's own frame) and radius.
    static Offset Polar(double deg, double radius) {
        const double t = deg * kPi / 180.0;
        return {radius * std::cos(t), radius * std::sin(t)};
    }

    void Line(Offset a, Offset b) const {
        const TPointD p = At(a.first, a.second);
        const TPointD q = At(b.first, b.second);
        GraLine(m_c, p.x, p.y, q.x, q.y);
    }

    // Lines through the corners in turn.
    void Path(std::initializer_list<Offset> corners) const {
        const Offset* prev = nullptr;
        for (const Offset& o : corners) {
            if (prev != nullptr) {
                Line(*prev, o);
            }
            prev = &o;
        }
    }

    // Filled with the current brush, outlined with the pen.
    void Polygon(std::initializer_list<Offset> corners) const {
        for (const Offset& o : corners) {
            const TPointD p = At(o.first, o.second);
            AddWorkPt(p.x, p.y);
        }
        DrawWorkPolygon(m_c);
    }

    // A circle outline about the position; radius in world units, never
    // below one pixel when atLeastPixel is set.
    void Circle(double radius, bool atLeastPixel = false) const {
        if (atLeastPixel) {
            radius = std::max(radius, 1.0 / ViewScale);
        }
        GraCircle(m_c, m_px, m_py, radius, 1.0, 0.0);
    }

    // The arc of radius R glyph units about the offset centre, from angle sa
    // over da (radians in the glyph's own frame).
    void Arc(Offset centre, double radius, double sa, double da) const {
        const TPointD c = At(centre.first, centre.second);
        GraArc(m_c, c.x, c.y, radius * m_b, 1.0, m_ang, sa, da);
    }

    double Units(double u) const { return u * m_b; }

    // A pen set again keeps the entity's colour, forced colour or not.
    void Pen(double width) const { GraSetEntPen(m_c, m_lay, m_col, 1, width); }

    void EntityBrush() const { Brush(m_lay, m_col); }

    // Layer -1 and pen -1 give the background colour: hollow-looking glyphs
    // that hide what lies under them.
    void BackBrush() const { Brush(-1, -1); }

private:
    void Brush(int lay, int col) const {
        GraSetEntBrush(m_c, lay, col, 1);
        ForceBrushColor(m_c, m_dcol);
    }

    Canvas& m_c;
    double m_px, m_py, m_ang, m_b;
    int m_lay, m_col, m_dcol;
};

const std::initializer_list<Offset> kSquare = {{-kSize, -kSize}, {kSize, -kSize}, {kSize, kSize}, {-kSize, kSize}};

void ArrowHead(const Glyph& g) { g.Polygon({{0.0, 0.0}, {-kArrow, kSize}, {-kArrow, -kSize}}); }

}  // namespace

void GraMarkGlyph(Canvas& C, int cod, double px, double py, double ang, double bai, int lay, int col, int dcol,
                  int wid) {
    const double w = EntWidth(wid, col);
    GraSetEntPen(C, lay, col, 1, w);
    ForcePenColor(C, dcol);
    const double b = bai <= 1e-10 ? 1.0 : bai;
    const Glyph g(C, px, py, ang, b, lay, col, dcol);
    const double colWidth = GraAtt.GetAttrColwid(col);

    switch (cod) {
        case kGlyphPoint:
            g.Pen(0.0);
            g.EntityBrush();
            g.Circle(w / 2.0 + GraAtt.GetAttrColten(col), true);
            return;
        case -1:
            g.Line(Glyph::Polar(90, kSize), Glyph::Polar(270, kSize));
            g.Line(Glyph::Polar(30, kSize), Glyph::Polar(210, kSize));
            g.Line(Glyph::Polar(150, kSize), Glyph::Polar(330, kSize));
            return;
        case -2:
        case 4: g.Circle(g.Units(kSize)); return;
        case -3:
            g.Pen(colWidth);
            g.EntityBrush();
            g.Circle(g.Units(colWidth), true);
            return;
        case -4:
            g.Line({0.0, kSize}, {0.0, -kSize});
            g.Line({-kSize, 0.0}, {kSize, 0.0});
            return;
        case -5: g.Path({{-kSize, -kSize}, {kSize, -kSize}, {kSize, kSize}, {-kSize, kSize}, {-kSize, -kSize}}); return;
        case -6:
            g.Path({Glyph::Polar(90, kTriangle), Glyph::Polar(210, kTriangle), Glyph::Polar(330, kTriangle),
                    Glyph::Polar(90, kTriangle)});
            return;
        case -7:
            g.Line(Glyph::Polar(45, kSize), Glyph::Polar(225, kSize));
            g.Line(Glyph::Polar(135, kSize), Glyph::Polar(315, kSize));
            return;
        case 1:
            g.BackBrush();
            ArrowHead(g);
            return;
        case 2:
            g.BackBrush();
            g.Polygon(kSquare);
            return;
        case 3:
            g.BackBrush();
            g.Circle(g.Units(kSize));
            return;
        case 5:
            g.Pen(colWidth);
            g.EntityBrush();
            g.Polygon(kSquare);
            return;
        case 6:
            g.Pen(colWidth);
            g.EntityBrush();
            ArrowHead(g);
            return;
        case 8: {
            const double r = kSize * std::numbers::sqrt2;
            g.Arc({r, 0.0}, r, kPi / 2.0, kPi / 2.0);
            g.Arc({-r, 0.0}, r, 3.0 * kPi / 2.0, kPi / 2.0);
            return;
        }
        case 9:
            g.Line({0.0, 0.0}, {-kArrow, kSize});
            g.Line({0.0, 0.0}, {-kArrow, -kSize});
            return;
        case 10: g.Line(Glyph::Polar(45, 2.0 * kSize), Glyph::Polar(225, 2.0 * kSize)); return;
        case 11: ArrowHead(g); return;
        default:  // 7 and every code without a figure of its own
            g.Pen(colWidth);
            g.EntityBrush();
            g.Circle(g.Units(kSize));
            return;
    }
}

}  // namespace tolva
