#include "drawing/hand_back_writer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

#include "attr/color.h"
#include "attr/gra_attribute.h"
#include "drawing/draw_scale.h"
#include "util/code_page.h"
#include "util/encoding.h"
#include "util/file_io.h"
#include "util/number.h"

namespace tolva {

namespace {

// The first pen that the attribute tables show pure red on a white and on a
// black background alike: marks stay red whatever the user's screen.
int RedPen() {
    static const int pen = [] {
        const TgraAttribute white;
        TgraAttribute black;
        black.SetBackColor(1);
        black.SetDefaultColor();
        const std::uint32_t red = RgbColor(0xFF, 0x00, 0x00);
        for (int jn = 1; jn <= 356; ++jn) {
            if (TgraAttribute::ColIndex(jn) >= 0 && white.GetAttrColcol(jn) == red && black.GetAttrColcol(jn) == red)
                return jn;
        }
        return 2;
    }();
    return pen;
}
// A mark's radius in drawing millimetres: 1 mm on paper is still seen on a
// print, where the gap itself (often a hundredth of a millimetre) is not.
constexpr double kLeastMarkRadius = 1.0;

const std::u16string kNotChanged = u"図面は変更していません。";

std::size_t UnitSize(TextEncoding e) { return e == TextEncoding::Utf16LE || e == TextEncoding::Utf16BE ? 2 : 1; }

char16_t UnitAt(std::string_view bytes, std::size_t p, TextEncoding e) {
    if (UnitSize(e) == 1) return static_cast<unsigned char>(bytes[p]);
    const auto b0 = static_cast<unsigned char>(bytes[p]), b1 = static_cast<unsigned char>(bytes[p + 1]);
    return static_cast<char16_t>(e == TextEncoding::Utf16LE ? b0 | b1 << 8 : b1 | b0 << 8);
}

std::string Encode(std::u16string_view text, TextEncoding e) {
    switch (e) {
        case TextEncoding::Utf8: return Utf16ToUtf8(text);
        case TextEncoding::Legacy: return Utf16ToCp932(text);
        case TextEncoding::Utf16LE:
        case TextEncoding::Utf16BE: {
            std::string out;
            for (const char16_t c : text) {
                const char lo = static_cast<char>(c & 0xFF), hi = static_cast<char>(c >> 8);
                out += e == TextEncoding::Utf16LE ? lo : hi;
                out += e == TextEncoding::Utf16LE ? hi : lo;
            }
            return out;
        }
    }
    return {};
}

bool Decode(std::string_view bytes, TextEncoding e, std::u16string& out) {
    out.clear();
    if (UnitSize(e) == 2) {
        for (std::size_t p = 0; p + 1 < bytes.size(); p += 2) out += UnitAt(bytes, p, e);
        return true;
    }
    if (e == TextEncoding::Utf8) {
        AppendUtf8AsUtf16(bytes, out);
        return true;
    }
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) return AppendCp932AsUtf16(bytes, out);
    }
    out.assign(bytes.begin(), bytes.end());
    return true;
}

// One line of the handed-over file: content [begin, end), line end [end, next).
struct CutLine {
    std::size_t begin = 0, end = 0, next = 0;
};

// The handed-over file cut into lines as the reader cuts it, each with the
// bytes of its line end, so that what is not changed is copied as it came.
// The byte-order mark picks the encoding; a NUL ends the text; CR LF, LF and
// CR end a line. In code page 932 a lead byte takes the byte after it,
// whatever that is, as the reader does; a NUL so taken still comes out of
// the decoder on its own, and the text ends after that line. Only offsets
// are kept: a line is decoded when it is looked at, into a buffer the
// caller keeps.
class LineCutter {
public:
    explicit LineCutter(std::string_view bytes) : m_bytes(bytes) {
        if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
            Mark(TextEncoding::Utf8, 3);
        else if (bytes.substr(0, 2) == "\xFF\xFE")
            Mark(TextEncoding::Utf16LE, 2);
        else if (bytes.substr(0, 2) == "\xFE\xFF")
            Mark(TextEncoding::Utf16BE, 2);
        const std::size_t unit = UnitSize(m_encoding);
        m_size = m_bom + (bytes.size() - m_bom) / unit * unit;
        m_begin = m_p = m_bom;
    }

