#pragma once

#include <ostream>

#include <vector>

#include "drawing/model.h"
#include "search/gap_closing.h"
#include "search/gap_search.h"

namespace tolva {

// A finished search as text: "min" and "max" with the limits as written
// back, the report lines, then one line "cx cy cr" per mark. UTF-8, numbers
// as the window's list writes them (GapNumberText, MarkLengthText). With fates
// (the closing run, one per mark) each mark's line ends in what closing
// does with the gap: "cx cy cr 閉じる" or "cx cy cr 開いたまま：...". After
// the open-end search the kind's word comes after cr ("cx cy cr 届かない").
void PrintSearchText(std::ostream& out, const TJGdata& model, const GapSearchResult& r,
                     const std::vector<GapFate>* fates = nullptr);

// The same as one JSON object on one line:
// {"min": 1e-08, "max": 0.01, "min_text": "0.00000001", "max_text": "0.01",
//  "count": 1, "stopped": false, "report": [...], "marks": [[cx, cy, cr], ...]}
// then after the open-end search "kinds": ["end", "body", "over", ...], one
// per mark, and with fates "fates": ["閉じる", ...] last. A coordinate that is not
// finite is null.
void PrintSearchJson(std::ostream& out, const TJGdata& model, const GapSearchResult& r,
                     const std::vector<GapFate>* fates = nullptr);

}  // namespace tolva
