/*
 * Runs the search button's logic without a window and checks its report, status lines, marks and
 * returned result. RunSearchButton takes the options from FakeControls, searches the drawing held
 * by the Preview, and hands its texts back to the fake, which records them. The view state and the
 * escape probe are global, so the fixture resets them around each test. Time comes from a clock
 * the tests control, which makes the throttling of progress lines repeatable.
 */
#include "ui/search_button.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "attr/gra_attribute.h"
#include "fake_preview_host.h"
#include "gfx/view_state.h"
#include "ui/preview.h"
#include "util/number.h"
#include "util/platform.h"

namespace tolva {
namespace {

// Stands in for the window's controls. Status texts pile up in order over all runs of a test,
// while a report replaces the one before, so after two searches only the second list is left.
struct FakeControls : SearchControls {
    GapSearchOptions options;
    std::vector<std::u16string> status;
    std::vector<std::u16string> report;
    std::u16string minText, maxText;

    GapSearchOptions SearchOptions() const override { return options; }
    void SetLimitTexts(const std::u16string& a, const std::u16string& b) override {
        minText = a;
        maxText = b;
    }
    void ShowStatus(const std::u16string& text) override { status.push_back(text); }
    void ShowReport(const GapList& list) override {
        report.clear();
        for (int row = 0; row < list.RowCount(); ++row) report.push_back(list.Text(row));
    }
};

class SearchButtonTest : public testing::Test {
protected:
    void SetUp() override {
        ResetViewState();
        ConfigureGraAtt();
        preview.JG = std::make_unique<TJGdata>();
        preview.FirstDrawFlag = true;
        ViewScale = 1;
        ViewX2 = 200;
        ViewY2 = 100;
    }
    void TearDown() override {
        // An escape probe left in place would stop the searches of the tests that follow.
        SetEscProbe({});
        ResetViewState();
    }

    // n segments 1 mm long, each 0.5 mm after the one before.
    void Segments(int n) {
        std::u16string text = u"bz\n";
        for (int i = 0; i < n; ++i) {
            // For n = 3 the segments run 0 to 1, 1.5 to 2.5 and 3 to 4, so the gaps of 0.5 have
            // their middles at X 1.25 and 2.75.
            text += FloatToText(1.5 * i) + u" 0 " + FloatToText(1.5 * i + 1) + u" 0\n";
        }
        preview.JG->ReadTempText(text);
    }

