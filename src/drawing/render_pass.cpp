// The render pass: every shown entity of the model, kind by kind, images and
// solids underneath, lines, points, marks, texts and dimensions on top.

#include <algorithm>
#include <vector>

#include "attr/gra_attribute.h"
#include "drawing/entity_shown.h"
#include "drawing/model.h"
#include "drawing/text_render.h"
#include "gfx/graph_f.h"

namespace tolva {

namespace {

// Bit of the attribute word that marks a hatching line.
constexpr int kHatchBit = 1;
// Escape is polled after every tenth entity of a kind and once per kind: its
// cost stays small against the drawing, and a large drawing still stops
// promptly.
constexpr int kAbortStride = 10;

// Draws the first n entities of list that are on a shown layer and pass
// visible. False when Escape asked the pass to stop.
template <class E, class Visible, class Draw>
bool DrawKind(const std::vector<E>& list, int n, Visible visible, Draw draw) {
    const int count = std::min(n, static_cast<int>(list.size()));
    for (int i = 0; i < count; ++i) {
        const E& e = list[static_cast<std::size_t>(i)];
        if (!LayerShown(e.att) || !visible(e.att)) {
            continue;
        }
        draw(e);
        if (i % kAbortStride == 0 && CheckAbort()) {
            return false;
        }
    }
    return !CheckAbort();
}

// What the pass reads once at its start.
struct Pass {
    const TJGdata& d;
    Canvas& C;
    bool dispmode;
    bool hideAux;

    // Images, solids, points, marks and texts: hidden as auxiliary by pen 9.
    bool Plain(const TJwwEntAttr& a) const { return !hideAux || a.Col != kAuxiliary; }

    // Segments, circles and arcs also by line type 9, and by the switches for
    // hatching and broken lines.
    bool Linear(const TJwwEntAttr& a) const {
        if (hideAux && (a.Ltp == kAuxiliary || a.Col == kAuxiliary)) return false;
        if (!GraAtt.DisplayHatch && (a.Attr & kHatchBit) != 0) return false;
        return GraAtt.DisplayHasen || a.Ltp == 1;
    }
};

// Images first, so that everything else lies on them, then the solids.
bool DrawUnderneath(const Pass& p) {
    const TJGdata& d = p.d;
    const auto plain = [&p](const TJwwEntAttr& a) { return p.Plain(a); };
    return DrawKind(d.EntText, d.EntTextN, plain,
                    [&p](const TJwwEntText& e) { p.d.GLDrawImage(p.C, p.dispmode, -1, e); }) &&
           DrawKind(d.EntSld2, d.EntSld2N, plain,
                    [&p](const TJwwEntSld2& e) { p.d.GLDrawSolid2(p.C, p.dispmode, -1, e); }) &&
           DrawKind(d.EntSld3, d.EntSld3N, plain,
                    [&p](const TJwwEntSld3& e) { p.d.GLDrawSolid3(p.C, p.dispmode, -1, e); }) &&
           DrawKind(d.EntSld4, d.EntSld4N, plain,
                    [&p](const TJwwEntSld4& e) { p.d.GLDrawSolid4(p.C, p.dispmode, -1, e); }) &&
           DrawKind(d.EntSldC, d.EntSldCN, plain,
                    [&p](const TJwwEntSldC& e) { p.d.GLDrawSolidC(p.C, p.dispmode, -1, e); }) &&
           DrawKind(d.EntSldE, d.EntSldEN, plain,
                    [&p](const TJwwEntSldC& e) { p.d.GLDrawSolidE(p.C, p.dispmode, -1, e); }) &&
           DrawKind(d.EntSldO, d.EntSldON, plain,
                    [&p](const TJwwEntSldD& e) { p.d.GLDrawSolidO(p.C, p.dispmode, -1, e); }) &&
           DrawKind(d.EntSldG, d.EntSldGN, plain,
                    [&p](const TJwwEntSldD& e) { p.d.GLDrawSolidG(p.C, p.dispmode, -1, e); });
}

bool DrawOnTop(const Pass& p) {
    const TJGdata& d = p.d;
    const auto plain = [&p](const TJwwEntAttr& a) { return p.Plain(a); };
    const auto linear = [&p](const TJwwEntAttr& a) { return p.Linear(a); };
    // A dimension decides on its line and text itself.
    const auto any = [](const TJwwEntAttr&) { return true; };
    return DrawKind(d.EntLine, d.EntLineN, linear,
                    [&p](const TJwwEntLine& e) { p.d.GLDrawLine(p.C, p.dispmode, -1, e); }) &&
           DrawKind(d.EntCirc, d.EntCircN, linear,
                    [&p](const TJwwEntCircle& e) { p.d.GLDrawCirc(p.C, p.dispmode, -1, e); }) &&
           DrawKind(d.EntArc, d.EntArcN, linear,
                    [&p](const TJwwEntArc& e) { p.d.GLDrawArc(p.C, p.dispmode, -1, e); }) &&
           DrawKind(d.EntPnt, d.EntPntN, plain, [&p](const TJwwEntPnt& e) { p.d.GLDrawPnt(p.C, p.dispmode, -1, e); }) &&
           DrawKind(d.EntMark, d.EntMarkN, plain,
                    [&p](const TJwwEntMark& e) { p.d.GLDrawMark(p.C, p.dispmode, -1, e); }) &&
           DrawKind(d.EntText, d.EntTextN, plain,
                    [&p](const TJwwEntText& e) { GLDrawText(p.C, p.d, p.dispmode, -1, e); }) &&
           DrawKind(d.EntDim, d.EntDimN, any,
                    [&p](const TJwwEntDim& e) { p.d.GLDrawDim(p.C, p.dispmode, p.hideAux, -1, e); });
}

}  // namespace

void TJGdata::GLDrawALL(Canvas& C) const {
    const Pass p{*this, C, GraAtt.GetDisplayMode(), GraAtt.GetDispHojo() == 0};
    if (!DrawUnderneath(p)) {
        return;
    }
    // Nothing drawn from here on may be filled by a brush the solids left.
    C.SetBrushStyle(BrushStyle::Clear);
    DrawOnTop(p);
}

void TJGdata::GLDrawDim(Canvas& C, bool dispmode, bool hojof, int dcol, const TJwwEntDim& e) const {
    const TJwwEntAttr& line = e.lin.att;
    if (!hojof || (line.Ltp != kAuxiliary && line.Col != kAuxiliary)) {
        GLDrawLine(C, dispmode, dcol, e.lin);
    }
    GLDrawDimText(C, *this, dispmode, hojof, dcol, e);
}

}  // namespace tolva
