/*
 * Guards and routes the two hand-backs: the one-path forms pass their file as both source and
 * target, and the To forms give RewriteHandBack a callback that turns the original text into the
 * new one.
 */
#include "search/hand_back.h"

#include "util/memory_probe.h"

namespace tolva {

HandBackResult HandBackMarks(const std::u16string& file, const TJGdata& model, const FinishedSearch* search) {
    return HandBackMarksTo(file, file, model, search);
}

HandBackResult HandBackClosing(const std::u16string& file, const TJGdata& model, const FinishedSearch* search,
                               const GapClosing* plan) {
    return HandBackClosingTo(file, file, model, search, plan);
}

HandBackResult HandBackMarksTo(const std::u16string& source, const std::u16string& target, const TJGdata& model,
                               const FinishedSearch* search) {
    // With no search or no marks the default result returns before RewriteHandBack is called, so
    // neither path is touched.
    if (search == nullptr || model.b_markN <= 0) return {};
    return RewriteHandBack(source, target, [&](std::string_view original) { return MarkedFileText(original, model); });
}

HandBackResult HandBackClosingTo(const std::u16string& source, const std::u16string& target, const TJGdata& model,
                                 const FinishedSearch* search, const GapClosing* plan) {
    if (search == nullptr || model.b_markN <= 0) return {};
    return RewriteHandBack(source, target, [&](std::string_view original) {
        // A plan handed in is used as it stands, so it must belong to this model's marks; making
        // one waits until the callback runs.
        if (plan) return ClosedFileText(original, model, plan->moves, plan->closed, plan->open);
        OutOfMemoryProbe("plan");
        const GapClosing made = PlanGapClosing(model, *search);
        return ClosedFileText(original, model, made.moves, made.closed, made.open);
    });
}

}  // namespace tolva
