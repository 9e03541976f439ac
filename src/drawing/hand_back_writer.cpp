#include "drawing/hand_back_writer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <system_error>
#include <thread>

#include "attr/color.h"
#include "attr/gra_attribute.h"
#include "drawing/draw_scale.h"
#include "util/byte_digest.h"
#include "util/encoding.h"
#include "util/line_cutter.h"
#include "util/number.h"
#include "util/text_codec.h"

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
// A file from which size on its digest is taken on a thread of its own.
constexpr std::size_t kDigestApart = std::size_t{1} << 20;

// The line end new lines get: the first line's, or CR LF when it has none.
std::string NewLineEnd(std::string_view bytes) {
    LineCutter cut(bytes);
    CutLine first;
    if (cut.Next(first) && first.next > first.end) return std::string(cut.LineEnd(first));
    return EncodeText(u"\r\n", cut.Encoding());
}

// Moved coordinates: the shortest decimal text that reads back to the same
// double, in plain fixed notation (the command language has no exponents).
std::string NumberText(double v) {
    std::array<char, 400> buffer{};
    const auto r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v, std::chars_format::fixed);
    return std::string(buffer.data(), r.ptr);
}

std::u16string Widen(std::string_view s) { return std::u16string(s.begin(), s.end()); }

HandBackText Refusal(HandBackRefusal why) { return {false, why, {}}; }

// New lines in the file's encoding, each with the line end new lines get.
void AddLines(SplicedText& out, const std::vector<std::u16string>& lines, TextEncoding e, std::string_view eol) {
    std::string bytes;
    for (const std::u16string& l : lines) {
        AppendEncoded(l, e, bytes);
        bytes += eol;
    }
    out.Add(bytes);
}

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

// What a cut line is to the reader: the host's header, a layer state or a
// layer name of "#gn" (which the host would apply, were they given back),
// or the selection. A lead byte that takes a line end leaves a line break
// in the decoded text, and the reader ends a line there: a cut line can
// hold lines of several kinds, which cannot go back byte for byte without
// the one that must not go back.
enum class CutLineKind { Selection, Header, LayerState, LayerName, Mixed };

CutLineKind KindOfLine(std::u16string_view l) {
    if (IsHostHeaderLine(l)) return CutLineKind::Header;
    if (l.find(u'l') == std::u16string_view::npos) return CutLineKind::Selection;
    int n = 0;
    const std::u16string t = TJGdata::CommandOf(l, &n);
    if (t.find(u"file=") != std::u16string::npos) return CutLineKind::Header;
    if (t.starts_with(u"lgn") || t.starts_with(u"lyn")) return CutLineKind::LayerName;
    if ((t.starts_with(u"lg") || t.starts_with(u"ly")) && n >= 2) return CutLineKind::LayerState;
    return CutLineKind::Selection;
}

CutLineKind KindOf(std::u16string_view text) {
    int lines = 0;
    std::optional<CutLineKind> kind;
    bool mixed = false;
    ForEachLine(text, [&](std::u16string_view l) {
        if (l.empty()) return;
        ++lines;
        const CutLineKind k = KindOfLine(l);
        mixed = mixed || (kind && *kind != k);
        kind = k;
    });
    // A state line loses its state: only a line of its own can.
    if (mixed || (kind == CutLineKind::LayerState && lines > 1)) return CutLineKind::Mixed;
    return kind.value_or(CutLineKind::Selection);
}

// Whether a line of ASCII bytes may be the host's header or a layer's
// (KindOfLine says which): only one with an "h", an equals sign ("file="),
// "lg" or "ly", or a control character, which the reader drops from its
// token, may be; for any other there is no need to look closer.
bool MayBeHeaderOrLayer(std::string_view bytes) {
    char before = 0;
    for (const char c : bytes) {
        if (c == 'h' || c == '=' || static_cast<unsigned char>(c) < 0x20 || (before == 'l' && (c == 'g' || c == 'y')))
            return true;
        before = c;
    }
    return false;
}

int HexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    return -1;
}

// An "lg" or "ly" command t as the reader takes it: the command and the
// digit it reads, without what the reader ignores after it (a layer state,
// the rest of the token); a digit it cannot read is layer 0 to the reader,
// and to the host without one.
std::u16string PlainLayerCommand(const std::u16string& t) {
    std::u16string out = t.substr(0, 2);
    if (t.size() > 2 && HexDigit(t[2]) >= 0) out += t[2];
    return out;
}

