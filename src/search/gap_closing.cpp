#include "search/gap_closing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <numeric>
#include <optional>
#include <unordered_map>

#include "drawing/arc_angles.h"
#include "gfx/geometry.h"
#include "search/carrier.h"
#include "search/closing_carrier.h"
#include "search/closing_ends.h"
#include "search/closing_meeting.h"
#include "search/closing_neighbourhood.h"
#include "search/gap_search_budget.h"
#include "search/mark_index.h"
#include "search/open_end_search.h"

namespace tolva {

// How the gaps are closed: as a draughtsman closes them, each line
// lengthened or shortened along itself, an arc along its circle, and
// nothing ever tilted.
//
// Ends closer to each other than the minimum already touch: the search
// never reports them, so they form one node (a corner, a T, a segment drawn
// twice) and move together or not at all. Nodes joined by gaps, and an end
// with the body it stops short of or runs through, form a chain; a chain
// closes as a whole onto one point, or stays open as a whole, so that an end
// in several gaps never ends up in two places. The point lies on every
// carrier of the chain (MeetingPoint says which and why there may be none),
// so that every end moves along its own carrier.
//
// A chain stays open when an end would move further than the maximum (in
// drawing millimetres), when a segment or an arc would become shorter than
// the minimum or turn over, or when the same search of the closed drawing
// (between ends or for open ends, with the same limits and filters) would
// find a gap that involves a moved end and was not found before, or would
// no longer find a gap left open. The last is checked by searching the
// closed drawing, as often as reopened chains change it.
//
// Every move is judged on the numbers that will be written: the file's own
// doubles, which the writer puts down as the shortest text that reads back
// to them.

namespace {

constexpr double kRad = std::numbers::pi / 180.0;

class UnionFind {
public:
    std::uint32_t Add() {
        m_parent.push_back(static_cast<std::uint32_t>(m_parent.size()));
        return m_parent.back();
    }
    std::uint32_t Find(std::uint32_t a) {
        while (m_parent[a] != a) {
            m_parent[a] = m_parent[m_parent[a]];
            a = m_parent[a];
        }
        return a;
    }
    void Union(std::uint32_t a, std::uint32_t b) {
        a = Find(a);
        b = Find(b);
        if (a != b) m_parent[std::max(a, b)] = std::min(a, b);
    }

private:
    std::vector<std::uint32_t> m_parent;
};

double FileX(const TJwwEntLine& l, std::uint32_t id) { return (id & 1) == 0 ? l.x1 : l.x2; }
double FileY(const TJwwEntLine& l, std::uint32_t id) { return (id & 1) == 0 ? l.y1 : l.y2; }

// An end stopped short of a carrier's body or run through it, and where.
struct Partner {
    std::uint32_t local = 0;  // the end's local index
    std::uint32_t carrier = 0;
    TPointD at;  // drawing millimetres
};

constexpr std::uint32_t kNoEnd = 0xFFFFFFFF;

class ClosingPlanner {
public:
    ClosingPlanner(const TJGdata& model, const FinishedSearch& search, int marks)
        : m_model(model), m_search(search), m_marks(marks) {}

