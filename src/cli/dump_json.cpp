/*
 * Walks a drawing model once and writes it to the stream as JSON while it goes, building no tree
 * in memory. JsonOut decides about commas from a single flag; the Rec overloads write a record's
 * fields without braces, and Object puts the braces round them. PrintModelJson writes the settings
 * and tables first, then has Entities follow the arrival list into the arrays of each kind.
 * Nesting is not checked, so an Open needs its matching Close in the right order.
 */
#include "cli/dump_json.h"

#include <string>

#include "util/json.h"
#include "util/number.h"

namespace tolva {

namespace {

// A small streaming writer: it only has to place commas and keys right.
class JsonOut {
public:
    explicit JsonOut(std::ostream& out) : m_out(out) {}

    // The flag is set again after the colon, so the value that follows gets no comma. The name
    // goes out unescaped and must therefore hold no quotes or backslashes.
    JsonOut& Key(const char* name) {
        Comma();
        m_out << '"' << name << "\":";
        m_fresh = true;
        return *this;
    }
    JsonOut& Open(char bracket) {
        Comma();
        m_out << bracket;
        m_fresh = true;
        return *this;
    }
    // No comma goes before a closing bracket, so an empty list comes out as []. Clearing the flag
    // makes the next sibling start with a comma.
    JsonOut& Close(char bracket) {
        m_out << bracket;
        m_fresh = false;
        return *this;
    }
    JsonOut& Num(double v) { return Raw(ShortestDouble(v)); }
    JsonOut& Int(long long v) { return Raw(std::to_string(v)); }
    JsonOut& Bool(bool v) { return Raw(v ? "true" : "false"); }
    JsonOut& Str(std::u16string_view s) { return Raw(JsonString(s)); }

    template <class T>
    JsonOut& Field(const char* name, const T& v) {
        Key(name);
        return Value(v);
    }

    // The field's C++ type picks the overload and with it the JSON form. Without the bool overload
    // a bool would be promoted to int and come out as 0 or 1.
    JsonOut& Value(double v) { return Num(v); }
    JsonOut& Value(int v) { return Int(v); }
    JsonOut& Value(bool v) { return Bool(v); }
    JsonOut& Value(const std::u16string& v) { return Str(v); }

    // Writes the elements from up to but not including to: from = 1 leaves element 0 out, and
    // equal bounds give an empty list. The caller must keep to within the range's size.
    template <class Range>
    JsonOut& List(const char* name, const Range& values, std::size_t from, std::size_t to) {
        Key(name).Open('[');
        for (std::size_t k = from; k < to; ++k) Value(values[k]);
        return Close(']');
    }

private:
    JsonOut& Raw(const std::string& s) {
        Comma();
        m_out << s;
        m_fresh = false;
        return *this;
    }
    void Comma() {
        if (!m_fresh) m_out << ',';
        m_fresh = false;
    }

