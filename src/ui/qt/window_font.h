#pragma once

#include <QFont>
#include <QString>

namespace tolva {

// The font of the window and its controls: Tahoma with a cell (ascent and
// descent) 13 pixels high, the font its controls were laid out for. Where
// Tahoma is not installed, the first installed of a few Latin sans faces
// stands in. Japanese texts take their glyphs from the Japanese fonts.
QFont WindowFont();

// The window's font on the Latin face given: the largest size whose cell
// is at most 13 pixels high, and, for a face whose figures are wider than
// Tahoma's, narrowed to Tahoma's figure width, so that every text keeps to
// the room the layout gives it.
QFont WindowFontOn(const QString& latinFace);

}  // namespace tolva
