/*
 * Draws lines, boxes, polygons and circles through the Gra functions and checks the pixels they
 * leave in a 200 x 100 image. Calls in world coordinates land at pixel (2x, 100 - 2y), so world
 * (10, 10) is pixel (20, 80), while the Pix functions take pixels directly. Pen, brush and drawing
 * mode are set on the canvas first and stay in force for the calls that follow. Layer states and
 * the background colour come from the global GraAtt.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "attr/gra_attribute.h"
#include "gfx/deep_fills.h"
#include "gfx/graph_f.h"
#include "gfx/preview_fixture.h"
#include "gfx/qt/qt_canvas.h"
#include "gfx/view_state.h"
#include "gfx_qt/image_pixels.h"

namespace tolva {
namespace {

class GraphFPixelsTest : public PreviewTest {
protected:
    QImage image = FilledImage(200, 100);
    QtCanvas C{image};
};

// A line of no length still marks one pixel, and the pixel line includes both of its ends. A box
// two pixels across becomes a single line that also includes its end: 10..12 by 10..20 gives
// column 10, rows 10 to 20. A line lying wholly on world y = 50 draws nothing, yet one that comes
// up to it from below reaches row 0.
TEST_F(GraphFPixelsTest, LinesAndThinBoxesCoverExactlyTheirPixels) {
    struct Case {
        const char* name;
        std::function<void(Canvas&)> draw;
        std::vector<TPoint> pixels;
    };
    const Case cases[] = {
        {"zero-length line", [](Canvas& c) { GraLine(c, 10, 10, 10, 10); }, {{20, 80}}},
        {"line on the top edge", [](Canvas& c) { GraLine(c, 10, 50, 90, 50); }, {}},
        {"line ending on the top edge", [](Canvas& c) { GraLine(c, 10, 40, 10, 50); }, Block(20, 0, 20, 20)},
        {"pixel line right to left", [](Canvas& c) { GraPixLine(c, 30, 5, 10, 5); }, Block(10, 5, 30, 5)},
        {"2 x 2 box", [](Canvas& c) { GraPixBox(c, 10, 10, 12, 12); }, {}},
        {"2 x 10 box", [](Canvas& c) { GraPixBox(c, 10, 10, 12, 20); }, Block(10, 10, 10, 20)},
        {"10 x 2 box", [](Canvas& c) { GraPixBox(c, 20, 10, 10, 12); }, Block(10, 10, 20, 10)},
    };
    for (const Case& c : cases) {
        image.fill(Qt::white);
        GraSetPen(C, kBlack, 0, 1);
        c.draw(C);
        EXPECT_EQ(PixelsNot(image, kWhite), c.pixels) << c.name;
        EXPECT_EQ(PixelsOf(image, kBlack), c.pixels) << c.name;
    }
}

TEST_F(GraphFPixelsTest, PixBoxLeavesOutTheRightAndBottomEdges) {
    GraSetPen(C, kBlack, 0, 1);
    GraSetBrush(C, kRed, 1);
    GraPixBox(C, 10, 10, 20, 16);
    // The box 10..20 by 10..16 covers columns 10 to 19 and rows 10 to 15; the pen takes the outer
    // ring and the brush what is left.
    EXPECT_EQ(PixelsNot(image, kWhite), Block(10, 10, 19, 15));
    EXPECT_EQ(PixelsOf(image, kRed), Block(11, 11, 18, 14));
}

// With corners at 199 and 99 the last column drawn is 198 and the last row 98, so the image's own
// last column and row stay white.
TEST_F(GraphFPixelsTest, BorderBoxFromTheCornerToWidthLessOne) {
    GraSetPen(C, kAqua, 0, 1);
    GraPixBox(C, 0, 0, 199, 99);
    EXPECT_EQ(PixelAt(image, 0, 0), kAqua);
    EXPECT_EQ(PixelAt(image, 198, 98), kAqua);
    EXPECT_EQ(PixelAt(image, 199, 50), kWhite);
    EXPECT_EQ(PixelAt(image, 100, 99), kWhite);
}

TEST_F(GraphFPixelsTest, ClearFillsTheWholePreviewWithTheBackground) {
    GraAtt.SetBackColor(1);
    GraSetPen(C, kRed, 2, 1);  // a dotted pen left over
    // Neither the dotted pen nor the XOR mode may show in the cleared area, so all 20000 pixels
    // must have exactly the background colour.
    GraSetXorMode(C);
    GraClear(C, 200, 100);
    EXPECT_EQ(PixelsOf(image, GraAtt.GetBackColor()).size(), 200u * 100u);
}

TEST_F(GraphFPixelsTest, PolygonsWithLongEdgesAreFilledAndOutlined) {
    GraSetPen(C, kBlack, 0, 1);
    GraSetBrush(C, kRed, 1);
    // The far vertex lies at pixel column 1999, 2001 or 2e8. The visible part is the same in all
    // three cases: a base on row 50 and the apex at pixel (100, 10).
    for (const double far : {999.5, 1000.5, 1e8}) {
        image.fill(Qt::white);
        SetWorkPts({{-4000, 25}, {far, 25}, {50, 45}});
        GraPolygon(C);
        EXPECT_EQ(PixelAt(image, 100, 30), kRed) << far;
        // The slanted edges and the first edge are outlined.
        EXPECT_EQ(PixelAt(image, 100, 10), kBlack) << far;
        EXPECT_EQ(PixelAt(image, 0, 50), kBlack) << far;
        EXPECT_EQ(PixelAt(image, 199, 50), kBlack) << far;
        EXPECT_EQ(PixelAt(image, 100, 60), kWhite) << far;
    }
}

// The picture has a size of its own, so the canvas is made here and the fixture is not used.
TEST(GraphFDeepZoomTest, SolidsLargerThanThePictureAreFilledAtEveryScale) {
    QImage picture = FilledImage(deep::kWidth, deep::kHeight);
    QtCanvas canvas(picture);
    deep::ExpectSolidsFilledAtEveryScale(canvas);
}

TEST_F(GraphFPixelsTest, TriangleWithTwoVerticesLeftOfTheViewIsFilled) {
    GraSetPen(C, kBlack, 0, 1);
    GraSetBrush(C, kRed, 1);
    SetWorkPts({{-20, 10}, {-10, 40}, {50, 25}});
    GraPolygon(C);
    EXPECT_EQ(PixelAt(image, 10, 50), kRed);
    // The left edge runs from pixel (-40, 80) to (-20, 20) and crosses row 50 at column -30.
    // Column 0 therefore lies inside the triangle and shows the brush, not the pen.
    EXPECT_EQ(PixelAt(image, 0, 50), kRed);
}

TEST_F(GraphFPixelsTest, BoxPartlyOutsideIsFilledWithTheCurrentBrush) {
    GraSetPen(C, kBlack, 0, 1);
    GraSetBrush(C, kRed, 1);
    // In pixels the box spans columns 100 to 300, so its right side is beyond the image while its
    // left side is visible.
    GraBox(C, 50, 10, 150, 40);
    EXPECT_EQ(PixelAt(image, 150, 50), kRed);
    EXPECT_EQ(PixelAt(image, 100, 50), kBlack);
    EXPECT_EQ(PixelAt(image, 99, 50), kWhite);
}

TEST_F(GraphFPixelsTest, RubberBandDrawnTwiceLeavesThePreviewAsItWas) {
    GraSetPen(C, kBlack, 0, 1);
    GraSetBrush(C, kRed, 1);
    GraPixBox(C, 30, 30, 120, 80);
    // copy() gives the snapshot pixels of its own, which later drawing on the image cannot change.
    const QImage before = image.copy();
    GraSetXorMode(C);
    GraSetPen(C, kAqua, 0, 3);
    GraSetBrush(C, kBlack, 0);
    // The last two bands are one and two pixels across; thin boxes must cancel themselves just as
    // the full one does.
    const int bands[][4] = {{20, 20, 90, 60}, {20, 20, 21, 60}, {20, 20, 90, 22}};
    for (const auto& b : bands) {
        GraPixBox(C, b[0], b[1], b[2], b[3]);
        EXPECT_NE(image, before) << b[2] << "," << b[3];
        GraPixBox(C, b[0], b[1], b[2], b[3]);
        EXPECT_EQ(image, before) << b[2] << "," << b[3];
    }
}

TEST_F(GraphFPixelsTest, AquaBandOverWhiteShowsRed) {
    GraSetXorMode(C);
    GraSetPen(C, kAqua, 0, 1);
    GraSetBrush(C, kBlack, 0);
    GraPixBox(C, 20, 20, 90, 60);
    // XOR of aqua 0xFFFF00 with white 0xFFFFFF leaves 0x0000FF, which is red. Black changes
    // nothing under XOR, so the inside stays white.
    EXPECT_EQ(PixelAt(image, 20, 20), kRed);
    EXPECT_EQ(PixelAt(image, 50, 59), kRed);
    EXPECT_EQ(PixelAt(image, 50, 40), kWhite);
}

TEST_F(GraphFPixelsTest, EntityPenIsDottedForLineType2AndSolidFor31) {
    GraSetEntPen(C, 0, 1, 2, 0.0);
    GraLine(C, 0, 25, 100, 25);
    std::string dotted;
    for (int x = 0; x < 12; ++x) {
        dotted += PixelAt(image, x, 50) == kWhite ? '.' : '#';
    }
    EXPECT_EQ(dotted, "###...###...");

    image.fill(Qt::white);
    GraSetEntPen(C, 0, 1, 31, 0.0);
    GraLine(C, 0, 25, 100, 25);
    EXPECT_EQ(PixelsNot(image, kWhite), Block(0, 50, 199, 50));
}

TEST_F(GraphFPixelsTest, LayerStatesTwoAndThreeDrawInGrayAndBackground) {
    GraAtt.SetAttrLayer(17, 2);
    GraAtt.SetAttrLayer(18, 3);
    // On a white picture a line in a white background colour could not be told from no line at
    // all.
    image.fill(Qt::black);
    GraSetEntPen(C, 17, 1, 1, 0.0);
    GraLine(C, 10, 10, 90, 10);
    GraSetEntPen(C, 18, 1, 1, 0.0);
    GraLine(C, 10, 20, 90, 20);
    EXPECT_EQ(PixelAt(image, 100, 80), GraAtt.GetGrayColor());
    EXPECT_EQ(PixelAt(image, 100, 60), GraAtt.GetBackColor());
}

TEST_F(GraphFPixelsTest, CircleOutlineIsClosedAndUnfilled) {
    GraSetPen(C, kBlack, 0, 1);
    GraSetBrush(C, kRed, 1);
    GraCircle(C, 50, 25, 10, 1, 0);
    // The centre is pixel (100, 50) and the radius 20 pixels, so these are the rightmost,
    // leftmost, top and bottom points. The red brush is set to show that the circle ignores it.
    EXPECT_EQ(PixelAt(image, 120, 50), kBlack);
    EXPECT_EQ(PixelAt(image, 80, 50), kBlack);
    EXPECT_EQ(PixelAt(image, 100, 30), kBlack);
    EXPECT_EQ(PixelAt(image, 100, 70), kBlack);
    EXPECT_EQ(PixelAt(image, 100, 50), kWhite);
    EXPECT_TRUE(PixelsOf(image, kRed).empty());
}

}  // namespace
}  // namespace tolva
