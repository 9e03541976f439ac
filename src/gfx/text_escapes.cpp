/*
 * Draws a text with inline caret escapes by cutting it into runs that share one style, font and
 * colour. Draw reads the text from left to right, Character adds plain characters to the current
 * run, and Escape records what a caret asks for. An escape that takes effect first has the run
 * before it drawn by Flush, which also moves the pen point to the run's end, and only then do the
 * new style, colour or font apply. Modified characters skip the run and are placed at once from
 * that pen point.
 */
#include "gfx/text_escapes.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>

#include "attr/gra_attribute.h"
#include "gfx/geometry.h"
#include "gfx/glyph.h"
#include "util/text.h"

namespace tolva {

namespace {

// The state of one text while its escapes are read: the run of characters
// not yet drawn, the pen point P where it starts, and what the escapes have
// asked for.
class EscapedText {
public:
    EscapedText(Canvas& C, int flags, const std::u16string& font, double X, double Y, double angle, double H, double W,
                double sp)
        : m_C(C),
          m_flags(flags),
          m_font(font),
          m_origFont(font),
          m_origColour(C.PenColor()),
          m_angle(angle),
          m_H(H),
          m_W(W),
          m_sp(sp),
          m_u{std::cos(angle), std::sin(angle)},
          m_up{std::cos(angle + std::numbers::pi / 2), std::sin(angle + std::numbers::pi / 2)},
          m_P{X, Y},
          m_curStyle(flags),
          m_runStyle(flags) {}

    void Draw(std::u16string_view t);

private:
    enum class Action { None, RestoreColour, DefaultFont, RestoreFont };

    void Character(std::u16string_view t, std::size_t& i, std::u16string_view c);
    // False when the escape was taken as text and the run goes on.
    bool Escape(std::u16string_view t, std::size_t& i, char16_t d, bool& end);
    // Needs an empty run, with P at the end of the text before; the flush after the modifier's
    // escape sees to that.
    void Modified(std::u16string_view c, bool half, int chars);
    void Flush();
    void CarryOutAction();
    void AppendText(std::u16string_view s);