// An "lc", "lt" or "lw" command t of line as the reader takes it: the
// command and the number it reads; "lc10" with the colour of its own that
// follows it. Written as the reader reads it, so that it reads back the same
// in any encoding, whatever else the host's line held.
std::u16string PlainNumberCommand(const std::u16string& t, std::u16string_view line) {
    std::u16string out = t.substr(0, 2) + IntToText(TextToInt(std::u16string_view(t).substr(2)));
    const std::size_t at = line.find(t);
    if (out == u"lc10" && at != std::u16string_view::npos) {
        const std::u16string colour = TJGdata::CommandOf(line.substr(at + t.size()));
        if (!colour.empty()) out += u" " + IntToText(TextToInt(colour));
    }
    return out;
}

// The host's write state, gathered from the lines before the selection's
// first entity (see HostWriteState): per command the first plain line.
class WriteState {
public:
    void Note(std::u16string_view line) {
        int n = 0;
        const std::u16string t = TJGdata::CommandOf(line, &n);
        if (t.find(u"file=") != std::u16string::npos || t.starts_with(u"lgn") || t.starts_with(u"lyn")) return;
        static constexpr std::array<std::u16string_view, 5> kCommands = {u"lg", u"ly", u"lc", u"lt", u"lw"};
        for (std::size_t k = 0; k < kCommands.size(); ++k) {
            if (!t.starts_with(kCommands[k])) continue;
            if (!m_lines[k].empty()) return;
            // A layer group or layer with a state after it is "#gn"'s table
            // of every layer, not what the host draws on.
            if (k < 2 && n >= 2) return;
            m_lines[k] = k < 2 ? PlainLayerCommand(t) : PlainNumberCommand(t, line);
            if (k == 0) m_group = std::max(0, HexDigit(t.size() > 2 ? t[2] : u' '));
            return;
        }
    }
    std::vector<std::u16string> Lines() const {
        std::vector<std::u16string> out;
        for (const std::u16string& l : m_lines) {
            if (!l.empty()) out.push_back(l);
        }
        return out;
    }
    // The layer group the host draws on, or -1 when the header does not say.
    int Group() const { return m_group; }
    // The "lg" and "ly" lines that put new entities on the host's write
    // layer: where the header does not say, on the group and layer the
    // reader made current, so that what is drawn is in the scale of the
    // group it goes to.
    std::vector<std::u16string> LayerLines(const TJGdata& model) const {
        std::vector<std::u16string> out;
        const int current[2] = {model.CurLGrp, model.CurLay};
        for (std::size_t k = 0; k < 2; ++k) {
            if (!m_lines[k].empty())
                out.push_back(m_lines[k]);
            else if (current[k] >= 0 && current[k] < 16)
                out.push_back(std::u16string(k == 0 ? u"lg" : u"ly") + u"0123456789ABCDEF"[current[k]]);
        }
        return out;
    }

private:
    std::array<std::u16string, 5> m_lines;
    int m_group = -1;
};

// The write state of the handed-over file: its lines read up to the first
// entity.
WriteState WriteStateOf(std::string_view original) {
    LineCutter cut(original);
    WriteState state;
    TJGdata replay;
    std::u16string text;
    CutLine line;
    while (replay.EntN == 0 && cut.Next(line)) {
        if (!cut.Decode(line, text)) break;
        ForEachLine(text, [&](std::u16string_view l) {
            if (replay.EntN != 0) return;
            state.Note(l);
            replay.ReadTempText(l);
        });
    }
    return state;
}

// Whether original is no longer the file the model was read from: the
// reader kept a digest of every byte it read. A model read from decoded
// text has none; its replay is compared instead.
bool ChangedSinceRead(std::string_view original, const TJGdata& model) {
    if (!model.ReadWhole) return false;
    ByteDigest digest;
    digest.Add(original);
    return digest.Value() != model.ReadDigest;
}

}  // namespace

