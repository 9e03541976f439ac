#include "search/open_end_search.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <limits>
#include <span>

#include "gfx/geometry.h"
#include "search/box_file.h"
#include "search/carrier.h"
#include "search/carrier_index.h"
#include "search/end_point_grid.h"
#include "search/gap_pair.h"
#include "search/gap_width.h"
#include "search/in_parts.h"
#include "search/radix_sort.h"

namespace tolva {

namespace {

// Asking for Escape costs more than looking at an end point.
constexpr std::size_t kPointsPerPoll = 4096;
constexpr std::size_t kEndsPerPoll = 16;
// Judging an end costs about as much as this many end points of the grid:
// what the parts are cut by.
constexpr std::size_t kPointsPerJudgedEnd = 1024;
// Reading a carrier a cell of the index holds and looking at the ends that
// lie in the cell costs about as much as this many end points of the grid.
constexpr std::size_t kPointsPerHeldCarrier = 16;
// More carriers than this in one cell are filed by their boxes before
// their ends are looked at, rather than each end looking at all of them.
constexpr std::size_t kCrowd = 64;
// An end fetched from its record out of the drawing's order costs a few.
constexpr std::size_t kPointsPerFetchedEnd = 8;
// How far ahead of the walk the segment records are fetched.
constexpr std::size_t kAhead = 16;
constexpr double kInf = std::numeric_limits<double>::infinity();

// Reports progress and asks for Escape; false to stop.
class Pace {
public:
    Pace(const GapSearchCallbacks& callbacks, int n) : m_callbacks(callbacks), m_n(n) {}
    // Step `half` (0 or 1) is done*1/total of the way.
    bool GoOn(int half, std::size_t done, std::size_t total) const {
        if (m_callbacks.progress && total > 0) {
            const double share = (half + static_cast<double>(done) / static_cast<double>(total)) / 2;
            m_callbacks.progress(static_cast<int>(share * m_n), m_n);
        }
        return !(m_callbacks.abort && m_callbacks.abort());
    }

private:
    const GapSearchCallbacks& m_callbacks;
    int m_n;
};

// A carrier that a cell of the index holds, as the ends lying in the cell
// look at it: the rectangle beyond which it cannot close them, and its body:
// a segment's ends, a round curve's piece (an ellipse's many chords are left
// to the closer look).
struct Held {
    CarrierBox reach;
    const TJwwEntAttr* att = nullptr;
    std::uint32_t id = 0;
    CarrierShape shape = CarrierShape::None;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::uint32_t piece = 0;
};

// What one end found among the other carriers of its cell: one within min
// of it (by the closer look's own measure), one within reach, or none.
enum class InCell { Touched, Near, None };

// The carriers next to the end's own in the drawing's order are looked at
// first: an outline is mostly drawn in order, so those are the ones that
// meet it.
InCell LookInCell(const std::vector<Held>& held, const std::vector<Piece>& pieces, const BoxFile* crowd,
                  std::size_t own, const PiecePoint& p, double min, double reach, const GapSearchOptions& options) {
    const TJwwEntAttr& att = *held[own].att;
    bool near = false;
    // A segment's box says little when it lies aslant (a hatch line's box
    // covers its room): farther than this from the segment's line, at twice
    // reach to spare the roundings, it neither touches nor comes near.
    const double far2 = 4 * reach * reach;
    const auto look = [&](const Held& h) {
        // One branch for the four sides: which of them fails is not foreseen.
        if ((p.x < h.reach.x1) | (p.x > h.reach.x2) | (p.y < h.reach.y1) | (p.y > h.reach.y2)) return false;
        if (h.shape == CarrierShape::Segment) {
            const double vx = h.x2 - h.x1, vy = h.y2 - h.y1;
            const double cross = (p.x - h.x1) * vy - (p.y - h.y1) * vx;
            if (cross * cross > far2 * (vx * vx + vy * vy)) return false;
        }
        if (!SameWhereAsked(att, *h.att, options)) return false;
        if (h.shape == CarrierShape::Ellipse) {
            near = true;
            return false;
        }
        const double d = h.shape == CarrierShape::Segment ? NearestOnLine(h.x1, h.y1, h.x2, h.y2, p.x, p.y).dist
                                                          : NearestOnPiece(pieces[h.piece], p.x, p.y).dist;
        if (d < min) return true;
        near = near || d <= reach;
        return false;
    };
    if (crowd != nullptr) {
        bool touched = false;
        crowd->ForEachHolding(p.x, p.y, [&](std::uint32_t i) { touched = touched || (i != own && look(held[i])); });
        return touched ? InCell::Touched : near ? InCell::Near : InCell::None;
    }
    if (own > 0 && look(held[own - 1])) return InCell::Touched;
    if (own + 1 < held.size() && look(held[own + 1])) return InCell::Touched;
    for (std::size_t i = 0; i < held.size(); ++i) {
        if (i + 1 != own && i != own && i != own + 1 && look(held[i])) return InCell::Touched;
    }
    return near ? InCell::Near : InCell::None;
}

// The ends that the closer look must judge: every end of a segment that
// neither meets another carrier filed in its own cell of the index nor lies
// alone, deep in that cell, with nothing else near, then both ends of every
// arc. Nearly every closed end meets another carrier in its own cell (a
// corner, a hatch line's end on a wall), and nearly every end left without
// a partner (a door's jamb) lies alone in it. False when stopped.
bool UntouchedEnds(const TJGdata& model, const CarrierIndex& index, double min, double max,
                   const GapSearchOptions& options, const Pace& pace, std::vector<std::uint32_t>& out) {
    const std::size_t size = index.Size();
    const auto lines = static_cast<std::uint32_t>(std::max(model.EntLineN, 0));
    // Whatever may close an end lies within max of it (max + min, with the
    // touch, and a little more for the roundings of the closer look's
    // widths); deeper in its cell than that, all of it is filed in the cell.
    const double reach = (max + min) * (1 + 1e-9), deep = reach + index.Margin();
    const bool settle = SettleEndsInTheirCells();
    // The index is looked at in parts of whole cells, each on a thread of
    // its own with a list of its own, joined in the index's order. Only this
    // thread reports progress and asks abort, in its part; the others look
    // at the flag it sets.
    const int parts = PartsFor(size * kPointsPerHeldCarrier);
    std::vector<std::size_t> starts(static_cast<std::size_t>(parts) + 1);
    for (int p = 0; p <= parts; ++p) {
        std::size_t k = FirstOfPart(size, parts, p);
        while (k > 0 && k < size && index.Cell(k) == index.Cell(k - 1)) ++k;
        starts[static_cast<std::size_t>(p)] = k;
    }
    std::vector<std::vector<std::uint32_t>> lists(static_cast<std::size_t>(parts));
    std::atomic<bool> stopped{false};
    InParts(parts, [&](int part) {
        const std::size_t from = starts[static_cast<std::size_t>(part)];
        const std::size_t to = starts[static_cast<std::size_t>(part) + 1];
        std::vector<std::uint32_t>& list = lists[static_cast<std::size_t>(part)];
        std::vector<Held> held;
        std::vector<Piece> pieces;
        BoxFile crowd;
        std::size_t polled = from;
        for (std::size_t begin = from; begin < to;) {
            if (begin - polled >= kPointsPerPoll) {
                polled = begin;
                if (part == 0 && !pace.GoOn(0, begin - from, to - from)) stopped = true;
                if (stopped) return;
            }
            const std::uint64_t cell = index.Cell(begin);
            std::size_t end = begin + 1;
            while (end < to && index.Cell(end) == cell) ++end;
            held.clear();
            pieces.clear();
            for (std::size_t k = begin; k < end; ++k) {
                if (k + kAhead < to && index.Id(k + kAhead) < lines) PrefetchSegment(model, index.Id(k + kAhead));
                const std::uint32_t id = index.Id(k);
                const Carrier c = CarrierOf(model, id);
                if (c.shape == CarrierShape::None) continue;
                Held h{BoxOfCarrier(c, reach), c.att, id, c.shape, c.x1, c.y1, c.x2, c.y2, 0};
                if (c.shape != CarrierShape::Segment && c.shape != CarrierShape::Ellipse) {
                    h.piece = static_cast<std::uint32_t>(pieces.size());
                    AddBodyPieces(c, 0, pieces);
                }
                held.push_back(h);
            }
            const bool crowded = held.size() > kCrowd;
            if (crowded) {
                crowd.Clear();
                for (std::size_t i = 0; i < held.size(); ++i) crowd.Add(held[i].reach, static_cast<std::uint32_t>(i));
                crowd.Sort();
            }
            // A segment's walk through the cells begins in its first end's
            // cell and ends in its second's: each end is looked at in that
            // cell alone.
            for (std::size_t place = 0; place < held.size(); ++place) {
                const Held& h = held[place];
                if (h.shape != CarrierShape::Segment) continue;
                for (int e = 0; e < 2; ++e) {
                    if (index.CellOf(e == 0 ? h.x1 : h.x2, e == 0 ? h.y1 : h.y2) != cell) continue;
                    const PiecePoint p = SegmentPoint(h.x1, h.y1, h.x2, h.y2, e);
                    const InCell found =
                        settle ? LookInCell(held, pieces, crowded ? &crowd : nullptr, place, p, min, reach, options)
                               : InCell::Near;
                    if (found == InCell::Touched || (found == InCell::None && index.Depth(p.x, p.y) >= deep)) continue;
                    list.push_back(2 * h.id + static_cast<std::uint32_t>(e));
                }
            }
            begin = end;
        }
    });
    if (stopped) return false;
    for (const std::vector<std::uint32_t>& list : lists) out.insert(out.end(), list.begin(), list.end());
    for (std::uint32_t id = lines; id < lines + static_cast<std::uint32_t>(std::max(model.EntArcN, 0)); ++id) {
        if (EndCount(CarrierOf(model, id)) == 0) continue;
        out.push_back(2 * id);
        out.push_back(2 * id + 1);
    }
    return true;
}

struct Found {
    std::uint32_t q = 0;
    MarkKind kind = MarkKind::End;
    std::uint32_t partner = 0;  // an end id for End, a carrier id otherwise
    PiecePoint at;
    double width = kInf;
};

// Widths of two kinds are equal when they differ by roundings alone: the
// same place reached as an end and as a point on a body comes out a few
// units of the last place apart, and the kinds' order must decide.
bool Shorter(double a, double b) { return a < b * (1 - 1e-9); }

// A way to close an open end: keeps the shortest offered.
struct Best {
    double width = kInf;
    std::uint32_t partner = 0;
    PiecePoint at;
    void Offer(double w, std::uint32_t p, PiecePoint x) {
        if (w < width || (w == width && p < partner)) *this = {w, p, x};
    }
};

// The rectangle beyond which no question about an end reaches a carrier,
// with the carrier's place in the judge's lists: what is looked at for
// every end of a cell, kept small.
struct Reach {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::uint32_t candidate = 0;
};

// A carrier that may be a partner of the ends of one cell, with its pieces.
struct Candidate {
    std::uint32_t id = 0;
    Carrier c;
    std::uint32_t firstPiece = 0, endPiece = 0;
    // Where the carrier has many pieces (the chords of a curve), their place
    // in the judge's list filed by the left of their boxes, and the widest
    // box: a way then looks only at the pieces near it.
    std::uint32_t firstFiled = 0, endFiled = 0;
    double widest = 0;
};

// A piece filed by the left side of its box.
struct Filed {
    double x1 = 0;
    std::uint32_t piece = 0;
};

// Fewer pieces than this are crossed with every way as they are.
constexpr std::uint32_t kFiledPieces = 64;

// Looks at the ends of one cell at a time against the carriers around it.
class EndJudge {
public:
    EndJudge(const TJGdata& model, double min, double max, const GapSearchOptions& options)
        : m_model(model),
          m_min(min),
          m_max(max),
          m_tol(min / 4),
          m_options(options),
          m_taken((CarrierCount(model) + 63) / 64, 0) {}

