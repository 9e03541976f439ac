/*
 * Drives a Preview through its key, wheel, mouse and paint handlers against a fake host whose
 * canvas records its calls as text. The view is held in globals such as ViewScale and ViewX1, so
 * the fixture resets them before and after a test. Start writes a file, begins a run on it, which
 * fits the view, and clears the recorded calls, so what a test finds there comes from its own
 * steps. Later tests cover the grid settings and the zoom to a gap chosen in the result list.
 */
#include "ui/preview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "attr/gra_attribute.h"
#include "fake_preview_host.h"
#include "gfx/preview_colors.h"
#include "gfx/view_state.h"
#include "ui/mouse_gesture.h"
#include "util/encoding.h"
#include "util/temp_dir.h"

namespace tolva {
namespace {

class PreviewTest : public testing::Test {
protected:
    void SetUp() override {
        ResetViewState();
        ConfigureGraAtt();
        // Two differing pixels are enough to recognise the kept copy, which shows up as a 2x1
        // bitmap when it is drawn.
        host.canvas.pixels = Bitmap{2, 1, {1, 2}};
    }
    void TearDown() override { ResetViewState(); }

    // Starts a run on the handed-over text and forgets what that drew.
    void Start(const std::string& text) {
        const auto file = dir.Write("JWC_TEMP.TXT", text);
        preview.StartRun(file.u16string());
        host.canvas.calls.clear();
    }