// Token 0 as the reader cuts it, far enough to tell a header line: blanks
// and control characters before it are dropped, a blank, a tab or a quote
// ends it, an equals sign is its last character. Only its first three
// characters and, at an equals sign, the four before it matter: "file=" can
// only end it.
bool IsHostHeaderLine(std::u16string_view line) {
    std::u16string head;  // the first three characters kept
    std::size_t kept = 0;
    std::array<char16_t, 4> before{};  // the last four characters kept
    bool file = false;
    for (const char16_t c : line) {
        if (c == u' ' || c == u'\t') {
            if (kept == 0) continue;
            break;
        }
        if (c == u'"') break;
        if (c < 0x20) continue;
        ++kept;
        if (head.size() < 3) head += c;
        if (c == u'=') {
            file = kept >= 5 && std::u16string_view(before.data(), 4) == u"file";
            break;
        }
        before = {before[1], before[2], before[3], c};
    }
    return file || (!head.empty() && head[0] == u'h' && head != u"hhp");
}

std::vector<std::u16string> HostWriteState(std::string_view original) { return WriteStateOf(original).Lines(); }

HandBackText MarkedFileText(std::string_view original, const TJGdata& model) {
    if (ChangedSinceRead(original, model)) return Refusal(HandBackRefusal::ChangedSinceRead);
    const LineCutter cut(original);
    const WriteState state = WriteStateOf(original);
    const std::vector<std::u16string> writeState = state.Lines();
    // Coordinates in the scale of the layer group the circles go to.
    TJwwEntAttr att;
    att.LGrp = state.Group() >= 0 ? state.Group() : model.CurLGrp;
    const double scale = DrawScale(model, att);
    std::vector<std::u16string> circles;
    for (int k = 0; k < model.b_markN && k < static_cast<int>(model.b_mark.size()); ++k) {
        const Tb_MarkCircle& m = model.b_mark[static_cast<std::size_t>(k)];
        const double x = m.cx * scale, y = m.cy * scale, r = std::max(kLeastMarkRadius, m.cr) * scale;
        if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(r)) continue;
        circles.push_back(u"ci " + Widen(NumberText(x)) + u" " + Widen(NumberText(y)) + u" " + Widen(NumberText(r)));
    }
    // The message has no blank, so that no reader takes it for a segment of
    // four numbers; the same holds for closing's. The circles go on the
    // write state's layer (its "lg" and "ly"), in red, solid; then the
    // write state's colour and line type are the host's again.
    std::vector<std::u16string> out;
    if (model.Zusun) out.push_back(u"bz");
    out.push_back(u"h#隙間" + IntToText(static_cast<int>(circles.size())) + u"か所に印を付けました");
    const std::vector<std::u16string> layer = state.LayerLines(model);
    out.insert(out.end(), layer.begin(), layer.end());
    out.push_back(u"lc" + IntToText(RedPen()));
    out.push_back(u"lt1");
    out.insert(out.end(), circles.begin(), circles.end());
    out.insert(out.end(), writeState.begin(), writeState.end());

    HandBackText t{true, HandBackRefusal::None, SplicedText(original)};
    t.text.Keep(cut.ByteOrderMark());
    AddLines(t.text, out, cut.Encoding(), NewLineEnd(original));
    return t;
}

