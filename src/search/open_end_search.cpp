#include "search/open_end_search.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "gfx/geometry.h"
#include "search/carrier.h"
#include "search/carrier_index.h"
#include "search/end_point_grid.h"
#include "search/gap_pair.h"
#include "search/gap_width.h"

namespace tolva {

namespace {

// Asking for Escape costs more than looking at an end point.
constexpr std::size_t kPointsPerPoll = 4096;
constexpr std::size_t kEndsPerPoll = 16;
// How far ahead of the walk the segment records are fetched.
constexpr std::size_t kAhead = 16;
constexpr double kNone = std::numeric_limits<double>::infinity();

bool HasLength(const TJwwEntLine& l) { return l.x1 != l.x2 || l.y1 != l.y2; }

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

// The segment ends that no other segment's end touches, in the order of the
// end-point grid (ends near one another come close together), then both
// ends of every arc. False when stopped.
bool UntouchedEnds(const TJGdata& model, double min, const GapSearchOptions& options, const Pace& pace,
                   std::vector<std::uint32_t>& out) {
    const EndPointGrid grid(model, 2 * min);
    const std::size_t size = grid.Size();
    const auto touches = [&](std::uint32_t pid, const EndPoint& p, const TJwwEntAttr& att, std::uint32_t qid) {
        if ((qid >> 1) == (pid >> 1)) return false;
        const TJwwEntLine& l = model.EntLine[qid >> 1];
        if (!HasLength(l) || !SameWhereAsked(att, l.att, options)) return false;
        const EndPoint q = EndPointOf(model, qid);
        return Dist(p.x, p.y, q.x, q.y) < min;
    };
    for (std::size_t begin = 0; begin < size;) {
        std::size_t end = begin + 1;
        while (end < size && grid.Row(end) == grid.Row(begin) && grid.Column(end) == grid.Column(begin)) ++end;
        for (std::size_t a = begin; a < end; ++a) {
            if (a % kPointsPerPoll == 0 && !pace.GoOn(0, a, size)) return false;
            if (a + kAhead < size) PrefetchEndPoint(model, grid.Id(a + kAhead));
            const std::uint32_t pid = grid.Id(a);
            const TJwwEntLine& l = model.EntLine[pid >> 1];
            if (!HasLength(l)) continue;
            const EndPoint p = EndPointOf(model, pid);
            // An end that touches another nearly always shares its cell.
            bool touched = false;
            for (std::size_t b = begin; b < end && !touched; ++b) touched = b != a && touches(pid, p, l.att, grid.Id(b));
            if (!touched) grid.ForEachNear(p, [&](std::uint32_t qid) { touched = touched || touches(pid, p, l.att, qid); });
            if (!touched) out.push_back(pid);
        }
        begin = end;
    }
    const auto lines = static_cast<std::uint32_t>(std::max(model.EntLineN, 0));
    for (std::uint32_t id = lines; id < lines + static_cast<std::uint32_t>(std::max(model.EntArcN, 0)); ++id) {
        if (EndCount(CarrierOf(model, id)) == 0) continue;
        out.push_back(2 * id);
        out.push_back(2 * id + 1);
    }
    return true;
}

// Cells of the body index: at least twice the distance any question reaches
// (so that the 3 x 3 cells around an end cover it), and no smaller than the
// carriers' mean length, so that the samples of all bodies stay within a few
// per carrier.
double BodyCell(const TJGdata& model, double reach) {
    double sum = 0;
    std::size_t count = 0;
    const std::uint32_t n = CarrierCount(model);
    for (std::uint32_t id = 0; id < n; ++id) {
        const double len = CarrierLength(CarrierOf(model, id));
        if (len > 0 && std::isfinite(len)) {
            sum += len;
            ++count;
        }
    }
    const double mean = count > 0 ? sum / static_cast<double>(count) : 0;
    return std::isfinite(mean) ? std::max(2 * reach, mean) : 2 * reach;
}

struct Found {
    std::uint32_t q = 0;
    MarkKind kind = MarkKind::End;
    std::uint32_t partner = 0;  // an end id for End, a carrier id otherwise
    PiecePoint at;
    double width = kNone;
};

// Widths of two kinds are equal when they differ by roundings alone: the
// same place reached as an end and as a point on a body comes out a few
// units of the last place apart, and the kinds' order must decide.
bool Shorter(double a, double b) { return a < b * (1 - 1e-9); }

// A way to close an open end: keeps the shortest offered.
struct Best {
    double width = kNone;
    std::uint32_t partner = 0;
    PiecePoint at;
    void Offer(double w, std::uint32_t p, PiecePoint x) {
        if (w < width || (w == width && p < partner)) *this = {w, p, x};
    }
};

// Looks at one end against the carriers near it.
class EndJudge {
public:
    EndJudge(const TJGdata& model, double min, double max, const GapSearchOptions& options, const CarrierIndex& index)
        : m_model(model),
          m_min(min),
          m_max(max),
          m_tol(min / 4),
          m_options(options),
          m_index(index),
          m_seen(CarrierCount(model), 0) {}

