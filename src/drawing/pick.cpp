// Picking: the first shown entity near a search point, kinds in a fixed
// order and entities in index order, with a point of it to snap to. Not the
// nearest entity: points and segment ends come first because they are
// cheap to test and what a user usually aims at.

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "attr/gra_attribute.h"
#include "drawing/arc_angles.h"
#include "drawing/draw_scale.h"
#include "drawing/entity_shown.h"
#include "drawing/model.h"
#include "gfx/geometry.h"
#include "gfx/hit_test.h"
#include "gfx/solid_arc.h"

namespace tolva {

namespace {

// The search point, the tolerance, and the answer once one is found.
class Picker {
public:
    Picker(const TJGdata& d, double sx, double sy, double tol) : m_d(d), m_sx(sx), m_sy(sy), m_tol(tol) {}

    // The pick point; the hit tests write theirs here directly.
    double x = 0.0;
    double y = 0.0;

    double X() const { return m_sx; }
    double Y() const { return m_sy; }
    double Tol() const { return m_tol; }
    double Scale(const TJwwEntAttr& att) const { return DrawScale(m_d, att); }

    // An entity on a hidden layer, or an auxiliary one while those are
    // hidden, cannot be picked. Lines, curves and dimension lines are also
    // auxiliary by line type 9.
    static bool Shown(const TJwwEntAttr& att, bool linear) {
        if (!LayerShown(att)) return false;
        if (GraAtt.GetDispHojo() != 0) return true;
        return att.Col != kAuxiliary && !(linear && att.Ltp == kAuxiliary);
    }

    // The first of the stored points, divided by f, within tolerance.
    bool AnyPoint(double f, std::initializer_list<TPointD> points) {
        for (const TPointD& p : points) {
            if (HitPoint(p.x / f, p.y / f, m_sx, m_sy, m_tol)) {
                x = p.x / f;
                y = p.y / f;
                return true;
            }
        }
        return false;
    }

    // Tries the kind's entities in index order; test says whether one is hit.
    template <class E, class Test>
    bool Kind(int code, const std::vector<E>& list, int n, bool linear, Test test) {
        m_etp = code;
        const int count = std::min(n, static_cast<int>(list.size()));
        for (int i = 0; i < count; ++i) {
            const E& e = list[static_cast<std::size_t>(i)];
            if (Shown(AttrOf(e), linear) && test(e)) {
                m_eno = i;
                return true;
            }
        }
        return false;
    }

    bool Found(int& etp, int& eno, double& picx, double& picy) const {
        etp = m_etp;
        eno = m_eno;
        picx = x;
        picy = y;
        return true;
    }

private:
    template <class E>
    static const TJwwEntAttr& AttrOf(const E& e) {
        return e.att;
    }
    // A dimension is shown by its line's attributes.
    static const TJwwEntAttr& AttrOf(const TJwwEntDim& e) { return e.lin.att; }

