#pragma once

#include <string>

#include "drawing/hand_back_writer.h"
#include "drawing/model.h"
#include "search/gap_closing.h"

namespace tolva {

// The window's OK in the two hand-back runs. file is the handed-over file
// (the executable's folder and "JWC_TEMP.TXT"), model what was read from it
// with the marks of the last search; search is that search's limits and
// filters, or nullptr when there was none or it was stopped. Each writes
// file in one step or leaves it untouched: Nothing (no search, stopped, no
// gap) with no message, Written, or Refused and Failed with a Japanese
// message that says the drawing was not changed.

// --mark-gaps: one circle on each gap added to the drawing.
HandBackResult HandBackMarks(const std::u16string& file, const TJGdata& model, const FinishedSearch* search);

// --close-gaps: the gaps closed as PlanGapClosing says, the selection
// written back whole. plan is that search's plan where the caller has made
// it already (the list shows it); otherwise it is made here.
HandBackResult HandBackClosing(const std::u16string& file, const TJGdata& model, const FinishedSearch* search,
                               const GapClosing* plan = nullptr);

// The same, reading source and writing target (tolva-check writes beside
// the file it checks).
HandBackResult HandBackMarksTo(const std::u16string& source, const std::u16string& target, const TJGdata& model,
                               const FinishedSearch* search);
HandBackResult HandBackClosingTo(const std::u16string& source, const std::u16string& target, const TJGdata& model,
                                 const FinishedSearch* search, const GapClosing* plan = nullptr);

}  // namespace tolva
