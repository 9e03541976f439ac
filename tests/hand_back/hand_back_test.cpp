/*
 * Tests the closing of gaps on three levels: the plan worked out in memory, whole files closed and
 * read back, and the calls that rewrite the handed-over file on disk. RunGapSearch looks for gaps
 * in a TJGdata, and PlanGapClosing turns the result into fates and end points to move, so the
 * search has to come before the plan. The file tests give raw bytes to CheckHandBack, whose broken
 * text must come back empty. The last tests write JWC_TEMP.TXT into a temporary folder, then
 * compare its bytes and count the folder's entries.
 */
#include "hand_back/hand_back.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../../bench/drawing_gen.h"
#include "drawing/handover_gen.h"
#include "search/hand_back_check.h"
#include "search/segment_list.h"
#include "util/file_io.h"
#include "util/temp_dir.h"

namespace tolva {
namespace {

using testing::AddSegs;
using testing::CheckHandBack;
using testing::HandBackFindings;
using testing::Seg;

// The limits are given as text. Ends at 10 and 10.5 are 0.5 apart and count as a gap here; ends 10
// apart do not.
const GapSearchOptions kUpTo1{.minText = u"0", .maxText = u"1"};

// One drawing and the plan expected for it. The cases are filled by position, so one that sets
// scale1 has to spell out options and zusun before it.
struct ClosingCase {
    const char* name;
    // Four coordinates, then the layer group and the layer, both 0 when left out.
    std::vector<Seg> segs;
    std::vector<GapFate> fates;
    // End points are numbered through the segments, two to each: segment k has 2k for its first
    // end and 2k + 1 for its second. A gap between segments 0 and 1 thus moves ends 1 and 2. The
    // expected moves stand in the order of the plan, and an end point that stays put has no entry.
    std::vector<EndPointMove> moves;
    GapSearchOptions options = kUpTo1;
    // True when the coordinates are already in drawing size, so that scale1 changes nothing: 10
    // and 10.5 meet at 10.25 even at scale 100.
    bool zusun = false;
    double scale1 = 1;  // layer group 1's scale; group 0 is at 1:1
};

// The NewGap cases turn on distances after the move. The segment from 10.5 to 10.7 would come to
// run from 10.25 to 11.1, and those two points are 0.85 apart, within the maximum of 1; the one
// from 10.5 to 11.8 ends up 1.8 long and may close. In the next case the midpoint (0.5, 0) lies
// 0.9 from the end at (0.5, 0.9), which was about 1.03 from both ends before.
TEST(GapClosing, ClosesByTheChainRule) {
    const auto closed = GapFate::Closed;
    const ClosingCase cases[] = {
        {"two lone ends meet at their midpoint",
         {{0, 0, 10, 0}, {10.5, 0, 20, 0}},
         {closed},
         {{1, 10.25, 0}, {2, 10.25, 0}}},
        {"a lone end moves onto a corner, which stays",
         {{0, 0, 10, 0}, {10, 0, 10, 10}, {10.5, 0, 20, 0}},
         {closed},
         {{4, 10, 0}}},
        {"three lone ends meet where their lines cross",
         {{-10, 0, 0, 0}, {10.6, 0, 0.6, 0}, {0.3, 10.5, 0.3, 0.5}},
         {closed, closed, closed},
         {{1, 0.3, 0}, {3, 0.3, 0}, {5, 0.3, 0}}},
        {"a chain of a corner and two upright lines has no one point to meet at",
         {{-10, 0, 0, 0}, {0, 0, 0, 10}, {0.9, 0, 0.9, -10}, {1.8, 0, 1.8, 10}},
         {GapFate::NotOnePoint, GapFate::NotOnePoint},
         {}},
        {"both ends of a short segment onto one corner of lines that miss it",
         {{0, 0, 0.2, 0}, {0.1, 0.5, 0.1, 10}, {0.1 + 1e-11, 0.5, 10, 0.5}},
         {GapFate::NotOnePoint, GapFate::NotOnePoint},
         {}},
        {"a segment between two gaps closes at both ends",
         {{0, 0, 10, 0}, {10.5, 0, 11.8, 0}, {12.3, 0, 20, 0}},
         {closed, closed},
         {{1, 10.25, 0}, {2, 10.25, 0}, {3, 12.05, 0}, {4, 12.05, 0}}},
        {"a segment shorter than the maximum between two gaps would leave a gap across it",
         {{0, 0, 10, 0}, {10.5, 0, 10.7, 0}, {11.5, 0, 20, 0}},
         {GapFate::NewGap, GapFate::NewGap},
         {}},
        {"a closing that brings an end point into a new gap stays open",
         {{-10, 0, 0, 0}, {1, 0, 11, 0}, {0.5, 0.9, 0.5, 10}},
         {GapFate::NewGap},
         {}},
        {"a new gap the filters do not see is no reason",
         {{-10, 0, 0, 0}, {1, 0, 11, 0}, {0.5, 0.9, 0.5, 10, 0, 1}},
         {closed},
         {{1, 0.5, 0}, {2, 0.5, 0}},
         {.minText = u"0", .maxText = u"1", .sameLayer = true}},
        {"mixed group scales meet in drawing millimetres, each in its own numbers",
         {{0, 0, 10, 0}, {1050, 0, 2000, 0, 1}},
         {closed},
         {{1, 10.25, 0}, {2, 1025, 0}},
         kUpTo1,
         false,
         100},
        {"drawing-size coordinates take no scale",
         {{0, 0, 10, 0}, {10.5, 0, 20, 0, 1}},
         {closed},
         {{1, 10.25, 0}, {2, 10.25, 0}},
         kUpTo1,
         true,
         100},
    };
    for (const ClosingCase& c : cases) {
        SCOPED_TRACE(c.name);
        TJGdata d;
        d.LGrpScale.fill(1);
        // At scale 100, x = 1050 in group 1 lies at 10.5 in the drawing. It meets the 10 of group
        // 0 at 10.25, which goes back into group 1 as 1025.
        d.LGrpScale[1] = c.scale1;
        d.Zusun = c.zusun;
        AddSegs(d, c.segs);
        const GapSearchResult r = RunGapSearch(d, c.options);
        // Uses the limits as the search returned them, on the same drawing.
        const GapClosing plan = PlanGapClosing(d, {r.min, r.max, c.options});
        EXPECT_EQ(plan.fates, c.fates);
        // Stops here on a different count, since the loop below indexes both lists.
        ASSERT_EQ(plan.moves.size(), c.moves.size());
        for (std::size_t k = 0; k < c.moves.size(); ++k) {
            EXPECT_EQ(plan.moves[k].end, c.moves[k].end);
            // The positions are computed, so the last bits may differ from the literals; the
            // number of the end point must match exactly.
            EXPECT_DOUBLE_EQ(plan.moves[k].x, c.moves[k].x);
            EXPECT_DOUBLE_EQ(plan.moves[k].y, c.moves[k].y);
        }
        // The same drawing as the host's file, closed and read back.
        const HandBackFindings f = CheckHandBack(gen::HandOverText(d), c.options);
        EXPECT_EQ(f.broken, "");
        // The way through the file has to close as many gaps as the plan made in memory.
        EXPECT_EQ(f.closed, plan.closed);
    }
}

// The midpoint of (0.1, 0.2) and (0.3, 0.7) has no exact binary form. The two ends are therefore
// compared bit for bit, not within a tolerance: a difference in the last digit could be written as
// two different numbers and leave the gap open.
TEST(GapClosing, TheTwoEndsOfAClosedGapGetTheSameText) {
    TJGdata d;
    d.LGrpScale.fill(1);
    AddSegs(d, {{0, 0, 0.1, 0.2}, {0.3, 0.7, 5, 5}});
    const GapSearchResult r = RunGapSearch(d, kUpTo1);
    const GapClosing plan = PlanGapClosing(d, {r.min, r.max, kUpTo1});
    ASSERT_EQ(plan.moves.size(), 2u);
    EXPECT_EQ(plan.moves[0].x, plan.moves[1].x);
    EXPECT_EQ(plan.moves[0].y, plan.moves[1].y);
}

// A text line in code page 932 among the segments, to see it come back.
std::string WithTexts(const std::string& text) {
    return "hq\r\n" + text + Utf16ToCp932(u"ch 0 0 1 0 \"通り芯 Ａ-1\r\n");
}

// Goes by way of the decoded text, so the same drawing can be written in whichever encoding is
// under test.
std::string Encoded(const std::string& cp932, TextEncoding e) {
    return gen::HandOverWriter::Encode(DecodeBytes(cp932).text, e);
}

// The random files pick an entry by seed % 4, so a fifth one would not be reached there.
constexpr TextEncoding kEncodings[] = {TextEncoding::Legacy, TextEncoding::Utf8, TextEncoding::Utf16LE,
                                       TextEncoding::Utf16BE};

// Floor plans with misses at the corners, at several scales, in drawing or
// real size, with half the segments in a layer group of another scale, in
// every encoding.
TEST(HandBackFiles, GeneratedPlansCloseByTheRules) {
    // Summed over the whole run, so that the test cannot pass without a single gap having been
    // closed.
    int closed = 0;
    for (const double scale : {1.0, 100.0}) {
        for (const bool zusun : {false, true}) {
            for (const bool mixed : {false, true}) {
                TJGdata d;
                gen::GeneratePlan(d,
                                  {.segments = 1500, .seed = 7, .scale = scale, .missShare = 0.3, .shuffled = mixed});
                d.LGrpScale.fill(1);
                d.LGrpScale[0] = scale;
                d.Zusun = zusun;
                // Left out for drawing-size coordinates, which take no scale: doubling them would
                // really move the lines.
                if (mixed && !zusun) {
                    // Twice the scale and twice the coordinates leave a line where it was: 500 at
                    // scale 100 and 1000 at scale 200 both lie at 5.
                    d.LGrpScale[1] = scale * 2;
                    for (int k = 0; k < d.EntLineN; k += 2) {
                        TJwwEntLine& l = d.EntLine[static_cast<std::size_t>(k)];
                        l.att.LGrp = 1;
                        l.x1 *= 2;
                        l.y1 *= 2;
                        l.x2 *= 2;
                        l.y2 *= 2;
                    }
                }
                for (const TextEncoding e : kEncodings) {
                    SCOPED_TRACE(std::to_string(scale) + (zusun ? " bz" : "") + (mixed ? " mixed" : "") + " encoding " +
                                 std::to_string(static_cast<int>(e)));
                    const HandBackFindings f =
                        CheckHandBack(Encoded(WithTexts(gen::HandOverText(d)), e), {.minText = u"0", .maxText = u"2"});
                    EXPECT_EQ(f.broken, "");
                    EXPECT_FALSE(f.refused);
                    closed += f.closed;
                }
            }
        }
    }
    EXPECT_GT(closed, 0);
}

// Whether a sample is refused is not checked, just that no rule is broken, from a very small
// maximum to a large one.
TEST(HandBackFiles, SamplesCloseByTheRules) {
    for (const char* folder : {TOLVA_SAMPLES, TOLVA_TEST_DATA}) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().extension() != ".txt") continue;
            std::string bytes;
            ASSERT_TRUE(ReadFileBytes(entry.path(), bytes));
            for (const char* max : {"0.01", "1", "100"}) {
                SCOPED_TRACE(entry.path().string() + " max " + max);
                const std::string_view m(max);
                // The digits and the point are ASCII, so widening them one by one gives the right
                // UTF-16.
                const HandBackFindings f =
                    CheckHandBack(bytes, {.minText = u"0", .maxText = std::u16string(m.begin(), m.end())});
                EXPECT_EQ(f.broken, "");
            }
        }
    }
}