    const TJGdata& m_d;
    double m_sx, m_sy, m_tol;
    int m_etp = 0;
    int m_eno = 0;
};

}  // namespace

bool TJGdata::GetElement2(double srx, double sry, double sra, int& etp, int& eno, double& picx, double& picy) const {
    picx = 0.0;
    picy = 0.0;
    Picker p(*this, srx, sry, sra);

    const auto point = [&p](const auto& e) { return p.AnyPoint(p.Scale(e.att), {{e.px, e.py}}); };
    const auto segment = [&p](const TJwwEntLine& e) {
        return p.AnyPoint(p.Scale(e.att), {{e.x1, e.y1}, {e.x2, e.y2}});
    };
    const auto circle = [&p](const TJwwEntCircle& e) {
        const double f = p.Scale(e.att);
        return HitCurve(true, e.cx / f, e.cy / f, e.cr / f, 1.0, 0.0, 0.0, 0.0, p.X(), p.Y(), p.Tol(), p.x, p.y);
    };
    const auto arc = [&p](const TJwwEntArc& e) {
        const double f = p.Scale(e.att);
        const ArcRun run = ArcRunOf(e);
        return HitCurve(run.whole, e.cx / f, e.cy / f, e.cr / f, e.he, run.s, run.d, run.ka, p.X(), p.Y(), p.Tol(), p.x,
                        p.y);
    };
    const auto text = [&p](const TJwwEntText& e) { return p.AnyPoint(p.Scale(e.att), {{e.x1, e.y1}}); };
    const auto dimension = [&p](const TJwwEntDim& e) {
        if (p.AnyPoint(p.Scale(e.lin.att), {{e.lin.x1, e.lin.y1}, {e.lin.x2, e.lin.y2}})) return true;
        return Picker::Shown(e.txt.att, false) && p.AnyPoint(p.Scale(e.txt.att), {{e.txt.x1, e.txt.y1}});
    };
    const auto solid2 = [&p](const TJwwEntSld2& e) { return p.AnyPoint(p.Scale(e.att), {{e.x1, e.y1}, {e.x2, e.y2}}); };
    const auto solid3 = [&p](const TJwwEntSld3& e) {
        return p.AnyPoint(p.Scale(e.att), {{e.x1, e.y1}, {e.x2, e.y2}, {e.x3, e.y3}});
    };
    const auto solid4 = [&p](const TJwwEntSld4& e) {
        return p.AnyPoint(p.Scale(e.att), {{e.x1, e.y1}, {e.x2, e.y2}, {e.x3, e.y3}, {e.x4, e.y4}});
    };
    const auto solidC = [&p](const TJwwEntSldC& e) {
        const double f = p.Scale(e.att);
        const double cx = e.cx / f;
        const double cy = e.cy / f;
        const double r = e.cr / f;
        if (e.fl == kShapeEllipse) {
            return HitSolidEllipse(cx, cy, r, e.he, e.ka, p.X(), p.Y(), p.Tol(), p.x, p.y);
        }
        if (e.fl == kShapeSector) {
            return HitSolidSector(cx, cy, r, e.he, e.sa, e.da, e.ka, p.X(), p.Y(), p.Tol(), p.x, p.y);
        }
        if (e.fl == kShapeSegment) {
            return HitSolidSegment(cx, cy, r, e.he, e.sa, e.da, e.ka, p.X(), p.Y(), p.Tol(), p.x, p.y);
        }
        return HitSolidCorner(cx, cy, r, e.he, e.sa, e.da, e.ka, p.X(), p.Y(), p.Tol(), p.x, p.y);
    };
    // The outline solid is picked as a whole ellipse for every shape code but
    // the sector's, although only code 100 draws one.
    const auto solidE = [&p](const TJwwEntSldC& e) {
        const double f = p.Scale(e.att);
        if (e.fl != kShapeSector) {
            return HitEllipse(e.cx / f, e.cy / f, e.cr / f, e.he, e.ka, p.X(), p.Y(), p.Tol(), p.x, p.y);
        }
        return HitArc(e.cx / f, e.cy / f, e.cr / f, e.he, e.sa, e.da, e.ka, p.X(), p.Y(), p.Tol(), p.x, p.y);
    };
    const auto ring = [&p](int flag) {
        return [&p, flag](const TJwwEntSldD& e) {
            const double f = p.Scale(e.att);
            return HitSolidRing(flag, e.cx / f, e.cy / f, e.cr / f, e.ri / f, e.he, e.sa, e.da, e.ka, p.X(), p.Y(),
                                p.Tol(), p.x, p.y);
        };
    };

    if (p.Kind(kEntPnt, EntPnt, EntPntN, false, point) || p.Kind(kEntMark, EntMark, EntMarkN, false, point) ||
        p.Kind(kEntLine, EntLine, EntLineN, true, segment) || p.Kind(kEntCirc, EntCirc, EntCircN, true, circle) ||
        p.Kind(kEntArc, EntArc, EntArcN, true, arc) || p.Kind(kEntText, EntText, EntTextN, false, text) ||
        p.Kind(kEntDim, EntDim, EntDimN, true, dimension) || p.Kind(kEntSld2, EntSld2, EntSld2N, false, solid2) ||
        p.Kind(kEntSld3, EntSld3, EntSld3N, false, solid3) || p.Kind(kEntSld4, EntSld4, EntSld4N, false, solid4) ||
        p.Kind(kEntSldC, EntSldC, EntSldCN, false, solidC) || p.Kind(kEntSldE, EntSldE, EntSldEN, false, solidE) ||
        p.Kind(kEntSldO, EntSldO, EntSldON, false, ring(0)) || p.Kind(kEntSldG, EntSldG, EntSldGN, false, ring(1))) {
        return p.Found(etp, eno, picx, picy);
    }
    etp = 0;
    eno = 0;
    return false;
}

}  // namespace tolva