    // The carriers around the next cell, ids in any order and repeated (a
    // bit per carrier tells the first time apart), as far as they come
    // within reach of the rectangle its ends lie in.
    void Take(const std::vector<std::uint32_t>& ids, const Reach& ends) {
        m_candidates.clear();
        m_reach.clear();
        m_pieces.clear();
        m_filed.clear();
        // The records lie in drawing order, the cells by place: fetched a
        // few ahead, they arrive before they are read.
        constexpr std::size_t kAheadOfTake = 8;
        const auto lines = static_cast<std::uint32_t>(std::max(m_model.EntLineN, 0));
        for (std::size_t j = 0; j < ids.size(); ++j) {
            if (j + kAheadOfTake < ids.size() && ids[j + kAheadOfTake] < lines)
                PrefetchSegment(m_model, ids[j + kAheadOfTake]);
            const std::uint32_t id = ids[j];
            std::uint64_t& word = m_taken[id >> 6];
            const std::uint64_t bit = std::uint64_t{1} << (id & 63);
            if (word & bit) continue;
            word |= bit;
            Candidate k;
            k.id = id;
            k.c = CarrierOf(m_model, id);
            if (k.c.shape == CarrierShape::None) continue;
            const Reach near = ReachOf(k.c, static_cast<std::uint32_t>(m_candidates.size()));
            if (near.x2 < ends.x1 || near.x1 > ends.x2 || near.y2 < ends.y1 || near.y1 > ends.y2) continue;
            k.firstPiece = static_cast<std::uint32_t>(m_pieces.size());
            // Of a curve's many chords only those that come near the ends
            // can meet their ways: an ellipse would otherwise be made and
            // crossed chord by chord for every cell near it.
            const double reach = m_max + m_min;
            AddBodyPiecesNear(k.c, m_tol, ends.x1 - reach, ends.y1 - reach, ends.x2 + reach, ends.y2 + reach, m_pieces);
            k.endPiece = static_cast<std::uint32_t>(m_pieces.size());
            if (k.endPiece == k.firstPiece) continue;
            File(k);
            m_reach.push_back(near);
            m_candidates.push_back(k);
        }
        for (const std::uint32_t id : ids) m_taken[id >> 6] = 0;
        m_joined.resize(m_candidates.size());
        m_done.resize(m_candidates.size());
        m_crowded = m_reach.size() > kCrowd;
        if (m_crowded) {
            m_reachFile.Clear();
            for (const Reach& r : m_reach) m_reachFile.Add({r.x1, r.y1, r.x2, r.y2}, r.candidate);
            m_reachFile.Sort();
        }
    }

