#include "gfx/glyph.h"

#include <array>
#include <cmath>
#include <numbers>
#include <optional>

#include "gfx/clipping.h"
#include "gfx/geometry.h"
#include "gfx/view_state.h"
#include "util/text.h"

namespace tolva {

namespace {

// The host's character set numbers: the default set for half-width glyphs;
// full-width ones ask for 77 rather than the Japanese set, which keeps the
// face the drawing names instead of one the platform picks for the set.
constexpr int kDefaultCharSet = 1;
constexpr int kFullWidthCharSet = 77;

// Faces are measured at this em height, large enough that rounding to whole
// pixels does not disturb the glyph's proportions.
constexpr int kMeasureEm = 400;

bool InView(TPointD p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && ClipPointTest(p.x, p.y, ViewX1, ViewY1, ViewX2, ViewY2) == 0;
}

// Upper-left corner of the cell relative to the anchor point, in the cell's
// own frame (x along the text, y upwards).
TPointD AnchorOffset(int anchor, double c, double h) {
    switch (anchor) {
        case 1: return {-c / 2, h};
        case 2: return {-c, h};
        case 3: return {0, h / 2};
        case 4: return {-c / 2, h / 2};
        case 5: return {-c, h / 2};
        case 6: return {0, 0};
        case 7: return {-c / 2, 0};
        case 8: return {-c, 0};
        default: return {0, h};
    }
}

}  // namespace

TPointD Along(TPointD p, TPointD dir, double len) { return {p.x + dir.x * len, p.y + dir.y * len}; }

std::u16string_view CharAt(std::u16string_view s, std::size_t i) {
    if (i >= s.size()) {
        return {};
    }
    const std::size_t units = SurrogateAt(s, static_cast<int>(i)) == 1 ? 2 : 1;
    return s.substr(i, units);
}

double TextSpan(std::u16string_view s, double w, double d) {
    double span = 0.0;
    for (std::size_t i = 0; i < s.size();) {
        const std::u16string_view c = CharAt(s, i);
        i += c.size();
        const double cell = i < s.size() ? w + d : w;
        span += IsHankaku(c) ? cell / 2 : cell;
    }
    return span;
}

void TextOutMono(Canvas& C, int flags, const std::u16string& font, double x, double y, double angle, double h, double w,
                 double sp, std::u16string_view s) {
    const TPointD u{std::cos(angle), std::sin(angle)};
    TPointD p{x, y};
    for (std::size_t i = 0; i < s.size();) {
        const std::u16string_view c = CharAt(s, i);
        i += c.size();
        TextOutChar(C, 0, flags, p.x, p.y, h, w, angle, font, c);
        p = Along(p, u, IsHankaku(c) ? (w + sp) / 2 : w + sp);
    }
}

void TextOutProp(Canvas& C, int flags, const std::u16string& font, double x, double y, double angle, double h, double w,
                 std::u16string_view s) {
    FontDesc measuring;
    measuring.height = -kMeasureEm;
    measuring.weight = (flags & kTextBold) != 0 ? 700 : 400;
    measuring.italic = (flags & kTextItalic) != 0;
    measuring.face = font.starts_with(u"@@") ? font.substr(2) : font;
    const TPointD u{std::cos(angle), std::sin(angle)};
    TPointD p{x, y};
    for (std::size_t i = 0; i < s.size();) {
        const std::u16string_view c = CharAt(s, i);
        i += c.size();
        C.SetFont(measuring);
        const TextExtent size = C.TextSize(std::u16string(c));
        // A glyph the face cannot measure has no proportion to keep.
        if (size.height <= 0) {
            continue;
        }
        // w scaled by the glyph's own width-to-height proportion; taken as
        // w × tw / th rather than (tw / th) × h × (w / h), which is the same
        // without dividing by h.
        const double a = w * size.width / size.height;
        TextOutChar(C, 0, flags, p.x, p.y, h, a, angle, font, c);
        p = Along(p, u, a);
    }
}

void TextOutChar(Canvas& C, int anchor, int flags, double x, double y, double h, double w, double angle,
                 const std::u16string& font, std::u16string_view ch) {
    if (ch.empty()) {
        return;
    }
    if (h < 0) {
        h = -h;
        if (anchor <= 2) {
            anchor += 6;
        } else if (anchor >= 6) {
            anchor -= 6;
        }
    }
    const double c = ch.size() == 1 ? std::fabs(w) / 2 : std::fabs(w);
    const TPointD off = AnchorOffset(anchor, c, h);
    const TPointD u{std::cos(angle), std::sin(angle)};
    const TPointD v{std::cos(angle - std::numbers::pi / 2), std::sin(angle - std::numbers::pi / 2)};
    TPointD p{x + RotX(off.x, off.y, 0, 0, angle), y + RotY(off.x, off.y, 0, 0, angle)};
    const std::array<TPointD, 4> corners{p, Along(p, u, c), Along(p, v, h), Along(Along(p, u, c), v, h)};
    bool visible = false;
    for (const TPointD& corner : corners) {
        visible = visible || InView(corner);
    }
    if (!visible) {
        return;
    }

    FontDesc desc;
    desc.height = RoundHalf(h * ViewScale);
    desc.width = RoundHalf(std::fabs(w) * ViewScale / 2);
    // Angles beyond ten turns are taken modulo ten turns: the same direction,
    // and the escapement stays far from the int limits.
    desc.escapement = RoundHalf(std::fmod(angle / std::numbers::pi * 1800, 36000.0));
    desc.weight = (flags & kTextBold) != 0 ? 700 : 400;
    desc.italic = (flags & kTextItalic) != 0;
    desc.underline = (flags & kTextUnderline) != 0;
    desc.strikeOut = (flags & kTextStrikeOut) != 0;
    desc.charSet = IsHankaku(ch) ? kDefaultCharSet : kFullWidthCharSet;
    desc.face = font;
    if (font.starts_with(u"@@")) {
        // Turned half a turn about the middle of a full cell: the reference
        // point goes to the corner diagonally opposite.
        desc.face = font.substr(2);
        desc.escapement += 1800;
        if (desc.escapement >= 3600) {
            desc.escapement -= 3600;
        }
        p = Along(Along(p, u, std::fabs(w)), v, h);
    }
    C.SetFont(desc);
    C.SetFontColor(C.PenColor());
    C.SetBrushStyle(BrushStyle::Clear);
    if (const std::optional<TPoint> at = WorldToPixel(p.x, p.y)) {
        C.TextOut(at->x, at->y, std::u16string(ch));
    }
}

}  // namespace tolva
