/*
 * Checks how the command-line arguments choose between reading only, marking gaps and closing
 * gaps, and which window title goes with the mode.
 */
#include "ui/hand_back_mode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolva {
namespace {

TEST(HandBackModeTest, SwitchesPickTheMode) {
    struct Case {
        std::vector<std::u16string> args;
        HandBackMode mode;
    };
    // A switch must match whole and in lower case, so --mark-gap and --MARK-GAPS leave the
    // read-only default. Unknown arguments are passed over, and of two mode switches the later one
    // wins.
    const Case cases[] = {
        {{}, HandBackMode::ReadOnly},
        {{u"JWC_TEMP.TXT", u"-x", u"--mark-gap"}, HandBackMode::ReadOnly},
        {{u"--mark-gaps"}, HandBackMode::MarkGaps},
        {{u"--close-gaps"}, HandBackMode::CloseGaps},
        {{u"--MARK-GAPS"}, HandBackMode::ReadOnly},
        {{u"--mark-gaps", u"other", u"--close-gaps"}, HandBackMode::CloseGaps},
        {{u"--close-gaps", u"--mark-gaps"}, HandBackMode::MarkGaps},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HandBackModeFromArgs(c.args), c.mode) << c.args.size();
    }
}

TEST(HandBackModeTest, TitleNamesTheMode) {
    EXPECT_EQ(FormCaptionOf(HandBackMode::ReadOnly), u"Tolva－隙間探し");
    EXPECT_EQ(FormCaptionOf(HandBackMode::MarkGaps), u"Tolva－隙間探し（隙間に印）");
    EXPECT_EQ(FormCaptionOf(HandBackMode::CloseGaps), u"Tolva－隙間探し（隙間を閉じる）");
}

}  // namespace
}  // namespace tolva
