#include "search/hand_back.h"

namespace tolva {

HandBackResult HandBackMarks(const std::u16string& file, const TJGdata& model, const FinishedSearch* search) {
    return HandBackMarksTo(file, file, model, search);
}

HandBackResult HandBackClosing(const std::u16string& file, const TJGdata& model, const FinishedSearch* search) {
    return HandBackClosingTo(file, file, model, search);
}

HandBackResult HandBackMarksTo(const std::u16string&, const std::u16string&, const TJGdata&, const FinishedSearch*) {
    return {};
}

HandBackResult HandBackClosingTo(const std::u16string&, const std::u16string&, const TJGdata&, const FinishedSearch*) {
    return {};
}

}  // namespace tolva