    GapClosing Plan();

private:
    MarkKind KindOf(int k) const {
        const auto i = static_cast<std::size_t>(k);
        return i < m_model.b_markKind.size() ? m_model.b_markKind[i] : MarkKind::End;
    }
    bool ValidMark(int k) const;
    bool IsArcEnd(std::uint32_t id) const { return !IsSegment(m_model, id >> 1); }
    // An end of a segment of no length: a dot, no line. The search for open
    // ends takes it for nothing, so after it a dot neither holds the ends it
    // lies on nor moves with them; the search between ends takes it for a
    // segment, which closing cannot move.
    bool IsDot(std::uint32_t id) const {
        if (IsArcEnd(id)) return false;
        const TJwwEntLine& l = LineOf(id);
        return l.x1 == l.x2 && l.y1 == l.y2;
    }
    const TJwwEntLine& LineOf(std::uint32_t id) const { return m_model.EntLine[id >> 1]; }
    const TJwwEntArc& ArcOf(std::uint32_t id) const {
        return m_model.EntArc[(id >> 1) - static_cast<std::uint32_t>(m_model.EntLineN)];
    }
    double ScaleOf(std::uint32_t id) const { return CarrierScale(m_model, id >> 1); }
    std::uint32_t Local(std::uint32_t id);
    const std::uint32_t* Find(std::uint32_t id) const {
        const auto it = m_local.find(id);
        return it == m_local.end() ? nullptr : &it->second;
    }
    // The chain of mark k; kNoEnd for a mark that cannot be closed.
    std::uint32_t ChainOfMark(int k) const {
        const std::uint32_t q = m_markEnd[static_cast<std::size_t>(k)];
        return q == kNoEnd ? kNoEnd : m_chain[q];
    }
    bool OpenMark(int k) const {
        const std::uint32_t chain = ChainOfMark(k);
        return chain == kNoEnd || m_open.count(chain) > 0;
    }
    void CollectEnds();
    void PlaceChains();
    void PlaceChain(std::size_t first, std::size_t last, const Partner* partners, const Partner* partnersEnd);
    bool PlaceEnd(std::uint32_t e, const TPointD& at, double frame);
    bool ReopenShortCarriers();
    bool ShrinksSegment(std::uint32_t k) const;
    bool ShrinksArc(std::uint32_t k) const;
    void KeepSegmentsToSearch();
    void KeepSegmentsAroundMoves();
    bool Compared(const TJGdata& in, int k) const;
    void FillClosed(TJGdata& closed) const;
    // The closed drawing holds the kept segments, then every arc and circle.
    std::uint32_t ModelCarrier(std::uint32_t closedCarrier) const {
        if (m_kept.empty()) return closedCarrier;
        const auto kept = static_cast<std::uint32_t>(m_kept.size());
        return closedCarrier < kept ? m_kept[closedCarrier]
                                    : closedCarrier - kept + static_cast<std::uint32_t>(m_model.EntLineN);
    }
    std::uint32_t ModelEnd(std::uint32_t closedEnd) const { return 2 * ModelCarrier(closedEnd >> 1) + (closedEnd & 1); }
    std::uint32_t ClosedSegment(std::uint32_t segment) const {
        if (m_kept.empty()) return segment;
        return static_cast<std::uint32_t>(std::lower_bound(m_kept.begin(), m_kept.end(), segment) - m_kept.begin());
    }
    bool ReopenWhereSearchDiffers(TJGdata& closed);
    bool Reopen(std::uint32_t chain, GapFate why);
    bool ReopenCarrierChains(std::uint32_t carrier, GapFate why);
    bool AnyClosed() const { return m_open.size() < m_runs.size(); }
    void Apply(TJGdata& closed) const;

    const TJGdata& m_model;
    const FinishedSearch& m_search;
    int m_marks;

