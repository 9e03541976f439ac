#pragma once

#include <filesystem>
#include <string>

namespace tolva {

// The values carried from one run to the next, one per line of the settings
// file in this order; the line number alone says what a value is.
// The window opens large enough for the result list's longest lines beside
// a usable preview, with the list taller than the help beneath it; the marks
// are shown, for a search that marks nothing on the drawing looks as if it
// found nothing.
struct TolvaSettings {
    int Fmx = 50, Fmy = 50, Fmw = 900, Fmh = 640, grd = 0;
    double grdn = 10.0;
    int p4h = 440;
    std::u16string edit1 = u"0.00000001", edit2 = u"0.01";
    bool check1 = false, check2 = false, check3 = false, check4 = false, checkB = true;
    // Lines that older files lack; such a file reads with these defaults.
    int colw = 0;          // the right column's width in 96-DPI pixels; 0: the layout's own
    bool openEnds = true;  // search open ends rather than pairs of near end points

    bool operator==(const TolvaSettings&) const = default;
};

// The defaults, overwritten by the lines the file has (a byte-order mark
// selects the encoding, none means code page 932). A value that does not
// convert reads as 0 or false; width and height are raised to 320. A value
// the window cannot use reads as its default, so that one damaged line does
// not outlive the next OK: a place or size beyond what any screen has, a grid
// switch other than 0 or 1, a grid spacing that is not a positive length of
// at most a kilometre, a panel height that would hide the search settings or
// is taller than any screen, a column narrower than the settings or wider
// than any screen (0 stays: the layout's own). A missing or unreadable file
// gives the defaults.
TolvaSettings ReadSettingsFile(const std::filesystem::path& p);

// Sixteen lines in UTF-8 with a byte-order mark, each ended by CR LF. The
// old file is replaced only by a complete new one, so a failed write keeps it.
bool WriteSettingsFile(const std::filesystem::path& p, const TolvaSettings& s);

}  // namespace tolva
