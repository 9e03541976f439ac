/*
 * Turns the start switches into a mode, and the mode into the words the user sees: the window
 * title, the .BAT name and its purpose. Both start-from-host texts walk kModes and take the names
 * from the same function, so they list the same .BATs in the same order.
 */
#include "ui/hand_back_mode.h"

#include "ui/form_layout.h"

namespace tolva {

HandBackMode HandBackModeFromArgs(const std::vector<std::u16string>& args) {
    HandBackMode mode = HandBackMode::ReadOnly;
    // Runs on after a match, so --mark-gaps followed by --close-gaps gives CloseGaps. The
    // comparison is exact and minds upper and lower case.
    for (const std::u16string& arg : args) {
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
    // ReadOnly breaks out to the plain caption. With no default label, a compiler can warn when a
    // new mode has no case here.
    switch (mode) {
        case HandBackMode::MarkGaps: return caption + u"（隙間に印）";
        case HandBackMode::CloseGaps: return caption + u"（隙間を閉じる）";
        case HandBackMode::ReadOnly: break;
    }
    return caption;
}

std::u16string_view HostBatPurpose(HandBackMode mode) {
    switch (mode) {
        case HandBackMode::MarkGaps: return u"隙間に印を付ける";
        case HandBackMode::CloseGaps: return u"隙間を閉じる";
        case HandBackMode::ReadOnly: break;
    }
    return u"隙間を探すだけ";
}

// The view points at a string literal, which lives as long as the program, so a caller may keep
// it.
std::u16string_view HostBatOf(HandBackMode mode) {
    switch (mode) {
        case HandBackMode::MarkGaps: return u"隙間に印.BAT";
        case HandBackMode::CloseGaps: return u"隙間を閉じる.BAT";
        case HandBackMode::ReadOnly: break;
    }
    return u"隙間探し.BAT";
}

namespace {

// The three .BATs in the order the install notes give them.
constexpr HandBackMode kModes[] = {HandBackMode::ReadOnly, HandBackMode::MarkGaps, HandBackMode::CloseGaps};

}  // namespace

std::u16string StartFromHostNote() {
    std::u16string bats;
    for (const HandBackMode mode : kModes) {
        // The separator goes in front of each name but the first, which is added while bats is
        // still empty.
        bats += (bats.empty() ? u"" : u"・") + std::u16string(HostBatOf(mode));
    }
    return u"JWC_TEMP.TXT がありません：Jw_cad の［その他］→［外部変形］で " + bats +
           u" のどれかを選んで起動してください";
}

std::vector<std::u16string> StartFromHostLines() {
    std::vector<std::u16string> lines{
        u"JWC_TEMP.TXT がありません。",
        u"Tolva は Jw_cad から起動します：",
        u"［その他］→［外部変形］で、次のどれかを選んでください。",
    };
    for (const HandBackMode mode : kModes) {
        lines.push_back(u"　" + std::u16string(HostBatOf(mode)) + u"（" + std::u16string(HostBatPurpose(mode)) + u"）");
    }
    return lines;
}

}  // namespace tolva
