#include "search/gap_pairs.h"

#include <algorithm>
#include <cmath>

#include "gfx/geometry.h"
#include "search/gap_pair.h"

namespace tolva {

namespace {

// Calls found(a, b) once for every accepted pair a < b. A pair of segments
// is met once for every pair of its end points that lie close together; it
// is taken only from its nearest pair of end points, so once. False when
// abort or found said stop.
template <class Found>
bool Sweep(const EndPointGrid& grid, const TJGdata& model, double min, double max, const GapSearchOptions& options,
           const std::function<bool()>& abort, Found found) {
    // The distance is never below the larger coordinate difference by more
    // than two roundings, far less than this margin: a cheap test that never
    // turns away a pair the distance would keep.
    const double within = max * (1 + 1e-12);
    const auto consider = [&](const EndPoint& p, const EndPoint& q) {
        const int i = static_cast<int>(p.id >> 1);
        const int j = static_cast<int>(q.id >> 1);
        if (i == j || std::fabs(q.x - p.x) > within || std::fabs(q.y - p.y) > within) return true;
        const double d = Dist(p.x, p.y, q.x, q.y);
        if (!(d >= min && d <= max)) return true;
        const int a = std::min(i, j);
        const int b = std::max(i, j);
        const PairGap g = CheckPair(model, a, b, min, max, options);
        if (!g.accepted) return true;
        const auto ea = static_cast<std::uint32_t>(2 * a + EndOfA(g.nearest.state));
        const auto eb = static_cast<std::uint32_t>(2 * b + EndOfB(g.nearest.state));
        if (std::min(p.id, q.id) != ea || std::max(p.id, q.id) != eb) return true;  // not its nearest ends
        return found(a, b);
    };
    const std::vector<EndPoint>& pts = grid.Points();
    for (std::size_t rowBegin = 0; rowBegin < pts.size();) {
        const std::int64_t row = grid.RowOf(pts[rowBegin]);
        const std::size_t rowEnd = grid.RowEnd(rowBegin);
        const bool nextRowNear = rowEnd < pts.size() && grid.RowOf(pts[rowEnd]) == row + 1;
        const std::size_t nextEnd = nextRowNear ? grid.RowEnd(rowEnd) : rowEnd;
        std::size_t nextFirst = rowEnd;
        for (std::size_t a = rowBegin; a < rowEnd; ++a) {
            if (abort && abort()) return false;
            // Within reach as EndPointGrid::Window says; the window in the
            // next row only moves right as p does.
            const EndPoint& p = pts[a];
            const double left = p.x - grid.Reach();
            const double right = p.x + grid.Reach();
            for (std::size_t b = a + 1; b < rowEnd && pts[b].x <= right; ++b) {
                if (!consider(p, pts[b])) return false;
            }
            while (nextFirst < nextEnd && pts[nextFirst].x < left) ++nextFirst;
            for (std::size_t b = nextFirst; b < nextEnd && pts[b].x <= right; ++b) {
                if (!consider(p, pts[b])) return false;
            }
        }
        rowBegin = rowEnd;
    }
    return true;
}

}  // namespace

SweepEnd SweepGapPairs(const EndPointGrid& grid, const TJGdata& model, double min, double max,
                       const GapSearchOptions& options, std::size_t budget, const std::function<bool()>& abort,
                       GapPairList& out) {
    // First walk: how many pairs each segment begins.
    std::vector<std::uint32_t>& first = out.first;
    first.assign(static_cast<std::size_t>(model.EntLineN) + 1, 0);
    std::size_t total = 0;
    const bool counted = Sweep(grid, model, min, max, options, abort, [&](int a, int) {
        ++first[static_cast<std::size_t>(a) + 1];
        return ++total <= budget;
    });
    if (!counted) {
        out = {};
        return total > budget ? SweepEnd::TooMany : SweepEnd::Stopped;
    }
    for (std::size_t i = 1; i < first.size(); ++i) first[i] += first[i - 1];

    // Second walk: each pair into its segment's place. first[a] moves on to
    // the end of a's group, which is where the next group starts; shifting
    // the offsets up by one afterwards gives the starts back.
    out.second.resize(total);
    const bool filled = Sweep(grid, model, min, max, options, abort, [&](int a, int b) {
        out.second[first[static_cast<std::size_t>(a)]++] = static_cast<std::uint32_t>(b);
        return true;
    });
    if (!filled) {
        out = {};
        return SweepEnd::Stopped;
    }
    for (std::size_t i = first.size() - 1; i > 0; --i) first[i] = first[i - 1];
    first[0] = 0;
    for (std::size_t i = 0; i + 1 < first.size(); ++i)
        std::sort(out.second.begin() + first[i], out.second.begin() + first[i + 1]);
    return SweepEnd::Done;
}

}  // namespace tolva
