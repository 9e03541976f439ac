#pragma once

#include <QFont>
#include <QString>

#include "gfx/canvas.h"

namespace tolva {

// A Qt font sized the way the host sizes its fonts: by the height of the
// character cell and by the average character width, not by the em.
struct CellFont {
    QFont font;
    double cell = 0;      // height of the character cell, pixels
    double baseline = 0;  // from the top of the cell down to the baseline
};

// The font of the given family with the weight and styles of `style`.
// height > 0 is the cell height, < 0 the em height and 0 the face's default
// size; width is the average character width, 0 keeping the face's own
// proportions. Sizes beyond any screen are cut to what the font engine takes.
CellFont MakeCellFont(const QString& family, const FontDesc& style, double height, double width);

// Half the advance of a full-width character in a face with ideographs,
// the face's average character width in others.
double AverageCharWidth(const QFont& font);

}  // namespace tolva
