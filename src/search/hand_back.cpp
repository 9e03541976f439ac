#include "search/hand_back.h"

namespace tolva {

HandBackResult HandBackMarks(const std::u16string& file, const TJGdata& model, const FinishedSearch* search) {
    return HandBackMarksTo(file, file, model, search);
}

HandBackResult HandBackClosing(const std::u16string& file, const TJGdata& model, const FinishedSearch* search) {
    return HandBackClosingTo(file, file, model, search);
}

HandBackResult HandBackMarksTo(const std::u16string& source, const std::u16string& target, const TJGdata& model,
                               const FinishedSearch* search) {
    if (search == nullptr || model.b_markN <= 0) return {};
    return RewriteHandBack(source, target, [&](std::string_view original) { return MarkedFileText(original, model); });
}

HandBackResult HandBackClosingTo(const std::u16string& source, const std::u16string& target, const TJGdata& model,
                                 const FinishedSearch* search) {
    if (search == nullptr || model.b_markN <= 0) return {};
    return RewriteHandBack(source, target, [&](std::string_view original) {
        const GapClosing plan = PlanGapClosing(model, *search);
        return ClosedFileText(original, model, plan.moves, plan.closed, plan.open);
    });
}

}  // namespace tolva
