#pragma once

// The rules of a hand-back checked on one handed-over file, for the file
// level tests and the fuzzer: the file is read and searched as the window
// does it, then written in both modes, and what was written is read back.

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/draw_scale.h"
#include "drawing/hand_back_writer.h"
#include "drawing/model.h"
#include "gfx/geometry.h"
#include "hand_back/messages.h"
#include "search/closing_carrier.h"
#include "search/closing_open_ends.h"
#include "search/gap_closing.h"
#include "search/gap_search.h"
#include "search/gap_search_budget.h"
#include "search/mark_index.h"
#include "search/open_end_search.h"
#include "util/encoding.h"
#include "util/number.h"

namespace tolva::testing {

inline bool ReadBytes(TJGdata& d, std::string_view bytes) {
    std::istringstream in{std::string(bytes)};
    return d.ReadTempStream(in, 4096);
}

// What the file level checks found.
struct HandBackFindings {
    std::string broken;  // the first rule broken; empty when all hold
    bool refused = false;
    int closed = 0, open = 0;
};

namespace detail {

inline std::string_view Bom(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return bytes.substr(0, 3);
    if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF") return bytes.substr(0, 2);
    return {};
}

inline bool NearIn(const std::vector<Tb_MarkCircle>& marks, int count, const Tb_MarkCircle& m) {
    MarkIndex index(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) index.Add(marks, k);
    return index.HasNear(marks, m);
}

// A gap among others: near one of them, or, where the centre is not finite
// (the middle of two end points far out overflows) and so near nothing,
// between the same two end points as one of them.
inline bool FoundIn(const std::vector<Tb_MarkCircle>& marks, const std::vector<Tb_MarkEnds>& ends, int count,
                    const Tb_MarkCircle& m, const Tb_MarkEnds& e) {
    if (std::isfinite(m.cx) && std::isfinite(m.cy)) return NearIn(marks, count, m);
    for (int k = 0; k < count; ++k) {
        const Tb_MarkEnds& f = ends[static_cast<std::size_t>(k)];
        if (std::minmax(f.a, f.b) == std::minmax(e.a, e.b)) return true;
    }
    return false;
}

// The lines of a decoded text without the empty ones, which the reader
// passes over: a lone CR before a header line that is left out meets the
// LF of an empty line after it, and the two make one line end.
inline std::vector<std::u16string> Lines(std::u16string_view text) {
    std::vector<std::u16string> out;
    for (const std::u16string_view l : SplitLines(text)) {
        if (!l.empty()) out.emplace_back(l);
    }
    return out;
}

inline std::vector<std::u16string_view> Words(std::u16string_view line) {
    std::vector<std::u16string_view> out;
    std::size_t p = 0;
    while (p < line.size()) {
        while (p < line.size() && (line[p] == u' ' || line[p] == u'\t')) ++p;
        const std::size_t b = p;
        while (p < line.size() && line[p] != u' ' && line[p] != u'\t') ++p;
        if (p > b) out.push_back(line.substr(b, p - b));
    }
    return out;
}

}  // namespace detail

// Closing: every segment reads back as it was but for the moved end points,
// on its own line and pointing the same way; every arc on its own circle
// but for the angles of its moved ends; every other entity as it was; no
// end further than the maximum from where it was; each line of the selection as the host
// wrote it (a moved segment line differs only in the numbers of moved end
// points; a layer state of "#gn" keeps only its command, its names go),
// the host's write state last, and a search of the written file finds
// exactly the gaps left open.
inline std::string CheckClosed(std::string_view original, const TJGdata& m, const FinishedSearch& search,
                               const GapClosing& plan, const HandBackText& text) {
    if (text.Bytes().substr(0, detail::Bom(original).size()) != detail::Bom(original)) return "byte-order mark kept";
    TJGdata c;
    if (!ReadBytes(c, text.Bytes())) return "the written file reads";
    // The host's header lines are not written back: its scales still hold.
    c.LGrpScale = m.LGrpScale;
    const int counts[][2] = {{m.EntN, c.EntN},         {m.EntLineN, c.EntLineN}, {m.EntCircN, c.EntCircN},
                             {m.EntArcN, c.EntArcN},   {m.EntTextN, c.EntTextN}, {m.EntPntN, c.EntPntN},
                             {m.EntMarkN, c.EntMarkN}, {m.EntSld2N, c.EntSld2N}, {m.EntSld3N, c.EntSld3N},
                             {m.EntSld4N, c.EntSld4N}, {m.EntSldCN, c.EntSldCN}, {m.EntSldON, c.EntSldON}};
    for (const auto& n : counts) {
        if (n[0] != n[1]) return "nothing added or removed";
    }
    if (c.Zusun != m.Zusun) return "\"bz\" kept";
    const auto segmentEnds = 2 * static_cast<std::uint32_t>(m.EntLineN);
    std::vector<bool> moved(segmentEnds + 2 * static_cast<std::size_t>(m.EntArcN), false);
    for (const EndPointMove& mv : plan.moves) {
        if (mv.end >= moved.size()) return "a move of an end point that exists";
        moved[mv.end] = true;
        const double s = CarrierScale(m, mv.end >> 1);
        if (mv.end < segmentEnds) {
            const TJwwEntLine& l = c.EntLine[mv.end >> 1];
            if (((mv.end & 1) == 0 ? l.x1 : l.x2) != mv.x || ((mv.end & 1) == 0 ? l.y1 : l.y2) != mv.y)
                return "a moved end point reads back as the same double";
        } else {
            if (ArcEndAngle(c.EntArc[(mv.end >> 1) - static_cast<std::uint32_t>(m.EntLineN)], mv.end) != mv.angle)
                return "a moved arc end reads back as the same angle";
        }
        if (!(MoveLength(EndIn(m, mv.end, s), EndIn(c, mv.end, s), s) <= search.max))
            return "no end point moves further than the maximum";
    }
    for (int k = 0; k < m.EntLineN; ++k) {
        const TJwwEntLine& a = m.EntLine[static_cast<std::size_t>(k)];
        const TJwwEntLine& b = c.EntLine[static_cast<std::size_t>(k)];
        const std::size_t e = 2 * static_cast<std::size_t>(k);
        if ((!moved[e] && (a.x1 != b.x1 || a.y1 != b.y1)) || (!moved[e + 1] && (a.x2 != b.x2 || a.y2 != b.y2)) ||
            a.att.LGrp != b.att.LGrp || a.att.Lay != b.att.Lay || a.att.Col != b.att.Col || a.att.Ltp != b.att.Ltp ||
            a.CrvNo != b.CrvNo)
            return "a segment reads back as it was but for its moved end points";
        if (!moved[e] && !moved[e + 1]) continue;
        // On its own line as it was, within what touches, and pointing the
        // same way, in the file's own numbers.
        const double s = DrawScale(m, a.att);
        const ClosingCarrier line = CarrierIn(m, static_cast<std::uint32_t>(k), s);
        if (line.shape != ClosingShape::Line) return "a segment of no length never moves";
        const TPointD ends[2][2] = {{{a.x1, a.y1}, {b.x1, b.y1}}, {{a.x2, a.y2}, {b.x2, b.y2}}};
        for (const auto& [from, to] : ends) {
            const double size = std::max({std::fabs(from.x), std::fabs(from.y), std::fabs(to.x), std::fabs(to.y)});
            if (!(DistanceTo(line, to) <= TouchTolerance(search.min * s, size))) return "a segment keeps its direction";
        }
        if (!((a.x2 - a.x1) * (b.x2 - b.x1) + (a.y2 - a.y1) * (b.y2 - b.y1) > 0))
            return "a segment keeps its direction";
    }
    for (int k = 0; k < m.EntArcN; ++k) {
        const TJwwEntArc& a = m.EntArc[static_cast<std::size_t>(k)];
        const TJwwEntArc& b = c.EntArc[static_cast<std::size_t>(k)];
        const std::size_t e = segmentEnds + 2 * static_cast<std::size_t>(k);
        if (a.cx != b.cx || a.cy != b.cy || a.cr != b.cr || a.he != b.he || a.ka != b.ka)
            return "an arc keeps its centre and radius";
        if ((!moved[e] && a.sa != b.sa) || (!moved[e + 1] && a.ea != b.ea) || a.att.LGrp != b.att.LGrp ||
            a.att.Lay != b.att.Lay || a.att.Col != b.att.Col || a.att.Ltp != b.att.Ltp)
            return "an arc reads back as it was but for its moved ends";
    }
    for (int k = 0; k < m.EntCircN; ++k) {
        const TJwwEntCircle& a = m.EntCirc[static_cast<std::size_t>(k)];
        const TJwwEntCircle& b = c.EntCirc[static_cast<std::size_t>(k)];
        if (a.cx != b.cx || a.cy != b.cy || a.cr != b.cr) return "a circle never changes";
    }
    for (int k = 0; k < m.EntTextN; ++k) {
        const TJwwEntText& a = m.EntText[static_cast<std::size_t>(k)];
        const TJwwEntText& b = c.EntText[static_cast<std::size_t>(k)];
        if (a.st != b.st || a.fo != b.fo || a.x1 != b.x1 || a.y1 != b.y1 || a.no != b.no)
            return "a text reads back unchanged";
    }

    // Line by line: the written file is "hd", the message, then the lines
    // of the selection without the header lines and the layer names, a
    // layer state without its state, and last the host's write state.
    const DecodedText before = DecodeBytes(original), after = DecodeBytes(text.Bytes());
    std::vector<std::u16string> kept;
    for (std::u16string& l : detail::Lines(before.text)) {
        if (IsHostHeaderLine(l)) continue;
        int n = 0;
        const std::u16string t = TJGdata::CommandOf(l, &n);
        if (t.find(u"file=") != std::u16string::npos || t.starts_with(u"lgn") || t.starts_with(u"lyn")) continue;
        if (!(t.starts_with(u"lg") || t.starts_with(u"ly")) || n < 2) {
            kept.push_back(std::move(l));
            continue;
        }
        // The command and the digit the reader reads, nothing after.
        const bool digit =
            t.size() > 2 && std::u16string_view(u"0123456789ABCDEFabcdef").find(t[2]) != std::u16string_view::npos;
        kept.push_back(t.substr(0, digit ? 3 : 2));
    }
    const std::vector<std::u16string> state = HostWriteState(original);
    const std::vector<std::u16string> written = detail::Lines(after.text);
    if (written.size() != kept.size() + 2 + state.size() || written[0] != u"hd" || !written[1].starts_with(u"h#"))
        return "\"hd\", the message, the selection's lines, then the write state";
    if (!std::equal(state.begin(), state.end(), written.end() - static_cast<std::ptrdiff_t>(state.size())))
        return "the file ends with the host's write state";
    for (std::size_t k = 0; k < kept.size(); ++k) {
        if (written[k + 2] == kept[k]) continue;
        const std::vector<std::u16string_view> w0 = detail::Words(kept[k]), w1 = detail::Words(written[k + 2]);
        const bool arc = w0.size() == 8 && w1.size() == 8 && w0[0] == u"ci" && w1[0] == u"ci";
        if (!arc && (w0.size() != 4 || w1.size() != 4)) return "only segment and arc lines change";
        for (std::size_t t = 0; t < w0.size(); ++t) {
            if (w0[t] == w1[t]) continue;
            if (arc && t != 4 && t != 5) return "only the angles of an arc's moved ends change";
            const double v = TextToFloat(w1[t]);
            bool isMove = false;
            for (const EndPointMove& mv : plan.moves)
                isMove = isMove || v == (arc ? mv.angle : (t % 2) == 0 ? mv.x : mv.y);
            if (!isMove) return "only the numbers of moved end points change";
        }
    }

    // The written file searched again, by the search that found the gaps.
    if (search.options.openEnds) {
        MarkOpenEnds(c, search.min, search.max, search.options, {});
    } else {
        MarkGapsBetween(c, search.min, search.max, search.options, {}, DefaultPairBudget(c.EntLineN));
    }
    std::vector<Tb_MarkCircle> open;
    std::vector<Tb_MarkEnds> openEnds;
    // Only gaps between two segments' ends are the search's to find again,
    // every gap after the search for open ends.
    auto betweenSegments = [&](int k) {
        const auto i = static_cast<std::size_t>(k);
        if (search.options.openEnds) return true;
        const Tb_MarkEnds& e = m.b_markEnds[i];
        return (i >= m.b_markKind.size() || m.b_markKind[i] == MarkKind::End) && IsSegment(m, e.a >> 1) &&
               IsSegment(m, e.b >> 1);
    };
    for (int k = 0; k < m.b_markN; ++k) {
        if (plan.fates[static_cast<std::size_t>(k)] == GapFate::Closed || !betweenSegments(k)) continue;
        open.push_back(m.b_mark[static_cast<std::size_t>(k)]);
        openEnds.push_back(m.b_markEnds[static_cast<std::size_t>(k)]);
    }
    const int openN = static_cast<int>(open.size());
    for (int k = 0; k < c.b_markN; ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (!detail::FoundIn(open, openEnds, openN, c.b_mark[i], c.b_markEnds[i]))
            return "a search of the written file finds only gaps left open";
    }
    for (int k = 0; k < openN; ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (!detail::FoundIn(c.b_mark, c.b_markEnds, c.b_markN, open[i], openEnds[i]))
            return "a search of the written file still finds the gaps left open";
    }
    return {};
}

// Marking: one circle on each gap, on the host's write layer, in the red
// pen, at least 1 mm on paper, nothing else drawn, and the host's write
// state last. A file read as it was is never refused.
inline std::string CheckMarked(std::string_view original, const TJGdata& m, const HandBackText& text) {
    if (!text.ok) return "marking never refuses";
    if (text.Bytes().substr(0, detail::Bom(original).size()) != detail::Bom(original)) return "byte-order mark kept";
    TJGdata k;
    if (!ReadBytes(k, text.Bytes())) return "the written file reads";
    k.LGrpScale = m.LGrpScale;
    if (k.EntN != k.EntCircN) return "circles and nothing else";
    const DecodedText after = DecodeBytes(text.Bytes());
    for (const std::u16string& l : detail::Lines(after.text)) {
        if (l == u"hd") return "no \"hd\"";
    }
    // The circles go on the layer of the host's write state; where the
    // header gives none, on the one the reader made current. Their
    // coordinates are in the scale of that group.
    const std::vector<std::u16string> state = HostWriteState(original);
    int group = m.CurLGrp, layer = m.CurLay;
    const auto digit = [](const std::u16string& l) {
        const char16_t d = l.size() > 2 ? l[2] : u' ';
        if (d >= u'0' && d <= u'9') return d - u'0';
        if (d >= u'A' && d <= u'F') return d - u'A' + 10;
        return d >= u'a' && d <= u'f' ? d - u'a' + 10 : 0;
    };
    for (const std::u16string& l : state) {
        if (l.starts_with(u"lg")) group = digit(l);
        if (l.starts_with(u"ly")) layer = digit(l);
    }
    const std::vector<std::u16string> written = detail::Lines(after.text);
    if (written.size() < state.size() ||
        !std::equal(state.begin(), state.end(), written.end() - static_cast<std::ptrdiff_t>(state.size())))
        return "the file ends with the host's write state";
    int c = 0;
    for (int j = 0; j < m.b_markN; ++j) {
        const Tb_MarkCircle& mark = m.b_mark[static_cast<std::size_t>(j)];
        TJwwEntAttr att;
        att.LGrp = group;
        const double s = DrawScale(m, att);
        if (!std::isfinite(mark.cx * s) || !std::isfinite(mark.cy * s) || !std::isfinite(mark.cr * s)) continue;
        if (c >= k.EntCircN) return "a circle for each gap";
        const TJwwEntCircle& e = k.EntCirc[static_cast<std::size_t>(c++)];
        if (e.att.Col != 102 || e.att.Ltp != 1 || e.att.LGrp != group || e.att.Lay != layer)
            return "circles in the red pen, solid, on the host's write layer";
        const double cs = DrawScale(k, e.att);
        if (e.cx / cs != mark.cx && std::fabs(e.cx / cs - mark.cx) > 1e-9 * std::max(1.0, std::fabs(mark.cx)))
            return "a circle lies on its gap";
        if (e.cy / cs != mark.cy && std::fabs(e.cy / cs - mark.cy) > 1e-9 * std::max(1.0, std::fabs(mark.cy)))
            return "a circle lies on its gap";
        if (!(e.cr / cs >= 1.0 - 1e-9 && e.cr / cs >= mark.cr * (1 - 1e-9))) return "a circle of at least 1 mm";
    }
    if (c != k.EntCircN) return "a circle for each gap";
    return {};
}

// Reads, searches and writes original in both modes and checks both.
// With openEnds, marks at arcs' ends and at ends short of a body or through
// one are added to the search's (AddOpenEndMarks).
inline HandBackFindings CheckHandBack(std::string_view original, const GapSearchOptions& options,
                                      bool openEnds = false) {
    HandBackFindings f;
    TJGdata m;
    ReadBytes(m, original);
    const GapSearchResult r = RunGapSearch(m, options);
    const FinishedSearch search{r.min, r.max, options};
    if (openEnds) AddOpenEndMarks(m, r.min, r.max);
    if (m.b_markN == 0) return f;
    f.broken = CheckMarked(original, m, MarkedFileText(original, m));
    if (!f.broken.empty()) return f;

    const GapClosing plan = PlanGapClosing(m, search);
    f.closed = plan.closed;
    f.open = plan.open;
    if (static_cast<int>(plan.fates.size()) != m.b_markN || plan.closed + plan.open != m.b_markN) {
        f.broken = "a fate for every gap, and the counts";
        return f;
    }
    const HandBackText text = ClosedFileText(original, m, plan.moves, plan.closed, plan.open);
    if (!text.ok) {
        f.refused = true;
        if (!RefusalText(text.reason, HandBackRun::Closing).ends_with(u"図面は変更していません。"))
            f.broken = "a refusal says the drawing was not changed";
        return f;
    }
    f.broken = CheckClosed(original, m, search, plan, text);
    return f;
}

}  // namespace tolva::testing
