#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "util/code_page.h"
#include "util/temp_dir.h"

namespace tolva {
namespace {

// The .BAT the user picks in the host's external-transformation dialog. The
// host reads it in the Japanese code page, line by line: the first REM line
// is the title its dialog shows, the "#" lines tell it what to hand over.
std::string BatBytes() {
    const std::filesystem::path bat =
        std::filesystem::path(TOLVA_TEST_DATA).parent_path().parent_path() / "jwcad" / u"隙間探し.BAT";
    return FileContents(bat);
}

TEST(HostBat, IsCodePage932WithCrLfAndNoByteOrderMark) {
    const std::string bytes = BatBytes();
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

TEST(HostBat, DeclaresWhatTheHostHandsOverAndWaitsForTheWindow) {
    std::u16string text;
    ASSERT_TRUE(AppendCp932AsUtf16(BatBytes(), text));
    std::vector<std::u16string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find(u"\r\n", start);
        lines.push_back(text.substr(start, end - start));
        start = end == std::u16string::npos ? text.size() : end + 2;
    }
    EXPECT_EQ(lines, (std::vector<std::u16string>{u"REM Tolva－隙間探し", u"REM #jww", u"REM #cd", u"REM #hf",
                                                   u"REM #gn", u"REM #e", u"\"%~dp0tolva.exe\""}));
}

}  // namespace
}  // namespace tolva
