#include "search/gap_search.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "gfx/geometry.h"
#include "search/end_point_grid.h"
#include "search/gap_marker.h"
#include "search/gap_pair.h"
#include "search/gap_pairs.h"
#include "search/gap_search_budget.h"
#include "search/open_end_search.h"
#include "util/number.h"

namespace tolva {

namespace {

// Ends that touch are no gap: the minimum never goes below this, so a
// distance of 0 is never reported, whatever the user typed.
constexpr double kLeastMin = 1e-10;
constexpr double kMostMax = 1000;

std::u16string LimitText(double v) { return FloatToFixText(13, 14, false, v); }

// Progress at every tenth segment, then the abort poll; false to stop.
bool GoOn(const GapSearchCallbacks& callbacks, int i, int n) {
    if (i % 10 == 0 && callbacks.progress) callbacks.progress(i, n);
    return !(callbacks.abort && callbacks.abort());
}

// The listed pairs in loop order. False when abort stopped it; the marks of
// every pair whose first segment came before are kept by then.
bool MarkListedPairs(GapMarker& marker, const GapPairList& pairs, int n, const GapSearchCallbacks& callbacks) {
    for (int i = 0; i <= n - 2; ++i) {
        if (!GoOn(callbacks, i, n)) return false;
        for (std::uint32_t k = pairs.First(i); k < pairs.First(i + 1); ++k)
            marker.Offer(i, static_cast<int>(pairs.Second()[k]));
    }
    return true;
}

// The segments j > i with an end point between the limits from an end point
// of segment i, in increasing order.
void LaterNeighbours(const EndPointGrid& grid, const TJGdata& model, int i, double min, double max,
                     std::vector<int>& out) {
    out.clear();
    for (std::uint32_t id = 2 * static_cast<std::uint32_t>(i); id <= 2 * static_cast<std::uint32_t>(i) + 1; ++id) {
        const EndPoint p = EndPointOf(model, id);
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        grid.ForEachNear(p, [&](std::uint32_t qid) {
            const int j = static_cast<int>(qid >> 1);
            if (j <= i) return;
            const EndPoint q = EndPointOf(model, qid);
            const double d = Dist(p.x, p.y, q.x, q.y);
            if (d >= min && d <= max) out.push_back(j);
        });
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

// The pair loop one segment at a time, each asking the grid for its
// neighbours: slower than the sweep, but it keeps no list of pairs.
bool MarkSegmentBySegment(GapMarker& marker, const EndPointGrid& grid, const TJGdata& model, double min, double max,
                          const GapSearchCallbacks& callbacks) {
    const int n = model.EntLineN;
    std::vector<int> later;
    for (int i = 0; i <= n - 2; ++i) {
        if (!GoOn(callbacks, i, n)) return false;
        LaterNeighbours(grid, model, i, min, max, later);
        for (int j : later) marker.Offer(i, j);
    }
    return true;
}

}  // namespace

bool MarkGapsBetween(TJGdata& model, double min, double max, const GapSearchOptions& options,
                     const GapSearchCallbacks& callbacks, std::size_t budget) {
    model.b_mark.clear();
    model.b_markEnds.clear();
    model.b_markKind.clear();
    model.b_markAt.clear();
    model.b_markN = 0;
    if (model.EntLineN < 2) return true;
    GapPairList pairs;
    if (min <= max) {
        // Rows twice the maximum high: end points at most max apart lie in
        // the same row or in neighbouring ones.
        const EndPointGrid grid(model, 2 * max);
        switch (SweepGapPairs(grid, model, min, max, options, budget, callbacks.abort, pairs)) {
            case SweepEnd::Stopped: return false;
            case SweepEnd::TooMany: {
                GapMarker marker(model, min, max, options, 0);
                return MarkSegmentBySegment(marker, grid, model, min, max, callbacks);
            }
            case SweepEnd::Done: break;
        }
    }
    // Grouped once the grid is gone, in the room it took.
    pairs.Group(model.EntLineN);
    GapMarker marker(model, min, max, options, pairs.Size());
    return MarkListedPairs(marker, pairs, model.EntLineN, callbacks);
}

std::size_t DefaultPairBudget(int segments) { return 8 * static_cast<std::size_t>(std::max(segments, 0)) + (1u << 20); }

GapSearchResult RunGapSearchWithBudget(TJGdata& model, const GapSearchOptions& options,
                                       const GapSearchCallbacks& callbacks, std::size_t pairBudget) {
    GapSearchResult r;
    r.min = TextToFloat(options.minText);
    r.max = TextToFloat(options.maxText);
    if (r.min > r.max) std::swap(r.min, r.max);
    if (r.min <= kLeastMin) r.min = kLeastMin;
    if (r.max > kMostMax) r.max = kMostMax;
    r.minText = LimitText(r.min);
    r.maxText = LimitText(r.max);

    r.openEnds = options.openEnds;
    r.stopped = !(options.openEnds ? MarkOpenEnds(model, r.min, r.max, options, callbacks)
                                   : MarkGapsBetween(model, r.min, r.max, options, callbacks, pairBudget));

    r.report = {u"Report:", u"\u3000該当数：" + IntToText(model.b_markN)};
    if (r.stopped) r.report.push_back(u"\u3000※途中で[ESC]中断しました");
    return r;
}

GapSearchResult RunGapSearch(TJGdata& model, const GapSearchOptions& options, const GapSearchCallbacks& callbacks) {
    return RunGapSearchWithBudget(model, options, callbacks, DefaultPairBudget(model.EntLineN));
}

}  // namespace tolva
