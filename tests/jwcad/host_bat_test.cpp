#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "util/code_page.h"
#include "util/temp_dir.h"

namespace tolva {
namespace {

// The .BATs the user picks in the host's external-transformation dialog, one
// per run. The host reads them in the Japanese code page, line by line: the
// first REM line is the title its dialog shows, so it names what the run
// does; the "#" lines tell the host what to hand over; the last line starts
// the window with the switch of the run.
struct HostBat {
    const char* run;
    const char16_t* file;
    const char16_t* title;
    const char16_t* command;
};

constexpr HostBat kHostBats[] = {
    {"Search", u"隙間探し.BAT", u"REM Tolva－隙間探し", u"\"%~dp0tolva.exe\""},
    {"MarkGaps", u"隙間に印.BAT", u"REM Tolva－隙間に印（隙間ごとに赤い円を図面に追加）",
     u"\"%~dp0tolva.exe\" --mark-gaps"},
    {"CloseGaps", u"隙間を閉じる.BAT", u"REM Tolva－隙間を閉じる（隙間の端点を合わせる）",
     u"\"%~dp0tolva.exe\" --close-gaps"},
};

class HostBatTest : public testing::TestWithParam<HostBat> {
protected:
    std::string Bytes() const {
        return FileContents(std::filesystem::path(TOLVA_TEST_DATA).parent_path().parent_path() / "jwcad" /
                            std::u16string(GetParam().file));
    }
};

TEST_P(HostBatTest, IsCodePage932WithCrLfAndNoByteOrderMark) {
    const std::string bytes = Bytes();
    ASSERT_FALSE(bytes.empty());
    EXPECT_NE(bytes.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << "bare LF at byte " << i;
        }
    }
    std::u16string text;
    ASSERT_TRUE(AppendCp932AsUtf16(bytes, text));
    EXPECT_EQ(text.find(u'\uFFFD'), std::u16string::npos);
    // The title in the code page's own bytes, not UTF-8 read as CP932.
    EXPECT_EQ(bytes.substr(0, 4 + 5 + 2), "REM Tolva\x81\x7C");
}

TEST_P(HostBatTest, NamesItsRunDeclaresWhatTheHostHandsOverAndStartsTheWindowInItsMode) {
    std::u16string text;
    ASSERT_TRUE(AppendCp932AsUtf16(Bytes(), text));
    std::vector<std::u16string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find(u"\r\n", start);
        lines.push_back(text.substr(start, end - start));
        start = end == std::u16string::npos ? text.size() : end + 2;
    }
    EXPECT_EQ(lines, (std::vector<std::u16string>{GetParam().title, u"REM #jww", u"REM #cd", u"REM #hf", u"REM #gn",
                                                  u"REM #e", GetParam().command}));
}

INSTANTIATE_TEST_SUITE_P(EveryRun, HostBatTest, testing::ValuesIn(kHostBats),
                         [](const testing::TestParamInfo<HostBat>& info) { return std::string(info.param.run); });

}  // namespace
}  // namespace tolva