    TextEncoding Encoding() const { return m_encoding; }
    std::string_view ByteOrderMark() const { return m_bytes.substr(0, m_bom); }

    // The next line; false after the last.
    bool Next(CutLine& line) {
        const bool bytes = UnitSize(m_encoding) == 1;
        const bool legacy = m_encoding == TextEncoding::Legacy;
        if (m_ended) return false;
        while (m_p < m_size) {
            const char16_t c = bytes ? static_cast<unsigned char>(m_bytes[m_p]) : UnitAt(m_bytes, m_p, m_encoding);
            if (c == 0) {
                m_size = m_p;
                break;
            }
            const std::size_t unit = bytes ? 1 : 2;
            if (c == u'\r' || c == u'\n') {
                std::size_t next = m_p + unit;
                if (c == u'\r' && next < m_size && UnitAt(m_bytes, next, m_encoding) == u'\n') next += unit;
                line = {m_begin, m_p, next};
                m_begin = m_p = next;
                return true;
            }
            const bool pair = legacy && Cp932Decoder::IsLeadByte(static_cast<unsigned char>(c)) && m_p + 1 < m_size;
            m_ended = m_ended || (pair && m_bytes[m_p + 1] == 0);
            m_p += pair ? 2 : unit;
        }
        const std::size_t end = std::min(m_p, m_size);
        if (m_begin >= end) return false;
        line = {m_begin, end, end};
        m_begin = end;
        return true;
    }

    std::string_view Content(const CutLine& line) const { return m_bytes.substr(line.begin, line.end - line.begin); }
    std::string_view LineEnd(const CutLine& line) const { return m_bytes.substr(line.end, line.next - line.end); }
    std::string_view Whole(const CutLine& line) const { return m_bytes.substr(line.begin, line.next - line.begin); }
    // False when the text cannot be decoded.
    bool Decode(const CutLine& line, std::u16string& text) const {
        return tolva::Decode(Content(line), m_encoding, text);
    }

private:
    void Mark(TextEncoding e, std::size_t size) {
        m_encoding = e;
        m_bom = size;
    }

    std::string_view m_bytes;
    TextEncoding m_encoding = TextEncoding::Legacy;
    std::size_t m_bom = 0, m_size = 0;
    std::size_t m_begin = 0, m_p = 0;  // the current line's start; how far it is read
    bool m_ended = false;              // a NUL taken by a lead byte: the current line is the last
};

// The line end new lines get: the first line's, or CR LF when it has none.
std::string NewLineEnd(std::string_view bytes) {
    LineCutter cut(bytes);
    CutLine first;
    if (cut.Next(first) && first.next > first.end) return std::string(cut.LineEnd(first));
    return Encode(u"\r\n", cut.Encoding());
}

// Moved coordinates: the shortest decimal text that reads back to the same
// double, in plain fixed notation (the command language has no exponents).
std::string NumberText(double v) {
    std::array<char, 400> buffer{};
    const auto r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v, std::chars_format::fixed);
    return std::string(buffer.data(), r.ptr);
}

// The length of a coordinate's shortest text in all but the far-off cases:
// seventeen digits, a sign, a point and a few zeros.
constexpr std::size_t kLongNumber = 24;

std::u16string Widen(std::string_view s) { return std::u16string(s.begin(), s.end()); }

HandBackText Refusal(const std::u16string& why) { return {false, {}, why + kNotChanged}; }

