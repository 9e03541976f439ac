#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tolva {

// One layer's display attribute.
struct TjwvLayer {
    std::int32_t sta = 0;  // 1 normal, 2 drawn in the gray colour, 3 not drawn
    double sca = 0.0;      // scale denominator shown for the layer
    std::u16string gna;    // "[g] " + the layer group's name
    std::u16string nam;    // "(l) " + the layer's name
};

// One pen's display attribute; lengths in drawing millimetres.
struct TjwvColor {
    std::uint32_t color = 0;  // 0x00BBGGRR
    double width = 0.0;
    double ten_r = 0.0;  // radius of a point entity drawn in this pen
};

// One line type's pattern.
struct TjwvLtype {
    std::int32_t seg = 0;  // number of pattern elements used in pa
    double amp = 0.0;
    std::array<double, 32> pa{};  // dash and gap lengths, alternating
    double pit = 0.0;             // the pattern's period
};

// Everything the renderers need to turn an entity's attribute codes into
// colours, widths, point radii and layer visibility.
//
// Pens are addressed by pen number (jn: 1 to 9 and 101 to 356, through
// ColIndex) or, in the operations whose names end in an underscore, by table
// index (n: 0 to 264). Layers are addressed by group × 16 + layer (0 to 255).
// Setters ignore an address without an entry; getters then give a default.
// Colours are passed as std::uint32_t (0x00BBGGRR), widths and radii as
// double, which keeps the SetAttrCol overloads apart.
class TgraAttribute {
public:
    static constexpr int jwvLayN = 256;
    static constexpr int jwvColN = 265;
    static constexpr int jwvTypN = 50;

    // Allocates the tables with their fixed counts, then DataInit.
    TgraAttribute();

    // Modes off, white background, default tables; DispHojo and DispKijun
    // keep their values.
    void DataInit();

    // The jwvCol index of pen number jn, or -1 when the pen has no entry.
    static int ColIndex(int jn);

    void SetDisplayMode(bool m);
    bool GetDisplayMode() const;
    void SetPrintMode(bool m, int sk0, int sk1, int sk2);
    bool GetPrintMode(int& sk0, int& sk1, int& sk2) const;

    // 0 white background, 1 black background; other numbers change nothing.
    // The pen colours are not reloaded: call SetDefaultColor for that.
    void SetBackColor(int n);
    int GetBackColorNo() const;
    std::uint32_t GetBackColor() const;
    std::uint32_t GetForeColor() const;
    void SetGrayColor(std::uint32_t n);
    std::uint32_t GetGrayColor() const;
    void SetDispHojo(int n);
    int GetDispHojo() const;
    void SetDispKijun(int n);
    int GetDispKijun() const;

    // A state outside 1 to 3 becomes 1, a scale that is not above 0 becomes 1.
    void SetAttrLayer(int n, int st, double sc, const std::u16string& glayname, const std::u16string& layname);
    void SetAttrLayer(int n, int st, double sc);
    void SetAttrLayer(int n, int st);
    // False, outputs untouched, when n has no layer.
    bool GetAttrLayer(int n, int& st, double& sc, std::u16string& glayname, std::u16string& layname) const;
    int GetAttrLayerState(int n) const;             // 1 without a layer
    double GetAttrLayerScale(int n) const;          // 1.0 without a layer
    std::u16string GetAttrLayerGName(int n) const;  // empty without a layer
    std::u16string GetAttrLayerName(int n) const;   // empty without a layer

    void SetAttrCol(int jn, std::uint32_t col, double wid, double ten);
    void SetAttrCol(int jn, std::uint32_t col, double wid);
    void SetAttrCol(int jn, std::uint32_t col);
    void SetAttrCol(int jn, double wid, double ten);
    void SetAttrCol(int jn, double wid);
    void SetAttrCol_(int n, std::uint32_t col, double wid, double ten);
    void SetAttrCol_(int n, std::uint32_t col, double wid);
    void SetAttrCol_(int n, std::uint32_t col);
    void SetAttrCol_(int n, double wid, double ten);
    void SetAttrCol_(int n, double wid);
    std::uint32_t GetAttrColcol(int jn) const;  // the background colour without an entry
    double GetAttrColwid(int jn) const;         // 0.0 without an entry
    double GetAttrColten(int jn) const;         // 0.1 without an entry
    std::uint32_t GetAttrColcol_(int n) const;
    double GetAttrColwid_(int n) const;
    double GetAttrColten_(int n) const;

    // Line type n (0 to 49, for line types 1 to 50); false, t untouched,
    // without an entry.
    bool GetAttrLtype(int n, TjwvLtype& t) const;

    void SetDefaultLayer();
    void SetDefaultColor();
    void SetDefaultWidth();
    void SetDefaultTenR();
    void SetDefaultLtype();

    bool DisplayHatch = false;  // hatching segments, circles and arcs are shown
    bool DisplayHasen = false;  // segments, circles and arcs of line types other than 1 are shown

private:
    bool DispMode = false;
    bool PrintMode = false;
    std::int32_t Sikii0 = 0;
    std::int32_t Sikii1 = 0;
    std::int32_t Sikii2 = 0;
    std::int32_t BkColor = 0;
    std::uint32_t BackColor = 0;
    std::uint32_t ForeColor = 0;
    std::uint32_t GrayColor = 0;
    bool DispHojo = false;
    bool DispKijun = false;
    std::vector<TjwvLayer> jwvLay;
    std::vector<TjwvColor> jwvCol;
    std::vector<TjwvLtype> jwvTyp;
};

// The one instance the renderers read.
extern TgraAttribute GraAtt;

// Sets GraAtt up as the window does at start: default tables, display mode
// off, white background, auxiliary entities shown, gray 80 80 80, reference
// entities hidden. Also brings it back to that state between tests.
void ConfigureGraAtt();

}  // namespace tolva
