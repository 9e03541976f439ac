/*
 * Checks the settings file through real files: what the writer puts out byte by byte, and what the
 * reader makes of whole, short, damaged and differently encoded input. A value is known only by
 * its line number, so most tests build text with a chosen value at a chosen line and look at the
 * matching field. The reader reports no error; expected results are always a full TolvaSettings,
 * with defaults where the file gives nothing usable. Each test has its own TempDir, so none
 * depends on another's files.
 */
#include "util/settings_file.h"

#include "util/encoding.h"
#include "util/file_io.h"
#include "util/temp_dir.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace tolva {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

TEST(SettingsFile, WritesSixteenCrLfLinesInUtf8WithMark) {
    TempDir dir;
    const std::filesystem::path file = dir.path() / "tolva.dat";
    ASSERT_TRUE(WriteSettingsFile(file, TolvaSettings{}));
    EXPECT_EQ(FileContents(file), std::string(kBom) +
                                      "50\r\n50\r\n900\r\n640\r\n0\r\n10\r\n440\r\n0.00000001\r\n0.01\r\n"
                                      "0\r\n0\r\n0\r\n0\r\n1\r\n0\r\n1\r\n");
}

// Each number must lie inside the reader's range, or it would come back as its default and the
// comparison would fail. The empty edit2 must still take up a line, or the values after it would
// move up by one. The last character of edit1 is a surrogate pair in UTF-16 and does not exist in
// code page 932.
TEST(SettingsFile, RoundTripsEveryValue) {
    TempDir dir;
    const std::filesystem::path file = dir.path() / "tolva.dat";
    TolvaSettings s;
    s.Fmx = -1200;
    s.Fmy = 30;
    s.Fmw = 1024;
    s.Fmh = 700;
    s.grd = 1;
    s.grdn = 2.5e-7;
    s.p4h = 181;
    s.colw = 500;
    s.edit1 = u"０．５ｍｍ以上の長い説明テキスト\U00020BB7";
    s.edit2 = u"";
    s.check2 = true;
    s.checkB = false;
    s.openEnds = false;
    ASSERT_TRUE(WriteSettingsFile(file, s));
    EXPECT_EQ(ReadSettingsFile(file), s);
}

// Written as it stands, the break would split edit1 over two lines and push all later values down
// by one. Both break characters are dropped, with nothing put in their place, so the two parts
// join to "12".
TEST(SettingsFile, KeepsEveryLineWhenAnEditHoldsALineBreak) {
    TempDir dir;
    const std::filesystem::path file = dir.path() / "tolva.dat";
    TolvaSettings s;
    s.edit1 = u"1\r\n2";
    s.checkB = false;
    ASSERT_TRUE(WriteSettingsFile(file, s));
    const TolvaSettings read = ReadSettingsFile(file);
    EXPECT_EQ(read.edit1, u"12");
    EXPECT_FALSE(read.checkB);
}

TEST(SettingsFile, MissingOrUnreadableGivesDefaults) {
    TempDir dir;
    EXPECT_EQ(ReadSettingsFile(dir.path() / "missing.dat"), TolvaSettings{});
    // The path here is the folder itself: it exists, but cannot be read as a file.
    EXPECT_EQ(ReadSettingsFile(dir.path()), TolvaSettings{});
    EXPECT_EQ(ReadSettingsFile(dir.Write("empty.dat", "")), TolvaSettings{});
}

TEST(SettingsFile, ReadsTheLinesPresentOverTheDefaults) {
    TempDir dir;
    TolvaSettings expected;
    expected.Fmx = 100;
    expected.Fmy = 120;
    expected.Fmw = 320;
    EXPECT_EQ(ReadSettingsFile(dir.Write("three.dat", "100\r\n120\r\n200\r\n")), expected);

    // What does not convert reads as 0, which the ranges then judge.
    const TolvaSettings bad = ReadSettingsFile(dir.Write("abc.dat", "abc\nabc\nabc\nabc\nabc\nabc\nabc\n"));
    EXPECT_EQ(bad.Fmx, 0);
    EXPECT_EQ(bad.Fmy, 0);
    EXPECT_EQ(bad.Fmw, 320);
    EXPECT_EQ(bad.Fmh, 320);
    EXPECT_EQ(bad.grd, 0);
    EXPECT_EQ(bad.grdn, 10.0);
    EXPECT_EQ(bad.p4h, 440);

    // A lone CR ends a line too. The seventh line gives p4h 7, below its range; the ninth is
    // edit2, and the fourteenth, the last 1, is checkB.
    const TolvaSettings extra =
        ReadSettingsFile(dir.Write("long.dat", "1\r2\r3\r4\r5\r6\r7\r8\r9\r1\r1\r1\r1\r1\r99\r99\r"));
    EXPECT_EQ(extra.p4h, 440);  // too low for the search settings
    EXPECT_EQ(extra.edit2, u"9");
    EXPECT_TRUE(extra.checkB);
}

