/*
 * Finds the first field in which two drawing models differ and describes it in text.
 * ModelDifference passes one Diff through all the comparisons, and the Compare overloads break
 * entities down into plain fields that end up in Diff::Value. Path nodes on the call stack record
 * the way down to a field. After the first difference the remaining calls still run but record
 * nothing, so the order of the calls decides what is reported. The field lists are written by
 * hand: a new model field goes unnoticed until it gets a line here.
 */
#include "drawing/model_compare.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "drawing/reference_reader.h"
#include "util/encoding.h"

namespace tolva {

namespace {

std::string Show(bool v) { return v ? "true" : "false"; }
std::string Show(int v) { return std::to_string(v); }
// Seventeen significant digits tell any two unequal finite doubles apart, so a difference in the
// last bit still shows: 0.1 prints as 0.10000000000000001. The longest such output has 24
// characters and fits the buffer.
std::string Show(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}
// The quotes keep an empty string visible in the message, as in "abc" / "".
std::string Show(const std::u16string& v) { return "\"" + Utf16ToUtf8(v) + "\""; }

// Comparing the bits also makes a NaN equal to an identical NaN, which == would report as a
// difference. Being a plain function, this overload wins over the template below whenever both
// arguments are doubles.
bool Same(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }
template <class T>
bool Same(const T& a, const T& b) {
    return a == b;
}

// Where a field lies in the model: a chain of names and indices, spelt out
// only for the difference that is reported.
struct Path {
    // Not owned. It points at the caller's Path, often a temporary that lives only until the call
    // ends, so a Path must not be stored beyond the call it is passed to.
    const Path* parent = nullptr;
    const char* name = "";
    std::ptrdiff_t index = -1;  // the element of the array `name`, when 0 or more

    // Builds the text from the root down by recursion. The root has an empty name and adds
    // nothing, not even a dot: root, then EntLine with index 3, then att, then Col gives
    // "EntLine[3].att.Col".
    std::string Text() const {
        std::string t = parent ? parent->Text() : "";
        if (!t.empty()) t += ".";
        t += name;
        if (index >= 0) t += "[" + std::to_string(index) + "]";
        return t;
    }
};

// Walks two models field by field and keeps the first difference.
class Diff {
public:
    // An empty m_first doubles as the "nothing found" flag. This works because a recorded
    // difference contains at least ": " and " / ".
    bool Found() const { return !m_first.empty(); }
    std::string First() const { return m_first; }

    // Every comparison ends here. The Found test comes first, so later differences cannot
    // overwrite the first one, and the texts are built once at most.
    template <class T>
    void Value(const Path& at, const T& a, const T& b) {
        if (!Found() && !Same(a, b)) m_first = at.Text() + ": " + Show(a) + " / " + Show(b);
    }

    // Compares a named member of the thing at `at`. The child Path is a temporary that lives until
    // Value returns, which is long enough because Value keeps only text.
    template <class T>
    void Field(const Path& at, const char* name, const T& a, const T& b) {
        Value(Path{&at, name}, a, b);
    }

    // The lengths are compared first, under the bare array name: vectors of 3 and 4 elements give
    // "EntLine: 3 / 4". That sets Found, so the elements are visited only when the lengths agree.
    // `each` receives the path of the element and the two elements.
    template <class T, class F>
    void Array(const Path& at, const char* name, const std::vector<T>& a, const std::vector<T>& b, F each) {
        Field(at, name, static_cast<int>(a.size()), static_cast<int>(b.size()));
        for (std::size_t k = 0; k < a.size() && k < b.size() && !Found(); ++k)
            each(Path{&at, name, static_cast<std::ptrdiff_t>(k)}, a[k], b[k]);
    }