    FakePreviewHost host;
    Preview preview{host};
    FakeControls controls;
    std::chrono::steady_clock::time_point now{};
    // This clock stands still unless a test moves it, so after the first line that passes the gate
    // no interval ever runs out. The gate reads now through this.
    IntervalGate gate{std::chrono::milliseconds(40), [this] { return now; }};
};

TEST_F(SearchButtonTest, RunsTheSearchBetweenItsStatusLinesAndReports) {
    Segments(3);
    controls.options.minText = u"0";
    controls.options.maxText = u"1";
    controls.options.sameLayer = true;
    const std::optional<SearchRun> run = RunSearchButton(preview, controls, gate);
    // What OK needs to hand the result back: the limits as clamped, the
    // filters as ticked; no closing plan outside the closing run.
    ASSERT_TRUE(run);
    EXPECT_EQ(run->search.min, 1e-10);
    EXPECT_EQ(run->search.max, 1.0);
    EXPECT_TRUE(run->search.options.sameLayer);
    EXPECT_FALSE(run->search.options.sameColor);
    EXPECT_FALSE(run->closing);
    EXPECT_EQ(controls.minText, u"0.0000000001");
    EXPECT_EQ(controls.maxText, u"1");
    EXPECT_EQ(controls.report,
              (std::vector<std::u16string>{u"Report:", u"\u3000該当数：2", u"\u30001: X 1.25 Y 0 隙間 0.5",
                                           u"\u30002: X 2.75 Y 0 隙間 0.5"}));
    // With the clock at rest the progress line is held back, yet the redraw line and the final
    // empty text arrive: they do not wait for the interval.
    EXPECT_EQ(controls.status,
              (std::vector<std::u16string>{u"検索中です。しばらくお待ち下さい（[ESC]:中断）",
                                           u"画面再描画中です。しばらくお待ち下さい（[ESC]:中断）", u""}));
    EXPECT_EQ(preview.JG->b_markN, 2);
    EXPECT_TRUE(preview.RepBmp);
}

// The closing run hands OK the very plan its list shows.
TEST_F(SearchButtonTest, TheClosingRunReturnsThePlanItsListShows) {
    Segments(3);
    controls.options.maxText = u"1";
    const std::optional<SearchRun> run = RunSearchButton(preview, controls, gate, HandBackMode::CloseGaps);
    ASSERT_TRUE(run && run->closing);
    const GapClosing& plan = *run->closing;
    ASSERT_EQ(plan.fates.size(), 2u);
    // Each gap either closes or stays open, so the two counts must add up to the gaps found.
    EXPECT_EQ(plan.closed + plan.open, 2);
    EXPECT_FALSE(plan.moves.empty());
    // Five rows: the heading, the number found, the closing count, then one row for each gap,
    // which is why gap k stands in row 3 + k.
    ASSERT_EQ(controls.report.size(), 5u);
    EXPECT_EQ(controls.report[2], ClosingCountLine(plan));
    for (std::size_t k = 0; k < 2; ++k) {
        const std::u16string& row = controls.report[3 + k];
        const std::u16string fate = u" " + GapFateText(plan.fates[k]);
        EXPECT_EQ(row.substr(row.size() - fate.size()), fate) << k;
    }
}

// The closing run closes what the chosen search found: with the open-end
// box ticked, the open ends.
TEST_F(SearchButtonTest, TheClosingRunClosesWhatTheBoxChose) {
    Segments(3);
    controls.options.maxText = u"1";
    controls.options.openEnds = true;
    const std::optional<SearchRun> run = RunSearchButton(preview, controls, gate, HandBackMode::CloseGaps);
    ASSERT_TRUE(run && run->closing);
    EXPECT_TRUE(run->search.options.openEnds);
    EXPECT_GT(preview.JG->b_markN, 0);
    EXPECT_EQ(run->closing->fates.size(), static_cast<std::size_t>(preview.JG->b_markN));
    // The same preview is searched again with the box off. Getting exactly two marks shows that
    // those of the open-end search were replaced, not added to.
    controls.options.openEnds = false;
    const std::optional<SearchRun> pairs = RunSearchButton(preview, controls, gate, HandBackMode::CloseGaps);
    ASSERT_TRUE(pairs && pairs->closing);
    EXPECT_FALSE(pairs->search.options.openEnds);
    EXPECT_EQ(preview.JG->b_markN, 2);
}

TEST_F(SearchButtonTest, ANewSearchEndsTheChoiceOfAGap) {
    Segments(3);
    controls.options.maxText = u"1";
    RunSearchButton(preview, controls, gate);
    // The choice has to take hold first, or the -1 expected after the second search, meaning no
    // gap chosen, would prove nothing.
    preview.ChooseGap(1);
    ASSERT_EQ(preview.ChosenMark, 1);
    RunSearchButton(preview, controls, gate);
    EXPECT_EQ(preview.ChosenMark, -1);
    EXPECT_EQ(preview.Results.RowCount(), 4);
}

TEST_F(SearchButtonTest, ProgressLinesPassOnlyWhenTheIntervalIsOver) {
    Segments(35);
    // Each reading moves the clock on by 25 ms. The start line passes at 25; segment 0 at 50 is
    // too early, 10 at 75 passes (50 since the last), 20 at 100 is too early and 30 at 125 passes.
    gate = IntervalGate(std::chrono::milliseconds(40), [this] {
        now += std::chrono::milliseconds(25);
        return now;
    });
    RunSearchButton(preview, controls, gate);
    // Progress comes at segments 0, 10, 20 and 30, 25 ms apart on this clock;
    // the start line takes the first tick, so every other one passes.
    EXPECT_EQ(controls.status,
              (std::vector<std::u16string>{u"検索中です。しばらくお待ち下さい（[ESC]:中断）",
                                           u"検索中です。しばらくお待ち下さい：10／35（[ESC]:中断）",
                                           u"検索中です。しばらくお待ち下さい：30／35（[ESC]:中断）",
                                           u"画面再描画中です。しばらくお待ち下さい（[ESC]:中断）", u""}));
}

TEST_F(SearchButtonTest, EscapeStopsTheSearchAndTheReportSaysSo) {
    Segments(5);
    controls.options.maxText = u"1";
    // Escape counts as held down from the start, so the report has 0 found although the five
    // segments leave four gaps within the limit.
    SetEscProbe([] { return true; });
    // A stopped search gives OK nothing to hand back, and the closing run's
    // list no words on closing.
    EXPECT_FALSE(RunSearchButton(preview, controls, gate, HandBackMode::CloseGaps));
    EXPECT_EQ(controls.report,
              (std::vector<std::u16string>{u"Report:", u"\u3000該当数：0", u"\u3000※途中で[ESC]中断しました"}));
    // The status line is emptied after a stopped search too.
    EXPECT_EQ(controls.status.back(), u"");
}

}  // namespace
}  // namespace tolva
