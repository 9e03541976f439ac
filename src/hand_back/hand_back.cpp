#include "hand_back/hand_back.h"

#include <filesystem>
#include <new>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "util/file_io.h"
#include "util/memory_probe.h"

namespace tolva {

namespace {

// The closed file's content from the original bytes, with the plan the
// caller made or, where it made none, one made here: never twice.
HandBackText ClosedText(std::string_view original, const TJGdata& model, const FinishedSearch& search,
                        const GapClosing* plan) {
    if (plan) return ClosedFileText(original, model, plan->moves, plan->closed, plan->open);
    OutOfMemoryProbe("plan");
    const GapClosing made = PlanGapClosing(model, search);
    return ClosedFileText(original, model, made.moves, made.closed, made.open);
}

// What the search and the plan freed goes back to the system before the
// file's bytes come in: the allocator keeps freed memory for its own reuse,
// and the file's buffer, far larger than the pieces it keeps, would come on
// top of it.
void ReturnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// Reads source, makes the new content from its bytes and, where target is
// given, writes it there in one replace (see RewriteHandBack); without a
// target only says whether it would be refused.
HandBackResult MakeAndWrite(HandBackRun run, const std::u16string& source, const std::u16string* target,
                            const std::function<HandBackText(std::string_view)>& make) {
    try {
        ReturnFreedMemory();
        std::string original;
        if (!ReadFileBytes(PathOf(source), original))
            return {HandBackStatus::Failed, ReadFailureText(source), std::make_error_code(std::errc::io_error), source};
        const HandBackText text = make(original);
        if (!text.ok) return {HandBackStatus::Refused, RefusalText(text.reason, run), {}, {}, text.reason};
        if (!target) return {};
        OutOfMemoryProbe("write");
        std::error_code why;
        // The pieces point into original: the new content is never a second
        // copy of the file in memory.
        if (!WriteFileAtomically(PathOf(*target), text.text.Pieces(), &why))
            return {HandBackStatus::Failed, WriteFailureText(*target, why), why, *target};
        return {HandBackStatus::Written, {}, {}, {}};
    } catch (const std::bad_alloc&) {
        // The search and its plan stay; the new content could not be made.
        return {HandBackStatus::Failed, OutOfMemoryText(), std::make_error_code(std::errc::not_enough_memory),
                target ? *target : source};
    }
}

}  // namespace

HandBackResult HandBackMarks(const std::u16string& file, const TJGdata& model, const FinishedSearch* search) {
    return HandBackMarksTo(file, file, model, search);
}

HandBackResult HandBackClosing(const std::u16string& file, const TJGdata& model, const FinishedSearch* search,
                               const GapClosing* plan) {
    return HandBackClosingTo(file, file, model, search, plan);
}

HandBackResult HandBackMarksTo(const std::u16string& source, const std::u16string& target, const TJGdata& model,
                               const FinishedSearch* search) {
    if (search == nullptr || model.b_markN <= 0) return {};
    return RewriteHandBack(HandBackRun::Marks, source, target,
                           [&](std::string_view original) { return MarkedFileText(original, model); });
}

HandBackResult HandBackClosingTo(const std::u16string& source, const std::u16string& target, const TJGdata& model,
                                 const FinishedSearch* search, const GapClosing* plan) {
    if (search == nullptr || model.b_markN <= 0) return {};
    return RewriteHandBack(HandBackRun::Closing, source, target,
                           [&](std::string_view original) { return ClosedText(original, model, *search, plan); });
}

HandBackResult HandBackInto(HandBackRun run, const std::u16string& source, const std::u16string& out,
                            const TJGdata& model, const FinishedSearch* search, const GapClosing* plan) {
    HandBackResult r = run == HandBackRun::Closing ? HandBackClosingTo(source, out, model, search, plan)
                                                   : HandBackMarksTo(source, out, model, search);
    if (r.status != HandBackStatus::Nothing && r.status != HandBackStatus::Refused) return r;
    std::error_code same;
    if (std::filesystem::equivalent(PathOf(source), PathOf(out), same)) return r;
    std::string bytes;
    if (!ReadFileBytes(PathOf(source), bytes))
        return {HandBackStatus::Failed, ReadFailureText(source), std::make_error_code(std::errc::io_error), out};
    std::error_code why;
    if (!WriteFileAtomically(PathOf(out), bytes, &why))
        return {HandBackStatus::Failed, WriteFailureText(out, why), why, out};
    return r;
}

HandBackResult ClosingRefusalCheck(const std::u16string& file, const TJGdata& model, const FinishedSearch* search,
                                   const GapClosing* plan) {
    if (search == nullptr || model.b_markN <= 0) return {};
    return MakeAndWrite(HandBackRun::Closing, file, nullptr,
                        [&](std::string_view original) { return ClosedText(original, model, *search, plan); });
}

HandBackResult RewriteHandBack(HandBackRun run, const std::u16string& source, const std::u16string& target,
                               const std::function<HandBackText(std::string_view)>& make) {
    return MakeAndWrite(run, source, &target, make);
}

}  // namespace tolva