    // True with the shortest way to close end q when it is open and has one.
    bool Judge(std::uint32_t q, Found& out) {
        const std::uint32_t own = q >> 1;
        const int k = static_cast<int>(q & 1);
        const Carrier c = CarrierOf(m_model, own);
        if (EndCount(c) == 0) return false;
        const PiecePoint p = EndOf(c, k), other = EndOf(c, 1 - k);
        m_onward = PathFrom(c, k, true, m_max, m_tol);
        m_inward = PathFrom(c, k, false, m_max, m_tol);
        Best end, body, over;
        ++m_stamp;
        bool touched = false;
        m_index.ForEachNear(p.x, p.y, [&](std::uint32_t id) {
            if (touched || id == own || m_seen[id] == m_stamp) return;
            m_seen[id] = m_stamp;
            const Carrier d = CarrierOf(m_model, id);
            if (d.shape == CarrierShape::None || !SameWhereAsked(*c.att, *d.att, m_options)) return;
            if (Far(d, p)) return;
            PiecesOf(d);
            for (const Piece& piece : m_pieces) {
                if (NearestOnPiece(piece, p.x, p.y).dist < m_min) {
                    touched = true;
                    return;
                }
            }
            for (int e = 0; e < EndCount(d); ++e) {
                const PiecePoint r = EndOf(d, e);
                const double w = Dist(p.x, p.y, r.x, r.y);
                if (w >= m_min && w <= m_max) end.Offer(w, 2 * id + static_cast<std::uint32_t>(e), r);
            }
            Onward(d, id, body);
            Inward(d, id, other, over);
        });
        if (touched) return false;
        // The first place back along the body must be a way to close it.
        if (over.width < m_min || over.width > m_max) over = {};
        out = {q, MarkKind::End, end.partner, end.at, end.width};
        if (Shorter(body.width, out.width)) out = {q, MarkKind::Body, body.partner, body.at, body.width};
        if (Shorter(over.width, out.width)) out = {q, MarkKind::Over, over.partner, over.at, over.width};
        return out.width <= m_max;
    }

private:
    // Nothing of d comes within the reach of any question about p.
    bool Far(const Carrier& d, const PiecePoint& p) const {
        const double reach = m_max + m_min;
        if (d.shape == CarrierShape::Segment)
            return p.x < std::min(d.x1, d.x2) - reach || p.x > std::max(d.x1, d.x2) + reach ||
                   p.y < std::min(d.y1, d.y2) - reach || p.y > std::max(d.y1, d.y2) + reach;
        const double fromCentre = Dist(p.x, p.y, d.cx, d.cy);
        const double outer = d.r * std::max(1.0, std::fabs(d.he)), inner = d.r * std::min(1.0, std::fabs(d.he));
        return fromCentre > outer + reach || fromCentre < inner - reach;
    }

    void PiecesOf(const Carrier& d) {
        m_pieces.clear();
        switch (d.shape) {
            case CarrierShape::Segment: m_pieces.push_back(LinePiece(d.x1, d.y1, d.x2, d.y2)); break;
            case CarrierShape::Ellipse: m_pieces = BodyPieces(d, m_tol); break;
            default: m_pieces.push_back(ArcPiece(d.cx, d.cy, d.r, d.s, d.d)); break;
        }
    }

    bool NearEnds(const Carrier& d, const PiecePoint& x) const {
        for (int e = 0; e < EndCount(d); ++e) {
            const PiecePoint r = EndOf(d, e);
            if (Dist(x.x, x.y, r.x, r.y) < m_min) return true;
        }
        return false;
    }

