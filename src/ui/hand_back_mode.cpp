/*
 * Turns the program's arguments into one mode and derives the window title, the .BAT name and the
 * start note from it, keeping no state between calls.
 */
#include "ui/hand_back_mode.h"

#include "ui/form_layout.h"

namespace tolva {

HandBackMode HandBackModeFromArgs(const std::vector<std::u16string>& args) {
    HandBackMode mode = HandBackMode::ReadOnly;
    for (const std::u16string& arg : args) {
        // An exact, case-sensitive match with no early exit: "--close-gaps --mark-gaps" ends as
        // MarkGaps.
        if (arg == u"--mark-gaps") {
            mode = HandBackMode::MarkGaps;
        } else if (arg == u"--close-gaps") {
            mode = HandBackMode::CloseGaps;
        }
    }
    return mode;
}

std::u16string FormCaptionOf(HandBackMode mode) {
    std::u16string caption(kFormCaption);
    switch (mode) {
        case HandBackMode::MarkGaps: return caption + u"（隙間に印）";
        case HandBackMode::CloseGaps: return caption + u"（隙間を閉じる）";
        // Without a default label, a compiler can warn when a new mode is not handled here.
        case HandBackMode::ReadOnly: break;
    }
    return caption;
}

// The views point at string literals, so they stay valid after the return.
std::u16string_view HostBatOf(HandBackMode mode) {
    switch (mode) {
        case HandBackMode::MarkGaps: return u"隙間に印.BAT";
        case HandBackMode::CloseGaps: return u"隙間を閉じる.BAT";
        case HandBackMode::ReadOnly: break;
    }
    return u"隙間探し.BAT";
}

std::u16string StartFromHostNote(HandBackMode mode) {
    // The view is copied into a string because operator+ does not join a literal and a view.
    return u"Jw_cadの外部変形 " + std::u16string(HostBatOf(mode)) + u" から起動します";
}

}  // namespace tolva