    // True with the shortest way to close end q of carrier c when it is
    // open and has one.
    bool Judge(std::uint32_t q, const Carrier& c, Found& out) {
        const std::uint32_t own = q >> 1;
        const int k = static_cast<int>(q & 1);
        if (EndCount(c) == 0) return false;
        const PiecePoint p = EndOf(c, k), other = EndOf(c, 1 - k);
        // Most ends that come this far lie on another line: that is looked
        // for first, before any way to close the end.
        m_near.clear();
        m_nearDistance.clear();
        // The candidates whose reach holds the end, in their own order: from
        // the file where the cells around are crowded.
        m_holding.clear();
        if (m_crowded) {
            m_reachFile.ForEachHolding(p.x, p.y, [&](std::uint32_t i) { m_holding.push_back(i); });
            std::sort(m_holding.begin(), m_holding.end());
        } else {
            for (const Reach& near : m_reach) {
                if (p.x < near.x1 || p.x > near.x2 || p.y < near.y1 || p.y > near.y2) continue;
                m_holding.push_back(near.candidate);
            }
        }
        for (const std::uint32_t i : m_holding) {
            const Candidate& d = m_candidates[i];
            if (d.id == own || !SameWhereAsked(*c.att, *d.c.att, m_options)) continue;
            double nearest = kInf;
            for (const Piece& piece : PiecesOf(d)) {
                const double dist = NearestOnPiece(piece, p.x, p.y).dist;
                if (dist < m_min) return false;
                nearest = std::min(nearest, dist);
            }
            m_near.push_back(i);
            m_nearDistance.push_back(nearest);
        }
        if (m_near.empty()) return false;
        m_onward.clear();
        m_inward.clear();
        AddPathFrom(c, k, true, m_max, m_tol, m_onward);
        AddPathFrom(c, k, false, m_max, m_tol, m_inward);
        Best end, body, over;
        m_ends.clear();
        for (const std::uint32_t i : m_near) {
            const Candidate& d = m_candidates[i];
            for (int e = 0; e < EndCount(d.c); ++e) {
                const PiecePoint r = EndOf(d.c, e);
                const double w = Dist(p.x, p.y, r.x, r.y);
                if (w >= m_min && w <= m_max) m_ends.push_back({w, 2 * d.id + static_cast<std::uint32_t>(e), r, i});
            }
            Onward(d, body);
            Inward(d, other, over);
        }
        if (!m_ends.empty()) {
            double widest = 0;
            for (const EndWay& e : m_ends) widest = std::max(widest, e.width);
            m_own.clear();
            AddBodyPieces(c, m_tol, m_own);
            // The end's own carrier joins another near it only at its other
            // end or where an end of the other lies on it; mostly neither.
            bool joined = Dist(p.x, p.y, other.x, other.y) <= widest;
            for (const EndWay& e : m_ends) joined = joined || OnOwn(e.at);
            if (joined) JoinedNear(c, p, widest);
            for (const EndWay& e : m_ends) {
                if (!joined || !(m_joined[e.candidate] <= e.width) || RunPast(other, e.at))
                    end.Offer(e.width, e.partner, e.at);
            }
        }
        // The first place back along the body must be a way to close it.
        if (over.width < m_min || over.width > m_max) over = {};
        out = {q, MarkKind::End, end.partner, end.at, end.width};
        if (Shorter(body.width, out.width)) out = {q, MarkKind::Body, body.partner, body.at, body.width};
        if (Shorter(over.width, out.width)) out = {q, MarkKind::Over, over.partner, over.at, over.width};
        return out.width <= m_max;
    }

private:
    // Another end within reach of the end being judged.
    struct EndWay {
        double width = 0;
        std::uint32_t partner = 0;
        PiecePoint at;
        std::uint32_t candidate = 0;
    };

