#include "drawing/hand_back_writer.h"

#include <gtest/gtest.h>

#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "attr/color.h"
#include "attr/gra_attribute.h"
#include "drawing/handover_gen.h"
#include "util/encoding.h"
#include "util/file_io.h"
#include "util/scoped_env.h"
#include "util/temp_dir.h"

namespace tolva {
namespace {

using namespace std::string_literals;

// A failed ASSERT leaves only this helper, not the test that called it, so the test would go on
// with whatever was read.
void Read(TJGdata& d, const std::string& bytes) {
    std::istringstream in(bytes);
    ASSERT_TRUE(d.ReadTempStream(in, 7));
}

// The host's file in one of its encodings: the mark for UTF-8 and UTF-16,
// none for code page 932.
std::string Encoded(const std::u16string& text, TextEncoding e) { return gen::HandOverWriter::Encode(text, e); }

TEST(HandBackWriter, KnowsTheHostsHeaderLines) {
    const std::pair<std::u16string, bool> cases[] = {
        {u"hq", true},
        {u"hs 1 1 1", true},
        {u"  hp1ln 0 0", true},
        {u"hhp3", false},
        {u"hhp12ln", false},
        {u"hh", true},
        {u"file=C:\\a b.jww", true},
        {u"xfile=y", true},
        {u"\x01hq", true},
        {u"lg0", false},
        {u"bz", false},
        {u"0 0 10 0", false},
        {u"ch 0 0 1 0 \"hq", false},
        {u"\"hq", false},
        {u"", false},
    };
    for (const auto& [line, header] : cases) EXPECT_EQ(IsHostHeaderLine(line), header) << Utf16ToUtf8(line);
}

// The marks below are drawn in pen 102: the attribute tables show it red.
TEST(HandBackWriter, MarksInThePenShownRed) {
    TgraAttribute att;
    EXPECT_EQ(att.GetAttrColcol(102), RgbColor(0xFF, 0x00, 0x00));
    att.SetBackColor(1);
    att.SetDefaultColor();
    EXPECT_EQ(att.GetAttrColcol(102), RgbColor(0xFF, 0x00, 0x00));
}

// The host's header ends with its write state (after the layer states and
// names of "#gn", which carry a state or a name after the command); the
// selection's first entity brings its own attributes after it.
TEST(HandBackWriter, KnowsTheHostsWriteState) {
    const std::pair<std::string, std::vector<std::u16string>> cases[] = {
        {"hq\r\nhn 0 0 9 9\r\nlg0 2\r\nlgn平面\r\nly0 2\r\nlyn壁\r\nly1 1\r\nlg1\r\nly4\r\nlc3\r\nlt1\r\nlw25\r\n"
         "cn3\r\n#\r\nlc5\r\nlg2\r\n0 0 1 0\r\nlc7\r\n",
         {u"lg1", u"ly4", u"lc3", u"lt1", u"lw25"}},
        // Without "#zw" no width; a digit the reader cannot read is layer 0.
        {"hq\nlgx\nlyF\nlc10 16711680\nlt9\nci 0 0 1\nlw5\n", {u"lg", u"lyF", u"lc10 16711680", u"lt9"}},
        // Only the header: the state all the same.
        {"hq\r\nlg3\r\nly2\r\nlc1\r\nlt1\r\n", {u"lg3", u"ly2", u"lc1", u"lt1"}},
        // The table of "#gn" alone gives none.
        {"hq\r\nlg0 2\r\nly0 2\r\n0 0 1 0\r\n", {}},
    };
    for (const auto& [original, state] : cases) {
        const std::string bytes = Utf16ToCp932(Utf8ToUtf16(original));
        EXPECT_EQ(HostWriteState(bytes), state) << original;
    }
}

TEST(HandBackWriter, MarksEachGapOnTheWriteLayerInItsGroupsScaleAndGivesTheWriteStateBack) {
    struct Case {
        std::u16string text;
        std::u16string expected;
    };
    const Case cases[] = {
        // Group 1 at 1:100, the write layer group: a mark at (2, 3) of
        // radius 0.3 mm goes to (200, 300) with the least radius, 1 mm on
        // paper. Group 0 of the layer states and of the first segment is
        // not where the host draws.
        {u"hq\r\nhs 50 100 1 1 1 1 1 1 1 1 1 1 1 1 1 1\r\nlg0 2\r\nlgn平面\r\nly0 2\r\nlg1\r\nly3\r\nlc5\r\nlt2\r\n"
         u"#\r\nlg0\r\nly0\r\n0 0 1 0\r\n",
         u"h#隙間2か所に印を付けました\r\nlg1\r\nly3\r\nlc102\r\nlt1\r\nci 200 300 100\r\nci -0.5 0 "
         u"250\r\nlg1\r\nly3\r\n"
         u"lc5\r\nlt2\r\n"},
        {u"hq\nbz\nlgA\n", u"bz\nh#隙間2か所に印を付けました\nlgA\nly0\nlc102\nlt1\nci 2 3 1\nci -0.005 0 2.5\nlgA\n"},
    };
    for (const TextEncoding e :
         {TextEncoding::Legacy, TextEncoding::Utf8, TextEncoding::Utf16LE, TextEncoding::Utf16BE}) {
        for (const Case& c : cases) {
            const std::string original = Encoded(c.text, e);
            TJGdata d;
            Read(d, original);
            d.b_mark = {{2, 3, 0.3}, {-0.005, 0, 2.5}};
            d.b_markN = 2;
            const HandBackText t = MarkedFileText(original, d);
            ASSERT_TRUE(t.ok);
            EXPECT_EQ(t.Bytes(), Encoded(c.expected, e)) << Utf16ToUtf8(c.expected);
        }
    }
}

// A selection as the host hands it over: header lines, attributes, a
// polyline, texts in code page 932, a solid, then the segments that move.
const std::u16string kSelection =
    u"hq\r\nhk 0\r\nhs 1 100 1 1 1 1 1 1 1 1 1 1 1 1 1 1\r\nfile=C:\\図面\\平面 図.jww\r\nlg0\r\nly1\r\nlc2\r\n"
    u"hp1ln 5 5\r\npl\r\n0  0\t10 0\r\n10 0 10 10\r\n#\r\nch 0 0 1 0 \"通り芯 Ａ\r\nsl 0 0 1 0 1 1\r\n"
    u"20.0 0 30 0.50\r\n30.25 0.5 40 0.5\r\n";

TEST(HandBackWriter, ClosingCopiesTheSelectionButTheMovedNumbers) {
    const std::u16string expected =
        u"hd\r\nh#隙間1か所を閉じました（0か所は開いたまま）\r\nlg0\r\nly1\r\nlc2\r\npl\r\n0  0\t10 0\r\n10 0 10 "
        u"10\r\n#\r\n"
        u"ch 0 0 1 0 \"通り芯 Ａ\r\nsl 0 0 1 0 1 1\r\n20.0 0 30.125 0.50\r\n30.125 0.5 40 0.5\r\nlg0\r\nly1\r\nlc2\r\n";
    for (const TextEncoding e :
         {TextEncoding::Legacy, TextEncoding::Utf8, TextEncoding::Utf16LE, TextEncoding::Utf16BE}) {
        const std::string original = Encoded(kSelection, e);
        TJGdata d;
        Read(d, original);
        ASSERT_EQ(d.EntLineN, 4);
        const HandBackText t = ClosedFileText(original, d, {{5, 30.125, 0.5}, {6, 30.125, 0.5}}, 1, 0);
        ASSERT_TRUE(t.ok) << static_cast<int>(t.reason);
        EXPECT_EQ(t.Bytes(), Encoded(expected, e));
    }
}

TEST(HandBackWriter, ClosingKeepsLineEndsAndTheLastLineAsTheyCame) {
    const std::string original = "hq\nbz\r0 0 1 0\n\n1.5 0 3 0";
    TJGdata d;
    Read(d, original);
    const HandBackText t = ClosedFileText(original, d, {{1, 1.25, 0}, {2, 1.25, 0}}, 1, 0);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.Bytes(), "hd\n"s + Utf16ToCp932(u"h#隙間1か所を閉じました（0か所は開いたまま）") +
                             "\nbz\r0 0 1.25 0\n\n1.25 0 3 0");
}

// What does not change is no copy: the closed file's pieces beyond the new
// lines point into the original, so that a large file is held once.
TEST(HandBackWriter, ClosingKeepsTheLinesThatDoNotChangeWhereTheyStand) {
    std::string original = "hq\r\n";
    for (int k = 0; k < 1000; ++k) original += "0 " + std::to_string(k) + " 1 " + std::to_string(k) + "\r\n";
    original += "0 0 10 0\r\n10.5 0 20 0\r\n";
    TJGdata d;
    Read(d, original);
    const HandBackText t = ClosedFileText(original, d, {{2001, 10.25, 0}, {2002, 10.25, 0}}, 1, 0);
    ASSERT_TRUE(t.ok);
    std::size_t copied = 0;
    for (const std::string_view piece : t.text.Pieces()) {
        if (piece.data() < original.data() || piece.data() >= original.data() + original.size()) copied += piece.size();
    }
    EXPECT_LT(copied, 200u);
    EXPECT_TRUE(t.Bytes().ends_with("\r\n0 0 10.25 0\r\n10.25 0 20 0\r\n"));
}

TEST(HandBackWriter, ClosingRefusesWhatCannotGoBackWhole) {
    const std::string lines = "hq\r\n0 0 1 0\r\n1.5 0 3 0\r\n";
    const std::pair<std::string, HandBackRefusal> cases[] = {
        {lines + "BL 5 5 \"扉\r\n", HandBackRefusal::Blocks},
        {lines + "msg\r\n0 0 10 0\r\ncs 0 0 10 0 \"10\r\n", HandBackRefusal::Dimensions},
        {lines + "hq 1 2 3\r\n", HandBackRefusal::LineNotBack},
        {"hq\r\n0 0 1 0\r\n1.5 0 3 0\"x\r\n", HandBackRefusal::LineNotBack},
    };
    for (const auto& [original, why] : cases) {
        TJGdata d;
        Read(d, original);
        const HandBackText t = ClosedFileText(original, d, {{1, 1.25, 0}, {2, 1.25, 0}}, 1, 0);
        EXPECT_FALSE(t.ok) << original;
        EXPECT_TRUE(t.Bytes().empty());
        EXPECT_EQ(t.reason, why) << original;
    }
}

TEST(HandBackWriter, ClosingRefusesAFileChangedSinceItWasRead) {
    TJGdata d;
    Read(d, "hq\r\n0 0 1 0\r\n1.5 0 3 0\r\n");
    // A moved end, a segment less or more, another colour, another entity.
    for (const std::string changed :
         {"hq\r\n0 0 1 0\r\n1.5 0 3 0.1\r\n", "hq\r\n0 0 1 0\r\n", "", "hq\r\n0 0 1 0\r\n1.5 0 3 0\r\n4 0 5 0\r\n",
          "hq\r\n0 0 1 0\r\nlc2\r\n1.5 0 3 0\r\n", "hq\r\n0 0 1 0\r\n1.5 0 3 0\r\nci 5 5 1\r\n"}) {
        const HandBackText t = ClosedFileText(changed, d, {{1, 1.25, 0}, {2, 1.25, 0}}, 1, 0);
        EXPECT_FALSE(t.ok) << changed;
        EXPECT_EQ(t.reason, HandBackRefusal::ChangedSinceRead) << changed;
    }
}

// A model read from decoded text has no digest of the file's bytes: the
// pass compares what each line gives with it, numbers and all, and closes
// as it closes for the model read from the file.
TEST(HandBackWriter, ClosingWithoutADigestComparesEveryEntity) {
    const std::string original = "hq\r\nlc2\r\n0 0 1 0\r\n1.5 0 3 0\r\n4 4 5 5\n";
    const std::vector<EndPointMove> moves = {{1, 1.25, 0}, {2, 1.25, 0}};
    TJGdata fromFile;
    Read(fromFile, original);
    TJGdata fromText;
    fromText.ReadTempText(Utf8ToUtf16(original));
    ASSERT_FALSE(fromText.ReadWhole);
    const HandBackText closed = ClosedFileText(original, fromText, moves, 1, 0);
    ASSERT_TRUE(closed.ok);
    EXPECT_EQ(closed.Bytes(), ClosedFileText(original, fromFile, moves, 1, 0).Bytes());
    for (const std::string changed :
         {"hq\r\nlc2\r\n0 0 1 0\r\n1.5 0 3 0\r\n4 4 5 5.5\n", "hq\r\nlc3\r\n0 0 1 0\r\n1.5 0 3 0\r\n4 4 5 5\n"}) {
        const HandBackText t = ClosedFileText(changed, fromText, moves, 1, 0);
        EXPECT_FALSE(t.ok) << changed;
        EXPECT_EQ(t.reason, HandBackRefusal::ChangedSinceRead) << changed;
    }
}

// A large file is told changed by a byte that reads the same (a blank after
// a segment) as a small one is, and closes as a small one does when it is
// not changed.
TEST(HandBackWriter, ClosingTellsALargeFileChangedByAnyByte) {
    std::string original = "hq\r\n0 0 1 0\r\n1.5 0 3 0\r\n";
    for (int k = 0; k < 100000; ++k)
        original += std::to_string(10 * k + 10) + " 5 " + std::to_string(10 * k + 11) + " 5\r\n";
    ASSERT_GT(original.size(), std::size_t{1} << 20);
    TJGdata d;
    Read(d, original);
    const std::vector<EndPointMove> moves = {{1, 1.25, 0}, {2, 1.25, 0}};
    const HandBackText closed = ClosedFileText(original, d, moves, 1, 0);
    ASSERT_TRUE(closed.ok);
    const std::string bytes = closed.Bytes();
    EXPECT_NE(bytes.find("\r\n0 0 1.25 0\r\n1.25 0 3 0\r\n10 5 11 5\r\n"), std::string::npos);
    // Everything after the moved lines is kept byte for byte.
    EXPECT_EQ(bytes.substr(bytes.find("10 5 11 5")), original.substr(original.find("10 5 11 5")));

    std::string changed = original;
    changed.insert(changed.size() / 2 + changed.substr(changed.size() / 2).find('\r'), " ");
    const HandBackText t = ClosedFileText(changed, d, moves, 1, 0);
    EXPECT_FALSE(t.ok);
    EXPECT_EQ(t.reason, HandBackRefusal::ChangedSinceRead);
}

// An arc's end moves along its circle: only the start or end angle of its
// "ci" line changes, its centre, radius, flatness and tilt stay as written.
TEST(HandBackWriter, ClosingMovesAnArcsEndByItsAngle) {
    const std::string original = "hq\r\nci 0 0 10 0.02 90 1 0\r\n10.003 0 20 0\r\nci  5 5 2 \t10 20 1 0\r\n";
    const struct {
        std::vector<EndPointMove> moves;
        std::string written;
    } cases[] = {
        {{{0, 10, 0}, {2, 0, 0, 0}}, "ci 0 0 10 0 90 1 0\r\n10 0 20 0\r\nci  5 5 2 \t10 20 1 0\r\n"},
        {{{2, 0, 0, -0.5}, {3, 0, 0, 90.25}}, "ci 0 0 10 -0.5 90.25 1 0\r\n10.003 0 20 0\r\nci  5 5 2 \t10 20 1 0\r\n"},
        {{{5, 0, 0, 20.125}}, "ci 0 0 10 0.02 90 1 0\r\n10.003 0 20 0\r\nci  5 5 2 \t10 20.125 1 0\r\n"},
    };
    for (const auto& c : cases) {
        TJGdata d;
        Read(d, original);
        ASSERT_EQ(d.EntArcN, 2);
        const HandBackText t = ClosedFileText(original, d, c.moves, 1, 0);
        ASSERT_TRUE(t.ok) << static_cast<int>(t.reason);
        EXPECT_EQ(t.Bytes(),
                  "hd\r\n"s + Utf16ToCp932(u"h#隙間1か所を閉じました（0か所は開いたまま）") + "\r\n" + c.written);
    }
}

// The writer takes an arc's line only as "ci" and its seven numbers, and a
// move only of an arc's end that exists.
TEST(HandBackWriter, ClosingRefusesArcLinesItCannotTake) {
    const std::pair<std::string, std::vector<EndPointMove>> cases[] = {
        {"hq\r\n0 0 1 0\r\nci 0 0 10 0 90 1 0 7\r\n", {{2, 0, 0, 1}}},
        {"hq\r\n0 0 1 0\r\nci 0 0 10 0 90 1 0\r\n", {{4, 0, 0, 1}}},
        {"hq\r\n0 0 1 0\r\nci 0 0 10\r\n", {{2, 0, 0, 1}}},
    };
    for (const auto& [original, moves] : cases) {
        TJGdata d;
        Read(d, original);
        const HandBackText t = ClosedFileText(original, d, moves, 1, 0);
        EXPECT_FALSE(t.ok) << original;
        EXPECT_EQ(t.reason, HandBackRefusal::LineNotBack) << original;
    }
}

// A moved coordinate is the shortest text in fixed notation that reads back
// to the very double: the two ends that meet are one text.
TEST(HandBackWriter, MovedNumbersAreTheShortestTextThatReadsBack) {
    const std::pair<double, std::string> cases[] = {
        {100, "100"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e-7, "0.0000001"},
        {1.0 / 3, "0.3333333333333333"},
        {1000000000000002.125, "1000000000000002.1"},
        {-2.5e21, "-2500000000000000000000"},
    };
    for (const auto& [v, text] : cases) {
        const std::string original = "hq\r\n0 0 1 0\r\n";
        TJGdata d;
        Read(d, original);
        const HandBackText t = ClosedFileText(original, d, {{1, v, v}}, 1, 0);
        ASSERT_TRUE(t.ok);
        EXPECT_TRUE(t.Bytes().ends_with("\r\n0 0 " + text + " " + text + "\r\n")) << t.Bytes();
        TJGdata back;
        Read(back, t.Bytes());
        EXPECT_EQ(back.EntLine[0].x2, v);
        EXPECT_EQ(back.EntLine[0].y2, v);
    }
}

}  // namespace
}  // namespace tolva
