/*
 * Checks the arithmetic behind zooming, panning and resizing the preview. The functions work on
 * global variables: the visible rectangle in millimetres, the scale in pixels per millimetre, the
 * size in pixels and a saved copy of the view before. ZoomAtPoint, ZoomToRect, ZoomToGap and
 * PanToPoint put the old view into that copy, and SwapWithSavedView exchanges the two. A resize
 * leaves the copy alone, and a refused change leaves both as they were. Tests that loop call
 * SetUp() again, so that each case starts from the same view.
 */
#include "ui/view_nav.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "gfx/preview_fixture.h"
#include "gfx/view_state.h"

namespace tolva {
namespace {

// On the preview of PreviewTest: 200 × 100 pixels showing 0..100 × 0..50.
class ViewNavTest : public PreviewTest {
protected:
    static void ExpectView(double x1, double y1, double x2, double y2, double scale) {
        EXPECT_DOUBLE_EQ(ViewX1, x1);
        EXPECT_DOUBLE_EQ(ViewY1, y1);
        EXPECT_DOUBLE_EQ(ViewX2, x2);
        EXPECT_DOUBLE_EQ(ViewY2, y2);
        EXPECT_DOUBLE_EQ(ViewScale, scale);
    }
    // The copy starts as zeros, so expecting five zeros means that nothing has been saved since
    // SetUp().
    static void ExpectSaved(double x1, double y1, double x2, double y2, double scale) {
        EXPECT_DOUBLE_EQ(PrevViewX1, x1);
        EXPECT_DOUBLE_EQ(PrevViewY1, y1);
        EXPECT_DOUBLE_EQ(PrevViewX2, x2);
        EXPECT_DOUBLE_EQ(PrevViewY2, y2);
        EXPECT_DOUBLE_EQ(PrevViewScale, scale);
    }
};

TEST_F(ViewNavTest, PixelToWorldCountsRowsDownFromTheTopEdge) {
    // At 2 pixels per millimetre, x is 50 / 2 = 25 and y is 50 - 20 / 2 = 40.
    const TPointD p = PixelToWorld(50, 20);
    EXPECT_DOUBLE_EQ(p.x, 25);
    EXPECT_DOUBLE_EQ(p.y, 40);
}

TEST_F(ViewNavTest, WheelStepInAndOutKeepsThePointUnderTheCursor) {
    // Row 151 lies below the 100 rows of the view, at y = 50 - 75.5 = -25.5; the fixed point need
    // not be visible.
    const TPointD before = PixelToWorld(37, 151);
    ZoomAtPoint(37, 151, 1.5);
    EXPECT_DOUBLE_EQ(ViewScale, 3);
    const TPointD zoomed = PixelToWorld(37, 151);
    EXPECT_NEAR(zoomed.x, before.x, 1e-12);
    EXPECT_NEAR(zoomed.y, before.y, 1e-12);
    // Rectangle and scale must change together: their product is still the width of 200 pixels.
    EXPECT_NEAR((ViewX2 - ViewX1) * ViewScale, 200, 1e-9);
    ExpectSaved(0, 0, 100, 50, 2);

    ZoomAtPoint(37, 151, 1 / 1.5);
    // 1 / 1.5 has no exact binary value, so the way back is compared with a tolerance.
    EXPECT_NEAR(ViewScale, 2, 1e-14);
    const TPointD back = PixelToWorld(37, 151);
    EXPECT_NEAR(back.x, before.x, 1e-12);
    EXPECT_NEAR(back.y, before.y, 1e-12);
    EXPECT_NEAR(ViewX1, 0, 1e-12);
    EXPECT_NEAR(ViewY2, 50, 1e-12);
}

TEST_F(ViewNavTest, ZoomToRectFillsTheTighterDirectionWithoutMargin) {
    // 20 × 5 millimetres into 300 × 200 pixels: 15 and 40 pixels per mm.
    ZoomToRect(10, 30, 30, 25, 300, 200);
    // The smaller scale wins, so that the whole rectangle fits. The 200 rows then show 200 / 15
    // millimetres, half of them on either side of the centre at 27.5. The first corner given is
    // the upper one.
    ExpectView(10, 27.5 - 100.0 / 15, 30, 27.5 + 100.0 / 15, 15);
    EXPECT_EQ(ViewPixW, 300);
    EXPECT_EQ(ViewPixH, 200);
    ExpectSaved(0, 0, 100, 50, 2);
}

TEST_F(ViewNavTest, ZoomToRectTakesTheSecondScaleOnATie) {
    ZoomToRect(0, 0, 100, 50, 200, 100);
    ExpectView(0, 0, 100, 50, 2);
}

TEST_F(ViewNavTest, ZoomToRectTreatsABandOfNoWidthAsAThousandthOfAMillimetre) {
    // The width counts as 0.001, which would allow 200000 pixels per millimetre; the height allows
    // 100 / 20 = 5, and the smaller one is taken.
    ZoomToRect(10, 10, 10, 30, 200, 100);
    EXPECT_DOUBLE_EQ(ViewScale, 5);
    // Now both sides count as 0.001, and the 100 pixels of height give the smaller scale.
    ZoomToRect(10, 10, 10, 10, 200, 100);
    EXPECT_DOUBLE_EQ(ViewScale, 100 / 0.001);
}

TEST_F(ViewNavTest, ZoomOutRectHalvesTheScaleWhateverTheRectangle) {
    for (const double size : {0.5, 30.0, 500.0}) {
        SetUp();
        ZoomOutRect(40, 20, 40 + size, 20 + size, 200, 100);
        SCOPED_TRACE(size);
        // The scale goes from 2 to 1, so 200 × 100 pixels show 200 × 100 millimetres. The size of
        // the rectangle matters only through its centre.
        ExpectView(40 + size / 2 - 100, 20 + size / 2 - 50, 40 + size / 2 + 100, 20 + size / 2 + 50, 1);
    }
}

TEST_F(ViewNavTest, PanToPointCentresThePointAndKeepsTheScale) {
    // 200 × 100 pixels at scale 2 show 50 millimetres to each side of the point and 25 above and
    // below it.
    PanToPoint(80, 10, 200, 100);
    ExpectView(30, -15, 130, 35, 2);
    ExpectSaved(0, 0, 100, 50, 2);
}

TEST_F(ViewNavTest, SwapWithSavedViewTwiceReturnsToTheStart) {
    PanToPoint(80, 10, 200, 100);
    SwapWithSavedView();
    ExpectView(0, 0, 100, 50, 2);
    ExpectSaved(30, -15, 130, 35, 2);
    SwapWithSavedView();
    ExpectView(30, -15, 130, 35, 2);
}

TEST_F(ViewNavTest, CentreOnExtentsKeepsTheScale) {
    ExtMinX = 200;
    ExtMaxX = 300;
    ExtMinY = -40;
    ExtMaxY = 0;
    CentreOnExtents();
    // The centre of the extents is (250, -20), and the view still measures 100 × 50 around it.
    ExpectView(200, -45, 300, 5, 2);
}

// The view measures 100 × 50, so a step is 50 or 25, and a fine one 10 or 5. A positive dy moves
// the view up.
TEST_F(ViewNavTest, ArrowStepsAreHalfTheViewOrATenthWithShift) {
    struct Case {
        int dx, dy;
        bool fine;
        double x1, y1;
    } const cases[] = {
        {-1, 0, false, -50, 0}, {1, 0, false, 50, 0}, {0, 1, false, 0, 25},
        {0, -1, false, 0, -25}, {1, 0, true, 10, 0},  {0, -1, true, 0, -5},
    };
    for (const Case& c : cases) {
        SetUp();
        PanByStep(c.dx, c.dy, c.fine);
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy << (c.fine ? " fine" : ""));
        ExpectView(c.x1, c.y1, c.x1 + 100, c.y1 + 50, 2);
    }
}

TEST_F(ViewNavTest, ResizeKeepsCentreAndScaleAndDoesNotSave) {
    // A marker value, so that a resize which saved the view would show: it would put 2 here.
    PrevViewScale = 9;
    ResizeKeepingCentre(600, 100);
    // The centre stays at (50, 25); 600 pixels at scale 2 show 150 millimetres to each side of it.
    ExpectView(-100, 0, 200, 50, 2);
    EXPECT_EQ(ViewPixW, 600);
    EXPECT_EQ(ViewPixH, 100);
    EXPECT_DOUBLE_EQ(PrevViewScale, 9);
}

TEST_F(ViewNavTest, AChangeToAnUnusableViewIsRefused) {
    // The largest finite scale, so that a further factor of 1.5 overflows to infinity.
    ViewScale = std::numeric_limits<double>::max();
    ViewX2 = 200 / ViewScale;
    ViewY2 = 100 / ViewScale;
    const double x2 = ViewX2;
    ZoomAtPoint(100, 50, 1.5);
    ExpectView(0, 0, x2, ViewY2, std::numeric_limits<double>::max());
    ExpectSaved(0, 0, 0, 0, 0);

    SetUp();
    // A view of no pixels is refused before anything is stored: the pixel width stays 200 too.
    ZoomToRect(0, 0, 10, 10, 0, 0);
    ExpectView(0, 0, 100, 50, 2);
    EXPECT_EQ(ViewPixW, 200);
}

TEST_F(ViewNavTest, AGapCloseUpCentresTheMarkAndShowsItsCircleAThirdOfTheShorterSide) {
    struct Case {
        double cx, cy, cr;
    };
    // A gap of half a millimetre and one of a metre, far from the view.
    const Case cases[] = {{10.25, 0, 0.3}, {-4000, 2500.5, 600}, {3, 4, 1e-6}};
    for (const Case& c : cases) {
        SetUp();
        // The scale is 120 / 3 / (2 * cr); for a radius of 0.3 that is 40 / 0.6, about 66.7 pixels
        // per millimetre.
        ZoomToGap(c.cx, c.cy, c.cr, 300, 120);
        SCOPED_TRACE(c.cr);
        EXPECT_EQ(ViewPixW, 300);
        EXPECT_EQ(ViewPixH, 120);
        EXPECT_NEAR(2 * c.cr * ViewScale, 40, 1e-9);  // a third of the 120 pixels
        // The relative part suits centres far out; the fixed part keeps some tolerance where the
        // coordinate is 0.
        EXPECT_NEAR((ViewX1 + ViewX2) / 2, c.cx, 1e-9 * std::fabs(c.cx) + 1e-12);
        EXPECT_NEAR((ViewY1 + ViewY2) / 2, c.cy, 1e-9 * std::fabs(c.cy) + 1e-12);
        EXPECT_NEAR((ViewX2 - ViewX1) * ViewScale, 300, 1e-6);
        EXPECT_NEAR((ViewY2 - ViewY1) * ViewScale, 120, 1e-6);
        // The view before is the one to go back to.
        ExpectSaved(0, 0, 100, 50, 2);
        // Holds while the close-up is the current view, and no longer once the swap has brought
        // the old one back.
        EXPECT_TRUE(IsGapCloseUp(c.cx, c.cy, c.cr, 300, 120));
        SwapWithSavedView();
        ExpectView(0, 0, 100, 50, 2);
        EXPECT_FALSE(IsGapCloseUp(c.cx, c.cy, c.cr, 300, 120));
    }
}

TEST_F(ViewNavTest, AGapCloseUpGoesNoDeeperThanTheViewAllows) {
    // The search's smallest gap, 1e-10 mm, wants 2.8e11 pixels per mm here;
    // near the origin a pixel stays 1e-11 mm.
    ZoomToGap(1, 1, 0.6e-10, 200, 100);
    EXPECT_DOUBLE_EQ(ViewScale, 1e11);
    EXPECT_DOUBLE_EQ(DeepestScale(1, 1), 1e11);
    EXPECT_NEAR(1e-10 * ViewScale, 10, 1e-6);  // the gap itself still ten pixels wide

    // At the edge of the extents' range a pixel is 64 units in the last place
    // of 1e8 (2^-26 mm each), so neighbouring pixels still show different points.
    SetUp();
    ZoomToGap(1e8, -1e8, 0.6e-10, 200, 100);
    // 64 * 2^-26 is 2^-20 millimetres to a pixel, so the scale stops at 1048576.
    EXPECT_DOUBLE_EQ(ViewScale, 1 / (64 * std::ldexp(1.0, -26)));
    EXPECT_DOUBLE_EQ((ViewX1 + ViewX2) / 2, 1e8);
    EXPECT_DOUBLE_EQ((ViewY1 + ViewY2) / 2, -1e8);
    EXPECT_LT(PixelToWorld(99, 50).x, PixelToWorld(100, 50).x);
    EXPECT_LT(PixelToWorld(100, 50).x, PixelToWorld(101, 50).x);
    ExpectSaved(0, 0, 100, 50, 2);

    // A gap large enough is not held back by the cap.
    EXPECT_LT(100.0 / 3 / 2, DeepestScale(1e8, -1e8));
}

TEST_F(ViewNavTest, AGapCloseUpThatCannotBeShownIsRefused) {
    const double inf = std::numeric_limits<double>::infinity();
    const double big = std::numeric_limits<double>::max();
    // Neither infinity, nor the largest double, nor a NaN gives a usable view; the old one stays
    // and is not saved either.
    for (const double cx : {inf, big, std::numeric_limits<double>::quiet_NaN()}) {
        SetUp();
        ZoomToGap(cx, 0, 1, 200, 100);
        ExpectView(0, 0, 100, 50, 2);
        ExpectSaved(0, 0, 0, 0, 0);
    }
    // A mark of no size takes the deepest zoom rather than an infinite one.
    ZoomToGap(5, 5, 0, 200, 100);
    EXPECT_DOUBLE_EQ(ViewScale, DeepestScale(5, 5));
}

}  // namespace
}  // namespace tolva
