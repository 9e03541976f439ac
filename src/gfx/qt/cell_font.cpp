#include "gfx/qt/cell_font.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QRawFont>

#include <algorithm>
#include <cmath>

namespace tolva {

namespace {

// Glyph sizes far beyond any screen only burden the font engine.
constexpr double kMaxFontPixels = 16384;

// The top of the ideographic em box above the baseline, in ems: Japanese
// faces draw their full-width glyphs into the box from 0.88 em above the
// baseline to 0.12 em below it.
constexpr double kIdeographicAscent = 0.88;

const QChar kIdeograph(u'漢');

// Whether the face itself, not a fallback, has ideographs: the host's
// Japanese faces have cells exactly one em high, filled by the full-width
// glyphs, whatever line spacing the installed stand-ins declare.
bool IsIdeographicFace(const QFont& font) { return QRawFont::fromFont(font).supportsCharacter(kIdeograph); }

}  // namespace

double AverageCharWidth(const QFont& font) {
    const QFontMetricsF metrics(font);
    if (IsIdeographicFace(font)) {
        return metrics.horizontalAdvance(kIdeograph) / 2;
    }
    return metrics.averageCharWidth();
}

CellFont MakeCellFont(const QString& family, const FontDesc& style, double height, double width) {
    CellFont out;
    QFont& font = out.font;
    font.setFamily(family);
    font.setWeight(static_cast<QFont::Weight>(std::clamp(style.weight == 0 ? 400 : style.weight, 1, 1000)));
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    font.setStrikeOut(style.strikeOut);
    const bool ideographic = IsIdeographicFace(font);
    const double wanted = std::min(std::fabs(height), kMaxFontPixels);
    if (height < 0 || (height > 0 && ideographic)) {
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(wanted))));
    } else if (height > 0) {
        // Qt sizes fonts by the em; the cell of other faces is their ascent
        // and descent together.
        font.setPixelSize(static_cast<int>(wanted));
        const double measured = QFontMetricsF(font).height();
        if (measured > 0) {
            font.setPixelSize(
                static_cast<int>(std::lround(std::clamp(wanted * (wanted / measured), 1.0, kMaxFontPixels))));
        }
    }
    if (width != 0) {
        const double natural = AverageCharWidth(font);
        if (natural > 0) {
            // Qt takes stretch factors from 1 to 4000 percent.
            const double stretch = 100 * std::min(std::fabs(width), kMaxFontPixels) / natural;
            font.setStretch(static_cast<int>(std::lround(std::clamp(stretch, 1.0, 4000.0))));
        }
    }
    const QFontMetricsF metrics(font);
    if (ideographic) {
        const double em = QFontInfo(font).pixelSize();
        out.cell = em;
        out.baseline = em * kIdeographicAscent;
    } else {
        out.cell = metrics.height();
        out.baseline = metrics.ascent();
    }
    return out;
}

}  // namespace tolva
