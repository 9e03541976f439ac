#pragma once

#include <filesystem>
#include <string>

namespace tolva {

// The values carried from one run to the next, one per line of the settings
// file in this order; the line number alone says what a value is.
struct TolvaSettings {
    int Fmx = 50, Fmy = 50, Fmw = 480, Fmh = 480, grd = 0;
    double grdn = 10.0;
    int p4h = 240;
    std::u16string edit1 = u"0.00000001", edit2 = u"0.01";
    bool check1 = false, check2 = false, check3 = false, check4 = false, checkB = false;
    // Lines that older files lack; such a file reads with these defaults.
    int colw = 0;          // the right column's width in 96-DPI pixels; 0: the layout's own
    bool openEnds = true;  // search open ends rather than pairs of near end points

    bool operator==(const TolvaSettings&) const = default;
};

// The defaults, overwritten by the lines the file has (a byte-order mark
// selects the encoding, none means code page 932). A value that does not
// convert reads as 0 or false; width and height are raised to 320. A missing
// or unreadable file gives the defaults.
TolvaSettings ReadSettingsFile(const std::filesystem::path& p);

// Sixteen lines in UTF-8 with a byte-order mark, each ended by CR LF. The
// old file is replaced only by a complete new one, so a failed write keeps it.
bool WriteSettingsFile(const std::filesystem::path& p, const TolvaSettings& s);

}  // namespace tolva