TEST(SettingsFile, MarksAreTickedWhenTheFileHasNoValueForThem) {
    TempDir dir;
    EXPECT_TRUE(ReadSettingsFile(dir.Write("short.dat", "1\r\n2\r\n400\r\n400\r\n0\r\n10\r\n200\r\n")).checkB);
    // Thirteen lines stop just before checkB, so the line appended below is the one that decides
    // it.
    const std::string thirteen = "1\r\n2\r\n400\r\n400\r\n0\r\n10\r\n200\r\n0\r\n1\r\n0\r\n0\r\n0\r\n0\r\n";
    EXPECT_TRUE(ReadSettingsFile(dir.Write("thirteen.dat", thirteen)).checkB);
    EXPECT_FALSE(ReadSettingsFile(dir.Write("unticked.dat", thirteen + "0\r\n")).checkB);
    EXPECT_TRUE(ReadSettingsFile(dir.Write("ticked.dat", thirteen + "1\r\n")).checkB);
}

TEST(SettingsFile, AValueOutOfRangeReadsAsItsDefault) {
    TempDir dir;
    const TolvaSettings d;
    struct Case {
        std::size_t line;  // from 0
        std::string_view text;
        std::function<bool(const TolvaSettings&)> holds;
    };
    // Sizes are treated differently at each end: a Fmw of 100 is raised to 320, while 100000 falls
    // back to the default 900. For colw, 0 is accepted although 100 is not, so its valid values
    // are not one unbroken range.
    const Case cases[] = {
        {0, "-32767", [](const TolvaSettings& s) { return s.Fmx == -32767; }},
        {0, "40000", [&](const TolvaSettings& s) { return s.Fmx == d.Fmx; }},
        {1, "-40000", [&](const TolvaSettings& s) { return s.Fmy == d.Fmy; }},
        {2, "100", [](const TolvaSettings& s) { return s.Fmw == 320; }},  // raised, as before
        {2, "100000", [&](const TolvaSettings& s) { return s.Fmw == d.Fmw; }},
        {3, "-5", [](const TolvaSettings& s) { return s.Fmh == 320; }},
        {3, "99999", [&](const TolvaSettings& s) { return s.Fmh == d.Fmh; }},
        {4, "1", [](const TolvaSettings& s) { return s.grd == 1; }},
        {4, "2", [&](const TolvaSettings& s) { return s.grd == d.grd; }},
        {4, "-1", [&](const TolvaSettings& s) { return s.grd == d.grd; }},
        {5, "-5", [&](const TolvaSettings& s) { return s.grdn == d.grdn; }},
        {5, "0", [&](const TolvaSettings& s) { return s.grdn == d.grdn; }},
        {5, "1E300", [&](const TolvaSettings& s) { return s.grdn == d.grdn; }},
        {5, "0.5", [](const TolvaSettings& s) { return s.grdn == 0.5; }},
        {6, "100000", [&](const TolvaSettings& s) { return s.p4h == d.p4h; }},
        {6, "-3", [&](const TolvaSettings& s) { return s.p4h == d.p4h; }},
        {6, "160", [&](const TolvaSettings& s) { return s.p4h == d.p4h; }},
        {6, "180", [](const TolvaSettings& s) { return s.p4h == 180; }},
        {14, "0", [](const TolvaSettings& s) { return s.colw == 0; }},
        {14, "218", [](const TolvaSettings& s) { return s.colw == 218; }},
        {14, "100", [&](const TolvaSettings& s) { return s.colw == d.colw; }},
        {14, "-400", [&](const TolvaSettings& s) { return s.colw == d.colw; }},
        {14, "50000", [&](const TolvaSettings& s) { return s.colw == d.colw; }},
    };
    // The same values a default TolvaSettings is written as, so any difference from the defaults
    // comes from the one line replaced.
    const std::string sane[] = {"50",   "50", "900", "640", "0", "10", "440", "0.00000001",
                                "0.01", "0",  "0",   "0",   "0", "1",  "0",   "1"};
    for (const Case& c : cases) {
        std::string bytes(kBom);
        for (std::size_t i = 0; i < std::size(sane); ++i)
            bytes += (i == c.line ? std::string(c.text) : sane[i]) + "\r\n";
        const TolvaSettings s = ReadSettingsFile(dir.Write("range.dat", bytes));
        EXPECT_TRUE(c.holds(s)) << "line " << c.line + 1 << ": " << c.text;
        // One bad line spoils no other.
        TolvaSettings others = s;
        // The eight fields the cases touch are set back to their defaults, which leaves the edits,
        // the ticks and openEnds for the comparison.
        others.Fmx = d.Fmx, others.Fmy = d.Fmy, others.Fmw = d.Fmw, others.Fmh = d.Fmh;
        others.grd = d.grd, others.grdn = d.grdn, others.p4h = d.p4h, others.colw = d.colw;
        EXPECT_EQ(others, d) << "line " << c.line + 1 << ": " << c.text;
    }
}

