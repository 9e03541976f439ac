#include "ui/gap_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolva {
namespace {

// Two report lines, so a list built on these alone has mark 0 at row 2.
const std::vector<std::u16string> kReport = {u"Report:", u"\u3000該当数：3"};

void SetMarks(TJGdata& d, std::vector<Tb_MarkCircle> marks) {
    // The size is read before the move, since a vector that was moved from no longer tells it.
    d.b_markN = static_cast<int>(marks.size());
    d.b_mark = std::move(marks);
}

std::vector<std::u16string> Rows(const GapList& list) {
    std::vector<std::u16string> rows;
    for (int row = 0; row < list.RowCount(); ++row) rows.push_back(list.Text(row));
    return rows;
}

TEST(GapLineTest, NumberCentreAndWidthInDrawingMillimetres) {
    struct Case {
        int number;
        Tb_MarkCircle mark;
        std::u16string line;
    };
    const Case cases[] = {
        {1, {100.25, 0, 0.3}, u"\u30001: X 100.25 Y 0 隙間 0.5"},
        {12, {-2.5, -0.0, 0.6}, u"\u300012: X -2.5 Y 0 隙間 1"},
        // Real-size coordinates divided by their scale carry noise in the
        // last digits; the list shows the value that was drawn.
        {3, {80.00249999999999, -2, 0.0029999999999972713}, u"\u30003: X 80.0025 Y -2 隙間 0.005"},
        // A width is good to the digits its coordinates carry: 100.003 - 100.
        {5, {100.0015, 0, 0.6 * 0.0029999999999972713}, u"\u30005: X 100.0015 Y 0 隙間 0.003"},
        // Far out, the search's smallest gap, and a large one.
        {4, {12345678.5, 1e8, 0.6 * 0.25}, u"\u30004: X 12345678.5 Y 100000000 隙間 0.25"},
        {6, {0.5, 0, 0.6e-10}, u"\u30006: X 0.5 Y 0 隙間 1E-10"},
        {1000000, {1.0 / 3, 2.0 / 3, 600}, u"\u30001000000: X 0.333333333333333 Y 0.666666666666667 隙間 1000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GapLine(c.number, c.mark), c.line) << c.number;
    }
}

TEST(GapListTest, ReportLinesThenOneLinePerMarkInTheirOrder) {
    TJGdata d;
    SetMarks(d, {{10.25, 0, 0.3}, {50, 25, 1.2}, {-3, 7.5, 0.006}});
    const GapList list(kReport, d);
    EXPECT_EQ(Rows(list),
              (std::vector<std::u16string>{u"Report:", u"\u3000該当数：3", u"\u30001: X 10.25 Y 0 隙間 0.5",
                                           u"\u30002: X 50 Y 25 隙間 2", u"\u30003: X -3 Y 7.5 隙間 0.01"}));
    EXPECT_EQ(list.MarkOfRow(0), -1);
    EXPECT_EQ(list.MarkOfRow(1), -1);
    EXPECT_EQ(list.MarkOfRow(2), 0);
    EXPECT_EQ(list.MarkOfRow(4), 2);
    EXPECT_EQ(list.RowOfMark(0), 2);
    EXPECT_EQ(list.RowOfMark(2), 4);
    // One row before the first and one past the last. MarkOfRow gives -1 for these as it does for
    // a report line, so its answer alone can't tell the two apart.
    for (const int row : {-1, 5}) {
        EXPECT_EQ(list.MarkOfRow(row), -1) << row;
        EXPECT_EQ(list.Text(row), u"") << row;
    }
    for (const int mark : {-1, 3}) EXPECT_EQ(list.RowOfMark(mark), -1) << mark;
}

TEST(GapListTest, AStoppedSearchListsItsMarksAfterTheStopLine) {
    TJGdata d;
    SetMarks(d, {{1.25, 0, 0.3}});
    const GapList list({u"Report:", u"\u3000該当数：1", u"\u3000※途中で[ESC]中断しました"}, d);
    EXPECT_EQ(Rows(list),
              (std::vector<std::u16string>{u"Report:", u"\u3000該当数：1", u"\u3000※途中で[ESC]中断しました",
                                           u"\u30001: X 1.25 Y 0 隙間 0.5"}));
    // Three report lines push mark 0 to row 3: the offset follows the length of the report.
    EXPECT_EQ(list.MarkOfRow(3), 0);
}

TEST(GapListTest, WithoutMarksOnlyTheReport) {
    const TJGdata d;
    const GapList list({u"Report:", u"\u3000該当数：0"}, d);
    EXPECT_EQ(Rows(list), (std::vector<std::u16string>{u"Report:", u"\u3000該当数：0"}));
    EXPECT_EQ(GapList().RowCount(), 0);
    EXPECT_EQ(GapList().Text(0), u"");
}

TEST(GapListTest, RowsFollowTheMarksAsTheyAreNow) {
    // A new search empties the marks before the list is replaced: rows whose
    // mark is gone read as empty instead of reading past the marks.
    TJGdata d;
    SetMarks(d, {{1, 0, 0.3}, {2, 0, 0.3}});
    const GapList list(kReport, d);
    // Only the count is lowered while the vector still holds two marks, so b_markN alone makes row
    // 3 read as empty.
    d.b_markN = 1;
    EXPECT_EQ(list.Text(2), u"\u30001: X 1 Y 0 隙間 0.5");
    EXPECT_EQ(list.Text(3), u"");
    d.b_mark.clear();
    d.b_markN = 0;
    EXPECT_EQ(list.Text(2), u"");
}

TEST(GapListTest, InTheClosingRunEachGapLineSaysWhatBecomesOfTheGap) {
    TJGdata d;
    SetMarks(d, {{1, 0, 0.3}, {2, 0, 0.3}, {3, 0, 0.3}, {4, 0, 0.3}});
    GapClosing plan;
    // Fates go by mark index. One is Closed and the other three leave their gap open, which gives
    // the counts 1 and 3 below.
    plan.fates = {GapFate::Closed, GapFate::TooFar, GapFate::ZeroLength, GapFate::NewGap};
    plan.closed = 1;
    plan.open = 3;
    std::vector<std::u16string> report = kReport;
    report.push_back(ClosingCountLine(plan));
    const GapList list(report, d, plan.fates);
    std::vector<std::u16string> expected = {u"Report:", u"\u3000該当数：3", u"\u3000閉じる：1\u3000開いたまま：3"};
    for (int k = 0; k < 4; ++k) {
        expected.push_back(GapLine(k + 1, d.b_mark[static_cast<std::size_t>(k)]) + u" " +
                           GapFateText(plan.fates[static_cast<std::size_t>(k)]));
    }
    EXPECT_EQ(Rows(list), expected);
    // Fewer fates than marks (a plan of another search): the lines beyond
    // them have no words rather than another gap's.
    const GapList shortPlan(kReport, d, {GapFate::Closed});
    // Row 3 behind two report lines is mark 1, the first one without a fate.
    EXPECT_EQ(shortPlan.Text(3), GapLine(2, d.b_mark[1]));
}

}  // namespace
}  // namespace tolva