    // For fixed-size arrays the length N is part of the type and the same on both sides, so only
    // the elements need comparing. The Found test in the loop merely saves work, as Value would
    // ignore further differences anyway.
    template <class T, std::size_t N, class F>
    void Array(const Path& at, const char* name, const std::array<T, N>& a, const std::array<T, N>& b, F each) {
        for (std::size_t k = 0; k < N && !Found(); ++k)
            each(Path{&at, name, static_cast<std::ptrdiff_t>(k)}, a[k], b[k]);
    }

private:
    // Written once at most, by Value.
    std::string m_first;
};

// Overloads must be defined above those that call them for a member. This one therefore comes
// first: the entity overloads below use it for their `att`.
void Compare(Diff& d, const Path& n, const TJwwEntAttr& a, const TJwwEntAttr& b) {
    d.Field(n, "IPNo", a.IPNo, b.IPNo);
    d.Field(n, "LGrp", a.LGrp, b.LGrp);
    d.Field(n, "Lay", a.Lay, b.Lay);
    d.Field(n, "Col", a.Col, b.Col);
    d.Field(n, "Ltp", a.Ltp, b.Ltp);
    d.Field(n, "Wid", a.Wid, b.Wid);
    d.Field(n, "Attr", a.Attr, b.Attr);
}

// As in the other entities, the attributes go before the geometry, so a line that differs in both
// colour and position is reported by its colour. The same overload serves the line inside a
// dimension.
void Compare(Diff& d, const Path& n, const TJwwEntLine& a, const TJwwEntLine& b) {
    Compare(d, Path{&n, "att"}, a.att, b.att);
    d.Field(n, "CrvNo", a.CrvNo, b.CrvNo);
    d.Field(n, "x1", a.x1, b.x1);
    d.Field(n, "y1", a.y1, b.y1);
    d.Field(n, "x2", a.x2, b.x2);
    d.Field(n, "y2", a.y2, b.y2);
}

void Compare(Diff& d, const Path& n, const TJwwEntCircle& a, const TJwwEntCircle& b) {
    Compare(d, Path{&n, "att"}, a.att, b.att);
    d.Field(n, "cx", a.cx, b.cx);
    d.Field(n, "cy", a.cy, b.cy);
    d.Field(n, "cr", a.cr, b.cr);
}

void Compare(Diff& d, const Path& n, const TJwwEntArc& a, const TJwwEntArc& b) {
    Compare(d, Path{&n, "att"}, a.att, b.att);
    d.Field(n, "cx", a.cx, b.cx);
    d.Field(n, "cy", a.cy, b.cy);
    d.Field(n, "cr", a.cr, b.cr);
    d.Field(n, "sa", a.sa, b.sa);
    d.Field(n, "ea", a.ea, b.ea);
    d.Field(n, "he", a.he, b.he);
    d.Field(n, "ka", a.ka, b.ka);
}

// Also used for the text inside a dimension.
void Compare(Diff& d, const Path& n, const TJwwEntText& a, const TJwwEntText& b) {
    Compare(d, Path{&n, "att"}, a.att, b.att);
    d.Field(n, "no", a.no, b.no);
    d.Field(n, "cc", a.cc, b.cc);
    d.Field(n, "cn", a.cn, b.cn);
    d.Field(n, "mw", a.mw, b.mw);
    d.Field(n, "mh", a.mh, b.mh);
    d.Field(n, "md", a.md, b.md);
    d.Field(n, "x1", a.x1, b.x1);
    d.Field(n, "y1", a.y1, b.y1);
    d.Field(n, "x2", a.x2, b.x2);
    d.Field(n, "y2", a.y2, b.y2);
    d.Field(n, "fo", a.fo, b.fo);
    d.Field(n, "st", a.st, b.st);
}

void Compare(Diff& d, const Path& n, const TJwwEntPnt& a, const TJwwEntPnt& b) {
    Compare(d, Path{&n, "att"}, a.att, b.att);
    d.Field(n, "px", a.px, b.px);
    d.Field(n, "py", a.py, b.py);
}

void Compare(Diff& d, const Path& n, const TJwwEntMark& a, const TJwwEntMark& b) {
    Compare(d, Path{&n, "att"}, a.att, b.att);
    d.Field(n, "px", a.px, b.px);
    d.Field(n, "py", a.py, b.py);
    d.Field(n, "bai", a.bai, b.bai);
    d.Field(n, "ang", a.ang, b.ang);
    d.Field(n, "cod", a.cod, b.cod);
}

// A dimension holds a whole line and a whole text, each with attributes of its own besides those
// of the dimension. The nested paths keep the three apart: "EntDim[2].att.Lay",
// "EntDim[2].lin.att.Lay" and "EntDim[2].txt.att.Lay".
void Compare(Diff& d, const Path& n, const TJwwEntDim& a, const TJwwEntDim& b) {
    Compare(d, Path{&n, "att"}, a.att, b.att);
    Compare(d, Path{&n, "lin"}, a.lin, b.lin);
    Compare(d, Path{&n, "txt"}, a.txt, b.txt);
}

void Compare(Diff& d, const Path& n, const TJwwEntBlk& a, const TJwwEntBlk& b) {
    Compare(d, Path{&n, "att"}, a.att, b.att);
    d.Field(n, "px", a.px, b.px);
    d.Field(n, "py", a.py, b.py);
    d.Field(n, "nam", a.nam, b.nam);
}

void Compare(Diff& d, const Path& n, const TJwwEntSld2& a, const TJwwEntSld2& b) {
    Compare(d, Path{&n, "att"}, a.att, b.att);
    d.Field(n, "Color", a.Color, b.Color);
    d.Field(n, "x1", a.x1, b.x1);
    d.Field(n, "y1", a.y1, b.y1);
    d.Field(n, "x2", a.x2, b.x2);
    d.Field(n, "y2", a.y2, b.y2);
}

void Compare(Diff& d, const Path& n, const TJwwEntSld3& a, const TJwwEntSld3& b) {
    Compare(d, Path{&n, "att"}, a.att, b.att);
    d.Field(n, "Color", a.Color, b.Color);
    d.Field(n, "x1", a.x1, b.x1);
    d.Field(n, "y1", a.y1, b.y1);
    d.Field(n, "x2", a.x2, b.x2);
    d.Field(n, "y2", a.y2, b.y2);
    d.Field(n, "x3", a.x3, b.x3);
    d.Field(n, "y3", a.y3, b.y3);
}

void Compare(Diff& d, const Path& n, const TJwwEntSld4& a, const TJwwEntSld4& b) {
    Compare(d, Path{&n, "att"}, a.att, b.att);
    d.Field(n, "Color", a.Color, b.Color);
    d.Field(n, "x1", a.x1, b.x1);
    d.Field(n, "y1", a.y1, b.y1);
    d.Field(n, "x2", a.x2, b.x2);
    d.Field(n, "y2", a.y2, b.y2);
    d.Field(n, "x3", a.x3, b.x3);
    d.Field(n, "y3", a.y3, b.y3);
    d.Field(n, "x4", a.x4, b.x4);
    d.Field(n, "y4", a.y4, b.y4);
}

// Serves both the EntSldC and the EntSldE list; only the array name in the path tells which one a
// difference lies in.
void Compare(Diff& d, const Path& n, const TJwwEntSldC& a, const TJwwEntSldC& b) {
    Compare(d, Path{&n, "att"}, a.att, b.att);
    d.Field(n, "Color", a.Color, b.Color);
    d.Field(n, "cx", a.cx, b.cx);
    d.Field(n, "cy", a.cy, b.cy);
    d.Field(n, "cr", a.cr, b.cr);
    d.Field(n, "he", a.he, b.he);
    d.Field(n, "ka", a.ka, b.ka);
    d.Field(n, "sa", a.sa, b.sa);
    d.Field(n, "da", a.da, b.da);
    d.Field(n, "fl", a.fl, b.fl);
}

// The element type of EntSldO. It differs from the overload above in its last field, `ri` in place
// of `fl`.
void Compare(Diff& d, const Path& n, const TJwwEntSldD& a, const TJwwEntSldD& b) {
    Compare(d, Path{&n, "att"}, a.att, b.att);
    d.Field(n, "Color", a.Color, b.Color);
    d.Field(n, "cx", a.cx, b.cx);
    d.Field(n, "cy", a.cy, b.cy);
    d.Field(n, "cr", a.cr, b.cr);
    d.Field(n, "he", a.he, b.he);
    d.Field(n, "ka", a.ka, b.ka);
    d.Field(n, "sa", a.sa, b.sa);
    d.Field(n, "da", a.da, b.da);
    d.Field(n, "ri", a.ri, b.ri);
}

void Compare(Diff& d, const Path& n, const TJwwEntNo& a, const TJwwEntNo& b) {
    d.Field(n, "yn", a.yn, b.yn);
    d.Field(n, "no", a.no, b.no);
}

void Compare(Diff& d, const Path& n, const TJwwIndPoint& a, const TJwwIndPoint& b) {
    d.Field(n, "flg", a.flg, b.flg);
    d.Field(n, "x", a.x, b.x);
    d.Field(n, "y", a.y, b.y);
    d.Field(n, "sta", a.sta, b.sta);
}

void Compare(Diff& d, const Path& n, const TMojisyu& a, const TMojisyu& b) {
    d.Field(n, "w", a.w, b.w);
    d.Field(n, "h", a.h, b.h);
    d.Field(n, "d", a.d, b.d);
    d.Field(n, "c", a.c, b.c);
}

void Compare(Diff& d, const Path& n, const Tb_MarkCircle& a, const Tb_MarkCircle& b) {
    d.Field(n, "cx", a.cx, b.cx);
    d.Field(n, "cy", a.cy, b.cy);
    d.Field(n, "cr", a.cr, b.cr);
}

// Catches elements that have no fields to descend into, such as group scales, and reports them
// under the path of the element itself, as in "LGrpScale[2]: 1 / 100". A structure with an
// overload above never gets here, since a plain function is preferred to a template. A new
// structure needs its own overload, or this one would have to find == and Show for it.
template <class T>
void Compare(Diff& d, const Path& n, const T& a, const T& b) {
    d.Value(n, a, b);
}

// Compares the private reading state through copies taken from both models. The names are reported
// straight under the root, as in "w_Col: 1 / 2", just like public fields.
void CompareState(Diff& d, const Path& root, const TJGdata& ma, const TJGdata& mb) {
    const ReferenceReader::State a = ReferenceReader::StateOf(ma);
    const ReferenceReader::State b = ReferenceReader::StateOf(mb);
    // Takes a pointer to member of whatever type, so one lambda serves all the fields. Nothing
    // ties the name to the pointer: a mismatched pair would compile and report a difference under
    // the wrong name.
    const auto field = [&](const char* name, auto ReferenceReader::State::*f) { d.Field(root, name, a.*f, b.*f); };
    field("w_FlgLGrp", &ReferenceReader::State::w_FlgLGrp);
    field("w_FlgLay", &ReferenceReader::State::w_FlgLay);
    field("w_FlgCol", &ReferenceReader::State::w_FlgCol);
    field("w_FlgLtp", &ReferenceReader::State::w_FlgLtp);
    field("w_FlgWid", &ReferenceReader::State::w_FlgWid);
    field("w_FlgMjs", &ReferenceReader::State::w_FlgMjs);
    field("w_FlgMbs", &ReferenceReader::State::w_FlgMbs);
    field("w_FlgFont", &ReferenceReader::State::w_FlgFont);
    field("w_FlgPCol", &ReferenceReader::State::w_FlgPCol);
    field("w_FlgSCol", &ReferenceReader::State::w_FlgSCol);
    field("w_IPNo", &ReferenceReader::State::w_IPNo);
    field("w_LGrp", &ReferenceReader::State::w_LGrp);
    field("w_Lay", &ReferenceReader::State::w_Lay);
    field("w_Col", &ReferenceReader::State::w_Col);
    field("w_Ltp", &ReferenceReader::State::w_Ltp);
    field("w_Wid", &ReferenceReader::State::w_Wid);
    field("w_Mjs", &ReferenceReader::State::w_Mjs);
    field("w_MjsW", &ReferenceReader::State::w_MjsW);
    field("w_MjsH", &ReferenceReader::State::w_MjsH);
    field("w_MjsD", &ReferenceReader::State::w_MjsD);
    field("w_MjsC", &ReferenceReader::State::w_MjsC);
    field("w_Mbs", &ReferenceReader::State::w_Mbs);
    field("w_Font", &ReferenceReader::State::w_Font);
    field("w_Attr", &ReferenceReader::State::w_Attr);
    field("w_CrvNo", &ReferenceReader::State::w_CrvNo);
    field("w_CrvFl", &ReferenceReader::State::w_CrvFl);
    field("w_DimFl", &ReferenceReader::State::w_DimFl);
    field("w_PtCol", &ReferenceReader::State::w_PtCol);
    field("w_SlCol", &ReferenceReader::State::w_SlCol);
}

}  // namespace

// Counts, settings and arrays are compared in the order listed, and only the first mismatch is
// returned. Keep that in mind when reading a result: it says nothing about the fields further
// down.
std::string ModelDifference(const TJGdata& a, const TJGdata& b) {
    Diff d;
    // The parent of all the paths below, so it has to outlive every comparison. Having no name, it
    // leaves no trace in the text.
    const Path root;
    // Picks the Compare overload from the element type at compile time, which lets the same
    // callable serve every array.
    const auto each = [&d](const Path& n, const auto& x, const auto& y) { Compare(d, n, x, y); };
    d.Field(root, "MojiCode", a.MojiCode, b.MojiCode);
    d.Field(root, "Jikukaku", a.Jikukaku, b.Jikukaku);
    d.Field(root, "ZumenFile", a.ZumenFile, b.ZumenFile);
    d.Array(root, "LGrpScale", a.LGrpScale, b.LGrpScale, each);
    d.Field(root, "ZumenXsize", a.ZumenXsize, b.ZumenXsize);
    d.Field(root, "ZumenYsize", a.ZumenYsize, b.ZumenYsize);
    d.Array(root, "Mojisyu", a.Mojisyu, b.Mojisyu, each);
    d.Array(root, "RGB", a.RGB, b.RGB, each);
    d.Field(root, "Zusun", a.Zusun, b.Zusun);
    d.Field(root, "AreaX1", a.AreaX1, b.AreaX1);
    d.Field(root, "AreaY1", a.AreaY1, b.AreaY1);
    d.Field(root, "AreaX2", a.AreaX2, b.AreaX2);
    d.Field(root, "AreaY2", a.AreaY2, b.AreaY2);
    d.Field(root, "CurLGrp", a.CurLGrp, b.CurLGrp);
    d.Field(root, "CurLay", a.CurLay, b.CurLay);
    d.Field(root, "CurCol", a.CurCol, b.CurCol);
    d.Field(root, "CurLtp", a.CurLtp, b.CurLtp);
    d.Field(root, "CurWid", a.CurWid, b.CurWid);
    d.Field(root, "CurMjs", a.CurMjs, b.CurMjs);
    d.Field(root, "CurMjsW", a.CurMjsW, b.CurMjsW);
    d.Field(root, "CurMjsH", a.CurMjsH, b.CurMjsH);
    d.Field(root, "CurMjsD", a.CurMjsD, b.CurMjsD);
    d.Field(root, "CurMjsC", a.CurMjsC, b.CurMjsC);
    d.Field(root, "CurFont", a.CurFont, b.CurFont);
    d.Array(root, "IPoints", a.IPoints, b.IPoints, each);
    d.Field(root, "IPointN", a.IPointN, b.IPointN);
    d.Field(root, "WidF", a.WidF, b.WidF);
    d.Array(root, "LGrpStat", a.LGrpStat, b.LGrpStat, each);
    d.Array(root, "LGrpName", a.LGrpName, b.LGrpName, each);
    d.Array(root, "LayStat", a.LayStat, b.LayStat, each);
    d.Array(root, "LayName", a.LayName, b.LayName, each);
    d.Field(root, "EntN", a.EntN, b.EntN);
    d.Array(root, "EntNo", a.EntNo, b.EntNo, each);
    // The entity count is kept apart from the length of its list, which may be longer. Comparing
    // the count first means that a missing line shows up as "EntLineN: 3 / 4" and not as a
    // difference in some element. The other entity lists follow the same pattern.
    d.Field(root, "EntLineN", a.EntLineN, b.EntLineN);
    d.Array(root, "EntLine", a.EntLine, b.EntLine, each);
    d.Field(root, "EntCircN", a.EntCircN, b.EntCircN);
    d.Array(root, "EntCirc", a.EntCirc, b.EntCirc, each);
    d.Field(root, "EntArcN", a.EntArcN, b.EntArcN);
    d.Array(root, "EntArc", a.EntArc, b.EntArc, each);
    d.Field(root, "EntTextN", a.EntTextN, b.EntTextN);
    d.Array(root, "EntText", a.EntText, b.EntText, each);
    d.Field(root, "EntPntN", a.EntPntN, b.EntPntN);
    d.Array(root, "EntPnt", a.EntPnt, b.EntPnt, each);
    d.Field(root, "EntMarkN", a.EntMarkN, b.EntMarkN);
    d.Array(root, "EntMark", a.EntMark, b.EntMark, each);
    d.Field(root, "EntDimN", a.EntDimN, b.EntDimN);
    d.Array(root, "EntDim", a.EntDim, b.EntDim, each);
    d.Field(root, "EntBlkN", a.EntBlkN, b.EntBlkN);
    d.Array(root, "EntBlk", a.EntBlk, b.EntBlk, each);
    d.Field(root, "EntSld2N", a.EntSld2N, b.EntSld2N);
    d.Array(root, "EntSld2", a.EntSld2, b.EntSld2, each);
    d.Field(root, "EntSld3N", a.EntSld3N, b.EntSld3N);
    d.Array(root, "EntSld3", a.EntSld3, b.EntSld3, each);
    d.Field(root, "EntSld4N", a.EntSld4N, b.EntSld4N);
    d.Array(root, "EntSld4", a.EntSld4, b.EntSld4, each);
    d.Field(root, "EntSldCN", a.EntSldCN, b.EntSldCN);
    d.Array(root, "EntSldC", a.EntSldC, b.EntSldC, each);
    d.Field(root, "EntSldEN", a.EntSldEN, b.EntSldEN);
    d.Array(root, "EntSldE", a.EntSldE, b.EntSldE, each);
    d.Field(root, "EntSldON", a.EntSldON, b.EntSldON);
    d.Array(root, "EntSldO", a.EntSldO, b.EntSldO, each);
    d.Field(root, "EntSldGN", a.EntSldGN, b.EntSldGN);
    d.Array(root, "EntSldG", a.EntSldG, b.EntSldG, each);
    // A single value, not a list, so it gets a path node without an index and goes straight to
    // Compare.
    Compare(d, Path{&root, "EntSunLine"}, a.EntSunLine, b.EntSunLine);
    d.Field(root, "aCol", a.aCol, b.aCol);
    // Here the list goes before its count, so of two models with differing marks the list length
    // or an element is named first.
    d.Array(root, "b_mark", a.b_mark, b.b_mark, each);
    d.Field(root, "b_markN", a.b_markN, b.b_markN);
    // Last, so a difference in the private state is reported only when all the fields above agree.
    CompareState(d, root, a, b);
    return d.First();
}

}  // namespace tolva
