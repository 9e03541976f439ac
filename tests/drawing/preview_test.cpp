#include "drawing/preview.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "attr/gra_attribute.h"
#include "drawing/model.h"
#include "drawing/model_builder.h"
#include "gfx/figure_canvas.h"
#include "gfx/preview_colors.h"
#include "gfx/preview_fixture.h"
#include "gfx/view_state.h"

namespace tolva {
namespace {

TPoint Pixel(double x, double y) { return WorldToPixel(x, y).value(); }

class PreviewDrawTest : public PreviewTest {
protected:
    void SetUp() override {
        PreviewTest::SetUp();
        o.width = 200;
        o.height = 100;
        d.Zusun = true;
    }

    std::vector<FigureCanvas::Line> LinesOf(std::uint32_t colour) const {
        std::vector<FigureCanvas::Line> found;
        for (const FigureCanvas::Line& l : C.lines) {
            if (l.pen == colour) found.push_back(l);
        }
        return found;
    }

    // A view w millimetres wide at the preview's 200 pixels, left edge at x1.
    static void View(double x1, double w) {
        ViewScale = 200 / w;
        ViewX1 = x1;
        ViewX2 = x1 + w;
        ViewY1 = 0;
        ViewY2 = 100 / ViewScale;
    }

    TJGdata d;
    PreviewOptions o;
    FigureCanvas C;
};

TEST_F(PreviewDrawTest, BackgroundBorderAndOriginCross) {
    ViewX1 = ViewY1 = -10;  // the origin at pixel (20, 80)
    DrawPreview(C, d, o);
    ASSERT_GE(C.calls.size(), 2u);
    EXPECT_EQ(C.CallsOf("Rectangle")[0], "Rectangle(0,0,200,100)");
    EXPECT_EQ(C.CallsOf("Rectangle")[1], "Rectangle(0,0,199,99)");
    const auto cross = LinesOf(color::kRed);
    ASSERT_EQ(cross.size(), 2u);
    EXPECT_EQ(cross[0].a, (TPoint{15, 85}));
    EXPECT_EQ(cross[0].b, (TPoint{25, 75}));
    EXPECT_EQ(cross[1].a, (TPoint{15, 75}));
    EXPECT_EQ(cross[1].b, (TPoint{25, 85}));
    EXPECT_TRUE(LinesOf(color::kSilver).empty());
    EXPECT_TRUE(LinesOf(color::kBlue).empty());
}

TEST_F(PreviewDrawTest, GridLinesOnlyUpToAHundredAcross) {
    o.grid = true;
    o.gridSpacing = 10;
    o.gridX = 3;
    o.gridY = 4;
    View(0, 1200);
    DrawPreview(C, d, o);
    EXPECT_TRUE(LinesOf(color::kSilver).empty());
    EXPECT_EQ(LinesOf(color::kBlue).size(), 2u);  // the grid origin is marked all the same

    View(0, 900);
    C.Forget();
    DrawPreview(C, d, o);
    // Vertical lines at 3, 13, ... 893, horizontal ones at 4, 14, ... 444.
    EXPECT_EQ(LinesOf(color::kSilver).size(), 90u + 45u);
    EXPECT_EQ(LinesOf(color::kBlue).size(), 2u);
}

TEST_F(PreviewDrawTest, GridLinesInsideTheViewOnEitherSideOfTheOrigin) {
    o.grid = true;
    o.gridSpacing = 10;
    for (const double x1 : {-47.0, 47.0}) {
        View(x1, 100);  // 2 pixels per millimetre
        C.Forget();
        DrawPreview(C, d, o);
        std::vector<int> columns;
        for (const FigureCanvas::Line& l : LinesOf(color::kSilver)) {
            if (l.a.x == l.b.x) columns.push_back(l.a.x);
        }
        // Every tenth millimetre from the first inside the view.
        const double first = std::ceil(x1 / 10) * 10;
        ASSERT_EQ(columns.size(), 10u) << x1;
        EXPECT_EQ(columns.front(), Pixel(first, 0).x) << x1;
        EXPECT_EQ(columns.back(), Pixel(first + 90, 0).x) << x1;
    }
}

TEST_F(PreviewDrawTest, GridSpacingIsInTheCurrentGroupsUnits) {
    d.Zusun = false;
    d.CurLGrp = 2;
    d.LGrpScale[2] = 100;
    o.grid = true;
    o.gridSpacing = 1000;  // 10 drawing millimetres
    View(0, 100);
    DrawPreview(C, d, o);
    std::vector<int> columns;
    for (const FigureCanvas::Line& l : LinesOf(color::kSilver)) {
        if (l.a.x == l.b.x) columns.push_back(l.a.x);
    }
    ASSERT_GE(columns.size(), 3u);
    EXPECT_EQ(columns[2] - columns[1], 20);
}

TEST_F(PreviewDrawTest, UnusableGridSpacingDrawsNoLines) {
    o.grid = true;
    for (const double g : {0.0, -5.0, std::nan("")}) {
        o.gridSpacing = g;
        C.Forget();
        DrawPreview(C, d, o);
        EXPECT_TRUE(LinesOf(color::kSilver).empty()) << g;
    }
    // Far from the origin at an extreme zoom, adding the spacing no longer
    // moves a line: the lines stop instead of running for ever.
    o.gridSpacing = 1e-5;
    View(1e15, 1e-3);
    C.Forget();
    DrawPreview(C, d, o);
    EXPECT_LE(LinesOf(color::kSilver).size(), 202u);
}

TEST_F(PreviewDrawTest, MarksOnlyWhenAskedAndAfterTheDrawing) {
    TJwwEntLine& e = Add(d.EntLine, d.EntLineN);
    e.att = Attr();
    e.x1 = 10;
    e.y1 = 10;
    e.x2 = 40;
    e.y2 = 10;
    d.b_mark = {{50, 25, 1}};
    d.b_markN = 1;
    ViewX1 = ViewY1 = -10;  // the whole origin cross in view
    DrawPreview(C, d, o);
    EXPECT_EQ(LinesOf(color::kRed).size(), 2u);  // only the origin cross
    o.marks = true;
    C.Forget();
    DrawPreview(C, d, o);
    const auto red = LinesOf(color::kRed);
    ASSERT_EQ(red.size(), 2u + 144u);
    // The ring of ten pixels (5 millimetres here) comes after the segment.
    EXPECT_EQ(red[2].a, Pixel(55, 25));
    EXPECT_EQ(C.lines.back().pen, color::kRed);
    EXPECT_EQ(C.penWidth, 3);
}

TEST_F(PreviewDrawTest, TheChosenMarkIsDrawnLastInItsOwnColour) {
    d.b_mark = {{20, 25, 1}, {50, 25, 2}, {80, 25, 1}};
    d.b_markN = 3;
    ViewX1 = ViewY1 = -10;  // the whole origin cross in view
    o.marks = true;
    o.chosenMark = 1;
    DrawPreview(C, d, o);
    // Three red marks as always, then the chosen one again over them.
    ASSERT_EQ(LinesOf(color::kRed).size(), 2u + 3 * 144u);
    ASSERT_GE(C.lines.size(), 144u);
    const std::vector<FigureCanvas::Line> last(C.lines.end() - 144, C.lines.end());
    for (const FigureCanvas::Line& l : last) EXPECT_EQ(l.pen, color::kChosenMark);
    EXPECT_EQ(last[0].a, Pixel(55, 25));   // the ring of ten pixels, 5 mm here
    EXPECT_EQ(last[72].a, Pixel(52, 25));  // the ring of the gap's size
    EXPECT_NE(color::kChosenMark, color::kRed);

    // No other mark is chosen; while the marks are hidden, the chosen one
    // alone shows.
    for (const int chosen : {-1, 3}) {
        o.chosenMark = chosen;
        C.Forget();
        DrawPreview(C, d, o);
        EXPECT_TRUE(LinesOf(color::kChosenMark).empty()) << chosen;
    }
    o.chosenMark = 1;
    o.marks = false;
    C.Forget();
    DrawPreview(C, d, o);
    EXPECT_EQ(LinesOf(color::kChosenMark).size(), 144u);
    EXPECT_EQ(LinesOf(color::kRed).size(), 2u);  // the origin cross only
}

TEST(GLDrawMarking3Test, NoMarksDrawNothing) {
    TJGdata d;
    RecordingCanvas C;
    d.GLDrawMarking3(C, 5);
    EXPECT_TRUE(C.calls.empty());
}

TEST_F(PreviewDrawTest, MarkRingsOfScreenAndGapSize) {
    d.b_mark = {{10.25, 0, 0.3}};
    d.b_markN = 1;
    ViewY1 = -25;  // the gap in the middle of the height
    ViewY2 = 25;
    d.GLDrawMarking3(C, 10 / ViewScale);
    ASSERT_EQ(C.lines.size(), 144u);
    EXPECT_EQ(C.lines[0].a, Pixel(15.25, 0));   // 10 pixels out
    EXPECT_EQ(C.lines[72].a, Pixel(10.55, 0));  // 0.6 pixels out
    for (const FigureCanvas::Line& l : C.lines) EXPECT_EQ(l.pen, color::kRed);
    EXPECT_EQ(C.penWidth, 3);
    EXPECT_EQ(C.penStyle, PenStyle::Solid);
}

}  // namespace
}  // namespace tolva
