/*
 * Runs the gap search on small drawings built in memory and checks the limits it hands back, the
 * marks it leaves in the drawing, its report and its callbacks. Most tests add segments to a fresh
 * TJGdata, call RunGapSearch with the limits as text, then read the marks from that same drawing
 * and the rest from the returned result. The marks live in the drawing and not in the result, so a
 * second search on one drawing replaces those of the first. Progress and abort are passed in as a
 * pair of callbacks, in that order.
 */
#include "search/gap_search.h"

#include <gtest/gtest.h>

#include <utility>

#include "search/segment_list.h"
#include "util/number.h"

namespace tolva {
namespace {

using testing::AddSegs;
using testing::MarksOf;
using testing::Seg;

// The limits as typed, the numbers the search must use for them, and the texts it must hand back.
struct LimitCase {
    std::u16string minIn, maxIn;
    double min, max;
    std::u16string minOut, maxOut;
};

// The exchange comes before the clamping: "-5" and "-3" are already in order, then the minimum is
// raised to 1e-10 and the maximum stays -3. Clamping first would put 1e-10 above -3 and exchange
// them. So the minimum handed back can be larger than the maximum, as it also is for "" and "abc".
TEST(GapSearchLimits, AreExchangedClampedAndWrittenBack) {
    const LimitCase cases[] = {
        {u"0", u"1", 1e-10, 1, u"0.0000000001", u"1"},
        {u"0.00000001", u"0.01", 1e-8, 0.01, u"0.00000001", u"0.01"},
        {u"5", u"2", 2, 5, u"2", u"5"},
        {u"0.5", u"5000", 0.5, 1000, u"0.5", u"1000"},
        {u"", u"abc", 1e-10, 0, u"0.0000000001", u"0"},
        {u"-5", u"-3", 1e-10, -3, u"0.0000000001", u"-3"},
        {u"1e-10", u"1E-10", 1e-10, 1e-10, u"0.0000000001", u"0.0000000001"},
        {u"0.123456789012345", u"1", 0.123456789012345, 1, u"0.1234567890123", u"1"},
    };
    for (const auto& c : cases) {
        TJGdata d;
        const GapSearchResult r = RunGapSearch(d, {.minText = c.minIn, .maxText = c.maxIn});
        // Compared exactly: the number keeps every digit typed even where its text is cut, as with
        // 0.123456789012345, which is written back with 13 decimals.
        EXPECT_EQ(r.min, c.min);
        EXPECT_EQ(r.max, c.max);
        EXPECT_EQ(r.minText, c.minOut);
        EXPECT_EQ(r.maxText, c.maxOut);
    }
}

struct SearchCase {
    const char* name;
    // After the four coordinates a segment may give its group, layer, colour and line type, in
    // that order.
    std::vector<Seg> segs;
    GapSearchOptions options;
    // The expected centre is the middle of the two nearest ends, and the radius is 0.6 times their
    // distance: a gap of 1 gives 0.6, one of 1000 gives 600.
    std::vector<Tb_MarkCircle> marks;
    // When true, coordinates are not divided by the group's scale, so a distance of 50 at scale
    // 100 stays 50 and exceeds a maximum of 1.
    bool zusun = false;
    // Scales of groups 0 and 1. Ends at 1000 / 100 = 10 and 525 / 50 = 10.5 are therefore 0.5
    // apart.
    double scale0 = 1, scale1 = 1;
};

TEST(GapSearch, FindsTheGapsOfTheTable) {
    // The minimum of 0 is raised to 1e-10, which is why ends that coincide give no mark.
    const GapSearchOptions upTo1{.minText = u"0", .maxText = u"1"};
    const std::vector<Seg> gapOfHalf = {{0, 0, 10, 0}, {10.5, 0, 20, 0}};
    const std::vector<Tb_MarkCircle> markOfHalf = {{10.25, 0, 0.3}};
    const std::vector<Seg> layer3InTwoGroups = {{0, 0, 10, 0, 0, 3}, {10.5, 0, 20, 0, 1, 3}};
    // For two segments at equal distances the expected centre tells which pair of ends won: x = 0
    // is the side of A1, while a win for A2 would put it at x = 10.
    const SearchCase cases[] = {
        {"collinear gap", gapOfHalf, upTo1, markOfHalf},
        {"shared end point", {{0, 0, 10, 0}, {10, 0, 20, 5}}, upTo1, {}},
        {"gap equal to the maximum", gapOfHalf, {.minText = u"0.1", .maxText = u"0.5"}, markOfHalf},
        {"gap equal to the minimum", gapOfHalf, {.minText = u"0.5", .maxText = u"1"}, markOfHalf},
        {"gap just above the maximum", gapOfHalf, {.minText = u"0.1", .maxText = u"0.4999999"}, {}},
        {"gap just below the minimum", gapOfHalf, {.minText = u"0.5000001", .maxText = u"1"}, {}},
        {"limits exchanged", gapOfHalf, {.minText = u"1", .maxText = u"0.1"}, markOfHalf},
        {"maximum above 1000 is 1000",
         {{0, 0, 1, 0}, {1001, 0, 1005, 0}, {2006, 0, 2100, 0}},
         {.minText = u"0", .maxText = u"5000"},
         {{501, 0, 600}}},
        {"both limits at most 1e-10 find nothing",
         {{0, 0, 1, 0}, {1, 1e-10, 2, 0}},
         {.minText = u"0", .maxText = u"0"},
         {}},
        {"two copies and a gap give one mark", {{0, 0, 10, 0}, {0, 0, 10, 0}, {10.5, 0, 20, 0}}, upTo1, markOfHalf},
        {"equal distances A1-B1 and A2-B2: A1-B1 wins",
         {{0, 0, 10, 0}, {0, 1, 10, 1}},
         {.minText = u"0", .maxText = u"2"},
         {{0, 0.5, 0.6}}},
        {"equal distances A1-B2 and A2-B1: A1-B2 wins",
         {{0, 0, 10, 0}, {10, 1, 0, 1}},
         {.minText = u"0", .maxText = u"2"},
         {{0, 0.5, 0.6}}},
        {"the nearest ends are A2-B2", {{0, 0, 10, 0}, {20, 0, 10.5, 0}}, upTo1, markOfHalf},
        {"same layer compares the layer number alone",
         layer3InTwoGroups,
         {.minText = u"0", .maxText = u"1", .sameLayer = true},
         markOfHalf},
        {"same group and same layer",
         layer3InTwoGroups,
         {.minText = u"0", .maxText = u"1", .sameGroup = true, .sameLayer = true},
         {}},
        {"same colour, colours differ",
         {{0, 0, 10, 0, 0, 0, 1}, {10.5, 0, 20, 0, 0, 0, 2}},
         {.minText = u"0", .maxText = u"1", .sameColor = true},
         {}},
        {"same colour, colours agree",
         {{0, 0, 10, 0, 0, 0, 2}, {10.5, 0, 20, 0, 0, 0, 2}},
         {.minText = u"0", .maxText = u"1", .sameColor = true},
         markOfHalf},
        {"same line type, types differ",
         {{0, 0, 10, 0, 0, 0, 1, 1}, {10.5, 0, 20, 0, 0, 0, 1, 2}},
         {.minText = u"0", .maxText = u"1", .sameLinetype = true},
         {}},
        {"real size at 1:100 is measured in drawing millimetres",
         {{0, 0, 1000, 0}, {1050, 0, 2000, 0}},
         upTo1,
         markOfHalf,
         false,
         100},
        {"drawing-size coordinates ignore the scale", {{0, 0, 1000, 0}, {1050, 0, 2000, 0}}, upTo1, {}, true, 100},
        {"groups of different scales meet in drawing millimetres",
         {{0, 0, 1000, 0, 0}, {525, 0, 1000, 0, 1}},
         upTo1,
         markOfHalf,
         false,
         100,
         50},
        {"a scale of 0 counts as 1", gapOfHalf, upTo1, markOfHalf, false, 0},
        {"fewer than two segments", {{0, 0, 10, 0}}, upTo1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TJGdata d;
        d.Zusun = c.zusun;
        // Set before the search, which divides by these scales; the expected marks are in drawing
        // millimetres.
        d.LGrpScale[0] = c.scale0;
        d.LGrpScale[1] = c.scale1;
        AddSegs(d, c.segs);
        const GapSearchResult r = RunGapSearch(d, c.options);
        const auto marks = MarksOf(d);
        // Must stop the case on a mismatch, since the loop below indexes both lists by the same k.
        ASSERT_EQ(marks.size(), c.marks.size());
        for (std::size_t k = 0; k < marks.size(); ++k) {
            EXPECT_DOUBLE_EQ(marks[k].cx, c.marks[k].cx);
            EXPECT_DOUBLE_EQ(marks[k].cy, c.marks[k].cy);
            EXPECT_DOUBLE_EQ(marks[k].cr, c.marks[k].cr);
        }
        EXPECT_FALSE(r.stopped);
        // A search that ran to its end reports exactly two lines; a third appears only after an
        // abort.
        const std::vector<std::u16string> report = {
            u"Report:", u"\u3000該当数：" + IntToText(static_cast<long long>(marks.size()))};
        EXPECT_EQ(r.report, report);
    }
}

TEST(GapSearch, ReplacesThePreviousMarksAndGrowsTheirArrayInChunksOf100) {
    TJGdata d;
    std::vector<Seg> segs;
    // Each pair has a gap of 0.5, and the next pair starts 80 further on, far beyond the maximum
    // of 1, so 101 pairs give exactly 101 marks.
    for (int k = 0; k < 101; ++k) {
        segs.push_back({k * 100.0, 0, k * 100.0 + 10, 0});
        segs.push_back({k * 100.0 + 10.5, 0, k * 100.0 + 20, 0});
    }
    AddSegs(d, segs);
    RunGapSearch(d, {.minText = u"0", .maxText = u"1"});
    EXPECT_EQ(d.b_markN, 101);
    // The 101st mark needs a second chunk, so the array is longer than the count: b_markN, not
    // size(), tells how many entries are marks.
    EXPECT_EQ(d.b_mark.size(), 200u);
    EXPECT_EQ(d.b_mark[100].cx, 10010.25);

    // The gaps of 0.5 exceed this maximum, so any mark still counted would be left over from the
    // first search.
    const GapSearchResult r = RunGapSearch(d, {.minText = u"0", .maxText = u"0.1"});
    EXPECT_EQ(d.b_markN, 0);
    EXPECT_EQ(r.report.back(), u"\u3000該当数：0");
}

TEST(GapSearch, ReportsProgressEveryTenSegments) {
    struct ProgressCase {
        int segments;
        std::vector<std::pair<int, int>> calls;
    };
    // The last segment has no later partner and starts no row of pairs. With 11 segments the rows
    // are 0 to 9 and only 0 is reported; with 12, row 10 exists and is reported too.
    const ProgressCase cases[] = {
        {0, {}},
        {1, {}},
        {2, {{0, 2}}},
        {11, {{0, 11}}},
        {12, {{0, 12}, {10, 12}}},
        {25, {{0, 25}, {10, 25}, {20, 25}}},
    };
    for (const auto& c : cases) {
        TJGdata d;
        for (int k = 0; k < c.segments; ++k) gen::AddSegment(d, k * 10.0, 0, k * 10.0, 5);
        std::vector<std::pair<int, int>> calls;
        int polls = 0;
        RunGapSearch(d, {},
                     {[&](int i, int n) { calls.emplace_back(i, n); },
                      [&] {
                          ++polls;
                          return false;
                      }});
        EXPECT_EQ(calls, c.calls) << c.segments << " segments";
        // The abort poll comes at least once for every segment that starts a row of pairs.
        EXPECT_GE(polls, c.segments - 1);
    }
}

TEST(GapSearch, EscapeHeldFromTheStartFindsNothingAndSaysItStopped) {
    TJGdata d;
    // The first two segments have a gap of 0.5 that would be marked, so a count of 0 shows that
    // the abort takes effect before the first pair is recorded.
    AddSegs(d, {{0, 0, 10, 0}, {10.5, 0, 20, 0}, {30, 0, 40, 0}});
    // The progress callback is left empty here, which the search has to accept.
    const GapSearchResult r = RunGapSearch(d, {.minText = u"0", .maxText = u"1"}, {{}, [] { return true; }});
    EXPECT_TRUE(r.stopped);
    EXPECT_EQ(d.b_markN, 0);
    const std::vector<std::u16string> report = {u"Report:", u"\u3000該当数：0", u"\u3000※途中で[ESC]中断しました"};
    EXPECT_EQ(r.report, report);
}

TEST(GapSearch, EscapeIsNotAskedWhenThereAreNoPairs) {
    TJGdata d;
    AddSegs(d, {{0, 0, 10, 0}});
    // The poll would answer true at once, so a result that is not stopped shows that a single
    // segment ends the search without acting on it.
    const GapSearchResult r = RunGapSearch(d, {}, {{}, [] { return true; }});
    EXPECT_FALSE(r.stopped);
    EXPECT_EQ(r.report.size(), 2u);
}

}  // namespace
}  // namespace tolva
