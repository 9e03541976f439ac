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
// does; the "#" lines up to "REM #e" tell the host what to hand over (with
// the "#" within a line's first ten bytes); "@echo off" keeps the console
// quiet; the last line starts the window with the switch of the run, which
// the host waits for.
struct HostBat {
    const char* run;
    const char16_t* file;
    std::vector<std::u16string> lines;
};

// Every run asks for a range and for every layer group. The two runs that
// only look take the lines crossing the range's edge too (#h2), so that a
// gap at the edge, between a line inside and one crossing it, is found; the
// closing erases what it is handed and draws it again, so it takes only what
// lies wholly inside the range (#h1), keeps blocks, curves, dimensions and
// solids out of what is erased and handed over (#ht10 ... #ht40) and has
// the line widths and the attributes written (#zw, #zz).
const std::vector<HostBat> kHostBats = {
    {"Search",
     u"隙間探し.BAT",
     {u"REM Tolva－隙間探し", u"REM #jww", u"REM #cd", u"REM #hf", u"REM #h2",
      u"REM #hc隙間を探す範囲を選択してください", u"REM #g1", u"REM #gn", u"REM #e", u"@echo off",
      u"\"%~dp0tolva.exe\""}},
    {"MarkGaps",
     u"隙間に印.BAT",
     {u"REM Tolva－隙間に印（隙間ごとに赤い円を図面に追加）", u"REM #jww", u"REM #cd", u"REM #hf", u"REM #h2",
      u"REM #hc隙間に印を付ける範囲を選択してください", u"REM #g1", u"REM #gn", u"REM #e", u"@echo off",
      u"\"%~dp0tolva.exe\" --mark-gaps"}},
    {"CloseGaps",
     u"隙間を閉じる.BAT",
     {u"REM Tolva－隙間を閉じる（隙間の端点を合わせる）", u"REM #jww", u"REM #cd", u"REM #hf", u"REM #h1",
      u"REM #hc隙間を閉じる範囲を選択してください（範囲内の要素だけ）", u"REM #g1", u"REM #gn", u"REM #ht10",
      u"REM #ht20", u"REM #ht30", u"REM #ht40", u"REM #zw", u"REM #zz", u"REM #e", u"@echo off",
      u"\"%~dp0tolva.exe\" --close-gaps"}},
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
    EXPECT_EQ(lines, GetParam().lines);
    // The host reads a switch only where its "#" stands within the first ten
    // bytes of the line, up to "REM #e".
    const std::string bytes = Bytes();
    const std::size_t end = bytes.find("REM #e\r\n");
    ASSERT_NE(end, std::string::npos);
    for (std::size_t start = bytes.find("\r\n") + 2; start <= end; start = bytes.find("\r\n", start) + 2) {
        const std::size_t hash = bytes.find('#', start);
        EXPECT_LT(hash - start, 10u) << bytes.substr(start, bytes.find("\r\n", start) - start);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryRun, HostBatTest, testing::ValuesIn(kHostBats),
                         [](const testing::TestParamInfo<HostBat>& info) { return std::string(info.param.run); });

}  // namespace
}  // namespace tolva
