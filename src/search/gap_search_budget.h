#pragma once

#include <cstddef>

#include "search/gap_search.h"

namespace tolva {

// The search lists the accepted pairs in memory before it makes the marks,
// at most this many: eight per segment and a million more. A floor plan
// searched with a maximum of 10 mm gives five or six. A drawing beyond it
// (thousands of copies of segments that all lie near one another) is
// searched segment by segment instead, with no list.
std::size_t DefaultPairBudget(int segments);

// The marks of the gaps between min and max (limits already exchanged and
// clamped) into model.b_mark and b_markEnds, emptied first. False when
// callbacks.abort stopped it; the marks found by then are kept.
bool MarkGapsBetween(TJGdata& model, double min, double max, const GapSearchOptions& options,
                     const GapSearchCallbacks& callbacks, std::size_t budget);

// RunGapSearch with the given budget; the tests lower it to take the
// segment-by-segment way.
GapSearchResult RunGapSearchWithBudget(TJGdata& model, const GapSearchOptions& options,
                                       const GapSearchCallbacks& callbacks, std::size_t pairBudget);

}  // namespace tolva
