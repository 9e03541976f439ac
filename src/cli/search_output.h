#pragma once

#include <ostream>

#include "drawing/model.h"
#include "search/gap_search.h"

namespace tolva {

// A finished search as text: "min" and "max" with the limits as written
// back, the report lines, then one line "cx cy cr" per mark. UTF-8, numbers
// in their shortest form that reads back to the same double.
void PrintSearchText(std::ostream& out, const TJGdata& model, const GapSearchResult& r);

// The same as one JSON object on one line:
// {"min": 1e-08, "max": 0.01, "min_text": "0.00000001", "max_text": "0.01",
//  "count": 1, "stopped": false, "report": [...], "marks": [[cx, cy, cr], ...]}
// A coordinate that is not finite is null.
void PrintSearchJson(std::ostream& out, const TJGdata& model, const GapSearchResult& r);

}  // namespace tolva
