#include "search/gap_closing.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_map>

#include "drawing/draw_scale.h"
#include "gfx/geometry.h"
#include "search/end_point_grid.h"
#include "search/gap_search_budget.h"
#include "search/mark_index.h"

namespace tolva {

// How the gaps are closed.
//
// End points closer to each other than the minimum already touch: the
// search never reports them, so they form one node (a corner, a T, a
// segment drawn twice) and move together or not at all. Nodes joined by
// gaps form a chain; a chain is closed as a whole onto one point, or left
// open as a whole, so that an end point in several gaps (three segments
// meeting almost at one place) never ends up in two places.
//
// The point: a chain with exactly one node of two or more end points (an
// existing corner) closes onto that node, which stays where it is, so a
// drawn corner is never disturbed by a stray end near it. Any other chain
// (two lone ends, the usual gap; three lone ends; two corners) closes onto
// the mean of its nodes, each node counted once: two lone ends meet at
// their midpoint.
//
// A chain stays open when an end point would move further than the maximum
// (in drawing millimetres), when a segment would become shorter than the
// minimum (it would vanish into a point), or when a search of the closed
// drawing, with the same limits and filters, would find a gap that involves
// a moved end point and was not found before, or would no longer find a gap
// left open. The last is checked by searching the closed drawing, as often
// as reopened chains change it.
//
// Coordinates are computed in the file's own numbers where the end points
// share a layer group scale, so that two ends of a closed gap get exactly
// the same double and so the same text.

namespace {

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

class ClosingPlanner {
public:
    ClosingPlanner(const TJGdata& model, const FinishedSearch& search, int marks)
        : m_model(model), m_search(search), m_marks(marks) {}

    GapClosing Plan();

private:
    const TJwwEntLine& LineOf(std::uint32_t id) const { return m_model.EntLine[id >> 1]; }
    double ScaleOf(std::uint32_t id) const { return DrawScale(m_model, LineOf(id).att); }
    std::uint32_t Local(std::uint32_t id);
    const std::uint32_t* Find(std::uint32_t id) const {
        const auto it = m_local.find(id);
        return it == m_local.end() ? nullptr : &it->second;
    }
    void CollectEnds();
    void PlaceChains();
    void PlaceChain(std::size_t first, std::size_t last);
    bool ReopenShortSegments();
    bool ReopenWhereSearchDiffers(TJGdata& closed);
    bool Reopen(std::uint32_t chain, GapFate why);
    bool ReopenSegmentChains(std::uint32_t segment, GapFate why);
    bool AnyClosed() const { return m_open.size() < m_runs.size(); }
    void Apply(TJGdata& closed) const;

    const TJGdata& m_model;
    const FinishedSearch& m_search;
    int m_marks;