    TempDir dir;
    // Must stay declared before preview, which is built on it: members are constructed in this
    // order and destroyed in reverse.
    FakePreviewHost host;
    Preview preview{host};
};

constexpr const char* kSquare = "bz\nlg0\nly0\n0 0 100 0\n100 0 100 50\n";

TEST_F(PreviewTest, NothingIsHandledBeforeTheRunStarts) {
    EXPECT_FALSE(preview.FormKeyDown(NavKey::PageUp, false, false, true));
    EXPECT_FALSE(preview.FormMouseWheel(-1, true, 10, 10));
    // A press before the run must leave no button state behind, or a later release would be taken
    // for the end of a drag.
    preview.PaintBox1MouseDown(kBtnLeft | kBtnRight, 5, 5);
    EXPECT_EQ(preview.MouseBtnState, 0);
    preview.RedrawView();
    preview.PaintBox1Paint();
    EXPECT_TRUE(host.canvas.calls.empty());
    EXPECT_FALSE(preview.RepBmp);
}

TEST_F(PreviewTest, StartingFitsWithoutDrawingAndThenHandlesInput) {
    Start(kSquare);
    // The start only fits the view. The flag leaves the drawing to the first paint, so no picture
    // is kept yet.
    EXPECT_TRUE(preview.FirstDrawFlag);
    EXPECT_DOUBLE_EQ(ViewScale, 1.8);  // 200 px / 100 mm × 0.9 is tighter than 100 / 50 × 0.9
    EXPECT_FALSE(preview.RepBmp);
    EXPECT_TRUE(preview.FormKeyDown(NavKey::Home, false, false, true));
}

TEST_F(PreviewTest, ARedrawWaitsForEscapeFirstAndKeepsTheFinishedPicture) {
    Start(kSquare);
    // Stands for a band still on the screen. The redraw wipes it out with the old picture, so the
    // flag has to drop; otherwise the next XOR drawing, meant to remove the band, would paint it
    // anew.
    preview.DrawRB1 = true;
    preview.RedrawView();
    ASSERT_FALSE(host.canvas.calls.empty());
    EXPECT_EQ(host.canvas.calls.front(), "WaitForEscapeRelease");
    EXPECT_FALSE(preview.DrawRB1);
    ASSERT_TRUE(preview.RepBmp);
    EXPECT_EQ(preview.RepBmp->pixels, host.canvas.pixels.pixels);
}

TEST_F(PreviewTest, TheFirstPaintFitsAndDraws) {
    Start(kSquare);
    // A scale that the fit has to replace. It must turn up as the previous scale afterwards, which
    // shows that the old view is saved before the fit.
    ViewScale = 7;
    preview.PaintBox1Paint();
    EXPECT_DOUBLE_EQ(ViewScale, 1.8);
    EXPECT_DOUBLE_EQ(PrevViewScale, 7);
    EXPECT_TRUE(preview.RepBmp);
}

TEST_F(PreviewTest, LaterPaintsShowTheKeptPictureInsideABlueBorder) {
    Start(kSquare);
    preview.RedrawView();
    host.canvas.calls.clear();
    // The box widens after the picture was kept. The paint must take its rectangles from the
    // present size, while the picture stays at the corner in its own size.
    host.width = 300;
    preview.PaintBox1Paint();
    const auto& calls = host.canvas.calls;
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Rectangle(0,0,300,100)"), calls.end());
    // Colours hold blue in the high byte and red in the low one, so ff0000 is blue.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "SetPenColor(ff0000)"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Rectangle(0,0,299,99)"), calls.end());
    // The picture has to come last, or the filled rectangle would cover it.
    EXPECT_EQ(calls.back(), "DrawBitmap(0,0,2x1)");
}

TEST_F(PreviewTest, TheRubberBandIsAquaInXorOnWhiteAndRedOnBlack) {
    Start(kSquare);
    preview.DrawRBx1 = 10;
    preview.DrawRBy1 = 10;
    preview.DrawRBx2 = 50;
    preview.DrawRBy2 = 40;
    preview.DrawRubberBand();
    EXPECT_EQ(host.canvas.penMode, PenMode::Xor);
    // XOR mixes the pen with what lies beneath: FFFF00 on white FFFFFF gives 0000FF, which is red.
    // On black the pen 0000FF gives that same red, so the band looks alike on both backgrounds.
    EXPECT_EQ(host.canvas.penColor, 0xFFFF00u);
    EXPECT_EQ(host.canvas.penWidth, 3);
    EXPECT_EQ(host.canvas.calls.back(), "Rectangle(10,10,50,40)");
    GraAtt.SetBackColor(1);
    preview.DrawRubberBand();
    EXPECT_EQ(host.canvas.penColor, 0x0000FFu);
    // GraAtt is global and TearDown leaves it alone; without this the changed background would
    // last until something configures it again.
    ConfigureGraAtt();
}

TEST_F(PreviewTest, ATwoButtonDragDrawsTheBandAndRemovesItOnRelease) {
    Start(kSquare);
    preview.RedrawView();
    preview.PaintBox1MouseDown(kBtnLeft, 20, 20);
    // The second press turns the drag into a two-button one but doesn't move its start: the band
    // below begins at (20,20), not at (25,25).
    preview.PaintBox1MouseDown(kBtnRight, 25, 25);
    host.canvas.calls.clear();
    preview.PaintBox1MouseMove(60, 50);
    preview.PaintBox1MouseMove(80, 70);
    // Three rectangles for two moves. The first move draws a band; the second draws the same one
    // again, which removes it in XOR, and then the new one.
    EXPECT_EQ(host.canvas.CallsOf("Rectangle"),
              (std::vector<std::string>{"Rectangle(20,20,60,50)", "Rectangle(20,20,60,50)", "Rectangle(20,20,80,70)"}));
    host.canvas.calls.clear();
    preview.PaintBox1MouseUp(80, 70);
    ASSERT_FALSE(host.canvas.calls.empty());
    // The release begins by repeating the last band, which erases it before the gesture changes
    // the view.
    EXPECT_EQ(host.canvas.CallsOf("Rectangle").front(), "Rectangle(20,20,80,70)");
    EXPECT_EQ(preview.MouseBtnState, 0);
    EXPECT_FALSE(preview.DrawRB1);
}

TEST_F(PreviewTest, AMiddleDragWithoutACopyStillPansOnRelease) {
    Start(kSquare);
    const double x1 = ViewX1;
    preview.PaintBox1MouseDown(kBtnMiddle, 50, 50);
    EXPECT_TRUE(preview.WrkBmpFlag);
    // With the flag lowered there is no copy of the picture to shift, so the move draws nothing.
    // The release still pans, from the two mouse positions.
    preview.WrkBmpFlag = false;
    host.canvas.calls.clear();
    preview.PaintBox1MouseMove(68, 50);
    EXPECT_TRUE(host.canvas.calls.empty());
    preview.PaintBox1MouseUp(68, 50);
    // 18 pixels to the right at 1.8 pixels per millimetre are 10 mm, so the view's left edge moves
    // 10 mm to the left.
    EXPECT_DOUBLE_EQ(ViewX1, x1 - 10);
}

TEST_F(PreviewTest, TheReleaseOfTheSecondButtonDoesNothing) {
    Start(kSquare);
    preview.PaintBox1MouseDown(kBtnLeft, 20, 20);
    preview.PaintBox1MouseDown(kBtnRight, 20, 20);
    preview.PaintBox1MouseUp(90, 80);
    // Taken after the first release, which has already carried out the gesture. The second must
    // find no buttons pending and leave this scale as it is.
    const double scale = ViewScale;
    host.canvas.calls.clear();
    preview.PaintBox1MouseUp(90, 80);
    EXPECT_TRUE(host.canvas.calls.empty());
    EXPECT_DOUBLE_EQ(ViewScale, scale);
}

// A file and the grid spacing expected while it is open, given a setting of 10 mm.
struct GridCase {
    const char* what;
    std::string file;
    double duringRun;
};

// n more layer-group scales of 1 for an "hs" line, which lists all sixteen.
std::string Ones(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += " 1";
    return s;
}

class GridSpacingTest : public PreviewTest, public testing::WithParamInterface<GridCase> {};

TEST_P(GridSpacingTest, IsInModelUnitsDuringTheRunAndDrawingMillimetresForTheSettings) {
    preview.grdn = 10;
    Start(GetParam().file);
    EXPECT_DOUBLE_EQ(preview.grdn, GetParam().duringRun);
    EXPECT_DOUBLE_EQ(preview.GridSpacingForSettings(), 10);
}

// Real-size coordinates multiply the spacing by the current group's scale: 10 mm at 1:100 becomes
// 1000, and with lg2 it is the third scale on the line that counts, 10 × 50 = 500. With bz the
// coordinates are already in drawing size, so 10 stays 10 in spite of the scale of 100.
INSTANTIATE_TEST_SUITE_P(Scales, GridSpacingTest,
                         testing::Values(GridCase{"real size at 1:100", "hs 100" + Ones(15) + "\nlg0\n0 0 1 1\n", 1000},
                                         GridCase{"drawing size", "bz\nhs 100" + Ones(15) + "\nlg0\n0 0 1 1\n", 10},
                                         GridCase{"current group 2 at 1:50",
                                                  "hs 1 1 50" + Ones(13) + "\nlg2\n0 0 1 1\n", 500},
                                         GridCase{"scale 0 counts as 1", "hs 0" + Ones(15) + "\nlg0\n0 0 1 1\n", 10}),
                         [](const testing::TestParamInfo<GridCase>& info) {
                             // A test name can't hold spaces or colons, so "real size at 1:100"
                             // becomes real_size_at_1_100.
                             std::string name;
                             for (const char c : std::string(info.param.what))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST_F(PreviewTest, IndicatedPointsSetTheGridOnlyWhenThereAreTwoOrMore) {
    preview.grd = 0;
    Start("bz\nhp1 30 20\n0 0 1 1\n");
    EXPECT_EQ(preview.grd, 0);
    EXPECT_DOUBLE_EQ(preview.grdx, 0);

    Start("bz\nhp1 30 20\nhp2 60 20\n0 0 1 1\n");
    EXPECT_EQ(preview.grd, 1);
    EXPECT_DOUBLE_EQ(preview.grdx, 30);
    EXPECT_DOUBLE_EQ(preview.grdy, 20);

    // Cleared because the run before turned the grid on; a leftover 1 or 30 would make the checks
    // below meaningless.
    preview.grd = 0;
    preview.grdx = preview.grdy = 0;
    Start("bz\nhp2 30 20\nhp3 60 20\n0 0 1 1\n");
    EXPECT_EQ(preview.grd, 1);
    // Points 2 and 3 are enough to turn the grid on, but grdx and grdy come from point 1 alone and
    // stay 0 without it.
    EXPECT_DOUBLE_EQ(preview.grdx, 0);
    EXPECT_DOUBLE_EQ(preview.grdy, 0);
}

// The square with two gaps found: 0.5 mm at (10.25, 0) and 1 mm at (90, 40).
class ChooseGapTest : public PreviewTest {
protected:
    void SetUp() override {
        PreviewTest::SetUp();
        Start(kSquare);
        preview.RedrawView();
        host.marks = true;
        // Put in place directly instead of through a search, so the count has to be set by hand to
        // match the vector.
        preview.JG->b_mark = {{10.25, 0, 0.3}, {90, 40, 0.6}};
        preview.JG->b_markN = 2;
        // Built on the preview's own marks. The two report lines make row 2 mark 0 and row 3 mark
        // 1.
        preview.Results = GapList({u"Report:", u"\u3000該当数：2"}, *preview.JG);
        fitScale = ViewScale;
        fitX1 = ViewX1;
        fitY1 = ViewY1;
        host.canvas.calls.clear();
    }

    // Looks for the highlight's pen colour among the recorded calls. It says something about one
    // step only if the calls were cleared just before that step.
    bool DrewChosenMark() const {
        char pen[32];
        std::snprintf(pen, sizeof pen, "SetPenColor(%06x)", color::kChosenMark);
        const auto& calls = host.canvas.calls;
        return std::find(calls.begin(), calls.end(), pen) != calls.end();
    }

    double fitScale = 0, fitX1 = 0, fitY1 = 0;
};

TEST_F(ChooseGapTest, AGapLineZoomsToItsMarkAndDrawsItHighlighted) {
    preview.ChooseResultRow(3);
    EXPECT_EQ(preview.ChosenMark, 1);
    // The 200 × 100 preview: the mark's 1.2 mm circle 100 / 3 pixels across.
    EXPECT_DOUBLE_EQ(ViewScale, 100.0 / 3 / 1.2);
    EXPECT_DOUBLE_EQ((ViewX1 + ViewX2) / 2, 90);
    EXPECT_DOUBLE_EQ((ViewY1 + ViewY2) / 2, 40);
    EXPECT_DOUBLE_EQ(PrevViewScale, fitScale);
    EXPECT_TRUE(DrewChosenMark());
    EXPECT_EQ(preview.RepBmp->pixels, host.canvas.pixels.pixels);

    // The click that follows the change of line finds the close-up shown.
    host.canvas.calls.clear();
    // The close-up is already shown, so nothing is drawn. Saving the view again here would
    // overwrite the fitted one with the close-up, and going back would lead nowhere.
    preview.ChooseResultRow(3);
    EXPECT_TRUE(host.canvas.calls.empty());
    EXPECT_DOUBLE_EQ(PrevViewScale, fitScale);

    // Back to the previous view: the fitted one, the mark still chosen.
    preview.PaintBox1MouseDown(kBtnLeft, 100, 50);
    preview.PaintBox1MouseDown(kBtnRight, 100, 50);
    // From (100,50) to (60,90) is left and down on the screen, the drag that brings back the
    // previous view.
    preview.PaintBox1MouseUp(60, 90);
    EXPECT_DOUBLE_EQ(ViewScale, fitScale);
    EXPECT_DOUBLE_EQ(ViewX1, fitX1);
    EXPECT_DOUBLE_EQ(ViewY1, fitY1);
    EXPECT_EQ(preview.ChosenMark, 1);

    // Clicking the line again after the view moved away zooms once more.
    preview.ChooseResultRow(3);
    EXPECT_DOUBLE_EQ(ViewScale, 100.0 / 3 / 1.2);
    EXPECT_DOUBLE_EQ(PrevViewScale, fitScale);
}

TEST_F(ChooseGapTest, AReportLineClearsTheChoiceAndKeepsTheView) {
    preview.ChooseResultRow(2);
    const double scale = ViewScale;
    host.canvas.calls.clear();
    preview.ChooseResultRow(1);
    EXPECT_EQ(preview.ChosenMark, -1);
    EXPECT_DOUBLE_EQ(ViewScale, scale);
    EXPECT_FALSE(host.canvas.calls.empty());  // redrawn without the highlight
    EXPECT_FALSE(DrewChosenMark());

    // With nothing chosen there is nothing to redraw.
    host.canvas.calls.clear();
    // A report line, no row at all and a mark index one past the last all mean "no choice", and
    // with none made before, the picture needs no change.
    preview.ChooseResultRow(0);
    preview.ChooseResultRow(-1);
    preview.ChooseGap(2);
    EXPECT_TRUE(host.canvas.calls.empty());
}

TEST_F(ChooseGapTest, NothingIsChosenOutsideARun) {
    // Ends the run while the marks and list are filled, so index 0, valid a moment ago, must no
    // longer be accepted.
    preview.EndRun();
    preview.ChooseGap(0);
    EXPECT_EQ(preview.ChosenMark, -1);
    EXPECT_EQ(preview.Results.RowCount(), 0);
    EXPECT_TRUE(host.canvas.calls.empty());
}

}  // namespace
}  // namespace tolva
