#pragma once

#include <optional>
#include <string>

#include "search/gap_closing.h"
#include "search/gap_search.h"
#include "ui/gap_list.h"
#include "ui/hand_back_mode.h"
#include "ui/interval_gate.h"

namespace tolva {

class Preview;

// The controls the search button reads and writes.
class SearchControls {
public:
    virtual ~SearchControls() = default;

    // The two limit edits and the four filter boxes.
    virtual GapSearchOptions SearchOptions() const = 0;
    // The limits as the search used them, back into the edits.
    virtual void SetLimitTexts(const std::u16string& minText, const std::u16string& maxText) = 0;
    // The status line under the preview, repainted at once: the search does
    // not return to the message loop until it is done.
    virtual void ShowStatus(const std::u16string& text) = 0;
    // The result list, showing the rows of list from the first: the report
    // lines, then one line per gap. The list lives in the preview until the
    // next search; rows are asked for as they come into sight.
    virtual void ShowReport(const GapList& list) = 0;
};

// The status lines of a search.
std::u16string SearchStartText();
std::u16string SearchProgressText(int i, int n);
std::u16string SearchRedrawText();

// The search button: the search with its status lines, the limits written
// back, the redraw that shows the marks, the result list (report and gaps,
// kept in preview.Results), the status line emptied. The choice of a gap
// ends with the marks it was chosen from.
// Escape, read from the keyboard state, stops the search early. The progress
// lines pass through statusGate: repainting the label costs far more than ten
// segments of a fast search.
// The closing run searches for pairs of near end points even with the
// open-end box ticked: those are what it closes.
// In the closing run the list also says, per gap, whether OK will close it
// or why it stays open, and the report counts both; a stopped search closes
// nothing, so its list has no such words.
// When OK would refuse to hand the plan back to the handed-over file
// tempFile, the report says so and why right away (RefusalReportLines).
// Returns what OK needs to hand the result of a search that ran to its end
// back; nothing for a stopped search.
struct SearchRun {
    FinishedSearch search;              // its limits and filters
    std::optional<GapClosing> closing;  // in the closing run, the plan the list shows
    std::u16string refusal;             // why OK will not close the gaps; empty when it will
};
std::optional<SearchRun> RunSearchButton(Preview& preview, SearchControls& controls, IntervalGate& statusGate,
                                         HandBackMode mode = HandBackMode::ReadOnly,
                                         const std::u16string& tempFile = {});

}  // namespace tolva