    Canvas& m_C;
    const int m_flags;
    std::u16string m_font;
    const std::u16string m_origFont;
    const std::uint32_t m_origColour;
    const double m_angle, m_H, m_W, m_sp;
    const TPointD m_u, m_up;
    TPointD m_P;
    std::u16string m_run;
    // The style as the escapes have left it; m_runStyle is the one the pending run is drawn with
    // and takes this value only at a flush.
    int m_curStyle;
    int m_runStyle;
    std::optional<int> m_pendColour;
    Action m_pendAction = Action::None;
    int m_mod = 0;
    // Zero until a character has been read, which reduces back(k) in Modified to k alone.
    int m_prev = 0;  // the last character: 1 half-width, 2 full-width
    bool m_escapes = true;
};

// In "ab^!c" the run "ab" is drawn in the starting style when the escape is met, and "c" is left
// for the last call in bold.
void EscapedText::Draw(std::u16string_view t) {
    for (std::size_t i = 0; i < t.size();) {
        const std::u16string_view c = CharAt(t, i);
        i += c.size();
        if (c != u"^") {
            Character(t, i, c);
            continue;
        }
        if (i == t.size()) {
            m_run += u'^';
            break;
        }
        const char16_t d = t[i++];
        // With escapes off, "^u" and the like go into the run as they stand; only "^^" is acted
        // on, and neither of its carets is drawn.
        if (!m_escapes) {
            if (d == u'^') {
                Flush();
                m_escapes = true;
            } else {
                AppendText(std::u16string{u'^', d});
            }
            continue;
        }
        bool end = false;
        // Flush comes before CarryOutAction because the pending run must still be drawn in the old
        // font and colour.
        if (Escape(t, i, d, end)) {
            Flush();
            CarryOutAction();
        }
        if (end) {
            break;
        }
    }
    if (!m_run.empty()) {
        TextOutMono(m_C, m_runStyle, m_font, m_P.x, m_P.y, m_angle, m_H, m_W, m_sp, m_run);
    }
}

void EscapedText::Character(std::u16string_view t, std::size_t& i, std::u16string_view c) {
    const bool half = IsHankaku(c);
    if (m_mod == 0) {
        // Not drawn yet: plain characters collect until an escape or the end of the text.
        m_run += c;
    } else if (m_mod == 8 && !half) {
        // This modifier takes half-width characters only, so before a full-width one its two marks
        // go back into the run as text.
        m_run += u"^w";
        m_run += c;
    } else if (m_mod == 8) {
        // "^w" sets one or two half-width characters small over the middle
        // of the character before.
        std::u16string pair(c);
        const std::u16string_view next = CharAt(t, i);
        if (!next.empty() && IsHankaku(next)) {
            // The second character is consumed here, through the caller's index, so Draw does not
            // read it again.
            pair += next;
            i += next.size();
        }
        Modified(pair, half, static_cast<int>(pair.size()));
    } else {
        Modified(c, half, 1);
    }
    m_prev = half ? 1 : 2;
    m_mod = 0;
}

bool EscapedText::Escape(std::u16string_view t, std::size_t& i, char16_t d, bool& end) {
    static constexpr std::u16string_view kModifiers = u"udonbBcw";
    switch (d) {
        case u'!': m_curStyle |= kTextBold; return true;
        case u'/': m_curStyle |= kTextItalic; return true;
        case u'_': m_curStyle |= kTextUnderline; return true;
        case u'-': m_curStyle |= kTextStrikeOut; return true;
        case u'#': m_curStyle = m_flags; return true;
        case u'&': m_pendAction = Action::RestoreFont; return true;
        case u'%':
            m_curStyle = m_flags;
            m_pendAction = Action::RestoreColour;
            return true;
        case u'*': m_escapes = false; return true;
        case u'\\':
            // The character after the backslash is consumed whatever it is, but only a double
            // quote selects the default font.
            if (i < t.size()) {
                if (t[i] == u'"') {
                    m_pendAction = Action::DefaultFont;
                }
                ++i;
            }
            return true;
        case u'$':
            if (i == t.size()) {
                m_run += u"^$";
                end = true;
                return false;
            }
            if (t[i] >= u'1' && t[i] <= u'9') {
                // Held back until Flush has drawn the run before it in the old colour.
                m_pendColour = t[i++] - u'0';
                return true;
            }
            // Without a digit 1..9 all three characters are text, as in "^$0".
            AppendText(std::u16string{u'^', u'$', t[i++]});
            return false;
        default: break;
    }
    if (const std::size_t k = kModifiers.find(d); k != std::u16string_view::npos) {
        // A modifier needs a character to act on, so at the end of the text or before another
        // caret it is text itself. This also means that m_mod is used up by the very next
        // character.
        if (i < t.size() && t[i] != u'^') {
            m_mod = static_cast<int>(k) + 1;
            return true;
        }
    }
    AppendText(std::u16string{u'^', d});
    return false;
}

// Draws a modified character at once, relative to the pen point P: raised
// or lowered at half size, or set over the character before, whose start
// lies back(k) behind P.
void EscapedText::Modified(std::u16string_view c, bool half, int chars) {
    const double Ha = std::fabs(m_H);
    const double W = m_W;
    // Goes back over the last character's spacing and half its width, then by k. With k half the
    // new character's width the two are centred: for W 4, sp 0, a full-width character before and
    // a half-width one in case 4, back is 2 + 1 = 3, so the new one covers 1 to 3 of the 4 wide
    // cell.
    const auto back = [&](double k) { return m_prev * m_sp / 2 + m_prev * W / 4 + k; };
    TPointD Q = m_P;
    double h = m_H;
    double w = W;
    double s = m_sp;
    bool advance = false;
    switch (m_mod) {
        case 1:
        case 2:
        case 7:
            Q = Along(m_P, m_up, m_mod == 1 ? Ha / 2 : m_mod == 7 ? Ha / 4 : 0);
            h = m_H / 2;
            // A full-width character gets half the cell width, so either kind takes up one
            // half-width cell, which is the step P makes below.
            w = half ? W : W / 2;
            advance = true;
            break;
        case 3:
            Q = Along(Along(m_P, m_u, -back(half ? W / 8 : W / 4)), m_up, Ha / 4);
            h = m_H / 2;
            w = W / 2;
            break;
        case 4: Q = Along(m_P, m_u, -back(half ? W / 4 : W / 2)); break;
        // This case and the next use a smaller k than case 4, so the character lands right of
        // centre, by W / 8 and W / 10 for a half-width one and twice that for a full-width one.
        case 5: Q = Along(m_P, m_u, -back(half ? 0.125 * W : 0.25 * W)); break;
        case 6: Q = Along(m_P, m_u, -back(half ? 0.15 * W : 0.3 * W)); break;
        case 8:
            Q = Along(Along(m_P, m_u, -back(chars * W / 8)), m_up, Ha / 4);
            h = m_H / 2;
            w = W / 2;
            s = 0;
            break;
        default: break;
    }
    TextOutMono(m_C, m_runStyle, m_font, Q.x, Q.y, m_angle, h, w, s, c);
    if (advance) {
        m_P = Along(m_P, m_u, (W + m_sp) / 2);
    }
}

void EscapedText::Flush() {
    TextOutMono(m_C, m_runStyle, m_font, m_P.x, m_P.y, m_angle, m_H, m_W, m_sp, m_run);
    // A run of three half-width cells with W 3 and sp 1 moves P by 3 * 4 / 2 = 6.
    m_P = Along(m_P, m_u, HankakuWidth(m_run) * (m_W + m_sp) / 2);
    m_run.clear();
    m_runStyle = m_curStyle;
    if (m_pendColour) {
        m_C.SetPenColor(GraAtt.GetAttrColcol(*m_pendColour));
        m_pendColour.reset();
    }
}

void EscapedText::CarryOutAction() {
    switch (m_pendAction) {
        case Action::RestoreColour:
            m_C.SetPenColor(m_origColour);
            m_C.SetBrushColor(m_C.PenColor());
            break;
        case Action::DefaultFont: m_font = u"ＭＳ ゴシック"; break;
        case Action::RestoreFont: m_font = m_origFont; break;
        case Action::None: break;
    }
    m_pendAction = Action::None;
}

void EscapedText::AppendText(std::u16string_view s) {
    // Counts as a half-width character for a modifier that follows.
    m_run += s;
    m_prev = 1;
}

}  // namespace

void TextOutEscaped(Canvas& C, int flags, const std::u16string& font, double X, double Y, double angle, double H,
                    double W, double sp, std::u16string_view text) {
    EscapedText(C, flags, font, X, Y, angle, H, W, sp).Draw(text);
}

}  // namespace tolva
