/*
 * Checks how drawing extents are fitted into a pixel preview and how the view is recentred. The
 * tests put extents or a view into global variables, call FitViewToExtents or CentreView, and read
 * the scale and the world edges back from globals. Since that state outlives a test, the fixture
 * resets it before and after each one.
 */
#include "gfx/view_fit.h"

#include <gtest/gtest.h>

#include <cmath>

#include "gfx/view_state.h"

namespace tolva {
namespace {

class ViewFitTest : public testing::Test {
protected:
    void SetUp() override { ResetViewState(); }
    void TearDown() override { ResetViewState(); }

    static void Extents(double x1, double y1, double x2, double y2) {
        ExtMinX = x1;
        ExtMinY = y1;
        ExtMaxX = x2;
        ExtMaxY = y2;
    }
};

TEST_F(ViewFitTest, FillsNinetyPercentOfTheTighterDirection) {
    Extents(0, 0, 100, 50);
    FitViewToExtents(500, 400);
    EXPECT_EQ(ViewPixW, 500);
    EXPECT_EQ(ViewPixH, 400);
    EXPECT_DOUBLE_EQ(ViewScale, 4.5);  // min(500 / 100, 400 / 50) × 0.9
    EXPECT_DOUBLE_EQ(ViewX1, 50 - 250 / 4.5);
    EXPECT_DOUBLE_EQ(ViewX2, 50 + 250 / 4.5);
    EXPECT_DOUBLE_EQ(ViewY1, 25 - 200 / 4.5);
    EXPECT_DOUBLE_EQ(ViewY2, 25 + 200 / 4.5);
}

TEST_F(ViewFitTest, TallDrawingIsFittedByItsHeight) {
    Extents(-10, -100, 10, 100);
    FitViewToExtents(500, 400);
    // The height allows 400 / 200 = 2 pixels per unit and the width 500 / 20 = 25, so the smaller
    // one decides and the scale is 1.8.
    EXPECT_DOUBLE_EQ(ViewScale, 400 / 200.0 * 0.9);
    EXPECT_DOUBLE_EQ((ViewX1 + ViewX2) / 2, 0);
    EXPECT_DOUBLE_EQ(ViewY2 - ViewY1, 400 / ViewScale);
}

TEST_F(ViewFitTest, DegenerateExtentsAndPreviewsGiveAFiniteView) {
    // Only horizontal lines: the width decides.
    Extents(0, 5, 100, 5);
    FitViewToExtents(500, 400);
    EXPECT_DOUBLE_EQ(ViewScale, 4.5);
    EXPECT_DOUBLE_EQ(ViewY1 + ViewY2, 10);

    // A single point: no extent anywhere.
    Extents(3, 4, 3, 4);
    FitViewToExtents(500, 400);
    // An extent of zero counts as 1e-10, which keeps the division finite; the smaller pixel side,
    // 400, then decides.
    EXPECT_DOUBLE_EQ(ViewScale, 400 / 1e-10 * 0.9);
    EXPECT_DOUBLE_EQ((ViewX1 + ViewX2) / 2, 3);

    // A preview shrunk to nothing keeps a positive scale and finite edges.
    Extents(0, 0, 100, 50);
    FitViewToExtents(0, 0);
    EXPECT_GT(ViewScale, 0);
    EXPECT_TRUE(std::isfinite(ViewX1) && std::isfinite(ViewY2));
    EXPECT_DOUBLE_EQ(ViewX1, 50);
    EXPECT_DOUBLE_EQ(ViewY1, 25);
}

TEST_F(ViewFitTest, CentreViewKeepsScaleAndPixelSize) {
    ViewPixW = 200;
    ViewPixH = 100;
    ViewScale = 2;
    CentreView(10, -5);
    // Half of 200 pixels at scale 2 is 50 units, so the left edge is 10 - 50.
    EXPECT_DOUBLE_EQ(ViewX1, -40);
    EXPECT_DOUBLE_EQ(ViewX2, 60);
    EXPECT_DOUBLE_EQ(ViewY1, -30);
    EXPECT_DOUBLE_EQ(ViewY2, 20);
}

}  // namespace
}  // namespace tolva