    std::unordered_map<std::uint32_t, std::uint32_t> m_local;  // end id -> local index
    std::vector<std::uint32_t> m_ids;                          // local index -> end id
    std::vector<std::uint32_t> m_markEnd;                      // mark -> local index of its open end, or kNoEnd
    std::vector<Partner> m_partners;                           // of Body and Over marks, by chain once placed
    std::vector<std::uint32_t> m_node, m_chain;                // local index -> the root of its node and of its chain
    std::vector<std::uint32_t> m_order;                        // local indices by chain, node and id
    std::unordered_map<std::uint32_t, std::pair<std::size_t, std::size_t>> m_runs;  // chain -> its run of m_order
    // Where each end goes in the file's numbers: a segment's end to
    // (m_newX, m_newY), an arc's to the angle m_newX.
    std::vector<double> m_newX, m_newY;
    std::vector<bool> m_moves;                          // it goes there: its chain is closed
    std::unordered_map<std::uint32_t, GapFate> m_open;  // chain -> why it stays open
    std::optional<TouchingEnds> m_touching;             // until the segments to search are known
    // The segments the closed drawing holds, none for the whole: in the
    // model's order, so that the search finds their gaps in its order.
    std::vector<std::uint32_t> m_kept;
    // After the search for open ends, where the closed drawing is searched:
    // only the marks of ends near the moved ones are compared.
    std::optional<ClosingNeighbourhood> m_around;
};

std::uint32_t ClosingPlanner::Local(std::uint32_t id) {
    const auto [it, added] = m_local.try_emplace(id, static_cast<std::uint32_t>(m_ids.size()));
    if (added) m_ids.push_back(id);
    return it->second;
}

// Ends of segments and arcs; a partner that is any carrier, with a finite
// crossing. A mark made otherwise (not by a search of this drawing) is
// left open.
bool ClosingPlanner::ValidMark(int k) const {
    const auto i = static_cast<std::size_t>(k);
    const Tb_MarkEnds& e = m_model.b_markEnds[i];
    if (!HasEnds(m_model, e.a >> 1)) return false;
    if (KindOf(k) == MarkKind::End) return HasEnds(m_model, e.b >> 1);
    return e.b < CarrierCount(m_model) && i < m_model.b_markAt.size() && std::isfinite(m_model.b_markAt[i].x) &&
           std::isfinite(m_model.b_markAt[i].y);
}

void ClosingPlanner::CollectEnds() {
    UnionFind nodes;
    auto local = [&](std::uint32_t id) {
        const std::size_t before = m_ids.size();
        const std::uint32_t k = Local(id);
        if (m_ids.size() > before) nodes.Add();
        return k;
    };
    m_markEnd.assign(static_cast<std::size_t>(m_marks), kNoEnd);
    for (int k = 0; k < m_marks; ++k) {
        if (!ValidMark(k)) continue;
        const Tb_MarkEnds& e = m_model.b_markEnds[static_cast<std::size_t>(k)];
        m_markEnd[static_cast<std::size_t>(k)] = local(e.a);
        if (KindOf(k) == MarkKind::End) {
            local(e.b);
        } else {
            const Tb_MarkPoint& x = m_model.b_markAt[static_cast<std::size_t>(k)];
            m_partners.push_back({m_markEnd[static_cast<std::size_t>(k)], e.b, {x.x, x.y}});
        }
    }
    // New ends join the walk as they are found. They lie near the ends of
    // the marks, and so do the ends of segments that the check of the
    // closed drawing asks about: the ends near both ends of each marked
    // segment are filed in one go.
    m_touching.emplace(m_model, m_search.min, m_search.max);
    std::vector<std::uint32_t> around = m_ids;
    for (const std::uint32_t id : m_ids) {
        if (!IsArcEnd(id)) around.push_back(id ^ 1);
    }
    m_touching->Gather(around);
    std::vector<std::uint32_t> near;
    for (std::size_t k = 0; k < m_ids.size(); ++k) {
        m_touching->Find(m_ids[k], near);
        for (const std::uint32_t q : near) {
            if (!(m_search.options.openEnds && IsDot(q))) nodes.Union(static_cast<std::uint32_t>(k), local(q));
        }
    }
    UnionFind chains = nodes;
    for (int k = 0; k < m_marks; ++k) {
        if (m_markEnd[static_cast<std::size_t>(k)] == kNoEnd || KindOf(k) != MarkKind::End) continue;
        const Tb_MarkEnds& e = m_model.b_markEnds[static_cast<std::size_t>(k)];
        chains.Union(m_local.at(e.a), m_local.at(e.b));
    }
    m_node.resize(m_ids.size());
    m_chain.resize(m_ids.size());
    for (std::uint32_t k = 0; k < m_ids.size(); ++k) {
        m_node[k] = nodes.Find(k);
        m_chain[k] = chains.Find(k);
    }
}

void ClosingPlanner::PlaceChains() {
    m_newX.resize(m_ids.size());
    m_newY.resize(m_ids.size());
    m_moves.assign(m_ids.size(), false);
    m_order.resize(m_ids.size());
    std::iota(m_order.begin(), m_order.end(), 0u);
    std::sort(m_order.begin(), m_order.end(), [&](std::uint32_t a, std::uint32_t b) {
        if (m_chain[a] != m_chain[b]) return m_chain[a] < m_chain[b];
        if (m_node[a] != m_node[b]) return m_node[a] < m_node[b];
        return m_ids[a] < m_ids[b];
    });
    std::stable_sort(m_partners.begin(), m_partners.end(),
                     [&](const Partner& a, const Partner& b) { return m_chain[a.local] < m_chain[b.local]; });
    const Partner* partner = m_partners.data();
    const Partner* const partnersEnd = partner + m_partners.size();
    for (std::size_t first = 0; first < m_order.size();) {
        const std::uint32_t chain = m_chain[m_order[first]];
        std::size_t last = first + 1;
        while (last < m_order.size() && m_chain[m_order[last]] == chain) ++last;
        const Partner* partnerLast = partner;
        while (partnerLast != partnersEnd && m_chain[partnerLast->local] == chain) ++partnerLast;
        m_runs[chain] = {first, last};
        PlaceChain(first, last, partner, partnerLast);
        partner = partnerLast;
        first = last;
    }
}

// The chain is solved in the numbers of its first end's layer group scale,
// which are the file's own for every end of that scale.
void ClosingPlanner::PlaceChain(std::size_t first, std::size_t last, const Partner* partners,
                                const Partner* partnersEnd) {
    const std::uint32_t chain = m_chain[m_order[first]];
    const double frame = ScaleOf(m_ids[m_order[first]]);
    ClosingPlace place;
    std::vector<std::uint32_t> carriers;
    auto addCarrier = [&](std::uint32_t carrier) {
        if (std::find(carriers.begin(), carriers.end(), carrier) != carriers.end()) return;
        carriers.push_back(carrier);
        place.carriers.push_back(CarrierIn(m_model, carrier, frame));
    };
    double magnitude = 0;
    std::size_t points = 0;
    auto addPoint = [&](const TPointD& p) {
        place.near.x += p.x;
        place.near.y += p.y;
        magnitude = std::max({magnitude, std::fabs(p.x), std::fabs(p.y)});
        ++points;
    };
    for (std::size_t k = first; k < last; ++k) {
        const std::uint32_t id = m_ids[m_order[k]];
        addCarrier(id >> 1);
        const TPointD p = EndIn(m_model, id, frame);
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            Reopen(chain, GapFate::NoCarrier);
            return;
        }
        addPoint(p);
        const bool nodeStarts = k == first || m_node[m_order[k]] != m_node[m_order[k - 1]];
        if (nodeStarts) {
            place.nodes.push_back(p);
            // A drawn joint: every end of the node at this very point.
            std::size_t end = k + 1;
            bool one = true;
            for (; end < last && m_node[m_order[end]] == m_node[m_order[k]]; ++end) {
                const TPointD q = EndIn(m_model, m_ids[m_order[end]], frame);
                one = one && q.x == p.x && q.y == p.y;
            }
            if (end > k + 1 && one) place.joints.push_back(p);
        }
    }
    for (const Partner* b = partners; b != partnersEnd; ++b) {
        addCarrier(b->carrier);
        const TPointD x{b->at.x * frame, b->at.y * frame};
        place.bodies.push_back(x);
        addPoint(x);
    }
    place.near = {place.near.x / static_cast<double>(points), place.near.y / static_cast<double>(points)};