    std::ostream& m_out;
    // True when the next item needs no comma: at the start, after an opening bracket and after a
    // key. In {"w":1,"h":2} the brace and the first key leave it true, the 1 clears it, and so the
    // second key writes a comma first.
    bool m_fresh = true;
};

// The attributes go out as seven numbers without names, so a reader knows them by position alone;
// changing the order here changes the format.
void Attr(JsonOut& j, const TJwwEntAttr& a) {
    j.Key("att").Open('[');
    j.Int(a.IPNo).Int(a.LGrp).Int(a.Lay).Int(a.Col).Int(a.Ltp).Int(a.Wid).Int(a.Attr);
    j.Close(']');
}

void Rec(JsonOut& j, const TJwwEntLine& e) {
    Attr(j, e.att);
    j.Field("CrvNo", e.CrvNo).Field("x1", e.x1).Field("y1", e.y1).Field("x2", e.x2).Field("y2", e.y2);
}

void Rec(JsonOut& j, const TJwwEntCircle& e) {
    Attr(j, e.att);
    j.Field("cx", e.cx).Field("cy", e.cy).Field("cr", e.cr);
}

void Rec(JsonOut& j, const TJwwEntArc& e) {
    Attr(j, e.att);
    j.Field("cx", e.cx).Field("cy", e.cy).Field("cr", e.cr).Field("sa", e.sa).Field("ea", e.ea);
    j.Field("he", e.he).Field("ka", e.ka);
}

void Rec(JsonOut& j, const TJwwEntText& e) {
    Attr(j, e.att);
    j.Field("no", e.no).Field("cc", e.cc).Field("cn", e.cn).Field("mw", e.mw).Field("mh", e.mh).Field("md", e.md);
    j.Field("x1", e.x1).Field("y1", e.y1).Field("x2", e.x2).Field("y2", e.y2).Field("fo", e.fo).Field("st", e.st);
}

void Rec(JsonOut& j, const TJwwEntPnt& e) {
    Attr(j, e.att);
    j.Field("px", e.px).Field("py", e.py);
}

void Rec(JsonOut& j, const TJwwEntMark& e) {
    Attr(j, e.att);
    j.Field("px", e.px).Field("py", e.py).Field("bai", e.bai).Field("ang", e.ang).Field("cod", e.cod);
}

// Rec overloads declared below this template are still found, because the call is looked up again
// at instantiation through the namespace of JsonOut.
template <class R>
void Object(JsonOut& j, const char* name, const R& rec) {
    j.Key(name).Open('{');
    Rec(j, rec);
    j.Close('}');
}

void Rec(JsonOut& j, const TJwwEntDim& e) {
    Attr(j, e.att);
    Object(j, "lin", e.lin);
    Object(j, "txt", e.txt);
}

void Rec(JsonOut& j, const TJwwEntBlk& e) {
    Attr(j, e.att);
    j.Field("px", e.px).Field("py", e.py).Field("nam", e.nam);
}

void Rec(JsonOut& j, const TJwwEntSld2& e) {
    Attr(j, e.att);
    j.Field("Color", e.Color).Field("x1", e.x1).Field("y1", e.y1).Field("x2", e.x2).Field("y2", e.y2);
}

void Rec(JsonOut& j, const TJwwEntSld3& e) {
    Attr(j, e.att);
    j.Field("Color", e.Color).Field("x1", e.x1).Field("y1", e.y1).Field("x2", e.x2).Field("y2", e.y2);
    j.Field("x3", e.x3).Field("y3", e.y3);
}

void Rec(JsonOut& j, const TJwwEntSld4& e) {
    Attr(j, e.att);
    j.Field("Color", e.Color).Field("x1", e.x1).Field("y1", e.y1).Field("x2", e.x2).Field("y2", e.y2);
    j.Field("x3", e.x3).Field("y3", e.y3).Field("x4", e.x4).Field("y4", e.y4);
}

void Rec(JsonOut& j, const TJwwEntSldC& e) {
    Attr(j, e.att);
    j.Field("Color", e.Color).Field("cx", e.cx).Field("cy", e.cy).Field("cr", e.cr).Field("he", e.he);
    j.Field("ka", e.ka).Field("sa", e.sa).Field("da", e.da).Field("fl", e.fl);
}

void Rec(JsonOut& j, const TJwwEntSldD& e) {
    Attr(j, e.att);
    j.Field("Color", e.Color).Field("cx", e.cx).Field("cy", e.cy).Field("cr", e.cr).Field("he", e.he);
    j.Field("ka", e.ka).Field("sa", e.sa).Field("da", e.da).Field("ri", e.ri);
}

template <class T>
void Entity(JsonOut& j, const TJwwEntNo& no, const std::vector<T>& array, int count) {
    j.Open('{').Field("yn", no.yn).Field("no", no.no);
    // An index outside the count keeps yn and no but gets no rec: with a count of 5, index 4 has a
    // record and index 5 has none. The count must not exceed the vector's size.
    if (no.no >= 0 && no.no < count) Object(j, "rec", array[static_cast<std::size_t>(no.no)]);
    j.Close('}');
}

void Entities(JsonOut& j, const TJGdata& d) {
    j.Key("entities").Open('[');
    for (int k = 0; k < d.EntN; ++k) {
        const TJwwEntNo& no = d.EntNo[static_cast<std::size_t>(k)];
        switch (no.yn) {
            case kEntLine: Entity(j, no, d.EntLine, d.EntLineN); break;
            case kEntCirc: Entity(j, no, d.EntCirc, d.EntCircN); break;
            case kEntArc: Entity(j, no, d.EntArc, d.EntArcN); break;
            case kEntText: Entity(j, no, d.EntText, d.EntTextN); break;
            case kEntPnt: Entity(j, no, d.EntPnt, d.EntPntN); break;
            case kEntMark: Entity(j, no, d.EntMark, d.EntMarkN); break;
            case kEntDim: Entity(j, no, d.EntDim, d.EntDimN); break;
            case kEntBlk: Entity(j, no, d.EntBlk, d.EntBlkN); break;
            case kEntSld2: Entity(j, no, d.EntSld2, d.EntSld2N); break;
            case kEntSld3: Entity(j, no, d.EntSld3, d.EntSld3N); break;
            case kEntSld4: Entity(j, no, d.EntSld4, d.EntSld4N); break;
            case kEntSldC: Entity(j, no, d.EntSldC, d.EntSldCN); break;
            case kEntSldE: Entity(j, no, d.EntSldE, d.EntSldEN); break;
            case kEntSldO: Entity(j, no, d.EntSldO, d.EntSldON); break;
            case kEntSldG: Entity(j, no, d.EntSldG, d.EntSldGN); break;
            // An entity of another kind writes nothing, so the list can be shorter than EntN.
            default: break;
        }
    }
    j.Close(']');
}

}  // namespace

void PrintModelJson(std::ostream& out, const TJGdata& d) {
    JsonOut j(out);
    j.Open('{');
    j.Field("MojiCode", d.MojiCode).Field("Zusun", d.Zusun).Field("ZumenFile", d.ZumenFile);
    j.Field("Jikukaku", d.Jikukaku);
    j.List("LGrpScale", d.LGrpScale, 0, 16);
    j.Field("ZumenXsize", d.ZumenXsize).Field("ZumenYsize", d.ZumenYsize);
    j.Key("Mojisyu").Open('[');
    // Entry 0 is left out, so the first item of the list is number 1.
    for (int k = 1; k <= 10; ++k) {
        const TMojisyu& m = d.Mojisyu[static_cast<std::size_t>(k)];
        j.Open('{').Field("w", m.w).Field("h", m.h).Field("d", m.d).Field("c", m.c).Close('}');
    }
    j.Close(']');
    j.Field("AreaX1", d.AreaX1).Field("AreaY1", d.AreaY1).Field("AreaX2", d.AreaX2).Field("AreaY2", d.AreaY2);
    j.Field("WidF", d.WidF);
    j.Key("Cur").Open('{');
    j.Field("LGrp", d.CurLGrp).Field("Lay", d.CurLay).Field("Col", d.CurCol).Field("Ltp", d.CurLtp);
    j.Field("Wid", d.CurWid).Field("Mjs", d.CurMjs).Field("MjsW", d.CurMjsW).Field("MjsH", d.CurMjsH);
    j.Field("MjsD", d.CurMjsD).Field("MjsC", d.CurMjsC).Field("Font", d.CurFont);
    j.Close('}');
    j.Field("IPointN", d.IPointN);
    j.Key("IPoints").Open('[');
    for (std::size_t k = 0; k < d.IPoints.size(); ++k) {
        const TJwwIndPoint& p = d.IPoints[k];
        // Unset slots are skipped, so the position in the list does not tell the slot; the no
        // field carries it. With slots 0 and 3 set, the two items have no 0 and 3.
        if (!p.flg) continue;
        // The cast is needed because a std::size_t converts equally well to the int, double and
        // bool overloads of Value, which would make the call ambiguous.
        j.Open('{').Field("no", static_cast<int>(k)).Field("x", p.x).Field("y", p.y).Field("sta", p.sta).Close('}');
    }
    j.Close(']');
    j.List("LGrpStat", d.LGrpStat, 0, d.LGrpStat.size());
    j.List("LGrpName", d.LGrpName, 0, d.LGrpName.size());
    j.List("LayStat", d.LayStat, 0, d.LayStat.size());
    j.List("LayName", d.LayName, 0, d.LayName.size());
    j.List("RGB", d.RGB, 1, d.RGB.size());
    j.Field("EntN", d.EntN);
    Entities(j, d);
    j.Close('}');
    out << '\n';
}

}  // namespace tolva
