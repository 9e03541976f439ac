#include "search/gap_pairs.h"

#include <algorithm>
#include <cmath>

#include "gfx/geometry.h"
#include "search/gap_pair.h"

namespace tolva {

namespace {

// Asking for Escape costs more than looking at a point; a few thousand
// points take a few microseconds.
constexpr std::size_t kPointsPerPoll = 4096;
// How far ahead of the walk the segment records are fetched.
constexpr std::size_t kAhead = 16;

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
    const auto consider = [&](std::uint32_t pid, const EndPoint& p, std::uint32_t qid) {
        const int i = static_cast<int>(pid >> 1);
        const int j = static_cast<int>(qid >> 1);
        if (i == j) return true;
        const EndPoint q = EndPointOf(model, qid);
        if (std::fabs(q.x - p.x) > within || std::fabs(q.y - p.y) > within) return true;
        const double d = Dist(p.x, p.y, q.x, q.y);
        if (!(d >= min && d <= max)) return true;
        const int a = std::min(i, j);
        const int b = std::max(i, j);
        const PairGap g = CheckPair(model, a, b, min, max, options);
        if (!g.accepted) return true;
        const auto ea = static_cast<std::uint32_t>(2 * a + EndOfA(g.nearest.state));
        const auto eb = static_cast<std::uint32_t>(2 * b + EndOfB(g.nearest.state));
        if (std::min(pid, qid) != ea || std::max(pid, qid) != eb) return true;  // not its nearest ends
        return found(a, b);
    };
    const std::size_t n = grid.Size();
    for (std::size_t rowBegin = 0; rowBegin < n;) {
        const std::uint64_t row = grid.Row(rowBegin);
        const std::size_t rowEnd = grid.RowEnd(rowBegin);
        const bool nextRowNear = rowEnd < n && grid.Row(rowEnd) == row + 1;
        const std::size_t nextEnd = nextRowNear ? grid.RowEnd(rowEnd) : rowEnd;
        std::size_t nextFirst = rowEnd;
        for (std::size_t a = rowBegin; a < rowEnd; ++a) {
            if (a % kPointsPerPoll == 0 && abort && abort()) return false;
            // The rest of this cell and the next one in the row, then the
            // three cells above, whose start only moves right as p does.
            if (a + kAhead < n) PrefetchEndPoint(model, grid.Id(a + kAhead));
            const std::uint32_t pid = grid.Id(a);
            const EndPoint p = EndPointOf(model, pid);
            const std::uint64_t column = grid.Column(a);
            for (std::size_t b = a + 1; b < rowEnd && grid.Column(b) <= column + 1; ++b) {
                if (!consider(pid, p, grid.Id(b))) return false;
            }
            while (nextFirst < nextEnd && grid.Column(nextFirst) + 1 < column) ++nextFirst;
            if (nextFirst + kAhead < nextEnd) PrefetchEndPoint(model, grid.Id(nextFirst + kAhead));
            for (std::size_t b = nextFirst; b < nextEnd && grid.Column(b) <= column + 1; ++b) {
                if (!consider(pid, p, grid.Id(b))) return false;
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
    out = {};
    bool tooMany = false;
    const bool done = Sweep(grid, model, min, max, options, abort, [&](int a, int b) {
        tooMany = out.Size() >= budget;
        if (!tooMany) out.Add(a, b);
        return !tooMany;
    });
    if (!done) {
        out = {};
        return tooMany ? SweepEnd::TooMany : SweepEnd::Stopped;
    }
    return SweepEnd::Done;
}

}  // namespace tolva
