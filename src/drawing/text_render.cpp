#include "drawing/text_render.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>

#include "drawing/draw_scale.h"
#include "drawing/layer_index.h"
#include "gfx/geometry.h"
#include "gfx/glyph.h"
#include "gfx/graph_f.h"
#include "gfx/text_code.h"
#include "gfx/text_code_env.h"
#include "gfx/text_escapes.h"
#include "gfx/view_state.h"
#include "util/platform.h"
#include "util/text.h"

namespace tolva {

namespace {

// Glyphs under 6 pixels cannot be read and glyphs over 1000 pixels would
// only burden the font engine; such texts are drawn as a line.
bool Legible(double size) {
    const double pixels = std::fabs(size) * ViewScale;
    return std::fabs(size) >= 1e-12 && pixels >= 6 && pixels <= 1000;
}

struct FontStyle {
    std::u16string font;
    int flags = 0;
};

// The host writes bold and italic as marks at the end of the font name
// ("!" bold, "/" italic, both in either order) and may put the name in
// angle brackets.
FontStyle FontStyleOf(std::u16string_view fo) {
    FontStyle out{std::u16string(fo), 0};
    std::u16string& f = out.font;
    if (f.ends_with(u"!/") || f.ends_with(u"/!")) {
        out.flags = kTextBold | kTextItalic;
        f.resize(f.size() - 2);
    } else if (f.ends_with(u"/")) {
        out.flags = kTextItalic;
        f.pop_back();
    } else if (f.ends_with(u"!")) {
        out.flags = kTextBold;
        f.pop_back();
    }
    if (f.starts_with(u"<")) {
        f.erase(0, 1);
    }
    if (f.ends_with(u">")) {
        f.pop_back();
    }
    return out;
}

// Offset of the text box's lower-left corner from the base point, in the
// text's own frame, for base-point code cc of a box W long and H high.
TPointD BaseOffset(int cc, double W, double H) {
    switch (cc) {
        case 1: return {-W / 2, 0};
        case 2: return {-W, 0};
        case 3: return {0, -H / 2};
        case 4: return {-W / 2, -H / 2};
        case 5: return {-W, -H / 2};
        case 6: return {0, -H};
        case 7: return {-W / 2, -H};
        case 8: return {-W, -H};
        default: return {0, 0};
    }
}

}  // namespace

void GLDrawText(Canvas& C, const TJGdata& d, bool /*dispmode*/, int dcol, const TJwwEntText& e) {
    if (e.st.starts_with(u"^@BM") && e.st.find(u',') != std::u16string::npos) {
        return;
    }
    const double s = DrawScale(d, e.att);
    GraSetEntPen(C, LayerIndexOf(e.att), e.att.Col, 1, 0);
    if (dcol >= 0) {
        C.SetPenColor(static_cast<std::uint32_t>(dcol));
        C.SetFontColor(static_cast<std::uint32_t>(dcol));
    }
    const bool vertical = e.no == 1;
    double W = TextSpan(e.st, e.mw, e.md);
    double H = e.mh;
    if (vertical) {
        std::swap(W, H);
    }
    const TPointD off = BaseOffset(e.cc, W, H);
    const double angle = AngleOf(e.x2, e.y2);
    const double X = e.x1 / s + RotX(off.x, off.y, 0, 0, angle);
    const double Y = e.y1 / s + RotY(off.x, off.y, 0, 0, angle);
    const double h = vertical ? e.mw : e.mh;
    const double w = vertical ? e.mh : e.mw;
    FontStyle style = FontStyleOf(e.fo);
    if (vertical) {
        style.font.insert(0, u"@");
    }
    TextOutCode(C, style.flags, style.font, X, Y, X + e.x2 / s, Y + e.y2 / s, h, w, e.md, e.st);
}

void GLDrawDimText(Canvas& C, const TJGdata& d, bool dispmode, bool hojof, int dcol, const TJwwEntDim& e) {
    // Colour 9 is the host's auxiliary colour.
    if (hojof && e.txt.att.Col == 9) {
        return;
    }
    GLDrawText(C, d, dispmode, dcol, e.txt);
}

void TextOutCode(Canvas& C, int flags, const std::u16string& font, double X, double Y, double X2, double Y2, double H,
                 double W, double sp, const std::u16string& text) {
    if (HankakuWidth(text) == 0) {
        return;
    }
    if (!Legible(H) || !Legible(W)) {
        C.SetPenWidth(3);
        GraLine(C, X, Y, X2, Y2);
        return;
    }
    double angle = AngleOf(X2 - X, Y2 - Y);
    // Mirrored text runs back from the end of its line.
    if (W < 0) {
        W = -W;
        sp = -sp;
        angle += std::numbers::pi;
        std::swap(X, X2);
        std::swap(Y, Y2);
    }
    const TextCells cells = TrailingMarks(text, W, sp);
    W = cells.W;
    sp = cells.sp;
    const TextCodeResult code = ExpandTextCode(cells.text, TextCodeEnv, Now());
    if (code.spread >= 1 && code.spread <= 9) {
        sp = SpreadSpacing(code.text, W, sp, code.spread);
    }
    // A spacing of about 0.005 mm is the host's mark for proportional text.
    if (sp >= 0.0009999999 && sp <= 0.0100000001) {
        TextOutProp(C, flags, font, X, Y, angle, H, W, code.text);
    } else if (code.expanded || code.text.find(u'^') == std::u16string::npos) {
        TextOutMono(C, flags, font, X, Y, angle, H, W, sp, code.text);
    } else {
        TextOutEscaped(C, flags, font, X, Y, angle, H, W, sp, code.text);
    }
}

}  // namespace tolva
