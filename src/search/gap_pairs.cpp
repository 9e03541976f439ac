#include "search/gap_pairs.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>
#include <vector>

#include "gfx/geometry.h"
#include "search/gap_pair.h"
#include "search/in_parts.h"

namespace tolva {

namespace {

// Asking for Escape costs more than looking at a point; a few thousand
// points take a few microseconds.
constexpr std::size_t kPointsPerPoll = 4096;
// How far ahead of the walk the segment records are fetched.
constexpr std::size_t kAhead = 16;

// Calls found(a, b) once for every accepted pair a < b whose nearest end
// point is one of the rows that begin at positions [from, to) of the grid. A
// pair of segments is met once for every pair of its end points that lie
// close together; it is taken only from its nearest pair of end points, so
// once. stop(a) is asked every few thousand points; false when it or found
// said stop.
template <class Stop, class Found>
bool Sweep(const EndPointGrid& grid, const TJGdata& model, double min, double max, const GapSearchOptions& options,
           std::size_t from, std::size_t to, Stop stop, Found found) {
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
    for (std::size_t rowBegin = from; rowBegin < to;) {
        const std::uint64_t row = grid.Row(rowBegin);
        const std::size_t rowEnd = grid.RowEnd(rowBegin);
        const bool nextRowNear = rowEnd < n && grid.Row(rowEnd) == row + 1;
        const std::size_t nextEnd = nextRowNear ? grid.RowEnd(rowEnd) : rowEnd;
        std::size_t nextFirst = rowEnd;
        for (std::size_t a = rowBegin; a < rowEnd; ++a) {
            if (a % kPointsPerPoll == 0 && stop(a)) return false;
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

// The first position at or after k where a row begins.
std::size_t RowBeginFrom(const EndPointGrid& grid, std::size_t k) {
    while (k > 0 && k < grid.Size() && grid.Row(k) == grid.Row(k - 1)) ++k;
    return k;
}

}  // namespace

SweepEnd SweepGapPairs(const EndPointGrid& grid, const TJGdata& model, double min, double max,
                       const GapSearchOptions& options, std::size_t budget, const std::function<bool()>& abort,
                       GapPairList& out) {
    out = {};
    const std::size_t n = grid.Size();
    if (n == 0) return SweepEnd::Done;
    if (abort && abort()) return SweepEnd::Stopped;
    // A large grid is swept in parts of whole rows, each on a thread of its
    // own with a list of its own. Only this thread asks abort, in its part;
    // the others look at the flag it sets. The budget counts the pairs of
    // all parts.
    const int parts = PartsFor(n);
    std::vector<std::size_t> starts(static_cast<std::size_t>(parts) + 1);
    for (int p = 0; p <= parts; ++p) starts[static_cast<std::size_t>(p)] = RowBeginFrom(grid, FirstOfPart(n, parts, p));
    std::vector<GapPairList> lists(static_cast<std::size_t>(parts));
    std::atomic<bool> stopped{false}, tooMany{false};
    std::atomic<std::size_t> found{0};
    InParts(parts, [&](int p) {
        const auto stop = [&](std::size_t a) {
            if (p == 0 && a > 0 && abort && abort()) stopped = true;
            return stopped || tooMany;
        };
        GapPairList& list = lists[static_cast<std::size_t>(p)];
        Sweep(grid, model, min, max, options, starts[static_cast<std::size_t>(p)],
              starts[static_cast<std::size_t>(p) + 1], stop, [&](int a, int b) {
                  if (found.fetch_add(1, std::memory_order_relaxed) >= budget) {
                      tooMany = true;
                      return false;
                  }
                  list.Add(a, b);
                  return true;
              });
    });
    if (stopped) return SweepEnd::Stopped;
    if (tooMany) return SweepEnd::TooMany;
    for (GapPairList& list : lists) out.Take(std::move(list));
    return SweepEnd::Done;
}

}  // namespace tolva
