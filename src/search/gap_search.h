#pragma once

#include <functional>
#include <string>
#include <vector>

#include "drawing/model.h"

namespace tolva {

// What the user typed and ticked for a gap search. The limits are drawing
// millimetres, as their labels say.
struct GapSearchOptions {
    std::u16string minText = u"0.00000001", maxText = u"0.01";
    bool sameGroup = false, sameLayer = false, sameColor = false, sameLinetype = false;
    // Mark the open ends of outlines (open_end_search.h) instead of the
    // pairs of segments whose nearest end points lie between the limits.
    bool openEnds = false;
};

// How a caller follows and stops a long search. progress gets the index of
// the current segment and the number of segments at every tenth segment;
// abort is asked at least once per segment and stops the search when true.
// Either may be empty.
struct GapSearchCallbacks {
    std::function<void(int i, int n)> progress;
    std::function<bool()> abort;
};

struct GapSearchResult {
    double min = 0, max = 0;             // the limits used, after exchange and clamping
    std::u16string minText, maxText;     // the limits as written back into the edit boxes
    bool stopped = false;                // abort ended the search early
    bool openEnds = false;               // the open-end search ran: each mark has its kind
    std::vector<std::u16string> report;  // the lines of the result list
};

// Finds every pair of segments whose nearest end points lie between the
// limits and stores one mark per gap in model.b_mark / b_markN, in the order
// of the pairs (i, j), i < j, a gap already marked within 1e-10 left out.
// End points are divided by their drawing scale first, so limits and marks
// are drawing millimetres. A stopped search keeps the marks found so far:
// always a leading part of what the whole search would give.
GapSearchResult RunGapSearch(TJGdata& model, const GapSearchOptions& options, const GapSearchCallbacks& callbacks = {});

}  // namespace tolva
