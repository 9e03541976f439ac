#pragma once

#include <vector>

#include "drawing/hand_back_writer.h"
#include "drawing/model.h"
#include "search/gap_fate.h"
#include "search/gap_search.h"

namespace tolva {

// What a search that ran to its end used: the limits as GapSearchResult
// gives them (min, max) and the filters it was run with.
struct FinishedSearch {
    double min = 0, max = 0;
    GapSearchOptions options;
};

// The plan for closing the gaps of model.b_mark.
struct GapClosing {
    std::vector<GapFate> fates;  // one per mark, in the order of b_mark
    int closed = 0, open = 0;
    std::vector<EndPointMove> moves;  // sorted by end
};

// Plans the closing of the gaps that search found in model (model.b_mark,
// b_markEnds, b_markKind and b_markAt as that search left them; no kinds
// means every mark is of kind End).
GapClosing PlanGapClosing(const TJGdata& model, const FinishedSearch& search);

}  // namespace tolva