    // How near to p the outline of c already reaches each candidate: for
    // every candidate in m_near, the least, over the chains of carriers
    // joined end to body from c to it, of the farthest joint of the chain
    // from p (infinite where no chain joins them near p). An end that such
    // a chain reaches within its own distance from p is joined to it
    // already: the next joint of a line drawn in short pieces, or the far
    // end of a curve drawn as chords, is no gap to close.
    void JoinedNear(const Carrier& c, const PiecePoint& p, double radius) {
        // Only the candidates near the end are read or written here.
        for (const std::uint32_t i : m_near) {
            m_joined[i] = kInf;
            m_done[i] = 0;
        }
        // Only joints within radius of p matter, so only carriers that pass
        // that near: a crowded place (hatching, text drawn as lines) keeps
        // the chains to what lies around the end.
        m_nodes.clear();
        for (std::size_t k = 0; k < m_near.size(); ++k) {
            if (m_nearDistance[k] <= radius + m_min) m_nodes.push_back(m_near[k]);
        }
        // The farthest from p of the joints where an end of one lies on the
        // other's body, within radius; infinite where they are not joined.
        const auto joint = [&](const Carrier& a, std::span<const Piece> aPieces, const Carrier& b,
                               std::span<const Piece> bPieces) {
            double best = kInf;
            const auto look = [&](const Carrier& from, std::span<const Piece> onto) {
                for (int e = 0; e < EndCount(from); ++e) {
                    const PiecePoint r = EndOf(from, e);
                    // p itself is no joint: nothing touches it.
                    const double far = Dist(p.x, p.y, r.x, r.y);
                    if (!(far <= radius) || far < m_min || far >= best) continue;
                    for (const Piece& piece : onto) {
                        if (NearestOnPiece(piece, r.x, r.y).dist < m_min) {
                            best = far;
                            break;
                        }
                    }
                }
            };
            look(a, bPieces);
            look(b, aPieces);
            return best;
        };
        for (const std::uint32_t i : m_nodes) {
            const Candidate& d = m_candidates[i];
            m_joined[i] = joint(c, m_own, d.c, PiecesOf(d));
        }
        // The chains grow from the candidate joined nearest, as in a search
        // of shortest ways where a way is as long as its farthest joint.
        for (;;) {
            std::uint32_t next = 0;
            double least = kInf;
            for (const std::uint32_t i : m_nodes) {
                if (!m_done[i] && m_joined[i] < least) {
                    least = m_joined[i];
                    next = i;
                }
            }
            if (!(least < kInf)) return;
            m_done[next] = 1;
            const Candidate& from = m_candidates[next];
            for (const std::uint32_t i : m_nodes) {
                if (m_done[i] || !(m_joined[i] > least)) continue;
                const Candidate& d = m_candidates[i];
                const double far = std::max(least, joint(from.c, PiecesOf(from), d.c, PiecesOf(d)));
                m_joined[i] = std::min(m_joined[i], far);
            }
        }
    }

