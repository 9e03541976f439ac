/*
 * Reads a whole drawing text into a TJGdata: the bytes are decoded at once, split into lines, and
 * each line is cut into tokens. The first token, often together with the token count, picks a rule
 * in ReadTokens. Setting lines write straight to the model, attribute lines change its w_ fields,
 * and entity lines append an element that takes those fields over. Since that state lives in the
 * model and not in the reader, a second read into the same model goes on where the first stopped.
 * The order of the rules matters, as several keywords begin with the same letters.
 */
#include "drawing/reference_reader.h"

#include <exception>
#include <string>

#include "util/encoding.h"
#include "util/file_io.h"
#include "util/number.h"
#include "util/path.h"
#include "util/text.h"

namespace tolva {

namespace {

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

bool Begins(std::u16string_view t, std::u16string_view head) { return t.substr(0, head.size()) == head; }

// substr throws when the start lies past the end; here a position at or past the end gives an
// empty view instead.
std::u16string_view From(std::u16string_view t, std::size_t k) {
    return k < t.size() ? t.substr(k) : std::u16string_view();
}

// One character read as a digit of the given base; -1 when it is none.
int DigitAt(std::u16string_view t, std::size_t k, int base) {
    if (k >= t.size()) return -1;
    const char16_t c = t[k];
    int v = -1;
    if (c >= u'0' && c <= u'9')
        v = c - u'0';
    else if (c >= u'A' && c <= u'F')
        v = c - u'A' + 10;
    else if (c >= u'a' && c <= u'f')
        v = c - u'a' + 10;
    // In base 10 the letter A has the value 10 and is refused; a character that is no digit at all
    // passes through as -1.
    return v < base ? v : -1;
}

// Two points of a solid are the same when both coordinates differ by at most 1e-12.
bool SamePoint(double x1, double y1, double x2, double y2) {
    const double dx = x1 - x2, dy = y1 - y2;
    return (dx < 0 ? -dx : dx) <= 1e-12 && (dy < 0 ? -dy : dy) <= 1e-12;
}

}  // namespace

ReferenceReader::State ReferenceReader::StateOf(const TJGdata& d) {
    return {d.w_FlgLGrp, d.w_FlgLay,  d.w_FlgCol, d.w_FlgLtp, d.w_FlgWid, d.w_FlgMjs, d.w_FlgMbs, d.w_FlgFont,
            d.w_FlgPCol, d.w_FlgSCol, d.w_IPNo,   d.w_LGrp,   d.w_Lay,    d.w_Col,    d.w_Ltp,    d.w_Wid,
            d.w_Mjs,     d.w_MjsW,    d.w_MjsH,   d.w_MjsD,   d.w_MjsC,   d.w_Mbs,    d.w_Font,   d.w_Attr,
            d.w_CrvNo,   d.w_CrvFl,   d.w_DimFl,  d.w_PtCol,  d.w_SlCol};
}

// Cuts a line at blanks and tabs into tok and returns the token count, which is at least 1 even
// for an empty line. The strings are reused from line to line, and clearing the n used last is
// enough because none beyond them was written. A quote or an equals sign turns the cutting off for
// the rest of the line.
int ReferenceReader::LineTokens::Cut(std::u16string_view line) {
    for (int k = 0; k < n; ++k) tok[static_cast<std::size_t>(k)].clear();
    int i = 0;
    bool open = true;
    const std::size_t len = line.size();
    for (std::size_t p = 0; p < len; ++p) {
        const char16_t c = line[p];
        std::u16string& cur = tok[static_cast<std::size_t>(i)];
        // A full pair is copied unseen, so neither half is tested as a character of its own.
        if (IsHighSurrogate(c) && p + 1 < len && IsLowSurrogate(line[p + 1])) {
            cur.push_back(c);
            cur.push_back(line[++p]);
            continue;
        }
        if (!IsHankakuCode(c) && c >= 0x20) {
            cur.push_back(c);
            continue;
        }
        if (open && c == u'"') {
            // The quote itself is dropped and opens no token: 0 "two words gives the tokens 0 and
            // two words, but 0"two words gives the single token 0two words.
            open = false;
        } else if (open && c == u'=') {
            cur.push_back(c);
            open = false;
        } else if (open && (c == u' ' || c == u'\t')) {
            if (!cur.empty()) {
                // A blank that would open a 401st token ends the cut.
                if (i + 1 >= kMaxTokens) break;
                // Only a blank after text opens a token, so leading blanks and runs add nothing,
                // but one trailing blank does: ci 10 20 5 with a blank behind it counts five.
                ++i;
            }
        } else if (c >= 0x20) {
            cur.push_back(c);
        }
    }
    n = i + 1;
    return n;
}

// Gives false when the bytes cannot be decoded or a standard exception is thrown below; lines read
// before the exception stay in the model. MojiCode ends up true only when the bytes were found to
// be UTF-8.
bool ReferenceReader::ReadBytes(TJGdata& d, std::string_view bytes) {
    d.MojiCode = false;
    try {
        DecodedText decoded = DecodeBytes(bytes);
        if (!decoded.ok) return false;
        d.MojiCode = decoded.encoding == TextEncoding::Utf8;
        ReadTempText(d, decoded.text);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool ReferenceReader::OpenTempFile(TJGdata& d, const std::u16string& fn) {
    // Cleared here as well, because the two early returns below do not get to ReadBytes.
    d.MojiCode = false;
    try {
        if (!FileThere(fn)) return false;
        std::string bytes;
        if (!ReadFileBytes(PathOf(fn), bytes)) return false;
        return ReadBytes(d, bytes);
    } catch (const std::exception&) {
        return false;
    }
}

void ReferenceReader::ReadTempText(TJGdata& d, std::u16string_view text) {
    ReferenceReader r(d);
    ForEachLine(text, [&r](std::u16string_view line) { r.ReadTempLine(line); });
}

void ReferenceReader::ReadTempLine(std::u16string_view line) {
    LineTokens& t = m_tokens;
    const int n = t.Cut(line);
    // Lines of blanks or control characters alone, and a lone quote, come out as one empty token
    // too.
    if (n == 1 && t.tok[0].empty()) return;
    ReadTokens(t);
}

// SetEntNo comes first, while count is still the index the new element will have; AppendChunked
// then raises it. Use the returned reference before the same array grows again.
template <class T>
T& ReferenceReader::Append(std::vector<T>& array, int& count, int kind) {
    model.SetEntNo(kind, count);
    // Elements past the count are still as the chunked growth made them.
    T& e = AppendChunked(array, count, kEntChunk);
    model.SetEntAttr(e.att);
    return e;
}

// Every entity but a segment ends the running polyline and dimension and
// uses up the attribute bits and the indicated-point number.
void ReferenceReader::EndEntity() {
    model.w_Attr = 0;
    model.w_IPNo = 0;
    model.w_CrvFl = false;
    model.w_DimFl = false;
}

// The first rule that fits ends the reading of the line. A keyword with too few tokens is not
// refused but goes on down the list, and with four tokens it ends as a segment: hn 1 2 3 becomes
// one from 0, 1 to 2, 3.
void ReferenceReader::ReadTokens(const LineTokens& t) {
    const int n = t.n;
    const std::u16string_view t0 = t[0];
    auto num = [&t](int k) { return TextToFloat(t[k]); };
    auto integer = [&t](int k) { return TextToInt(t[k]); };

    if (t0.find(u"file=") != std::u16string_view::npos) {
        model.ZumenFile = std::u16string(From(t0, 5));
        return;
    }
    if (t0 == u"hk" && n >= 2) {
        model.Jikukaku = num(1);
        return;
    }
    if (t0 == u"hs" && n >= 17) {
        for (int k = 0; k < 16; ++k) model.LGrpScale[static_cast<std::size_t>(k)] = num(k + 1);
        return;
    }
    if (t0 == u"hzs" && n >= 3) {
        model.ZumenXsize = num(1);
        model.ZumenYsize = num(2);
        return;
    }
    if ((t0 == u"hcw" || t0 == u"hch" || t0 == u"hcd" || t0 == u"hcc") && n >= 11) {
        for (int k = 1; k <= 10; ++k) {
            TMojisyu& m = model.Mojisyu[static_cast<std::size_t>(k)];
            if (t0 == u"hcw")
                m.w = num(k);
            else if (t0 == u"hch")
                m.h = num(k);
            else if (t0 == u"hcd")
                m.d = num(k);
            else
                m.c = integer(k);
        }
        return;
    }
    if (t0 == u"bz") {
        model.Zusun = true;
        return;
    }
    if (t0 == u"hn" && n >= 5) {
        model.AreaX1 = num(1);
        model.AreaY1 = num(2);
        model.AreaX2 = num(3);
        model.AreaY2 = num(4);
        return;
    }
    if (t0 == u"hrgb" && n >= 9) {
        for (int k = 1; k < n && k <= 356; ++k) model.RGB[static_cast<std::size_t>(k)] = integer(k);
        return;
    }
    // Has to stand before the lg and ly rule, which would take these keywords as well and read the
    // n as digit 0.
    if (Begins(t0, u"lgn") || Begins(t0, u"lyn")) {
        std::u16string name(From(t0, 3));
        for (int k = 1; k < n; ++k) {
            name += u' ';
            name += t[k];
        }
        if (t0[1] == u'g')
            model.LGrpName[static_cast<std::size_t>(model.w_LGrp)] = std::move(name);
        else
            model.LayName[static_cast<std::size_t>(model.w_LGrp * 16 + model.w_Lay)] = std::move(name);
        return;
    }
    if (Begins(t0, u"lg") || Begins(t0, u"ly")) {
        // A missing or non-hexadecimal character counts as 0, so v stays within 0 to 15 and group
        // * 16 + layer within 0 to 255.
        const int v = DigitAt(t0, 2, 16) < 0 ? 0 : DigitAt(t0, 2, 16);
        if (t0[1] == u'g') {
            // The flag lets only the first value met become the current one; the other rules with
            // such a flag work alike.
            if (model.w_FlgLGrp) {
                model.CurLGrp = v;
                model.w_FlgLGrp = false;
            }
            model.w_LGrp = v;
            if (n >= 2) model.LGrpStat[static_cast<std::size_t>(v)] = integer(1);
        } else {
            if (model.w_FlgLay) {
                model.CurLay = v;
                model.w_FlgLay = false;
            }
            model.w_Lay = v;
            if (n >= 2) model.LayStat[static_cast<std::size_t>(model.w_LGrp * 16 + v)] = integer(1);
        }
        model.w_CrvFl = false;
        return;
    }
    if (Begins(t0, u"lc")) {
        const int c = TextToInt(From(t0, 2));
        if (model.w_FlgCol) {
            model.CurCol = c;
            model.w_FlgCol = false;
        }
        model.w_Col = c;
        // Without the second token the solid colour stays as an earlier lc10 set it.
        if (c == 10 && n >= 2) model.w_SlCol = integer(1);
        model.w_CrvFl = false;
        return;
    }
    if (Begins(t0, u"lt")) {
        const int v = TextToInt(From(t0, 2));
        if (model.w_FlgLtp) {
            model.CurLtp = v;
            model.w_FlgLtp = false;
        }
        model.w_Ltp = v;
        model.w_CrvFl = false;
        return;
    }
    if (Begins(t0, u"lw")) {
        const int v = TextToInt(From(t0, 2));
        if (model.w_FlgWid) {
            model.CurWid = v;
            model.w_FlgWid = false;
        }
        model.w_Wid = v;
        model.WidF = true;
        model.w_CrvFl = false;
        return;
    }
    // Tested before the plain cn rule, which would otherwise take the font name for a kind number.
    // An empty CurFont does here what the flags do for the other current values.
    if (Begins(t0, u"cn$")) {
        if (model.CurFont.empty()) model.CurFont = std::u16string(From(t0, 3));
        model.w_Font = std::u16string(From(t0, 3));
        model.w_CrvFl = false;
        return;
    }
    if (Begins(t0, u"cn")) {
        const int k = TextToInt(From(t0, 2));
        const bool sized = k == 0 && n >= 5;
        if (model.w_FlgMjs) {
            model.CurMjs = k;
            if (sized) {
                model.CurMjsW = num(1);
                model.CurMjsH = num(2);
                model.CurMjsD = num(3);
                model.CurMjsC = integer(4);
            }
            model.w_FlgMjs = false;
        }
        model.w_Mjs = k;
        if (sized) {
            model.w_MjsW = num(1);
            model.w_MjsH = num(2);
            model.w_MjsD = num(3);
            model.w_MjsC = integer(4);
        }
        model.w_CrvFl = false;
        return;
    }
    if (Begins(t0, u"cc")) {
        const int b = DigitAt(t0, 2, 10);
        model.w_Mbs = b >= 0 && b <= 8 ? b : 0;
        model.w_CrvFl = false;
        return;
    }
    if (t0.size() == 2 && t0[0] == u'z' && t0[1] >= u'1' && t0[1] <= u'5') {
        // z1 to z5 set bits 0 to 4 on top of those already set, and unlike the colour or layer
        // lines they let a polyline run on.
        model.w_Attr |= 1 << (t0[1] - u'1');
        return;
    }
    if (Begins(t0, u"pn")) {
        model.w_PtCol = TextToInt(From(t0, 2));
        model.w_CrvFl = false;
        return;
    }
    if (t0 == u"pl") {
        // The number is raised here and not set back anywhere in this reader, so polylines of a
        // second read go on counting.
        ++model.w_CrvNo;
        model.w_CrvFl = true;
        model.w_DimFl = false;
        return;
    }
    if (t0 == u"msg") {
        model.w_DimFl = true;
        model.w_CrvFl = false;
        return;
    }
    if (t0 == u"#") {
        model.w_CrvFl = false;
        model.w_DimFl = false;
        return;
    }
    if (Begins(t0, u"hp") && n >= 3) {
        ReadIndicatedPoint(t);
        return;
    }
    if (Begins(t0, u"hhp")) {
        ReadIndicatedPointNo(t0);
        return;
    }
    if (t0 == u"ci" && n == 4) {
        TJwwEntCircle& e = Append(model.EntCirc, model.EntCircN, kEntCirc);
        e.cx = num(1);
        e.cy = num(2);
        e.cr = num(3);
        EndEntity();
        return;
    }
    if (t0 == u"ci" && n >= 8) {
        TJwwEntArc& e = Append(model.EntArc, model.EntArcN, kEntArc);
        e.cx = num(1);
        e.cy = num(2);
        e.cr = num(3);
        e.sa = num(4);
        e.ea = num(5);
        e.he = num(6);
        e.ka = num(7);
        EndEntity();
        return;
    }
    if (n >= 6 && t0.size() == 2 && t0[0] == u'c') {
        static constexpr std::u16string_view kTextCommands[] = {u"ch", u"cv", u"cs", u"cr", u"co",
                                                                u"cp", u"ct", u"ck", u"cz", u"c2"};
        // The index becomes the text's no, so the order of the table is part of the result; index
        // 2, cs, is the one ReadText looks for under msg.
        for (int no = 0; no < 10; ++no) {
            if (t0 == kTextCommands[no]) {
                ReadText(t, no);
                return;
            }
        }
    }
    if (t0 == u"pt" && n == 3) {
        TJwwEntPnt& e = Append(model.EntPnt, model.EntPntN, kEntPnt);
        e.att.Col = model.w_PtCol;
        e.px = num(1);
        e.py = num(2);
        EndEntity();
        return;
    }
    if (t0 == u"pt" && n >= 6) {
        TJwwEntMark& e = Append(model.EntMark, model.EntMarkN, kEntMark);
        e.att.Col = model.w_PtCol;
        e.px = num(1);
        e.py = num(2);
        e.bai = num(3);
        e.ang = num(4);
        e.cod = integer(5);
        EndEntity();
        return;
    }
    if (t0 == u"BL" && n >= 4) {
        TJwwEntBlk& e = Append(model.EntBlk, model.EntBlkN, kEntBlk);
        e.px = num(1);
        e.py = num(2);
        e.nam = std::u16string(t[3]);
        EndEntity();
        return;
    }
    // Six or eight tokens leave a coordinate without its partner and match nothing; tokens past
    // the ninth are ignored.
    if (t0 == u"sl" && (n == 5 || n == 7 || n >= 9)) {
        ReadSolid(t);
        return;
    }
    // Arc and ring solids share their leading fields.
    auto curved = [&](auto& e) -> auto& {
        e.Color = model.w_SlCol;
        e.cx = num(1);
        e.cy = num(2);
        e.cr = num(3);
        e.he = num(4);
        e.ka = num(5);
        e.sa = num(6);
        e.da = num(7);
        return e;
    };
    if ((t0 == u"sc" || t0 == u"se") && n >= 9) {
        curved(t0 == u"sc" ? Append(model.EntSldC, model.EntSldCN, kEntSldC)
                           : Append(model.EntSldE, model.EntSldEN, kEntSldE))
            .fl = integer(8);
        EndEntity();
        return;
    }
    if ((t0 == u"so" || t0 == u"sg") && n >= 9) {
        curved(t0 == u"so" ? Append(model.EntSldO, model.EntSldON, kEntSldO)
                           : Append(model.EntSldG, model.EntSldGN, kEntSldG))
            .ri = num(8);
        EndEntity();
        return;
    }
    if (n == 4) ReadSegment(t);
}

void ReferenceReader::ReadIndicatedPoint(const LineTokens& t) {
    const std::u16string_view t0 = t[0];
    std::u16string_view digits = From(t0, 2);
    int kind = 0;
    static constexpr std::u16string_view kSuffixes[] = {u"-", u"ln", u"ci", u"ch"};
    // All suffixes are tried, and the last one in the table that is found decides, wherever it
    // stands in the token. For hp12- the dash is at 4, so the digits are the two characters from 2
    // on, and kind is 1.
    for (int s = 0; s < 4; ++s) {
        const std::size_t p = t0.find(kSuffixes[s]);
        if (p == std::u16string_view::npos) continue;
        digits = p > 2 ? t0.substr(2, p - 2) : std::u16string_view();
        kind = s + 1;
    }
    const int k = TextToInt(digits);
    if (k < 1 || k > 99) return;
    TJwwIndPoint& ip = model.IPoints[static_cast<std::size_t>(k)];
    ip.flg = true;
    ip.x = TextToFloat(t[1]);
    ip.y = TextToFloat(t[2]);
    ip.sta = kind;
    // Counts lines, not points: a number given twice overwrites its slot and is counted twice.
    ++model.IPointN;
}

void ReferenceReader::ReadIndicatedPointNo(std::u16string_view t0) {
    std::size_t len = t0.size();
    for (std::u16string_view suffix : {u"ln", u"ci", u"ch"}) {
        const std::size_t p = t0.find(suffix);
        // With p at least 3 the unsigned difference cannot wrap. hhp12ch has ch at 5, which leaves
        // length 2 and so 12; with no suffix len exceeds the rest and substr clips it.
        if (p != std::u16string_view::npos && p >= 3) len = p - 3;
    }
    model.w_IPNo = TextToInt(From(t0, 3).substr(0, len));
}

// Kinds 1 to 10 take their sizes and colour from the table as it stands now, so a later hc line
// leaves this text alone; other kinds use the values last given by a cn line with sizes. The
// colour is replaced here, so SetEntAttr has to run before.
void ReferenceReader::FillText(TJwwEntText& e, const LineTokens& t, int no) const {
    e.no = no;
    e.cc = model.w_Mbs;
    e.cn = model.w_Mjs;
    if (model.w_Mjs >= 1 && model.w_Mjs <= 10) {
        const TMojisyu& m = model.Mojisyu[static_cast<std::size_t>(model.w_Mjs)];
        e.mw = m.w;
        e.mh = m.h;
        e.md = m.d;
        e.att.Col = m.c;
    } else {
        e.mw = model.w_MjsW;
        e.mh = model.w_MjsH;
        e.md = model.w_MjsD;
        e.att.Col = model.w_MjsC;
    }
    e.x1 = TextToFloat(t[1]);
    e.y1 = TextToFloat(t[2]);
    e.x2 = TextToFloat(t[3]);
    e.y2 = TextToFloat(t[4]);
    e.fo = model.w_Font;
    e.st = std::u16string(t[5]);
}

void ReferenceReader::ReadText(const LineTokens& t, int no) {
    if (model.w_DimFl && no == 2) {
        TJwwEntDim& d = Append(model.EntDim, model.EntDimN, kEntDim);
        d.lin = model.EntSunLine;
        d.lin.CrvNo = 0;
        // Append filled only the attributes of the dimension itself; the text inside needs its own
        // before FillText changes the colour.
        model.SetEntAttr(d.txt.att);
        FillText(d.txt, t, no);
    } else {
        TJwwEntText& e = Append(model.EntText, model.EntTextN, kEntText);
        FillText(e, t, no);
    }
    EndEntity();
}

void ReferenceReader::ReadSegment(const LineTokens& t) {
    TJwwEntLine* e;
    if (model.w_DimFl) {
        // Held aside and reset rather than appended, so it is not counted until a cs text takes it
        // into a dimension; a further segment replaces it.
        e = &model.EntSunLine;
        *e = TJwwEntLine{};
        model.SetEntAttr(e->att);
    } else {
        e = &Append(model.EntLine, model.EntLineN, kEntLine);
        // w_CrvNo keeps its value after the run ends, so the flag has to decide.
        e->CrvNo = model.w_CrvFl ? model.w_CrvNo : 0;
    }
    e->x1 = TextToFloat(t[0]);
    e->y1 = TextToFloat(t[1]);
    e->x2 = TextToFloat(t[2]);
    e->y2 = TextToFloat(t[3]);
    // A segment keeps the polyline and the dimension running.
    model.w_Attr = 0;
    model.w_IPNo = 0;
}

void ReferenceReader::ReadSolid(const LineTokens& t) {
    double x[5] = {}, y[5] = {};
    // Points are numbered from 1, as in the comparisons below, and the condition admits only whole
    // pairs: with seven tokens k stops at 3.
    for (int k = 1; k <= 4 && 2 * k < t.n; ++k) {
        x[k] = TextToFloat(t[2 * k - 1]);
        y[k] = TextToFloat(t[2 * k]);
    }
    auto eq = [&](int a, int b) { return SamePoint(x[a], y[a], x[b], y[b]); };
    auto two = [&](int a, int b) {
        TJwwEntSld2& e = Append(model.EntSld2, model.EntSld2N, kEntSld2);
        e.Color = model.w_SlCol;
        e.x1 = x[a];
        e.y1 = y[a];
        e.x2 = x[b];
        e.y2 = y[b];
    };
    auto three = [&](int a, int b, int c) {
        TJwwEntSld3& e = Append(model.EntSld3, model.EntSld3N, kEntSld3);
        e.Color = model.w_SlCol;
        e.x1 = x[a];
        e.y1 = y[a];
        e.x2 = x[b];
        e.y2 = y[b];
        e.x3 = x[c];
        e.y3 = y[c];
    };
    if (t.n == 5) {
        two(1, 2);
    } else if (t.n == 7) {
        if (eq(1, 2))
            two(1, 3);
        else if (eq(2, 3))
            two(1, 2);
        else
            three(1, 2, 3);
    } else if (eq(1, 2) && eq(1, 3)) {
        two(1, 4);
    } else if (eq(2, 3) && eq(2, 4)) {
        two(1, 2);
    } else if (eq(1, 2) && eq(3, 4)) {
        // Has to come before the test on P4 alone: for 0 0 0 0 4 4 4 4 that one would make a
        // triangle of P1, P2 and P3 with two corners the same.
        two(1, 3);
    } else if (eq(4, 1) || eq(4, 2) || eq(4, 3)) {
        three(1, 2, 3);
    } else if (eq(3, 1) || eq(3, 2)) {
        three(1, 2, 4);
    } else if (eq(2, 1)) {
        three(1, 3, 4);
    } else {
        TJwwEntSld4& e = Append(model.EntSld4, model.EntSld4N, kEntSld4);
        e.Color = model.w_SlCol;
        e.x1 = x[1];
        e.y1 = y[1];
        e.x2 = x[2];
        e.y2 = y[2];
        e.x3 = x[3];
        e.y3 = y[3];
        e.x4 = x[4];
        e.y4 = y[4];
    }
    EndEntity();
}

}  // namespace tolva