// The tokens of a plain line of `count` tokens (blanks, then runs of
// printable characters split by blanks, nothing after), as [begin, end)
// within the line; false for any other shape.
template <std::size_t count>
bool PlainTokens(std::u16string_view line, std::array<std::pair<std::size_t, std::size_t>, count>& spans) {
    std::size_t p = 0, k = 0;
    while (k < count) {
        while (p < line.size() && (line[p] == u' ' || line[p] == u'\t')) ++p;
        const std::size_t begin = p;
        while (p < line.size() && line[p] > u' ' && line[p] < 0x7F && line[p] != u'"' && line[p] != u'=') ++p;
        if (p == begin) return false;
        spans[k++] = {begin, p};
        if (k < count && (p >= line.size() || (line[p] != u' ' && line[p] != u'\t'))) return false;
    }
    return p == line.size();
}

// Tokens whose numbers change get the new number's text, from the last
// token back, so that earlier spans stay where they are.
template <std::size_t count, std::size_t numbers>
void ReplaceNumbers(std::u16string& line, const std::array<std::pair<std::size_t, std::size_t>, count>& spans,
                    std::size_t first, const std::array<double, numbers>& was, const std::array<double, numbers>& now) {
    for (std::size_t k = numbers; k-- > 0;) {
        if (now[k] == was[k]) continue;
        const auto [begin, end] = spans[first + k];
        line.replace(begin, end - begin, Widen(NumberText(now[k])));
    }
}

// The segment read from the line again, with the moves of its end points.
bool RewriteSegment(std::u16string& line, const TJwwEntLine& was, const EndPointMove* first, const EndPointMove* last) {
    std::array<std::pair<std::size_t, std::size_t>, 4> spans{};
    if (!PlainTokens(line, spans)) return false;
    std::array<double, 4> v{was.x1, was.y1, was.x2, was.y2};
    for (const EndPointMove* m = first; m != last; ++m) {
        v[2 * (m->end & 1)] = m->x;
        v[2 * (m->end & 1) + 1] = m->y;
    }
    ReplaceNumbers(line, spans, 0, std::array<double, 4>{was.x1, was.y1, was.x2, was.y2}, v);
    return true;
}

// An arc's "ci" line with the new start or end angle: its centre, radius,
// flatness and tilt stay as the host wrote them.
bool RewriteArc(std::u16string& line, const TJwwEntArc& was, const EndPointMove* first, const EndPointMove* last) {
    std::array<std::pair<std::size_t, std::size_t>, 8> spans{};
    if (!PlainTokens(line, spans) || std::u16string_view(line).substr(spans[0].first, 2) != u"ci" ||
        spans[0].second - spans[0].first != 2)
        return false;
    std::array<double, 2> angles{was.sa, was.ea};
    for (const EndPointMove* m = first; m != last; ++m) angles[m->end & 1] = m->angle;
    ReplaceNumbers(line, spans, 4, std::array<double, 2>{was.sa, was.ea}, angles);
    return true;
}

bool SameLine(const TJwwEntLine& a, const TJwwEntLine& b) {
    return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 && a.att.LGrp == b.att.LGrp &&
           a.att.Lay == b.att.Lay && a.att.Col == b.att.Col && a.att.Ltp == b.att.Ltp && a.CrvNo == b.CrvNo;
}

bool SameArc(const TJwwEntArc& a, const TJwwEntArc& b) {
    return a.cx == b.cx && a.cy == b.cy && a.cr == b.cr && a.sa == b.sa && a.ea == b.ea && a.he == b.he &&
           a.ka == b.ka && a.att.LGrp == b.att.LGrp && a.att.Lay == b.att.Lay && a.att.Col == b.att.Col &&
           a.att.Ltp == b.att.Ltp;
}

// What a cut line is to the reader. A lead byte that takes a line end
// leaves a line break in the decoded text, and the reader ends a line there:
// a cut line can hold a header line beside lines of the selection, which
// cannot go back byte for byte without the header.
enum class CutLineKind { Selection, Header, Mixed };