    std::unordered_map<std::uint32_t, std::uint32_t> m_local;  // end id -> local index
    std::vector<std::uint32_t> m_ids;                          // local index -> end id
    std::vector<std::uint32_t> m_node, m_chain;                // local index -> the root of its node and of its chain
    std::vector<std::uint32_t> m_order;                        // local indices by chain, node and id
    std::unordered_map<std::uint32_t, std::pair<std::size_t, std::size_t>> m_runs;  // chain -> its run of m_order
    std::vector<double> m_newX, m_newY;                 // where each end point goes, in the file's numbers
    std::vector<bool> m_moves;                          // it goes there: its chain is closed and it is no corner
    std::unordered_map<std::uint32_t, GapFate> m_open;  // chain -> why it stays open
};

std::uint32_t ClosingPlanner::Local(std::uint32_t id) {
    const auto [it, added] = m_local.try_emplace(id, static_cast<std::uint32_t>(m_ids.size()));
    if (added) m_ids.push_back(id);
    return it->second;
}

void ClosingPlanner::CollectEnds() {
    UnionFind nodes;
    auto local = [&](std::uint32_t id) {
        const std::size_t before = m_ids.size();
        const std::uint32_t k = Local(id);
        if (m_ids.size() > before) nodes.Add();
        return k;
    };
    for (int k = 0; k < m_marks; ++k) {
        const Tb_MarkEnds& e = m_model.b_markEnds[static_cast<std::size_t>(k)];
        local(e.a);
        local(e.b);
    }
    // Cells twice the maximum wide, as the search takes them: the minimum
    // never exceeds the maximum. New end points join the walk as found.
    const EndPointGrid grid(m_model, 2 * m_search.max);
    for (std::size_t k = 0; k < m_ids.size(); ++k) {
        const EndPoint p = EndPointOf(m_model, m_ids[k]);
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        grid.ForEachNear(p, [&](std::uint32_t qid) {
            if (qid == m_ids[k]) return;
            const EndPoint q = EndPointOf(m_model, qid);
            if (Dist(p.x, p.y, q.x, q.y) < m_search.min) nodes.Union(static_cast<std::uint32_t>(k), local(qid));
        });
    }
    UnionFind chains = nodes;
    for (int k = 0; k < m_marks; ++k) {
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
    for (std::size_t first = 0; first < m_order.size();) {
        std::size_t last = first + 1;
        while (last < m_order.size() && m_chain[m_order[last]] == m_chain[m_order[first]]) ++last;
        m_runs[m_chain[m_order[first]]] = {first, last};
        PlaceChain(first, last);
        first = last;
    }
}

void ClosingPlanner::PlaceChain(std::size_t first, std::size_t last) {
    // The nodes of the chain as runs of m_order; a corner has two or more ends.
    std::vector<std::size_t> nodeStarts;
    std::size_t corners = 0, corner = 0;
    for (std::size_t k = first; k < last; ++k) {
        if (k > first && m_node[m_order[k]] == m_node[m_order[k - 1]]) continue;
        nodeStarts.push_back(k);
        if (k + 1 < last && m_node[m_order[k + 1]] == m_node[m_order[k]]) {
            ++corners;
            corner = k;
        }
    }
    // The target in the numbers of the layer group scale s0.
    double fx = 0, fy = 0, s0 = 1;
    if (corners == 1) {
        const std::uint32_t id = m_ids[m_order[corner]];
        fx = FileX(LineOf(id), id);
        fy = FileY(LineOf(id), id);
        s0 = ScaleOf(id);
    } else {
        s0 = ScaleOf(m_ids[m_order[nodeStarts.front()]]);
        for (const std::size_t k : nodeStarts) {
            const std::uint32_t id = m_ids[m_order[k]];
            const double s = ScaleOf(id);
            fx += s == s0 ? FileX(LineOf(id), id) : FileX(LineOf(id), id) / s * s0;
            fy += s == s0 ? FileY(LineOf(id), id) : FileY(LineOf(id), id) / s * s0;
        }
        fx /= static_cast<double>(nodeStarts.size());
        fy /= static_cast<double>(nodeStarts.size());
    }
    const std::uint32_t chain = m_chain[m_order[first]];
    for (std::size_t k = first; k < last; ++k) {
        const std::uint32_t e = m_order[k];
        if (corners == 1 && m_node[e] == m_node[m_order[corner]]) continue;
        const std::uint32_t id = m_ids[e];
        const double s = ScaleOf(id);
        m_newX[e] = s == s0 ? fx : fx / s0 * s;
        m_newY[e] = s == s0 ? fy : fy / s0 * s;
        const EndPoint from = EndPointOf(m_model, id);
        const double moved = Dist(from.x, from.y, m_newX[e] / s, m_newY[e] / s);
        if (!std::isfinite(m_newX[e]) || !std::isfinite(m_newY[e]) || !(moved <= m_search.max)) {
            Reopen(chain, GapFate::TooFar);
            return;
        }
        m_moves[e] = true;
    }
}

bool ClosingPlanner::Reopen(std::uint32_t chain, GapFate why) {
    if (!m_open.try_emplace(chain, why).second) return false;
    const auto [first, last] = m_runs.at(chain);
    for (std::size_t k = first; k < last; ++k) m_moves[m_order[k]] = false;
    return true;
}

bool ClosingPlanner::ReopenSegmentChains(std::uint32_t segment, GapFate why) {
    bool reopened = false;
    for (std::uint32_t id = 2 * segment; id <= 2 * segment + 1; ++id) {
        const std::uint32_t* k = Find(id);
        if (k != nullptr && m_moves[*k]) reopened = Reopen(m_chain[*k], why) || reopened;
    }
    return reopened;
}

// A segment whose ends would come closer than the minimum would be gone
// from the drawing in all but name.
bool ClosingPlanner::ReopenShortSegments() {
    bool reopened = false;
    for (std::uint32_t k = 0; k < m_ids.size(); ++k) {
        if (!m_moves[k]) continue;
        const std::uint32_t id = m_ids[k];
        const TJwwEntLine& l = LineOf(id);
        const std::uint32_t* other = Find(id ^ 1);
        const bool otherMoves = other != nullptr && m_moves[*other];
        const double ox = otherMoves ? m_newX[*other] : FileX(l, id ^ 1);
        const double oy = otherMoves ? m_newY[*other] : FileY(l, id ^ 1);
        const double s = ScaleOf(id);
        const double before = Dist(l.x1 / s, l.y1 / s, l.x2 / s, l.y2 / s);
        const double after = Dist(m_newX[k] / s, m_newY[k] / s, ox / s, oy / s);
        if (after < m_search.min && after < before)
            reopened = ReopenSegmentChains(id >> 1, GapFate::ZeroLength) || reopened;
    }
    return reopened;
}

void ClosingPlanner::Apply(TJGdata& closed) const {
    for (std::uint32_t k = 0; k < m_ids.size(); ++k) {
        const std::uint32_t id = m_ids[k];
        const TJwwEntLine& from = LineOf(id);
        TJwwEntLine& to = closed.EntLine[id >> 1];
        const double x = m_moves[k] ? m_newX[k] : FileX(from, id);
        const double y = m_moves[k] ? m_newY[k] : FileY(from, id);
        ((id & 1) == 0 ? to.x1 : to.x2) = x;
        ((id & 1) == 0 ? to.y1 : to.y2) = y;
    }
}

// The closed drawing searched as the written file would be: every gap it
// shows must be one left open, and every gap left open must still show.
bool ClosingPlanner::ReopenWhereSearchDiffers(TJGdata& closed) {
    MarkGapsBetween(closed, m_search.min, m_search.max, m_search.options, {}, DefaultPairBudget(closed.EntLineN));
    auto openMark = [&](int k) {
        return m_open.count(m_chain[m_local.at(m_model.b_markEnds[static_cast<std::size_t>(k)].a)]) > 0;
    };
    MarkIndex before(static_cast<std::size_t>(m_marks));
    for (int k = 0; k < m_marks; ++k) before.Add(m_model.b_mark, k);
    MarkIndex after(static_cast<std::size_t>(closed.b_markN));
    for (int k = 0; k < closed.b_markN; ++k) after.Add(closed.b_mark, k);

    bool differs = false, reopened = false;
    for (int j = 0; j < closed.b_markN; ++j) {
        const int k = before.FindNear(m_model.b_mark, closed.b_mark[static_cast<std::size_t>(j)]);
        if (k >= 0 && openMark(k)) continue;
        differs = true;
        const Tb_MarkEnds& e = closed.b_markEnds[static_cast<std::size_t>(j)];
        bool here = ReopenSegmentChains(e.a >> 1, GapFate::NewGap);
        here = ReopenSegmentChains(e.b >> 1, GapFate::NewGap) || here;
        // A closed gap found again between end points that did not move.
        if (!here && k >= 0)
            here = Reopen(m_chain[m_local.at(m_model.b_markEnds[static_cast<std::size_t>(k)].a)], GapFate::NewGap);
        reopened = reopened || here;
    }
    for (int k = 0; k < m_marks; ++k) {
        if (!openMark(k) || after.FindNear(closed.b_mark, m_model.b_mark[static_cast<std::size_t>(k)]) >= 0) continue;
        differs = true;
        const Tb_MarkEnds& e = m_model.b_markEnds[static_cast<std::size_t>(k)];
        reopened = ReopenSegmentChains(e.a >> 1, GapFate::NewGap) || reopened;
        reopened = ReopenSegmentChains(e.b >> 1, GapFate::NewGap) || reopened;
    }
    // A difference no single chain explains: nothing closes, which leaves
    // the drawing as the search found it.
    if (differs && !reopened) {
        for (const auto& [chain, run] : m_runs) reopened = Reopen(chain, GapFate::NewGap) || reopened;
    }
    return reopened;
}

GapClosing ClosingPlanner::Plan() {
    CollectEnds();
    PlaceChains();
    if (AnyClosed()) {
        TJGdata closed;
        closed.Zusun = m_model.Zusun;
        closed.LGrpScale = m_model.LGrpScale;
        closed.EntLine.assign(m_model.EntLine.begin(), m_model.EntLine.begin() + m_model.EntLineN);
        closed.EntLineN = m_model.EntLineN;
        do {
            while (ReopenShortSegments()) {
            }
            if (!AnyClosed()) break;
            Apply(closed);
        } while (ReopenWhereSearchDiffers(closed));
    }

    GapClosing c;
    c.fates.reserve(static_cast<std::size_t>(m_marks));
    for (int k = 0; k < m_marks; ++k) {
        const auto it = m_open.find(m_chain[m_local.at(m_model.b_markEnds[static_cast<std::size_t>(k)].a)]);
        c.fates.push_back(it == m_open.end() ? GapFate::Closed : it->second);
        ++(it == m_open.end() ? c.closed : c.open);
    }
    for (std::uint32_t k = 0; k < m_ids.size(); ++k) {
        const std::uint32_t id = m_ids[k];
        if (m_moves[k] && (m_newX[k] != FileX(LineOf(id), id) || m_newY[k] != FileY(LineOf(id), id)))
            c.moves.push_back({id, m_newX[k], m_newY[k]});
    }
    std::sort(c.moves.begin(), c.moves.end(),
              [](const EndPointMove& a, const EndPointMove& b) { return a.end < b.end; });
    return c;
}

}  // namespace

std::u16string GapFateText(GapFate fate) {
    switch (fate) {
        case GapFate::Closed: return u"閉じる";
        case GapFate::TooFar: return u"開いたまま：最大距離を超える";
        case GapFate::ZeroLength: return u"開いたまま：線が縮んで消える";
        case GapFate::NewGap: return u"開いたまま：別の隙間ができる";
    }
    return {};
}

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
