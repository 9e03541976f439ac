/*
 * Checks how points, boxes and lines are clipped against one fixed window whose edges themselves
 * count as outside. Points get a code for the sides they lie beyond, and boxes and lines get a
 * result: 0 for wholly inside, 1 for cut or possibly visible, 2 for nothing to draw. Lines are
 * also compared by the ends that ClipLine writes back through its arguments, one named test per
 * table row.
 */
#include "gfx/clipping.h"

#include <gtest/gtest.h>

#include <string>

namespace tolva {
namespace {

// The window used throughout: 0..100 × 0..50.
constexpr double kX1 = 0, kY1 = 0, kX2 = 100, kY2 = 50;

TEST(ClipCodeTest, EdgesAndTheirToleranceCountAsOutside) {
    struct Case {
        double x, y;
        int code;
    };
    // The code is a sum of side bits: 1 left, 2 right, 4 below, 8 above, so (-1, 51) gives 1 + 8 =
    // 9. Points 1e-13 and 1e-11 inside an edge bracket the tolerance: the nearer one still counts
    // as outside, the farther one does not.
    const Case cases[] = {
        {50, 25, 0},          {50, 50, 8},          {50, 51, 8},    {50, 50 - 1e-13, 8}, {50, 50 - 1e-11, 0},
        {50, 0, 4},           {50, -1, 4},          {50, 1e-13, 4}, {50, 1e-11, 0},      {100, 25, 2},
        {100 - 1e-13, 25, 2}, {100 - 1e-11, 25, 0}, {0, 25, 1},     {-5, 25, 1},         {1e-13, 25, 1},
        {-1, -1, 5},          {101, 51, 10},        {-1, 51, 9},    {101, -1, 6},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClipCode(c.x, c.y, kX1, kY1, kX2, kY2), c.code) << c.x << ", " << c.y;
        // A point cannot be partly inside, so the expected result is 0 or 2, with no 1.
        EXPECT_EQ(ClipPointTest(c.x, c.y, kX1, kY1, kX2, kY2), c.code == 0 ? 0 : 2) << c.x << ", " << c.y;
    }
}

TEST(ClipBoxTestTest, InsideCommonSideOrOtherwise) {
    EXPECT_EQ(ClipBoxTest(10, 10, 90, 40, kX1, kY1, kX2, kY2), 0);
    EXPECT_EQ(ClipBoxTest(10, 10, 190, 40, kX1, kY1, kX2, kY2), 1);
    // Opposite sides: the box covers the whole window.
    EXPECT_EQ(ClipBoxTest(-10, -10, 190, 90, kX1, kY1, kX2, kY2), 1);
    // The x values run from -10 down to -20, so the corners need not come in ascending order.
    EXPECT_EQ(ClipBoxTest(-10, 10, -20, 40, kX1, kY1, kX2, kY2), 2);
    EXPECT_EQ(ClipBoxTest(-10, 60, 190, 70, kX1, kY1, kX2, kY2), 2);
}

struct LineCase {
    const char* name;
    double x1, y1, x2, y2;
    int result;
    double cx1 = 0, cy1 = 0, cx2 = 0, cy2 = 0;  // the coordinates afterwards
};

class ClipLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(ClipLineTest, ResultAndClippedEnds) {
    const LineCase& c = GetParam();
    // ClipLine changes its arguments in place, so it works on copies of the constant parameter.
    double x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
    EXPECT_EQ(ClipLine(x1, y1, x2, y2, kX1, kY1, kX2, kY2), c.result);
    // A rejected line has no meaningful ends, and its table rows leave the expected ones at their
    // zero defaults.
    if (c.result != 2) {
        EXPECT_NEAR(x1, c.cx1, 1e-9);
        EXPECT_NEAR(y1, c.cy1, 1e-9);
        EXPECT_NEAR(x2, c.cx2, 1e-9);
        EXPECT_NEAR(y2, c.cy2, 1e-9);
    }
}

// LeavingRight climbs 10 over 100, so at x = 100 it has risen 5, from 25 to 30. EndingOnTopEdge
// gives 1 although its ends stay the same, because an end on an edge counts as outside. The names
// become test name suffixes, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ClipLineTest,
                         testing::Values(LineCase{"Inside", 10, 10, 90, 40, 0, 10, 10, 90, 40},
                                         LineCase{"LeftOfView", -10, 10, -5, 40, 2},
                                         LineCase{"OnTopEdge", 10, 50, 90, 50, 2},
                                         LineCase{"AcrossHorizontally", -50, 25, 150, 25, 1, 0, 25, 100, 25},
                                         LineCase{"AcrossVertically", 30, -10, 30, 80, 1, 30, 0, 30, 50},
                                         LineCase{"LeavingRight", 50, 25, 150, 35, 1, 50, 25, 100, 30},
                                         LineCase{"EnteringFromBelow", 20, -20, 40, 20, 1, 30, 0, 40, 20},
                                         LineCase{"EndingOnTopEdge", 50, 25, 50, 50, 1, 50, 25, 50, 50},
                                         // Cut at the left edge the start is still below the window; the
                                         // second cut interpolates from the unclipped start again.
                                         LineCase{"LeftThenBottomCut", -10, -10, 20, 5, 1, 10, 0, 20, 5},
                                         LineCase{"DiagonalThroughBothCorners", -10, -5, 110, 55, 1, 0, 0, 100, 50},
                                         // Through the corner only, or past it: both ends clip to the same point.
                                         LineCase{"TouchingCorner", -10, 10, 10, -10, 2},
                                         LineCase{"PassingOutsideCorner", -20, 9, 10, -6, 2}),
                         [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tolva
