#include "ui/qt/window_font.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QStringList>

namespace tolva {

namespace {

constexpr int kCellPixels = 13;

// Tahoma's figures are 1118 units wide in a cell of 2049 + 423 units: at a
// 13-pixel cell, 5.88 pixels.
constexpr double kTahomaFigure = kCellPixels * 1118.0 / (2049.0 + 423.0);

// Faces near Tahoma in build, the narrower first; one of them is always
// installed with Qt.
const char* const kLatinFaces[] = {"Tahoma", "Liberation Sans", "Arimo", "DejaVu Sans"};

// Japanese glyphs where the Latin face has none: the proportional Gothic
// faces, as the host's dialogs show Japanese.
const char* const kJapaneseFaces[] = {"IPAPGothic", "Noto Sans CJK JP", "IPAGothic"};

double FigureWidth(const QFont& font) {
    return QFontMetricsF(font).horizontalAdvance(QStringLiteral("0000000000")) / 10;
}

}  // namespace

QFont WindowFontOn(const QString& latinFace) {
    QStringList families{latinFace};
    for (const char* face : kJapaneseFaces) {
        families << QString::fromLatin1(face);
    }
    QFont font;
    font.setFamilies(families);
    // Pixels, not points: the layout does not follow the screen's text size.
    int size = kCellPixels;
    font.setPixelSize(size);
    while (size > 1 && QFontMetrics(font).height() > kCellPixels) {
        font.setPixelSize(--size);
    }
    const double figure = FigureWidth(font);
    if (figure > kTahomaFigure) {
        // Stretch works in whole percent; one more step where rounding of
        // the glyph widths leaves the figures a trace too wide.
        int stretch = static_cast<int>(100 * kTahomaFigure / figure);
        font.setStretch(stretch);
        while (stretch > 50 && FigureWidth(font) > kTahomaFigure) {
            font.setStretch(--stretch);
        }
    }
    return font;
}

QFont WindowFont() {
    for (const char* face : kLatinFaces) {
        const QString family = QString::fromLatin1(face);
        if (QFontDatabase::hasFamily(family)) {
            return WindowFontOn(family);
        }
    }
    return WindowFontOn(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
}

}  // namespace tolva