    // Going on past the end, where the way first meets d away from its ends.
    void Onward(const Carrier& d, std::uint32_t id, Best& body) const {
        double offset = 0;
        for (const Piece& way : m_onward) {
            const double len = PieceLength(way);
            for (const Piece& piece : m_pieces) {
                const Crossings x = Cross(way, piece);
                for (int i = 0; i < x.n; ++i) {
                    const Crossing& c = x.c[static_cast<std::size_t>(i)];
                    const double w = offset + c.ta * len;
                    if (w >= m_min && w <= m_max && !NearEnds(d, c.at)) body.Offer(w, id, c.at);
                }
            }
            offset += len;
        }
    }

    // Back along the end's own body, the first place d meets it: a crossing,
    // or an end of d lying on it (kept only when it is the first of all
    // carriers, so that the piece cut back touches nothing else). A place at the body's other end is where
    // it joins the next piece of its outline, not a crossing.
    void Inward(const Carrier& d, std::uint32_t id, const PiecePoint& other, Best& over) const {
        double offset = 0;
        const auto meet = [&](double w, const PiecePoint& at) {
            if (Dist(at.x, at.y, other.x, other.y) >= m_min) over.Offer(w, id, at);
        };
        for (const Piece& way : m_inward) {
            const double len = PieceLength(way);
            for (const Piece& piece : m_pieces) {
                const Crossings x = Cross(way, piece);
                for (int i = 0; i < x.n; ++i) meet(offset + x.c[static_cast<std::size_t>(i)].ta * len, x.c[static_cast<std::size_t>(i)].at);
            }
            for (int e = 0; e < EndCount(d); ++e) {
                const PiecePoint r = EndOf(d, e);
                const Nearest n = NearestOnPiece(way, r.x, r.y);
                if (n.dist < m_min) meet(offset + n.t * len, PieceAt(way, n.t));
            }
            offset += len;
        }
    }

    const TJGdata& m_model;
    double m_min, m_max, m_tol;
    const GapSearchOptions& m_options;
    const CarrierIndex& m_index;
    std::vector<std::uint32_t> m_seen;
    std::uint32_t m_stamp = 0;
    std::vector<Piece> m_onward, m_inward, m_pieces;
};

PiecePoint EndPointOfId(const TJGdata& model, std::uint32_t q) { return EndOf(CarrierOf(model, q >> 1), static_cast<int>(q & 1)); }

// The marks of what was found, in the order of the open ends; of two open
// ends that close to each other, the first.
void Mark(TJGdata& model, std::vector<Found>& found) {
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.q < b.q; });
    const auto at = [&](std::uint32_t q) -> const Found* {
        const auto it = std::lower_bound(found.begin(), found.end(), q, [](const Found& f, std::uint32_t v) { return f.q < v; });
        return it != found.end() && it->q == q ? &*it : nullptr;
    };
    for (const Found& f : found) {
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

bool MarkOpenEnds(TJGdata& model, double min, double max, const GapSearchOptions& options,
                  const GapSearchCallbacks& callbacks) {
    model.b_mark.clear();
    model.b_markEnds.clear();
    model.b_markKind.clear();
    model.b_markAt.clear();
    model.b_markN = 0;
    if (!(min <= max)) return true;
    const Pace pace(callbacks, std::max(model.EntLineN, 0) + std::max(model.EntArcN, 0));
    std::vector<std::uint32_t> ends;
    if (!UntouchedEnds(model, min, options, pace, ends)) return false;

    std::vector<CarrierIndex::Point> places(ends.size());
    for (std::size_t i = 0; i < ends.size(); ++i) {
        const PiecePoint p = EndPointOfId(model, ends[i]);
        places[i] = {p.x, p.y};
    }
    const CarrierIndex index(model, BodyCell(model, max + min), places, callbacks.abort);
    if (index.Stopped()) return false;
    places = {};

    EndJudge judge(model, min, max, options, index);
    std::vector<Found> found;
    bool stopped = false;
    for (std::size_t i = 0; i < ends.size(); ++i) {
        if (i % kEndsPerPoll == 0 && !pace.GoOn(1, i, ends.size())) {
            stopped = true;
            break;
        }
        Found f;
        if (judge.Judge(ends[i], f)) found.push_back(f);
    }
    Mark(model, found);
    return !stopped;
}

}  // namespace tolva
