#pragma once

#include <cstddef>
#include <functional>

#include "drawing/model.h"
#include "search/end_point_grid.h"
#include "search/gap_pair_list.h"
#include "search/gap_search.h"

namespace tolva {

enum class SweepEnd { Done, Stopped, TooMany };

// Walks the grid cell by cell, looking at every pair of end points in the
// same or neighbouring cells once, and adds each accepted pair of segments
// to out once (not yet grouped). The work grows with the end points and the
// pairs of them that lie near each other, not with the square of the
// segments. A large grid is swept in parts of whole rows on threads of their
// own (in_parts.h); abort, when set, is asked on the calling thread only, at
// the first end point and then every few thousand of its part. Gives up
// with TooMany (leaving out empty) when more than `budget` pairs are
// accepted.
SweepEnd SweepGapPairs(const EndPointGrid& grid, const TJGdata& model, double min, double max,
                       const GapSearchOptions& options, std::size_t budget, const std::function<bool()>& abort,
                       GapPairList& out);

}  // namespace tolva
