#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "drawing/model.h"
#include "search/end_point_grid.h"
#include "search/gap_search.h"

namespace tolva {

// Accepted pairs of segments i < j grouped by i: the j of segment i are
// second[first[i]] .. second[first[i + 1] - 1], in increasing order.
struct GapPairList {
    std::vector<std::uint32_t> first;
    std::vector<std::uint32_t> second;
};

enum class SweepEnd { Done, Stopped, TooMany };

// Walks the grid (rows 2 * max high) row by row, looking at every pair of
// end points within max of each other once, and lists each accepted pair
// of segments once. The work grows with the end points and the pairs of
// them that lie near each other, not with the square of the segments. It
// walks twice, counting the pairs of each segment first, so that the list
// takes 4 bytes a pair and never more room than it needs. abort, when set,
// is asked once per end point and walk. Gives up with TooMany (leaving out
// empty) when more than `budget` pairs are accepted.
SweepEnd SweepGapPairs(const EndPointGrid& grid, const TJGdata& model, double min, double max,
                       const GapSearchOptions& options, std::size_t budget, const std::function<bool()>& abort,
                       GapPairList& out);

}  // namespace tolva
