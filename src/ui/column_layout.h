#pragma once

#include <algorithm>
#include <cmath>
#include <string_view>

#include "ui/form_layout.h"

namespace tolva {

// How wide the right-hand column is and how small the window may become.
// Sizes are pixels of a 96-DPI screen, as in the layout table.

// The line the column is made wide enough for when the settings hold no
// width of their own: a gap of the closing run numbered in five digits, its
// centre, its width and the longest fate, as a drawing of some ten thousand
// gaps lists them.
inline constexpr std::u16string_view kWidestGapSample =
    u"\u300012345: X 12345.678 Y 12345.678 隙間 0.003 開いたまま：最大距離を超える";
// What the list needs beside its text: its sunken edge, the margins a row
// leaves around its text and the vertical scroll bar.
inline constexpr int kListChrome = 4 + 12 + 17;
// Splitter2, the bar between the preview and the column.
inline constexpr int kColumnSplitterWidth = 4;
// What the preview keeps however wide the user makes the column.
inline constexpr int kMinPreviewWidth = 100;
// A few rows of the list under the search settings.
inline constexpr int kMinListHeight = 60;

// The smallest client area that still shows the search settings, a few
// rows of the list, both status lines and OK beside a preview: the window
// shrinks no further at any DPI, and a smaller saved size opens at it.
inline constexpr int kMinClientWidth = kColumnWidth + kColumnSplitterWidth + kMinPreviewWidth;
inline constexpr int kMinClientHeight =
    kButtonRowHeight + kStatusHeight + kStatusHeight + kSettingsHeight + kMinListHeight;

// The column's own width when the settings hold none: the sample line, whose
// width in the screen's pixels is sampleWidth at scale screen pixels per
// pixel of the table, with the list around it; never narrower than the table.
inline int DefaultColumnWidth(int sampleWidth, double scale) {
    const int text = static_cast<int>(std::ceil(sampleWidth / (scale > 0 ? scale : 1.0)));
    return std::max(kColumnWidth, text + kListChrome);
}

// The widest the column may be, in screen pixels, where room is what the
// column, the bar and the preview share: the preview keeps its minimum, the
// column its table width.
inline int MostColumnWidth(int room, double scale) {
    const auto scaled = [scale](int pixels) { return static_cast<int>(std::lround(pixels * scale)); };
    return std::max(scaled(kColumnWidth), room - scaled(kColumnSplitterWidth + kMinPreviewWidth));
}

}  // namespace tolva
