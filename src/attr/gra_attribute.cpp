/*
 * Holds the drawing attributes of layers, pens and line types in tables that the rest of the
 * program reads through one shared object. The constructor sizes the tables and DataInit fills
 * them with defaults, which the setters then override entry by entry. Pen numbers from callers
 * pass through ColIndex to become table slots, and layer and pen numbers outside their tables are
 * ignored on writing and answered with a fallback on reading. The background choice decides the
 * foreground colour and which column of pen colours the defaults take, so it has to be set before
 * the pen colours are filled in.
 */
#include "attr/gra_attribute.h"

#include "attr/color.h"

namespace tolva {

// Its constructor runs during static initialisation and reads the tables further down. That works
// because they are constexpr and so hold their values before any constructor runs.
TgraAttribute GraAtt;

namespace {

constexpr std::uint32_t kWhite = RgbColor(0xFF, 0xFF, 0xFF);
constexpr std::uint32_t kBlack = RgbColor(0x00, 0x00, 0x00);

// Pen colours for a white (0) and a black (1) background. Pens 101 and 108
// are not listed: they keep the foreground colour every pen starts with.
struct PenColor {
    // The pen number as callers give it, not a table slot. SetDefaultColor indexes with ColIndex
    // of it unchecked, so an entry must lie in 1 to 9 or 101 to 356.
    int pen;
    std::uint32_t onWhite;
    std::uint32_t onBlack;
};

constexpr PenColor kPenColors[] = {
    {1, RgbColor(0x00, 0xC0, 0xC0), RgbColor(0x00, 0xFF, 0xFF)},
    {2, RgbColor(0x00, 0x00, 0x00), RgbColor(0xFF, 0xFF, 0xFF)},
    {3, RgbColor(0x00, 0xC0, 0x00), RgbColor(0x00, 0xFF, 0x00)},
    {4, RgbColor(0xC0, 0xC0, 0x00), RgbColor(0xFF, 0xFF, 0x00)},
    {5, RgbColor(0xC0, 0x00, 0xC0), RgbColor(0xC0, 0x00, 0xC0)},
    {6, RgbColor(0x00, 0x00, 0xFF), RgbColor(0x20, 0x20, 0xFF)},
    {7, RgbColor(0x00, 0x80, 0x80), RgbColor(0x00, 0x80, 0x80)},
    {8, RgbColor(0xFF, 0x00, 0x80), RgbColor(0xA0, 0x00, 0x00)},
    {9, RgbColor(0xFF, 0x80, 0xFF), RgbColor(0xC0, 0x80, 0x80)},
    {102, RgbColor(0xFF, 0x00, 0x00), RgbColor(0xFF, 0x00, 0x00)},
    {103, RgbColor(0x00, 0xFF, 0x00), RgbColor(0x00, 0xFF, 0x00)},
    {104, RgbColor(0x00, 0x00, 0xFF), RgbColor(0x00, 0x00, 0xFF)},
    {105, RgbColor(0xFF, 0xFF, 0x00), RgbColor(0xFF, 0xFF, 0x00)},
    {106, RgbColor(0xFF, 0x00, 0xFF), RgbColor(0xFF, 0x00, 0xFF)},
    {107, RgbColor(0x00, 0xFF, 0xFF), RgbColor(0x00, 0xFF, 0xFF)},
    {109, RgbColor(0xC0, 0x00, 0x80), RgbColor(0xC0, 0x00, 0x80)},
    {110, RgbColor(0xC0, 0x80, 0x40), RgbColor(0xC0, 0x80, 0x40)},
    {111, RgbColor(0xFF, 0x80, 0x00), RgbColor(0xFF, 0x80, 0x00)},
    {112, RgbColor(0x80, 0xC0, 0x80), RgbColor(0x80, 0xC0, 0x80)},
    {113, RgbColor(0x00, 0x80, 0xFF), RgbColor(0x00, 0x80, 0xFF)},
    {114, RgbColor(0x80, 0x40, 0xFF), RgbColor(0x80, 0x40, 0xFF)},
    {115, RgbColor(0xC0, 0xC0, 0xC0), RgbColor(0xC0, 0xC0, 0xC0)},
    {116, RgbColor(0x80, 0x80, 0x80), RgbColor(0x80, 0x80, 0x80)},
};

// Widths and point radii of pens 1 to 9; every other pen has 0.18 and 0.2.
constexpr double kPenWidths[9] = {0.1, 0.15, 0.2, 0.25, 0.3, 0.35, 0.4, 0.5, 0.01};
constexpr double kPenTenR[9] = {0.2, 0.3, 0.4, 0.5, 0.5, 0.5, 0.5, 0.5, 0.2};

// Dash patterns of line types 2 to 9 in drawing millimetres, dash and gap
// alternating. The preview draws every line solid, so the table is kept to
// plain dashes and dots; line type 1 and types 10 to 50 are solid.
struct LinePattern {
    // Number of leading entries of pa in use, at most 8. The rest are zero and are not copied.
    int seg;
    double pa[8];
};

constexpr LinePattern kLinePatterns[8] = {
    {2, {3.0, 1.0}},
    {2, {8.0, 2.0}},
    {2, {0.5, 0.5}},
    {4, {6.0, 1.0, 1.0, 1.0}},
    {4, {8.0, 1.0, 1.0, 1.0}},
    {6, {6.0, 1.0, 1.0, 1.0, 1.0, 1.0}},
    {6, {8.0, 1.0, 1.0, 1.0, 1.0, 1.0}},
    {8, {6.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0}},
};

bool IsLayer(int n) { return n >= 0 && n < TgraAttribute::jwvLayN; }
bool IsPen(int n) { return n >= 0 && n < TgraAttribute::jwvColN; }

// The mask keeps the index within the 16 digits whatever number comes in.
char16_t HexDigit(int v) { return u"0123456789ABCDEF"[v & 15]; }

// The shown names carry the digit of their group or layer in front.
std::u16string GroupLabel(int n) { return u"[" + std::u16string(1, HexDigit(n / 16)) + u"] "; }
// A layer number is group times 16 plus layer: 42 is group 2, layer 10, so its labels are "[2] "
// and "(A) ".
std::u16string LayerLabel(int n) { return u"(" + std::u16string(1, HexDigit(n % 16)) + u") "; }

// States outside 1 to 3 fall back to 1, the state a default layer has.
int LayerState(int st) { return st >= 1 && st <= 3 ? st : 1; }
// Zero and negative scales become 1.0, and so does NaN, since it fails the comparison.
double LayerScale(double sc) { return sc > 0.0 ? sc : 1.0; }

}  // namespace

// The tables get their full size here because DataInit writes into them by index and does not grow
// them.
TgraAttribute::TgraAttribute() : jwvLay(jwvLayN), jwvCol(jwvColN), jwvTyp(jwvTypN) { DataInit(); }

// Puts back the defaults, dropping earlier changes to layers, pens and line types. DispHojo and
// DispKijun are left as they are; ConfigureGraAtt sets those.
void TgraAttribute::DataInit() {
    DispMode = false;
    PrintMode = false;
    Sikii0 = -1;
    Sikii1 = -1;
    Sikii2 = -1;
    // Must come before SetDefaultColor, which reads both ForeColor and BkColor.
    SetBackColor(0);
    GrayColor = RgbColor(0x80, 0x80, 0x80);
    SetDefaultLayer();
    SetDefaultColor();
    SetDefaultWidth();
    SetDefaultTenR();
    SetDefaultLtype();
    DisplayHatch = true;
    DisplayHasen = true;
}

// Closes the gap between the two pen ranges: 1 to 9 go to slots 0 to 8, and 101 to 356 to slots 9
// to 264. Pen 102, for example, lands in slot 10. Any other number gives -1, which IsPen rejects.
int TgraAttribute::ColIndex(int jn) {
    if (jn >= 1 && jn <= 9) {
        return jn - 1;
    }
    if (jn >= 101 && jn <= 356) {
        return jn - 92;
    }
    return -1;
}

void TgraAttribute::SetDisplayMode(bool m) { DispMode = m; }
bool TgraAttribute::GetDisplayMode() const { return DispMode; }

void TgraAttribute::SetPrintMode(bool m, int sk0, int sk1, int sk2) {
    PrintMode = m;
    Sikii0 = sk0;
    Sikii1 = sk1;
    Sikii2 = sk2;
}

// The three numbers are filled in even when print mode is off; after DataInit they are -1.
bool TgraAttribute::GetPrintMode(int& sk0, int& sk1, int& sk2) const {
    sk0 = Sikii0;
    sk1 = Sikii1;
    sk2 = Sikii2;
    return PrintMode;
}

// Switches the background and foreground pair but leaves the pen table alone, so pens keep their
// colours until SetDefaultColor runs. A number other than 0 or 1 changes nothing.
void TgraAttribute::SetBackColor(int n) {
    if (n == 0) {
        BackColor = kWhite;
        ForeColor = kBlack;
    } else if (n == 1) {
        BackColor = kBlack;
        ForeColor = kWhite;
    } else {
        return;
    }
    BkColor = n;
}

int TgraAttribute::GetBackColorNo() const { return BkColor; }
std::uint32_t TgraAttribute::GetBackColor() const { return BackColor; }
std::uint32_t TgraAttribute::GetForeColor() const { return ForeColor; }
void TgraAttribute::SetGrayColor(std::uint32_t n) { GrayColor = n; }
std::uint32_t TgraAttribute::GetGrayColor() const { return GrayColor; }
void TgraAttribute::SetDispHojo(int n) { DispHojo = n != 0; }
int TgraAttribute::GetDispHojo() const { return DispHojo ? 1 : 0; }
void TgraAttribute::SetDispKijun(int n) { DispKijun = n != 0; }
int TgraAttribute::GetDispKijun() const { return DispKijun ? 1 : 0; }

void TgraAttribute::SetAttrLayer(int n, int st, double sc, const std::u16string& glayname,
                                 const std::u16string& layname) {
    if (!IsLayer(n)) {
        return;
    }
    TjwvLayer& l = jwvLay[n];
    l.sta = LayerState(st);
    l.sca = LayerScale(sc);
    l.gna = GroupLabel(n) + glayname;
    l.nam = LayerLabel(n) + layname;
}

// Leaves both names as they were, unlike the overload that takes them.
void TgraAttribute::SetAttrLayer(int n, int st, double sc) {
    if (!IsLayer(n)) {
        return;
    }
    jwvLay[n].sta = LayerState(st);
    jwvLay[n].sca = LayerScale(sc);
}

void TgraAttribute::SetAttrLayer(int n, int st) {
    if (IsLayer(n)) {
        jwvLay[n].sta = LayerState(st);
    }
}

// On false the output arguments keep what the caller had in them.
bool TgraAttribute::GetAttrLayer(int n, int& st, double& sc, std::u16string& glayname, std::u16string& layname) const {
    if (!IsLayer(n)) {
        return false;
    }
    const TjwvLayer& l = jwvLay[n];
    st = l.sta;
    sc = l.sca;
    glayname = l.gna;
    layname = l.nam;
    return true;
}

int TgraAttribute::GetAttrLayerState(int n) const { return IsLayer(n) ? jwvLay[n].sta : 1; }
double TgraAttribute::GetAttrLayerScale(int n) const { return IsLayer(n) ? jwvLay[n].sca : 1.0; }

std::u16string TgraAttribute::GetAttrLayerGName(int n) const { return IsLayer(n) ? jwvLay[n].gna : std::u16string(); }

std::u16string TgraAttribute::GetAttrLayerName(int n) const { return IsLayer(n) ? jwvLay[n].nam : std::u16string(); }

void TgraAttribute::SetAttrCol(int jn, std::uint32_t col, double wid, double ten) {
    SetAttrCol_(ColIndex(jn), col, wid, ten);
}

// The overloads differ by argument type: an unsigned 32-bit value sets the colour, a double sets
// the width. A plain int in that place is ambiguous and does not compile.
void TgraAttribute::SetAttrCol(int jn, std::uint32_t col, double wid) { SetAttrCol_(ColIndex(jn), col, wid); }

void TgraAttribute::SetAttrCol(int jn, std::uint32_t col) { SetAttrCol_(ColIndex(jn), col); }

void TgraAttribute::SetAttrCol(int jn, double wid, double ten) { SetAttrCol_(ColIndex(jn), wid, ten); }

void TgraAttribute::SetAttrCol(int jn, double wid) { SetAttrCol_(ColIndex(jn), wid); }

// The overloads with the trailing underscore take a table slot, not a pen number. A slot of -1
// from ColIndex makes them do nothing.
void TgraAttribute::SetAttrCol_(int n, std::uint32_t col, double wid, double ten) {
    if (IsPen(n)) {
        jwvCol[n] = {col, wid, ten};
    }
}

void TgraAttribute::SetAttrCol_(int n, std::uint32_t col, double wid) {
    if (IsPen(n)) {
        jwvCol[n].color = col;
        jwvCol[n].width = wid;
    }
}

void TgraAttribute::SetAttrCol_(int n, std::uint32_t col) {
    if (IsPen(n)) {
        jwvCol[n].color = col;
    }
}

void TgraAttribute::SetAttrCol_(int n, double wid, double ten) {
    if (IsPen(n)) {
        jwvCol[n].width = wid;
        jwvCol[n].ten_r = ten;
    }
}

void TgraAttribute::SetAttrCol_(int n, double wid) {
    if (IsPen(n)) {
        jwvCol[n].width = wid;
    }
}

std::uint32_t TgraAttribute::GetAttrColcol(int jn) const { return GetAttrColcol_(ColIndex(jn)); }
double TgraAttribute::GetAttrColwid(int jn) const { return GetAttrColwid_(ColIndex(jn)); }
double TgraAttribute::GetAttrColten(int jn) const { return GetAttrColten_(ColIndex(jn)); }

// A pen without an entry draws in the background colour, so it stays unseen.
std::uint32_t TgraAttribute::GetAttrColcol_(int n) const { return IsPen(n) ? jwvCol[n].color : BackColor; }

// A pen without an entry has width 0.0 here and point radius 0.1 below, not the 0.18 and 0.2 of a
// default pen.
double TgraAttribute::GetAttrColwid_(int n) const { return IsPen(n) ? jwvCol[n].width : 0.0; }
double TgraAttribute::GetAttrColten_(int n) const { return IsPen(n) ? jwvCol[n].ten_r : 0.1; }

// Here n is the table slot counted from 0, so line type 2 is at 1.
bool TgraAttribute::GetAttrLtype(int n, TjwvLtype& t) const {
    if (n < 0 || n >= jwvTypN) {
        return false;
    }
    t = jwvTyp[n];
    return true;
}

void TgraAttribute::SetDefaultLayer() {
    for (int i = 0; i < jwvLayN; ++i) {
        jwvLay[i] = {1, 1.0, GroupLabel(i), LayerLabel(i)};
    }
}

void TgraAttribute::SetDefaultColor() {
    // Covers every slot first, so pens missing from kPenColors, such as 117 and up, follow the
    // foreground.
    for (TjwvColor& c : jwvCol) {
        c.color = ForeColor;
    }
    if (BkColor != 0 && BkColor != 1) {
        return;
    }
    for (const PenColor& p : kPenColors) {
        jwvCol[ColIndex(p.pen)].color = BkColor == 0 ? p.onWhite : p.onBlack;
    }
}

void TgraAttribute::SetDefaultWidth() {
    for (TjwvColor& c : jwvCol) {
        c.width = 0.18;
    }
    // Slots 0 to 8 are pens 1 to 9, as ColIndex maps them.
    for (int i = 0; i < 9; ++i) {
        jwvCol[i].width = kPenWidths[i];
    }
}

void TgraAttribute::SetDefaultTenR() {
    for (TjwvColor& c : jwvCol) {
        c.ten_r = 0.2;
    }
    for (int i = 0; i < 9; ++i) {
        jwvCol[i].ten_r = kPenTenR[i];
    }
}

void TgraAttribute::SetDefaultLtype() {
    for (TjwvLtype& t : jwvTyp) {
        // The pitch below is summed onto the entry, so without this reset a second DataInit would
        // add to the old sum.
        t = TjwvLtype{};
    }
    for (int i = 0; i < 8; ++i) {
        const LinePattern& p = kLinePatterns[i];
        // Line type n sits in slot n - 1, and the patterns start at type 2, hence the offset of
        // one.
        TjwvLtype& t = jwvTyp[i + 1];
        t.seg = p.seg;
        for (int k = 0; k < p.seg; ++k) {
            t.pa[k] = p.pa[k];
            // The pitch is the length of one full repeat: 3.0 + 1.0 = 4.0 for type 2, and 13.0 for
            // type 9.
            t.pit += p.pa[k];
        }
    }
}

// DataInit comes first because it would overwrite the display mode, background and grey set after
// it. Choosing background 1 here would also need SetDefaultColor afterwards, since the pens have
// already been coloured for white.
void ConfigureGraAtt() {
    GraAtt.DataInit();
    GraAtt.SetDisplayMode(false);
    GraAtt.SetBackColor(0);
    GraAtt.SetDispHojo(1);
    GraAtt.SetGrayColor(RgbColor(0x80, 0x80, 0x80));
    GraAtt.SetDispKijun(0);
}

}  // namespace tolva