    const Meeting m = MeetingPoint(place, TouchTolerance(m_search.min * frame, magnitude), m_search.max * frame);
    if (m.fate != GapFate::Closed) {
        Reopen(chain, m.fate);
        return;
    }
    for (std::size_t k = first; k < last; ++k) {
        if (!PlaceEnd(m_order[k], m.at, frame)) return;
    }
}

// One end of a closed chain onto the meeting point, judged on what will be
// written: it moves no further than the maximum and stays on its carrier,
// both taken in the file's own numbers of the end, where a segment far out
// keeps the length and the direction its numbers give it.
bool ClosingPlanner::PlaceEnd(std::uint32_t e, const TPointD& at, double frame) {
    const std::uint32_t id = m_ids[e];
    const std::uint32_t chain = m_chain[e];
    const double s = ScaleOf(id);
    const ClosingCarrier own = CarrierIn(m_model, id >> 1, s);
    const TPointD from = EndIn(m_model, id, s);
    TPointD to;
    if (IsArcEnd(id)) {
        const ClosingCarrier k = CarrierIn(m_model, id >> 1, frame);
        const double was = ArcEndAngle(ArcOf(id), id);
        const double toward = AngleAt(k, at);
        m_newX[e] = was + std::remainder(toward - was, 360.0);
        to = PointAtAngle(own, m_newX[e]);
    } else {
        m_newX[e] = s == frame ? at.x : at.x / frame * s;
        m_newY[e] = s == frame ? at.y : at.y / frame * s;
        to = {m_newX[e], m_newY[e]};
    }
    if (!std::isfinite(to.x) || !std::isfinite(to.y) || !(MoveLength(from, to, s) <= m_search.max)) {
        Reopen(chain, GapFate::TooFar);
        return false;
    }
    const double magnitude = std::max({std::fabs(from.x), std::fabs(from.y), std::fabs(to.x), std::fabs(to.y)});
    if (!(DistanceTo(own, to) <= TouchTolerance(m_search.min * s, magnitude))) {
        Reopen(chain, GapFate::NotOnePoint);
        return false;
    }
    m_moves[e] = true;
    return true;
}

bool ClosingPlanner::Reopen(std::uint32_t chain, GapFate why) {
    if (!m_open.try_emplace(chain, why).second) return false;
    const auto [first, last] = m_runs.at(chain);
    for (std::size_t k = first; k < last; ++k) m_moves[m_order[k]] = false;
    return true;
}

bool ClosingPlanner::ReopenCarrierChains(std::uint32_t carrier, GapFate why) {
    bool reopened = false;
    for (std::uint32_t id = 2 * carrier; id <= 2 * carrier + 1; ++id) {
        const std::uint32_t* k = Find(id);
        if (k != nullptr && m_moves[*k]) reopened = Reopen(m_chain[*k], why) || reopened;
    }
    return reopened;
}

// A segment whose ends would come closer than the minimum would be gone
// from the drawing in all but name; one whose end passes the other would
// point the other way.
bool ClosingPlanner::ShrinksSegment(std::uint32_t k) const {
    const std::uint32_t id = m_ids[k];
    const TJwwEntLine& l = LineOf(id);
    const std::uint32_t* other = Find(id ^ 1);
    const bool otherMoves = other != nullptr && m_moves[*other];
    const double ox = otherMoves ? m_newX[*other] : FileX(l, id ^ 1);
    const double oy = otherMoves ? m_newY[*other] : FileY(l, id ^ 1);
    // Lengths from the differences of the numbers written, so that rounding
    // by the scale can hide no shrinking.
    const double s = ScaleOf(id);
    const double before = std::hypot((l.x2 - l.x1) / s, (l.y2 - l.y1) / s);
    const double after = std::hypot((m_newX[k] - ox) / s, (m_newY[k] - oy) / s);
    const double turned =
        (m_newX[k] - ox) * (FileX(l, id) - FileX(l, id ^ 1)) + (m_newY[k] - oy) * (FileY(l, id) - FileY(l, id ^ 1));
    return (after < m_search.min && after < before) || !(turned > 0);
}

// The same for an arc: its sweep, followed through the moves of its ends,
// must stay above the minimum and within one turn.
bool ClosingPlanner::ShrinksArc(std::uint32_t k) const {
    const std::uint32_t id = m_ids[k];
    const TJwwEntArc& a = ArcOf(id);
    double sa = a.sa, ea = a.ea;
    for (std::uint32_t end = (id & ~1u); end <= (id | 1u); ++end) {
        const std::uint32_t* j = Find(end);
        if (j != nullptr && m_moves[*j]) ((end & 1) == 0 ? sa : ea) = m_newX[*j];
    }
    const double sweep = ArcRunOf(a).d + (ea - a.ea - (sa - a.sa)) * kRad;
    // No shorter than its smaller semi-axis turned by the sweep.
    const double length = sweep * std::fabs(a.cr) * std::min(1.0, std::fabs(a.he)) / ScaleOf(id);
    return !(sweep > 0 && sweep <= 2 * std::numbers::pi + 1e-9) || (length < m_search.min);
}

bool ClosingPlanner::ReopenShortCarriers() {
    bool reopened = false;
    for (std::uint32_t k = 0; k < m_ids.size(); ++k) {
        if (!m_moves[k]) continue;
        const std::uint32_t id = m_ids[k];
        if (IsArcEnd(id) ? ShrinksArc(k) : ShrinksSegment(k))
            reopened = ReopenCarrierChains(id >> 1, GapFate::ZeroLength) || reopened;
    }
    return reopened;
}

void ClosingPlanner::Apply(TJGdata& closed) const {
    for (std::uint32_t k = 0; k < m_ids.size(); ++k) {
        const std::uint32_t id = m_ids[k];
        if (IsArcEnd(id)) {
            // The search between ends has no arcs to look at.
            if (closed.EntArc.empty()) continue;
            TJwwEntArc& to = closed.EntArc[(id >> 1) - static_cast<std::uint32_t>(m_model.EntLineN)];
            ((id & 1) == 0 ? to.sa : to.ea) = m_moves[k] ? m_newX[k] : ArcEndAngle(ArcOf(id), id);
            continue;
        }
        // A segment left out never moves.
        const std::uint32_t segment = ClosedSegment(id >> 1);
        if (segment >= closed.EntLine.size() || (!m_kept.empty() && m_kept[segment] != (id >> 1))) continue;
        const TJwwEntLine& from = LineOf(id);
        TJwwEntLine& to = closed.EntLine[segment];
        const double x = m_moves[k] ? m_newX[k] : FileX(from, id);
        const double y = m_moves[k] ? m_newY[k] : FileY(from, id);
        ((id & 1) == 0 ? to.x1 : to.x2) = x;
        ((id & 1) == 0 ? to.y1 : to.y2) = y;
    }
}

// The closed drawing searched as the written file would be, by the search
// the run used: every gap it shows must be one left open, and every such
// gap left open must still show. After the search for open ends, ends near
// each other that both touch a line are no gap, and an end that a closing
// leaves open, or brings within the maximum of another, is a new one.
bool ClosingPlanner::ReopenWhereSearchDiffers(TJGdata& closed) {
    const bool openEnds = m_search.options.openEnds;
    if (openEnds) {
        MarkOpenEnds(closed, m_search.min, m_search.max, m_search.options, {});
    } else {
        MarkGapsBetween(closed, m_search.min, m_search.max, m_search.options, {}, DefaultPairBudget(closed.EntLineN));
    }
    // The search between ends finds no other kind than End.
    auto compared = [&](int k) { return openEnds || KindOf(k) == MarkKind::End; };
    MarkIndex before(static_cast<std::size_t>(m_marks));
    for (int k = 0; k < m_marks; ++k) {
        if (compared(k)) before.Add(m_model.b_mark, k);
    }
    MarkIndex after(static_cast<std::size_t>(closed.b_markN));
    for (int k = 0; k < closed.b_markN; ++k) after.Add(closed.b_mark, k);

    // The chains on both carriers of a mark: the partner of a mark of kind
    // End is an end, of the other kinds a carrier.
    auto reopenMark = [&](const TJGdata& in, int k) {
        const auto i = static_cast<std::size_t>(k);
        const Tb_MarkEnds& e = in.b_markEnds[i];
        const bool endPartner = i >= in.b_markKind.size() || in.b_markKind[i] == MarkKind::End;
        const bool closedMark = &in == &closed;
        const bool a = ReopenCarrierChains((closedMark ? ModelEnd(e.a) : e.a) >> 1, GapFate::NewGap);
        const std::uint32_t b =
            !endPartner ? (closedMark ? ModelCarrier(e.b) : e.b) : (closedMark ? ModelEnd(e.b) : e.b) >> 1;
        return ReopenCarrierChains(b, GapFate::NewGap) || a;
    };
    bool differs = false, reopened = false;
    for (int j = 0; j < closed.b_markN; ++j) {
        if (!Compared(closed, j)) continue;
        const int k = before.FindNear(m_model.b_mark, closed.b_mark[static_cast<std::size_t>(j)]);
        if (k >= 0 && OpenMark(k)) continue;
        differs = true;
        bool here = reopenMark(closed, j);
        // A closed gap found again between end points that did not move.
        if (!here && k >= 0) here = Reopen(ChainOfMark(k), GapFate::NewGap);
        reopened = reopened || here;
    }
    for (int k = 0; k < m_marks; ++k) {
        if (!compared(k) || !OpenMark(k) || !Compared(m_model, k) ||
            after.FindNear(closed.b_mark, m_model.b_mark[static_cast<std::size_t>(k)]) >= 0)
            continue;
        differs = true;
        reopened = reopenMark(m_model, k) || reopened;
    }
    // A difference no single chain explains: nothing closes, which leaves
    // the drawing as the search found it.
    if (differs && !reopened) {
        for (const auto& [chain, run] : m_runs) reopened = Reopen(chain, GapFate::NewGap) || reopened;
    }
    return reopened;
}

// The search between ends finds a gap between two segments only where
// their ends lie within the maximum: a gap that involves a moved end, or
// that a move takes away, lies between a moved segment and a segment with
// an end within twice the maximum of one of the moved segment's ends as
// they were. Those, and the segments of the marks, which are looked for
// again, are all the closed drawing needs to hold; the rest of it is the
// drawing the search has already searched. After the search for open ends,
// what the closed drawing holds is chosen otherwise (KeepSegmentsAroundMoves).
void ClosingPlanner::KeepSegmentsToSearch() {
    if (m_search.options.openEnds) {
        m_touching.reset();
        KeepSegmentsAroundMoves();
        return;
    }
    const auto segments = static_cast<std::uint32_t>(std::max(0, m_model.EntLineN));
    std::vector<bool> keep(segments, false);
    for (int k = 0; k < m_marks; ++k) {
        if (m_markEnd[static_cast<std::size_t>(k)] == kNoEnd || KindOf(k) != MarkKind::End) continue;
        const Tb_MarkEnds& e = m_model.b_markEnds[static_cast<std::size_t>(k)];
        for (const std::uint32_t end : {e.a, e.b}) {
            if ((end >> 1) < segments) keep[end >> 1] = true;
        }
    }
    std::vector<std::uint32_t> moved;
    for (std::uint32_t k = 0; k < m_ids.size(); ++k) {
        const std::uint32_t segment = m_ids[k] >> 1;
        if (!m_moves[k] || segment >= segments) continue;
        keep[segment] = true;
        moved.insert(moved.end(), {2 * segment, 2 * segment + 1});
    }
    m_touching->Gather(moved);
    for (const std::uint32_t end : moved)
        m_touching->ForEachSegmentEndWithin(end, 3, [&](std::uint32_t id) { keep[id >> 1] = true; });
    m_touching.reset();
    for (std::uint32_t k = 0; k < segments; ++k) {
        if (keep[k]) m_kept.push_back(k);
    }
    // All of it: the whole, without the numbering.
    if (m_kept.size() == segments) m_kept.clear();
}

// The search for open ends judges an end by the carriers within the
// maximum and the minimum of it (its reach), and marks it once with a
// partner end within the maximum, whose judgement counts as well. A closing
// changes the moved ends' carriers, and the drawing within the maximum of
// them: the marks of ends within twice the maximum and a reach of these
// carriers may change (and a maximum more, for a mark that looks the same
// as one of them), and those are the marks compared. Judged again in the
// closed drawing they need every carrier within another two maxima and a
// reach: the closed drawing holds those segments, and every arc and circle,
// which are few. A reach is taken twice over, to spare the curves' chords
// and roundings.
void ClosingPlanner::KeepSegmentsAroundMoves() {
    std::vector<std::uint32_t> moved;
    double magnitude = 0;
    for (std::uint32_t k = 0; k < m_ids.size(); ++k) {
        if (!m_moves[k]) continue;
        moved.push_back(m_ids[k] >> 1);
        const Carrier c = CarrierOf(m_model, moved.back());
        magnitude = std::max({magnitude, std::fabs(c.x1), std::fabs(c.y1), std::fabs(c.x2), std::fabs(c.y2),
                              std::fabs(c.cx) + std::fabs(c.r), std::fabs(c.cy) + std::fabs(c.r)});
    }
    std::sort(moved.begin(), moved.end());
    moved.erase(std::unique(moved.begin(), moved.end()), moved.end());
    const double max = m_search.max, min = m_search.min;
    const double rounding = 64 * std::numeric_limits<double>::epsilon() * magnitude;
    const double reach = 2 * (max + min);
    const double compared = 1.01 * (3 * max + reach) + rounding;
    const double kept = 1.01 * (5 * max + 2 * reach) + 2 * rounding;
    if (!(compared > 0) || !std::isfinite(kept)) return;
    m_around.emplace(m_model, moved, compared, kept);
    if (m_around->Whole()) {
        m_around.reset();
        return;
    }
    m_kept = m_around->SegmentsNear();
    // All of it: the whole, without the numbering.
    if (m_kept.size() == static_cast<std::size_t>(std::max(0, m_model.EntLineN))) m_kept.clear();
}

// Whether mark k of in (the model or the closed drawing) is compared: all
// but those of ends far from the moved carriers after the search for open
// ends.
bool ClosingPlanner::Compared(const TJGdata& in, int k) const {
    if (!m_around) return true;
    const std::uint32_t a = in.b_markEnds[static_cast<std::size_t>(k)].a;
    const std::uint32_t end = &in == &m_model ? a : ModelEnd(a);
    // A mark not made by the search, or of an end of no finite place, is
    // compared as it stands. The search places an end as the carrier's end.
    if (end >> 1 >= CarrierCount(m_model)) return true;
    const PiecePoint p = EndOf(CarrierOf(m_model, end >> 1), static_cast<int>(end & 1));
    return !std::isfinite(p.x) || !std::isfinite(p.y) || m_around->Near({p.x, p.y});
}

void ClosingPlanner::FillClosed(TJGdata& closed) const {
    closed.Zusun = m_model.Zusun;
    closed.LGrpScale = m_model.LGrpScale;
    if (m_kept.empty()) {
        closed.EntLine.assign(m_model.EntLine.begin(), m_model.EntLine.begin() + m_model.EntLineN);
    } else {
        closed.EntLine.reserve(m_kept.size());
        for (const std::uint32_t k : m_kept) closed.EntLine.push_back(m_model.EntLine[k]);
    }
    closed.EntLineN = static_cast<int>(closed.EntLine.size());
    if (m_search.options.openEnds) {
        closed.EntArc.assign(m_model.EntArc.begin(), m_model.EntArc.begin() + m_model.EntArcN);
        closed.EntArcN = m_model.EntArcN;
        closed.EntCirc.assign(m_model.EntCirc.begin(), m_model.EntCirc.begin() + m_model.EntCircN);
        closed.EntCircN = m_model.EntCircN;
    }
}

GapClosing ClosingPlanner::Plan() {
    CollectEnds();
    PlaceChains();
    while (AnyClosed() && ReopenShortCarriers()) {
    }
    if (AnyClosed()) {
        KeepSegmentsToSearch();
        TJGdata closed;
        FillClosed(closed);
        do {
            while (ReopenShortCarriers()) {
            }
            if (!AnyClosed()) break;
            Apply(closed);
        } while (ReopenWhereSearchDiffers(closed));
    }

    GapClosing c;
    c.fates.reserve(static_cast<std::size_t>(m_marks));
    for (int k = 0; k < m_marks; ++k) {
        const std::uint32_t chain = ChainOfMark(k);
        const auto it = m_open.find(chain);
        const GapFate fate = chain == kNoEnd ? GapFate::NoCarrier : it == m_open.end() ? GapFate::Closed : it->second;
        c.fates.push_back(fate);
        ++(fate == GapFate::Closed ? c.closed : c.open);
    }
    for (std::uint32_t k = 0; k < m_ids.size(); ++k) {
        if (!m_moves[k]) continue;
        const std::uint32_t id = m_ids[k];
        if (IsArcEnd(id)) {
            if (m_newX[k] != ArcEndAngle(ArcOf(id), id)) c.moves.push_back({id, 0, 0, m_newX[k]});
        } else if (m_newX[k] != FileX(LineOf(id), id) || m_newY[k] != FileY(LineOf(id), id)) {
            c.moves.push_back({id, m_newX[k], m_newY[k]});
        }
    }
    std::sort(c.moves.begin(), c.moves.end(),
              [](const EndPointMove& a, const EndPointMove& b) { return a.end < b.end; });
    return c;
}

}  // namespace

GapClosing PlanGapClosing(const TJGdata& model, const FinishedSearch& search) {
    const int marks = std::max(
        0, std::min({model.b_markN, static_cast<int>(model.b_mark.size()), static_cast<int>(model.b_markEnds.size())}));
    GapClosing c = ClosingPlanner(model, search, marks).Plan();
    // Marks without their end points (not made by the search) cannot be closed.
    for (int k = marks; k < model.b_markN; ++k) {
        c.fates.push_back(GapFate::NewGap);
        ++c.open;
    }
    return c;
}

}  // namespace tolva
