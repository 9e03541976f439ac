#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <system_error>

#include "drawing/hand_back_writer.h"
#include "drawing/model.h"
#include "hand_back/messages.h"
#include "search/gap_closing.h"

namespace tolva {

// The hand-back to the host in one place, for both windows and tolva-check:
// the handed-over file read again, the new content made by the writer from
// its bytes (and, in the closing run, the plan), the one atomic replace, and
// the words the user is shown.

// What became of a hand-back to the host.
enum class HandBackStatus {
    Nothing,  // nothing to hand back (no finished search, no gap): the file is untouched
    Written,  // the new content replaced the file in one step
    Refused,  // the selection cannot go back whole: nothing was written
    Failed,   // writing failed: the file is as the host wrote it
};

// The outcome and, for Refused and Failed, a Japanese message for the user
// that says why and that the drawing was not changed; empty otherwise. A
// refusal keeps the writer's reason; a Failed write the system's
// (permission_denied, no_space_on_device, read_only_file_system,
// is_a_directory, not_enough_memory, ...), and which file it could not read
// or write.
struct HandBackResult {
    HandBackStatus status = HandBackStatus::Nothing;
    std::u16string message;
    std::error_code error;
    std::u16string file;
    HandBackRefusal refusal = HandBackRefusal::None;
};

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

// tolva-check's hand-back into out, beside the file it checks: as
// HandBackMarksTo or HandBackClosingTo by run, and where nothing goes back
// (no gap, or refused) out then holds source as it is, as the host's file
// would stay, never what an earlier run left there; when out cannot be
// written so, Failed, naming out and why.
HandBackResult HandBackInto(HandBackRun run, const std::u16string& source, const std::u16string& out,
                            const TJGdata& model, const FinishedSearch* search, const GapClosing* plan = nullptr);

// Whether OK in the closing run would be refused, and why, before it is
// pressed: the file read and the content made as HandBackClosing makes it,
// nothing written. Refused with the reason and its message, Failed when the
// file cannot be read, Nothing otherwise.
HandBackResult ClosingRefusalCheck(const std::u16string& file, const TJGdata& model, const FinishedSearch* search,
                                   const GapClosing* plan = nullptr);

// Reads source (the handed-over file), makes the new content from its bytes
// and writes it into target through a temporary file in the same folder and
// one replace. When source cannot be read, make refuses, memory runs out or
// the write fails, target is untouched and the result says so, naming the
// file and the reason in the words of run.
HandBackResult RewriteHandBack(HandBackRun run, const std::u16string& source, const std::u16string& target,
                               const std::function<HandBackText(std::string_view)>& make);

}  // namespace tolva