// Random files with every command of the language, odd numbers and junk.
TEST(HandBackFiles, RandomFilesAreClosedByTheRulesOrRefused) {
    // The seed fixes both the text and its encoding, so the seed in the trace is enough to repeat
    // a failure.
    for (unsigned seed = 1; seed <= 150; ++seed) {
        gen::HandOverWriter w(seed);
        const std::u16string text = w.Text(60);
        const TextEncoding e = kEncodings[seed % 4];
        SCOPED_TRACE("seed " + std::to_string(seed));
        const HandBackFindings f =
            CheckHandBack(gen::HandOverWriter::Encode(text, e), {.minText = u"0", .maxText = u"1000"});
        EXPECT_EQ(f.broken, "");
    }
}

// Header lines and the current layer as the reader finds them. A code page
// 932 lead byte before a line end takes the line end into its character,
// yet the reader still ends a line there; a quote lets the rest of the line
// into the command.
TEST(HandBackFiles, LinesAsTheReaderCutsThem) {
    using namespace std::string_literals;
    const struct {
        // A std::string, so that the case with a NUL inside keeps the bytes after it; its literal
        // needs the s suffix for the same reason.
        std::string bytes;
        bool refused;
    } cases[] = {
        {"\x8d\nh 0 0 \r5 0 1 0\r\n", true},
        {"\x8e\nhq\r\n0 0 1 0\r\n1.5 0 3 0\r\n", true},
        {"\x8e\nly2\r\n0 0 1 0\r\n1.5 0 3 0\r\n", false},
        {"\x81\nlg3\r\nly4\r\n0 0 1 0\r\n1.5 0 3 0\r\n", false},
        // Two segments in one cut line: one of them cannot move alone.
        {"0 0 10 \x8d\n\xed 20 0 \n10.5 0 20 0\n", true},
        // The reader takes the command after a quote, blanks and all.
        {"\"ly1 x\n\x01l\"g2\n0 0 1 0\r\n1.5 0 3 0\r\n", false},
        // The header line left out joins a lone CR and an empty line's LF.
        {"0 0 1 0\rfile=\n\n1.5 0 3 0\r\n", false},
        // A line with "file=" names the drawing, whatever it begins with.
        {"lgfile=\nlg1\n0 0 1 0\r\n1.5 0 3 0\r\n", false},
        // A NUL that a lead byte takes still ends the text: the layer after
        // it is never read.
        {"0 0 1 0\r\n1.5 0 3 0\r\n\xed\0\r\nly2\r\n2 0 3 0\r\n"s, false},
        // The middle of two end points far out overflows: the gap, left
        // open, is found again between the same end points.
        {"0 0 0 1.7976931348623157e308\r\n0.5 1.7976931348623157e308 1 0\r\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        const HandBackFindings f = CheckHandBack(c.bytes, {.minText = u"0", .maxText = u"1"});
        EXPECT_EQ(f.broken, "");
        EXPECT_EQ(f.refused, c.refused);
    }
}

// Shares its name with the enum tolva::HandBackRun and hides it inside these tests.
class HandBackRun : public ::testing::Test {
protected:
    // Replaces the file and keeps its bytes in m_bytes, for a later comparison with Contents().
    std::u16string Write(const std::string& bytes) {
        m_bytes = bytes;
        return m_dir.Write("JWC_TEMP.TXT", bytes).u16string();
    }
    std::string Contents() const { return FileContents(m_dir.path() / "JWC_TEMP.TXT"); }
    TempDir m_dir;
    std::string m_bytes;
};

TEST_F(HandBackRun, LeavesTheFileAsItWasWithNothingToHandBack) {
    const std::u16string file = Write("hq\r\n0 0 10 0\r\n20 0 30 0\r\n");
    TJGdata d;
    ASSERT_TRUE(d.OpenTempFile(file));
    const GapSearchResult r = RunGapSearch(d, kUpTo1);
    ASSERT_EQ(d.b_markN, 0);
    const FinishedSearch search{r.min, r.max, kUpTo1};
    // Without a finished search and with one that found no gap, the outcome is the same. The cast
    // gives both list entries one type, which the loop needs.
    for (const FinishedSearch* s : {static_cast<const FinishedSearch*>(nullptr), &search}) {
        for (const HandBackResult& h : {HandBackMarks(file, d, s), HandBackClosing(file, d, s)}) {
            EXPECT_EQ(h.status, HandBackStatus::Nothing);
            EXPECT_EQ(h.message, u"");
        }
    }
    EXPECT_EQ(Contents(), m_bytes);
    // One entry means that no temporary file was left beside the handed-over one.
    EXPECT_EQ(m_dir.EntryCount(), 1);
}

TEST_F(HandBackRun, WritesInOneStepOrRefusesWithoutWriting) {
    const std::string gap = "hq\r\n0 0 10 0\r\n10.5 0 20 0\r\n";
    struct Case {
        std::string original;
        // The same file can differ between the two runs: with a block in it, the marks are still
        // written but closing is refused.
        HandBackStatus marks, closing;
    };
    const Case cases[] = {
        {gap, HandBackStatus::Written, HandBackStatus::Written},
        {gap + "BL 5 5 \"door\r\n", HandBackStatus::Written, HandBackStatus::Refused},
    };
    for (const Case& c : cases) {
        for (const bool closing : {false, true}) {
            // Written afresh for each run, as the run before may have changed it.
            const std::u16string file = Write(c.original);
            TJGdata d;
            ASSERT_TRUE(d.OpenTempFile(file));
            const GapSearchResult r = RunGapSearch(d, kUpTo1);
            const FinishedSearch search{r.min, r.max, kUpTo1};
            const HandBackResult h = closing ? HandBackClosing(file, d, &search) : HandBackMarks(file, d, &search);
            EXPECT_EQ(h.status, closing ? c.closing : c.marks);
            const HandBackText expected = closing ? ClosedFileText(c.original, d, PlanGapClosing(d, search).moves, 1, 0)
                                                  : MarkedFileText(c.original, d);
            // After a refusal the file must still hold the original bytes, and the message must
            // not be empty.
            EXPECT_EQ(Contents(), expected.ok ? expected.Bytes() : c.original);
            EXPECT_EQ(h.message.empty(), expected.ok);
            EXPECT_EQ(m_dir.EntryCount(), 1);
        }
    }
}

// The window can say before OK whether closing would be refused, and why:
// the same reason and words OK would give, and nothing written.
TEST_F(HandBackRun, SaysBeforeOkWhetherClosingWouldBeRefused) {
    const std::string gap = "hq\r\n0 0 10 0\r\n10.5 0 20 0\r\n";
    const std::pair<std::string, HandBackRefusal> cases[] = {
        {gap, HandBackRefusal::None},
        {gap + "BL 5 5 \"door\r\n", HandBackRefusal::Blocks},
    };
    for (const auto& [original, why] : cases) {
        const std::u16string file = Write(original);
        TJGdata d;
        ASSERT_TRUE(d.OpenTempFile(file));
        const GapSearchResult r = RunGapSearch(d, kUpTo1);
        const FinishedSearch search{r.min, r.max, kUpTo1};
        const HandBackResult early = ClosingRefusalCheck(file, d, &search);
        EXPECT_EQ(early.refusal, why);
        // Nothing, not Written, is the answer when closing could go ahead, because the check
        // itself does not write.
        EXPECT_EQ(early.status, why == HandBackRefusal::None ? HandBackStatus::Nothing : HandBackStatus::Refused);
        // The enum needs its namespace here, since the plain name means the fixture.
        EXPECT_EQ(early.message, RefusalText(why, tolva::HandBackRun::Closing));
        EXPECT_EQ(Contents(), original);
        EXPECT_EQ(m_dir.EntryCount(), 1);
        // Comes last because it does rewrite the file when there is no refusal, and the comparison
        // with the original above would then fail.
        EXPECT_EQ(HandBackClosing(file, d, &search).refusal, why);
    }
}

}  // namespace
}  // namespace tolva