CutLineKind KindOf(std::u16string_view text) {
    bool header = false, other = false;
    ForEachLine(text, [&](std::u16string_view l) {
        if (!l.empty()) (IsHostHeaderLine(l) ? header : other) = true;
    });
    if (header && other) return CutLineKind::Mixed;
    return header ? CutLineKind::Header : CutLineKind::Selection;
}

}  // namespace

// Token 0 as the reader cuts it, far enough to tell a header line: blanks
// and control characters before it are dropped, a blank, a tab or a quote
// ends it, an equals sign is its last character. Only its first character
// and, at an equals sign, the four before it matter: "file=" can only end it.
bool IsHostHeaderLine(std::u16string_view line) {
    char16_t first = 0;
    std::size_t kept = 0;
    std::array<char16_t, 4> before{};  // the last four characters kept
    for (const char16_t c : line) {
        if (c == u' ' || c == u'\t') {
            if (kept == 0) continue;
            break;
        }
        if (c == u'"') break;
        if (c < 0x20) continue;
        if (kept++ == 0) first = c;
        if (c == u'=') return first == u'h' || (kept >= 5 && std::u16string_view(before.data(), 4) == u"file");
        before = {before[1], before[2], before[3], c};
    }
    return first == u'h';
}

HandBackText MarkedFileText(std::string_view original, const TJGdata& model) {
    LineCutter cut(original);
    std::u16string lg, ly;
    // The first "lg" and "ly" lines as the reader takes them: the layer group
    // and layer the reader made current, written without what the reader
    // ignores after the digit.
    const auto layerCommand = [](const std::u16string& t, std::u16string_view command) {
        std::u16string out(command);
        const char16_t c = t.size() > 2 ? t[2] : u' ';
        if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f')) out += c;
        return out;
    };
    std::u16string text;
    CutLine line;
    while ((lg.empty() || ly.empty()) && cut.Next(line)) {
        // A command the reader cuts is made of the line's own characters: a
        // line without an "l" has no "lg", "ly" or "file=", and in a file of
        // bytes an "l" is always the byte 0x6C.
        if (UnitSize(cut.Encoding()) == 1 && cut.Content(line).find('l') == std::string_view::npos) continue;
        cut.Decode(line, text);
        ForEachLine(text, [&](std::u16string_view l) {
            if (l.find(u'l') == std::u16string_view::npos) return;
            const std::u16string t = TJGdata::CommandOf(l);
            if (t.find(u"file=") != std::u16string::npos) return;  // the drawing's name, whatever comes before
            if (lg.empty() && t.starts_with(u"lg") && !t.starts_with(u"lgn")) lg = layerCommand(t, u"lg");
            if (ly.empty() && t.starts_with(u"ly") && !t.starts_with(u"lyn")) ly = layerCommand(t, u"ly");
        });
    }
    // Coordinates in the scale of the layer group the circles go to.
    TJwwEntAttr att;
    att.LGrp = model.CurLGrp;
    const double scale = DrawScale(model, att);
    std::vector<std::u16string> circles;
    for (int k = 0; k < model.b_markN && k < static_cast<int>(model.b_mark.size()); ++k) {
        const Tb_MarkCircle& m = model.b_mark[static_cast<std::size_t>(k)];
        const double x = m.cx * scale, y = m.cy * scale, r = std::max(kLeastMarkRadius, m.cr) * scale;
        if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(r)) continue;
        circles.push_back(u"ci " + Widen(NumberText(x)) + u" " + Widen(NumberText(y)) + u" " + Widen(NumberText(r)));
    }
    // The message has no blank, so that no reader takes it for a segment of
    // four numbers; the same holds for closing's.
    std::vector<std::u16string> out;
    if (model.Zusun) out.push_back(u"bz");
    out.push_back(u"h#隙間" + IntToText(static_cast<int>(circles.size())) + u"か所に印を付けました");
    if (!lg.empty()) out.push_back(lg);
    if (!ly.empty()) out.push_back(ly);
    out.push_back(u"lc" + IntToText(RedPen()));
    out.push_back(u"lt1");
    out.insert(out.end(), circles.begin(), circles.end());

    const std::string eol = NewLineEnd(original);
    HandBackText t{true, std::string(cut.ByteOrderMark()), {}};
    for (const std::u16string& l : out) t.bytes += Encode(l, cut.Encoding()) + eol;
    return t;
}