namespace {

// The closed text of original, which is taken to be the file model was
// read from (see ClosedFileText).
HandBackText ClosedTextOfRead(std::string_view original, const TJGdata& model, const std::vector<EndPointMove>& moves,
                              int closed, int open) {
    // The file is read again line by line in one pass, to know which line
    // gave which segment and that it still gives the model the gaps were
    // found in, and written as it goes: a line that gives nothing that moves
    // is kept where it stands in original, byte for byte. What the pass
    // finds wrong is said after it, in the order of the reasons' weight: a
    // text that does not decode is refused as unreadable before any line is
    // judged.
    LineCutter cut(original);
    const TextEncoding encoding = cut.Encoding();
    const std::string eol = NewLineEnd(original);
    HandBackText t{true, HandBackRefusal::None, SplicedText(original)};
    t.text.Keep(cut.ByteOrderMark());
    AddLines(t.text,
             {u"hd", u"h#隙間" + IntToText(closed) + u"か所を閉じました（" + IntToText(open) + u"か所は開いたまま）"},
             encoding, eol);
    TJGdata replay;
    // A model read from these very bytes (the digest says whether they are,
    // and weighs first) is what the replay gives: only what each line gives
    // is needed, not its numbers again. A model read otherwise is compared
    // entity by entity.
    const bool vouched = model.ReadWhole;
    // What the replay gave so far: its entities, its segments, and whether
    // each segment is the model's, attributes and all.
    int entities = 0, segments = 0, arcs = 0;
    bool same = true;
    bool notBack = false;    // a line that cannot go back whole, judged as the replay reads it
    bool unwritten = false;  // a line with moves that cannot take them
    // Segments' ends come first by id, then arcs' ends: one cursor each.
    const auto arcIds = 2 * static_cast<std::uint32_t>(model.EntLineN);
    const auto arcMoves =
        std::partition_point(moves.begin(), moves.end(), [&](const EndPointMove& m) { return m.end < arcIds; });
    auto move = moves.begin(), arcMove = arcMoves;
    bool ended = true;  // the last line written has its line end
    bool nul = false;   // a line written ends the text: nothing after it is read
    // The moves of the carriers [first, first + count) at from on: the end
    // of their run.
    auto runOf = [](std::vector<EndPointMove>::const_iterator from, std::vector<EndPointMove>::const_iterator end,
                    std::uint32_t base, int first, int count) {
        auto last = from;
        while (last != end && static_cast<int>((last->end - base) >> 1) < first + count) ++last;
        return last;
    };
    std::u16string text;
    CutLine line;
    const bool byBytes = UnitSize(encoding) == 1;
    for (;;) {
        // Runs of lines of numbers alone, nearly all of a large file, are
        // counted in one go and kept as they stand, up to the line of the
        // next segment that moves.
        if (vouched && byBytes && !notBack && same && !unwritten) {
            const int most = move == arcMoves ? std::numeric_limits<int>::max()
                                              : std::max(0, static_cast<int>(move->end >> 1) - segments);
            int given = 0;
            const std::size_t taken = replay.CountNumberLines(original.substr(cut.Offset()), most, given);
            if (taken > 0) {
                t.text.Keep(original.substr(cut.Offset(), taken));
                cut.Skip(taken);
                same = segments + given <= model.EntLineN;
                segments += given;
                entities += given;
                ended = true;
                continue;
            }
        }
        if (!cut.Next(line)) break;
        // A line of ASCII bytes (nearly every line) is read as it stands.
        const std::string_view bytes = cut.Content(line);
        const bool ascii = line.ascii;
        if (!ascii && !cut.Decode(line, text)) return Refusal(HandBackRefusal::Unreadable);
        if (notBack) continue;
        if (ascii) {
            bool numbers = false;
            if (vouched)
                numbers = replay.CountTempAsciiLine(bytes);
            else
                replay.ReadTempAsciiLine(bytes);
            text.clear();
            if (!numbers && MayBeHeaderOrLayer(bytes)) text.assign(bytes.begin(), bytes.end());
        } else {
            replay.ReadTempText(text);
        }
        // Each cut line gives one segment or arc for a plain line, more
        // where a lead byte took a line end.
        const int lineSegments = replay.EntLineN, lineArcs = replay.EntArcN;
        const CutLineKind kind = KindOf(text);
        notBack = kind == CutLineKind::Mixed || (replay.EntN > 0 && kind != CutLineKind::Selection);
        const int firstSegment = segments, firstArc = arcs;
        for (int k = 0; k < lineSegments; ++k, ++segments) {
            same = same && segments < model.EntLineN &&
                   (vouched || SameLine(replay.EntLine[static_cast<std::size_t>(k)],
                                        model.EntLine[static_cast<std::size_t>(segments)]));
        }
        for (int k = 0; k < lineArcs; ++k, ++arcs) {
            same = same && arcs < model.EntArcN &&
                   (vouched ||
                    SameArc(replay.EntArc[static_cast<std::size_t>(k)], model.EntArc[static_cast<std::size_t>(arcs)]));
        }
        entities += replay.EntN;
        // The reader only ever appends entities and never looks back at
        // them: the compared ones are let go, so that the replay holds one
        // line's, not a second copy of the selection.
        replay.EntN = replay.EntLineN = replay.EntArcN = 0;
        // Once the file is known not to go back, or no longer to read as
        // the model, nothing more is written: it will be refused.
        if (notBack || !same || unwritten) continue;

        if (kind == CutLineKind::Header || kind == CutLineKind::LayerName) continue;
        ended = line.next > line.end;
        nul = nul || (!ascii && text.find(u'\0') != std::u16string::npos);
        if (kind == CutLineKind::LayerState) {
            std::string state;
            AppendEncoded(PlainLayerCommand(TJGdata::CommandOf(text)), encoding, state);
            t.text.Add(state);
            t.text.Keep(cut.LineEnd(line));
            continue;
        }
        const auto lastMove = runOf(move, arcMoves, 0, firstSegment, lineSegments);
        const auto lastArcMove = runOf(arcMove, moves.end(), arcIds, firstArc, lineArcs);
        if (lastMove == move && lastArcMove == arcMove) {
            t.text.Keep(cut.Whole(line));
            continue;
        }
        // Every carrier comes from a line that is written back, and a line
        // is rewritten only as one segment of four numbers or one arc.
        if (ascii) text.assign(bytes.begin(), bytes.end());
        const EndPointMove* const base = moves.data();
        const bool rewritten =
            lastMove != move
                ? lineSegments == 1 && lineArcs == 0 && static_cast<int>(move->end >> 1) == firstSegment &&
                      RewriteSegment(text, model.EntLine[static_cast<std::size_t>(firstSegment)],
                                     base + (move - moves.begin()), base + (lastMove - moves.begin()))
                : lineArcs == 1 && lineSegments == 0 && static_cast<int>((arcMove->end - arcIds) >> 1) == firstArc &&
                      RewriteArc(text, model.EntArc[static_cast<std::size_t>(firstArc)],
                                 base + (arcMove - moves.begin()), base + (lastArcMove - moves.begin()));
        if (!rewritten) {
            unwritten = true;
            continue;
        }
        std::string rewrittenBytes;
        AppendEncoded(text, encoding, rewrittenBytes);
        t.text.Add(rewrittenBytes);
        t.text.Keep(cut.LineEnd(line));
        move = lastMove;
        arcMove = lastArcMove;
    }
    if (notBack) return Refusal(HandBackRefusal::LineNotBack);
    // The closing .BAT keeps blocks and dimensions out of what the host
    // hands over ("#ht10", "#ht30"), so these hold only for a file that has
    // them all the same (another .BAT, another host, a file made by hand):
    // erased by "hd", they could not be drawn again as they were.
    if (replay.EntBlkN > 0) return Refusal(HandBackRefusal::Blocks);
    if (replay.EntDimN > 0) return Refusal(HandBackRefusal::Dimensions);
    // The file still reads as the model the search ran on.
    if (!same || entities != model.EntN || segments != model.EntLineN || arcs != model.EntArcN ||
        replay.Zusun != model.Zusun || replay.LGrpScale != model.LGrpScale)
        return Refusal(HandBackRefusal::ChangedSinceRead);
    if (unwritten || move != arcMoves || arcMove != moves.end()) return Refusal(HandBackRefusal::LineNotBack);
    const std::vector<std::u16string> writeState = WriteStateOf(original).Lines();
    // The write state must come last and be read.
    if (nul && !writeState.empty()) return Refusal(HandBackRefusal::LineNotBack);
    if (!ended && !writeState.empty()) t.text.Add(eol);
    AddLines(t.text, writeState, encoding, eol);
    return t;
}

}  // namespace

HandBackText ClosedFileText(std::string_view original, const TJGdata& model, const std::vector<EndPointMove>& moves,
                            int closed, int open) {
    // The digest of every byte needs nothing the pass over the lines finds:
    // on a large file it is taken beside the pass, and its answer still
    // weighs first.
    const auto inTurn = [&] {
        if (ChangedSinceRead(original, model)) return Refusal(HandBackRefusal::ChangedSinceRead);
        return ClosedTextOfRead(original, model, moves, closed, open);
    };
    if (original.size() < kDigestApart) return inTurn();
    bool changed = false;
    std::optional<HandBackText> t;
    try {
        const std::jthread digest([&] { changed = ChangedSinceRead(original, model); });
        t = ClosedTextOfRead(original, model, moves, closed, open);
    } catch (const std::system_error&) {
        // No thread to be had: one after the other.
        return inTurn();
    }
    return changed ? Refusal(HandBackRefusal::ChangedSinceRead) : std::move(*t);
}

}  // namespace tolva