    // Whether r lies on the body of the end being judged away from its
    // other end: the end runs past r,
    // and closing it there cuts it back, as far as to the crossing.
    bool RunPast(const PiecePoint& other, const PiecePoint& r) const {
        return Dist(r.x, r.y, other.x, other.y) >= m_min && OnOwn(r);
    }

    // Whether r lies on the body of the end being judged (m_own).
    bool OnOwn(const PiecePoint& r) const {
        for (const Piece& piece : m_own) {
            if (NearestOnPiece(piece, r.x, r.y).dist < m_min) return true;
        }
        return false;
    }

    // Files the pieces of k by their boxes' left sides when they are many
    // and every box is finite (a box of no number cannot be placed).
    void File(Candidate& k) {
        k.firstFiled = k.endFiled = static_cast<std::uint32_t>(m_filed.size());
        if (k.endPiece - k.firstPiece < kFiledPieces) return;
        for (std::uint32_t i = k.firstPiece; i < k.endPiece; ++i) {
            const PieceBox b = BoxOf(m_pieces[i]);
            if (!std::isfinite(b.x1) || !std::isfinite(b.x2) || !std::isfinite(b.y1) || !std::isfinite(b.y2)) {
                m_filed.resize(k.firstFiled);
                k.widest = 0;
                return;
            }
            k.widest = std::max(k.widest, b.x2 - b.x1);
            m_filed.push_back({b.x1, i});
        }
        std::sort(m_filed.begin() + k.firstFiled, m_filed.end(),
                  [](const Filed& a, const Filed& b) { return a.x1 < b.x1 || (a.x1 == b.x1 && a.piece < b.piece); });
        k.endFiled = static_cast<std::uint32_t>(m_filed.size());
    }