HandBackText ClosedFileText(std::string_view original, const TJGdata& model, const std::vector<EndPointMove>& moves,
                            int closed, int open) {
    const HandBackText unreadable = Refusal(u"JWC_TEMP.TXT を読めなかったため、隙間を閉じませんでした。");
    const HandBackText lineNotBack = Refusal(u"選択範囲に書き戻せない行があるため、隙間を閉じませんでした。");
    // The file read again line by line, to know which line gave which
    // segment and that it still gives the model the gaps were found in.
    // Each cut line keeps only what writing needs: whether it is the host's
    // header, and how many segments and arcs it gave (one for a plain
    // segment or arc line, more where a lead byte took a line end).
    struct Fate {
        int segments = 0, arcs = 0;
        bool header = false;
    };
    std::vector<Fate> fates;
    TJGdata replay;
    // What the replay gave so far: its entities, its segments, and whether
    // each segment is the model's, attributes and all.
    int entities = 0, segments = 0, arcs = 0;
    bool same = true;
    std::u16string text;
    bool notBack = false;
    {
        LineCutter cut(original);
        CutLine line;
        while (cut.Next(line)) {
            // A text that does not decode is refused as unreadable before
            // any line is judged.
            if (!cut.Decode(line, text)) return unreadable;
            if (notBack) continue;
            replay.ReadTempText(text);
            const CutLineKind kind = KindOf(text);
            fates.push_back({replay.EntLineN, replay.EntArcN, kind == CutLineKind::Header});
            notBack = kind == CutLineKind::Mixed || (replay.EntN > 0 && kind == CutLineKind::Header);
            for (int k = 0; k < replay.EntLineN; ++k, ++segments) {
                same = same && segments < model.EntLineN &&
                       SameLine(replay.EntLine[static_cast<std::size_t>(k)],
                                model.EntLine[static_cast<std::size_t>(segments)]);
            }
            for (int k = 0; k < replay.EntArcN; ++k, ++arcs) {
                same =
                    same && arcs < model.EntArcN &&
                    SameArc(replay.EntArc[static_cast<std::size_t>(k)], model.EntArc[static_cast<std::size_t>(arcs)]);
            }
            entities += replay.EntN;
            // The reader only ever appends entities and never looks back at
            // them: the compared ones are let go, so that the replay holds
            // one line's, not a second copy of the selection.
            replay.EntN = replay.EntLineN = replay.EntArcN = 0;
        }
    }
    if (notBack) return lineNotBack;
    if (replay.EntBlkN > 0)
        return Refusal(u"選択範囲にブロックがあるため、隙間を閉じませんでした。ブロックを外して選択し直してください。");
    if (replay.EntDimN > 0)
        return Refusal(u"選択範囲に寸法図形があるため、隙間を閉じませんでした。寸法図形を外して選択し直してください。");
    // The file still reads as the model the search ran on.
    if (!same || entities != model.EntN || segments != model.EntLineN || arcs != model.EntArcN ||
        replay.Zusun != model.Zusun || replay.LGrpScale != model.LGrpScale)
        return Refusal(u"JWC_TEMP.TXT が読み込んだ後に変わっていたため、隙間を閉じませんでした。");

    LineCutter cut(original);
    const std::string eol = NewLineEnd(original);
    HandBackText t{true, std::string(cut.ByteOrderMark()), {}};
    // Room for the message and for the moved numbers, each of which may be
    // longer than the one it replaces (a wall end moved onto a corner that
    // was missed by a random hair takes all of its digits).
    t.bytes.reserve(original.size() + 256 + 2 * kLongNumber * UnitSize(cut.Encoding()) * moves.size());
    t.bytes += Encode(u"hd", cut.Encoding()) + eol;
    t.bytes += Encode(u"h#隙間" + IntToText(closed) + u"か所を閉じました（" + IntToText(open) + u"か所は開いたまま）",
                      cut.Encoding()) +
               eol;
    // Segments' ends come first by id, then arcs' ends: one cursor each.
    const auto arcIds = 2 * static_cast<std::uint32_t>(model.EntLineN);
    const auto arcMoves =
        std::partition_point(moves.begin(), moves.end(), [&](const EndPointMove& m) { return m.end < arcIds; });
    auto move = moves.begin(), arcMove = arcMoves;
    int segment = 0, arc = 0;
    CutLine line;
    // The moves of the carriers [first, first + count) at from on: the end
    // of their run, and whether the line can take them (exactly one carrier
    // that is all the line holds).
    auto runOf = [](std::vector<EndPointMove>::const_iterator from, std::vector<EndPointMove>::const_iterator end,
                    std::uint32_t base, int first, int count) {
        auto last = from;
        while (last != end && static_cast<int>((last->end - base) >> 1) < first + count) ++last;
        return last;
    };
    for (const Fate& fate : fates) {
        cut.Next(line);
        const int firstSegment = segment, firstArc = arc;
        segment += fate.segments;
        arc += fate.arcs;
        if (fate.header) continue;
        const auto lastMove = runOf(move, arcMoves, 0, firstSegment, fate.segments);
        const auto lastArcMove = runOf(arcMove, moves.end(), arcIds, firstArc, fate.arcs);
        if (lastMove == move && lastArcMove == arcMove) {
            t.bytes.append(cut.Whole(line));
            continue;
        }
        // Every carrier comes from a line that is written back, and a line
        // is rewritten only as one segment of four numbers or one arc.
        cut.Decode(line, text);
        const EndPointMove* const base = moves.data();
        const bool rewritten =
            lastMove != move
                ? fate.segments == 1 && fate.arcs == 0 && static_cast<int>(move->end >> 1) == firstSegment &&
                      RewriteSegment(text, model.EntLine[static_cast<std::size_t>(firstSegment)],
                                     base + (move - moves.begin()), base + (lastMove - moves.begin()))
                : fate.arcs == 1 && fate.segments == 0 && static_cast<int>((arcMove->end - arcIds) >> 1) == firstArc &&
                      RewriteArc(text, model.EntArc[static_cast<std::size_t>(firstArc)],
                                 base + (arcMove - moves.begin()), base + (lastArcMove - moves.begin()));
        if (!rewritten) return lineNotBack;
        t.bytes += Encode(text, cut.Encoding());
        t.bytes.append(cut.LineEnd(line));
        move = lastMove;
        arcMove = lastArcMove;
    }
    if (move != arcMoves || arcMove != moves.end()) return lineNotBack;
    return t;
}

HandBackResult RewriteHandBack(const std::u16string& source, const std::u16string& target,
                               const std::function<HandBackText(std::string_view)>& make) {
    std::string original;
    if (!ReadFileBytes(PathOf(source), original))
        return {HandBackStatus::Failed, u"JWC_TEMP.TXT を読めなかったため、" + kNotChanged};
    const HandBackText text = make(original);
    if (!text.ok) return {HandBackStatus::Refused, text.reason};
    if (!WriteFileAtomically(PathOf(target), text.bytes))
        return {HandBackStatus::Failed, u"JWC_TEMP.TXT に書き込めなかったため、" + kNotChanged};
    return {HandBackStatus::Written, {}};
}

}  // namespace tolva