TEST(SettingsFile, ReadsTruthValues) {
    TempDir dir;
    struct Case {
        std::string_view line;
        bool ticked;
    };
    // Letters are accepted in upper or lower case as shown, but nothing is trimmed: " 1" is not
    // ticked.
    const Case cases[] = {
        {"TRUE", true}, {"on", true},   {"\xE2\x97\x8B", true},  // ○
        {"1", true},    {"yes", false}, {" 1", false},          {"0", false}, {"", false},
    };
    for (const Case& c : cases) {
        const std::string bytes = std::string(kBom) + "0\n0\n0\n0\n0\n0\n0\n\n\n" + std::string(c.line) + "\n";
        EXPECT_EQ(ReadSettingsFile(dir.Write("box.dat", bytes)).check1, c.ticked) << c.line;
    }
}

TEST(SettingsFile, ReadsEveryEncodingByItsMark) {
    TempDir dir;
    const std::u16string text = u"1\r\n2\r\n400\r\n400\r\n1\r\n2.5\r\n9\r\n表示０．５\r\n";
    // UTF-16LE is built by hand, low byte first after its mark, so the reader is not tested
    // against the project's own encoder here.
    std::string utf16le = "\xFF\xFE";
    for (char16_t c : text) {
        utf16le.push_back(static_cast<char>(c & 0xFF));
        utf16le.push_back(static_cast<char>(c >> 8));
    }
    // The code page 932 bytes carry no mark; that absence is what selects the encoding. The text
    // ends after edit1, the eighth line.
    for (const std::string& bytes : {utf16le, Utf16ToCp932(text), std::string(kBom) + Utf16ToUtf8(text)}) {
        const TolvaSettings s = ReadSettingsFile(dir.Write("enc.dat", bytes));
        EXPECT_EQ(s.grdn, 2.5);
        EXPECT_EQ(s.edit1, u"表示０．５");
    }
}

TEST(SettingsFile, FailedWriteKeepsTheOldFile) {
    TempDir dir;
    EXPECT_FALSE(WriteSettingsFile(dir.path() / "no such folder" / "tolva.dat", TolvaSettings{}));

    // The temporary name beside a name at the length limit is too long.
    const std::filesystem::path old = dir.Write(std::string(250, 'd'), "old settings");
    // With 250 characters used, a file system that allows 255 leaves room for only five more. The
    // write must fail before the old file is touched.
    EXPECT_FALSE(WriteSettingsFile(old, TolvaSettings{}));
    EXPECT_EQ(FileContents(old), "old settings");
    // The one entry is the old file. A leftover temporary file, or a folder created by the first
    // write, would make it two.
    EXPECT_EQ(dir.EntryCount(), 1);
}

}  // namespace
}  // namespace tolva
