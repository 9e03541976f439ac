#include "util/settings_file.h"

#include "util/encoding.h"
#include "util/file_io.h"
#include "util/number.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace tolva {

namespace {

// A smaller window could not show its buttons and edits.
constexpr int kMinWindowSize = 320;
constexpr size_t kLineCount = 16;
// Screen coordinates and sizes of every monitor arrangement fit in 16 bits.
constexpr int kMostScreenPixels = 32767;
// A grid finer than the search's smallest gap or coarser than a kilometre of
// drawing has nothing to show.
constexpr double kLeastGrid = 1e-10;
constexpr double kMostGrid = 1e6;
// Panel4 holds the search settings (180 pixels high) above the list; the
// right column is never narrower than those settings (218).
constexpr int kLeastPanel4 = 180;
constexpr int kLeastColumn = 218;

// v when it lies in [least, most], else fallback.
template <class T>
T InRange(T v, T least, T most, T fallback) {
    return v >= least && v <= most ? v : fallback;
}

// Every value the window cannot use replaced by its default.
void KeepInRange(TolvaSettings& s) {
    const TolvaSettings d;
    s.Fmx = InRange(s.Fmx, -kMostScreenPixels, kMostScreenPixels, d.Fmx);
    s.Fmy = InRange(s.Fmy, -kMostScreenPixels, kMostScreenPixels, d.Fmy);
    s.Fmw = InRange(std::max(s.Fmw, kMinWindowSize), kMinWindowSize, kMostScreenPixels, d.Fmw);
    s.Fmh = InRange(std::max(s.Fmh, kMinWindowSize), kMinWindowSize, kMostScreenPixels, d.Fmh);
    s.grd = InRange(s.grd, 0, 1, d.grd);
    s.grdn = InRange(s.grdn, kLeastGrid, kMostGrid, d.grdn);
    s.p4h = InRange(s.p4h, kLeastPanel4, kMostScreenPixels, d.p4h);
    s.colw = s.colw == 0 ? 0 : InRange(s.colw, kLeastColumn, kMostScreenPixels, d.colw);
}

// A line break or NUL inside an edit text would end its line early and shift
// every later value by a line; a single-line edit cannot show them anyway.
std::u16string OneLine(std::u16string_view text) {
    std::u16string line(text);
    std::erase_if(line, [](char16_t c) { return c == u'\r' || c == u'\n' || c == u'\0'; });
    return line;
}

std::array<std::u16string, kLineCount> LinesOf(const TolvaSettings& s) {
    return {
        IntToText(s.Fmx),     IntToText(s.Fmy),     IntToText(s.Fmw),     IntToText(s.Fmh),
        IntToText(s.grd),     FloatToText(s.grdn),  IntToText(s.p4h),     OneLine(s.edit1),
        OneLine(s.edit2),     BoolToText(s.check1), BoolToText(s.check2), BoolToText(s.check3),
        BoolToText(s.check4), BoolToText(s.checkB), IntToText(s.colw),    BoolToText(s.openEnds),
    };
}

void Assign(TolvaSettings& s, size_t line, std::u16string_view text) {
    switch (line) {
        case 0: s.Fmx = TextToInt(text); break;
        case 1: s.Fmy = TextToInt(text); break;
        case 2: s.Fmw = TextToInt(text); break;
        case 3: s.Fmh = TextToInt(text); break;
        case 4: s.grd = TextToInt(text); break;
        case 5: s.grdn = TextToFloat(text); break;
        case 6: s.p4h = TextToInt(text); break;
        case 7: s.edit1 = text; break;
        case 8: s.edit2 = text; break;
        case 9: s.check1 = TextToBool(text); break;
        case 10: s.check2 = TextToBool(text); break;
        case 11: s.check3 = TextToBool(text); break;
        case 12: s.check4 = TextToBool(text); break;
        case 13: s.checkB = TextToBool(text); break;
        case 14: s.colw = TextToInt(text); break;
        case 15: s.openEnds = TextToBool(text); break;
        default: break;
    }
}

}  // namespace

TolvaSettings ReadSettingsFile(const std::filesystem::path& p) {
    TolvaSettings s;
    std::string bytes;
    if (!ReadFileBytes(p, bytes)) return s;
    const DecodedText decoded = DecodeBytes(bytes);
    if (!decoded.ok) return s;
    const std::vector<std::u16string_view> lines = SplitLines(decoded.text);
    for (size_t i = 0; i < std::min(lines.size(), kLineCount); ++i) Assign(s, i, lines[i]);
    KeepInRange(s);
    return s;
}

bool WriteSettingsFile(const std::filesystem::path& p, const TolvaSettings& s) {
    // Without this mark the next read would take the text for code page 932 and garble anything
    // beyond ASCII.
    std::string bytes = "\xEF\xBB\xBF";
    for (const std::u16string& line : LinesOf(s)) bytes += Utf16ToUtf8(line) + "\r\n";
    return WriteFileAtomically(p, bytes);
}

}  // namespace tolva
