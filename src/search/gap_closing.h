#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "drawing/hand_back_writer.h"
#include "drawing/model.h"
#include "search/gap_search.h"

namespace tolva {

// What a search that ran to its end used: the limits as GapSearchResult
// gives them (min, max) and the filters it was run with.
struct FinishedSearch {
    double min = 0, max = 0;
    GapSearchOptions options;
};

// What closing does with one gap: closes it, or leaves it open and why.
enum class GapFate : std::uint8_t {
    Closed,
    TooFar,      // an end point would move further than the maximum
    ZeroLength,  // a segment would shrink to nothing
    NewGap,      // the move would make a new gap or hide one left open
};

// A short Japanese text for the gap list: what becomes of the gap.
std::u16string GapFateText(GapFate fate);

// The plan for closing the gaps of model.b_mark.
struct GapClosing {
    std::vector<GapFate> fates;  // one per mark, in the order of b_mark
    int closed = 0, open = 0;
    std::vector<EndPointMove> moves;  // sorted by end
};

// Plans the closing of the gaps that search found in model (model.b_mark
// as that search left it).
GapClosing PlanGapClosing(const TJGdata& model, const FinishedSearch& search);

}  // namespace tolva
