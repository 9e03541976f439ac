#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "drawing/model.h"
#include "search/gap_closing.h"

namespace tolva {

// Why OK in the closing run would refuse to hand this plan back (a block or
// a dimension in the selection, a file that no longer reads as the model),
// in the writer's own words; empty when OK would write or when the file
// cannot be read now (OK then says so itself). The writer itself
// decides, on the handed-over file as it is now, so the early word and OK
// never disagree; nothing is written.
std::u16string ClosingRefusal(const std::u16string& tempFile, const TJGdata& model, const FinishedSearch& search,
                              const GapClosing& plan);

// The report lines that say it right after the search, before the user has
// studied the list: that OK will only save the settings, then why, one
// sentence a line; none for an empty reason.
std::vector<std::u16string> RefusalReportLines(std::u16string_view reason);

// A message cut into lines at the ends of its sentences, so that a message
// box, which would break a line of Japanese anywhere, breaks it only there.
std::u16string MessageLines(std::u16string_view text);

}  // namespace tolva