    // Calls f with each piece of d that may meet way, in the pieces' own
    // order, so that among equal ways the same one is found first.
    template <class F>
    void ForPiecesNear(const Candidate& d, const Piece& way, F&& f) const {
        if (d.endFiled == d.firstFiled) {
            for (const Piece& piece : PiecesOf(d)) f(piece);
            return;
        }
        const PieceBox w = BoxOf(way);
        const auto first = m_filed.begin() + d.firstFiled, last = m_filed.begin() + d.endFiled;
        // A box whose left side lies further left than the widest box is
        // wide ends before the way begins.
        auto it = std::lower_bound(first, last, w.x1 - d.widest, [](const Filed& a, double x) { return a.x1 < x; });
        m_hits.clear();
        for (; it != last && it->x1 <= w.x2; ++it) {
            if (!Apart(BoxOf(m_pieces[it->piece]), w)) m_hits.push_back(it->piece);
        }
        std::sort(m_hits.begin(), m_hits.end());
        for (const std::uint32_t i : m_hits) f(m_pieces[i]);
    }

    std::span<const Piece> PiecesOf(const Candidate& d) const {
        return {m_pieces.data() + d.firstPiece, d.endPiece - d.firstPiece};
    }

    Reach ReachOf(const Carrier& d, std::uint32_t candidate) const {
        const CarrierBox b = BoxOfCarrier(d, m_max + m_min);
        return {b.x1, b.y1, b.x2, b.y2, candidate};
    }

    bool NearEnds(const Carrier& d, const PiecePoint& x) const {
        for (int e = 0; e < EndCount(d); ++e) {
            const PiecePoint r = EndOf(d, e);
            if (Dist(x.x, x.y, r.x, r.y) < m_min) return true;
        }
        return false;
    }

    // Going on past the end, where the way first meets d away from its ends.
    void Onward(const Candidate& d, Best& body) const {
        double offset = 0;
        for (const Piece& way : m_onward) {
            const double len = PieceLength(way);
            ForPiecesNear(d, way, [&](const Piece& piece) {
                const Crossings x = Cross(way, piece);
                for (int i = 0; i < x.n; ++i) {
                    const Crossing& c = x.c[static_cast<std::size_t>(i)];
                    const double w = offset + c.ta * len;
                    if (w >= m_min && w <= m_max && !NearEnds(d.c, c.at)) body.Offer(w, d.id, c.at);
                }
            });
            offset += len;
        }
    }

    // Back along the end's own body, the first place d meets it: a crossing,
    // or an end of d lying on it (kept only when it is the first of all
    // carriers, so that the piece cut back touches nothing else). A place at
    // the body's other end is where it joins the next piece of its outline,
    // not a crossing.
    void Inward(const Candidate& d, const PiecePoint& other, Best& over) const {
        double offset = 0;
        const auto meet = [&](double w, const PiecePoint& at) {
            if (Dist(at.x, at.y, other.x, other.y) >= m_min) over.Offer(w, d.id, at);
        };
        for (const Piece& way : m_inward) {
            const double len = PieceLength(way);
            ForPiecesNear(d, way, [&](const Piece& piece) {
                const Crossings x = Cross(way, piece);
                for (int i = 0; i < x.n; ++i) {
                    meet(offset + x.c[static_cast<std::size_t>(i)].ta * len, x.c[static_cast<std::size_t>(i)].at);
                }
            });
            for (int e = 0; e < EndCount(d.c); ++e) {
                const PiecePoint r = EndOf(d.c, e);
                const Nearest n = NearestOnPiece(way, r.x, r.y);
                if (n.dist < m_min) meet(offset + n.t * len, PieceAt(way, n.t));
            }
            offset += len;
        }
    }

    const TJGdata& m_model;
    double m_min, m_max, m_tol;
    const GapSearchOptions& m_options;
    std::vector<std::uint64_t> m_taken;
    std::vector<Candidate> m_candidates;
    std::vector<Reach> m_reach;
    BoxFile m_reachFile;  // m_reach filed, where it is crowded
    bool m_crowded = false;
    std::vector<std::uint32_t> m_holding;  // the candidates whose reach holds the end being judged
    std::vector<std::uint32_t> m_near;     // those within reach of it
    std::vector<double> m_nearDistance;    // how near each comes to it
    std::vector<Piece> m_pieces, m_onward, m_inward, m_own;
    std::vector<EndWay> m_ends;
    std::vector<double> m_joined;
    std::vector<char> m_done;
    std::vector<std::uint32_t> m_nodes;  // the candidates JoinedNear looks at
    std::vector<Filed> m_filed;
    mutable std::vector<std::uint32_t> m_hits;
};

PiecePoint EndPointOfId(const TJGdata& model, std::uint32_t q) {
    return EndOf(CarrierOf(model, q >> 1), static_cast<int>(q & 1));
}

// Judges the ends order[from..to) (whole cells of the index), appending
// what closes them to found. goOn(g) is asked every few ends; false stops.
template <class GoOn>
void JudgeCells(const TJGdata& model, double min, double max, const GapSearchOptions& options,
                const CarrierIndex& index, const std::vector<std::uint32_t>& ends,
                const std::vector<std::uint64_t>& order, int placeBits, std::size_t from, std::size_t to,
                const GoOn& goOn, std::vector<Found>& found) {
    const std::uint64_t placeMask = (std::uint64_t{1} << placeBits) - 1;
    EndJudge judge(model, min, max, options);
    std::vector<std::uint32_t> ids;
    std::vector<Carrier> own;  // the carriers of the current cell's ends
    // Where each of the three rows around the current cell's row stands in
    // the index: columns only grow along a row.
    std::size_t at[3] = {0, 0, 0};
    std::uint64_t row = std::numeric_limits<std::uint64_t>::max();
    for (std::size_t g = from; g < to;) {
        const std::uint64_t cell = order[g] >> placeBits;
        std::size_t next = g + 1;
        while (next < to && order[next] >> placeBits == cell) ++next;
        const std::uint64_t r = index.RowOf(cell);
        if (r != row) {
            row = r;
            for (int k = 0; k < 3; ++k) at[k] = r + k == 0 ? index.Size() : index.RowStart(r + k - 1);
        }
        // The rectangle of the cell's ends, widened by what a question
        // reaches and by how far a body may be from its samples: the cells
        // it covers (within one of this one) hold every candidate.
        Reach box{kInf, kInf, -kInf, -kInf};
        own.clear();
        for (std::size_t e = g; e < next; ++e) {
            const std::uint32_t q = ends[order[e] & placeMask];
            own.push_back(CarrierOf(model, q >> 1));
            const PiecePoint p = EndOf(own.back(), static_cast<int>(q & 1));
            box = {std::min(box.x1, p.x), std::min(box.y1, p.y), std::max(box.x2, p.x), std::max(box.y2, p.y)};
        }
        const double wide = max + min + index.Margin();
        const std::uint64_t r1 = index.RowOfY(box.y1 - wide), r2 = index.RowOfY(box.y2 + wide);
        const std::uint64_t c1 = index.ColumnOfX(box.x1 - wide), c2 = index.ColumnOfX(box.x2 + wide);
        ids.clear();
        for (int k = 0; k < 3; ++k) {
            if (r + k == 0) continue;
            const std::uint64_t want = r + k - 1;
            if (want < r1 || want > r2) continue;
            std::size_t& a = at[k];
            while (a < index.Size() && index.Row(a) == want && index.Column(a) < c1) ++a;
            for (std::size_t b = a; b < index.Size() && index.Row(b) == want && index.Column(b) <= c2; ++b)
                ids.push_back(index.Id(b));
        }
        judge.Take(ids, box);
        for (const std::size_t first = g; g < next; ++g) {
            if ((g - from) % kEndsPerPoll == 0 && !goOn(g - from)) return;
            Found f;
            if (judge.Judge(ends[order[g] & placeMask], own[g - first], f)) found.push_back(f);
        }
    }
}

// The marks of what the parts found, in the order of the open ends; of two
// open ends that close to each other, the first. The parts' lists are put in
// order through pointers to them: a joined copy would double the room a
// drawing with many openings takes.
void Mark(TJGdata& model, const std::vector<std::vector<Found>>& lists) {
    std::size_t total = 0;
    for (const std::vector<Found>& list : lists) total += list.size();
    std::vector<const Found*> found;
    found.reserve(total);
    for (const std::vector<Found>& list : lists)
        for (const Found& f : list) found.push_back(&f);
    std::sort(found.begin(), found.end(), [](const Found* a, const Found* b) { return a->q < b->q; });
    const auto at = [&](std::uint32_t q) -> const Found* {
        const auto it =
            std::lower_bound(found.begin(), found.end(), q, [](const Found* f, std::uint32_t v) { return f->q < v; });
        return it != found.end() && (*it)->q == q ? *it : nullptr;
    };
    for (const Found* pf : found) {
        const Found& f = *pf;
        if (f.kind == MarkKind::End && f.partner < f.q) {
            const Found* g = at(f.partner);
            if (g && g->kind == MarkKind::End && g->partner == f.q) continue;
        }
        const PiecePoint p = EndPointOfId(model, f.q);
        AppendChunked(model.b_mark, model.b_markN, kMarkChunk) = {(p.x + f.at.x) / 2, (p.y + f.at.y) / 2,
                                                                  kMarkRadiusPerGap * f.width};
        model.b_markEnds.push_back({f.q, f.partner});
        model.b_markKind.push_back(f.kind);
        model.b_markAt.push_back({f.at.x, f.at.y});
    }
    const std::size_t length = model.b_mark.size();
    model.b_markEnds.resize(length);
    model.b_markKind.resize(length, MarkKind::End);
    model.b_markAt.resize(length);
}

}  // namespace

bool& SettleEndsInTheirCells() {
    static bool settle = true;
    return settle;
}

bool MarkOpenEnds(TJGdata& model, double min, double max, const GapSearchOptions& options,
                  const GapSearchCallbacks& callbacks) {
    model.b_mark.clear();
    model.b_markEnds.clear();
    model.b_markKind.clear();
    model.b_markAt.clear();
    model.b_markN = 0;
    if (!(min <= max)) return true;
    const Pace pace(callbacks, std::max(model.EntLineN, 0) + std::max(model.EntArcN, 0));
    const CarrierIndex index(model, max + min, callbacks.abort);
    if (index.Stopped()) return false;
    std::vector<std::uint32_t> ends;
    if (!UntouchedEnds(model, index, min, max, options, pace, ends)) return false;

    // The ends sorted by their cell of the index, each its cell above its
    // place in `ends`: the ends of one cell share their candidates.
    const int placeBits = std::max(1, static_cast<int>(std::bit_width(ends.size())));
    std::vector<std::uint64_t> order(ends.size());
    const int fillParts = PartsFor(ends.size() * kPointsPerFetchedEnd);
    InParts(fillParts, [&](int part) {
        const std::size_t to = FirstOfPart(ends.size(), fillParts, part + 1);
        for (std::size_t i = FirstOfPart(ends.size(), fillParts, part); i < to; ++i) {
            const PiecePoint p = EndPointOfId(model, ends[i]);
            order[i] = index.CellOf(p.x, p.y) << placeBits | i;
        }
    });
    SortByBitsFrom(order, placeBits, {});

    // The cells are cut into parts, each judged on a thread of its own with
    // a judge and a list of its own; Mark puts the lists in the ends' order,
    // so the marks do not depend on the cut. Only this thread reports
    // progress and asks abort, in its part; the others look at the flag it
    // sets.
    const int parts = PartsFor(order.size() * kPointsPerJudgedEnd);
    std::vector<std::size_t> starts(static_cast<std::size_t>(parts) + 1);
    for (int p = 0; p <= parts; ++p) {
        std::size_t k = FirstOfPart(order.size(), parts, p);
        while (k > 0 && k < order.size() && order[k] >> placeBits == order[k - 1] >> placeBits) ++k;
        starts[static_cast<std::size_t>(p)] = k;
    }
    std::vector<std::vector<Found>> lists(static_cast<std::size_t>(parts));
    std::atomic<bool> stopped{false};
    InParts(parts, [&](int p) {
        const std::size_t from = starts[static_cast<std::size_t>(p)], to = starts[static_cast<std::size_t>(p) + 1];
        const auto goOn = [&](std::size_t g) {
            if (p == 0 && !pace.GoOn(1, g, to)) stopped = true;
            return !stopped;
        };
        JudgeCells(model, min, max, options, index, ends, order, placeBits, from, to, goOn,
                   lists[static_cast<std::size_t>(p)]);
    });
    Mark(model, lists);
    return !stopped;
}

}  // namespace tolva
