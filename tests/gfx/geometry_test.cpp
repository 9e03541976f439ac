/*
 * Checks the numeric helpers under the drawing code: rounding, rotation, angles, distances,
 * tolerant comparison, line crossings, hit tests and ellipse geometry. Most tests walk a table of
 * inputs and expected values, many chosen just inside and just outside a tolerance, so a changed
 * tolerance shows up as a failure. Others feed in NaN, infinities or huge values, which must give
 * a defined result.
 */
#include "gfx/geometry.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <numbers>

namespace tolva {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(RoundHalfTest, RoundsHalfAwayFromZeroAndClampsToIntRange) {
    struct Case {
        double x;
        int expected;
    };
    // Halves move away from zero, so 2.5 gives 3 and -2.5 gives -3. 2147483647.6 would round to
    // one more than INT_MAX, so it is clamped, as are the infinities; NaN becomes 0. Converting
    // such values to int directly would be undefined behaviour.
    const Case cases[] = {
        {2.5, 3},
        {-2.5, -3},
        {0.49, 0},
        {-0.49, 0},
        {0.0, 0},
        {1.5, 2},
        {-1.4999, -1},
        {2147483647.4, INT_MAX},
        {2147483647.6, INT_MAX},
        {-2147483648.4, INT_MIN},
        {-2147483648.6, INT_MIN},
        {1e300, INT_MAX},
        {-1e300, INT_MIN},
        {kInf, INT_MAX},
        {-kInf, INT_MIN},
        {kNaN, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoundHalf(c.x), c.expected) << "x = " << c.x;
    }
}

TEST(SwapValTest, ExchangesValues) {
    double a = 1.0;
    double b = -2.0;
    SwapVal(a, b);
    EXPECT_EQ(a, -2.0);
    EXPECT_EQ(b, 1.0);
}

TEST(RotTest, TurnsCounterClockwiseAboutCentre) {
    struct Case {
        double x, y, cx, cy, ang, ex, ey;
    };
    // The point (2, 1) lies one unit right of the centre (1, 1), so a positive quarter turn puts
    // it one unit above, at (1, 2). A point that is its own centre stays put whatever the angle.
    const Case cases[] = {
        {2, 1, 1, 1, kPi / 2, 1, 2},
        {2, 1, 1, 1, -kPi / 2, 1, 0},
        {3, 4, 0, 0, kPi, -3, -4},
        {5, 7, 5, 7, 1.0, 5, 7},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(RotX(c.x, c.y, c.cx, c.cy, c.ang), c.ex, 1e-12);
        EXPECT_NEAR(RotY(c.x, c.y, c.cx, c.cy, c.ang), c.ey, 1e-12);
    }
}

TEST(AngleOfTest, DirectionInHalfOpenTurn) {
    // A full turn to 15 significant digits, about 6e-15 less than 2 * kPi. EXPECT_DOUBLE_EQ allows
    // 4 units in the last place, about 3.6e-15 here, so it tells the two values apart.
    constexpr double kTurn15 = 6.28318530717958;
    struct Case {
        double dx, dy, expected;
    };
    // Directions within a small tolerance of the positive x axis give exactly 0. Without that, (1,
    // -1e-11) would come out as almost a full turn instead of none; at -1e-9 the angle is no
    // longer snapped and wraps to just below the turn.
    const Case cases[] = {
        {0, -1, -kPi / 2 + kTurn15},
        {1e-15, 1e-15, 0},
        {1, 1e-11, 0},
        {1, -1e-11, 0},
        {1, -1e-9, kTurn15 - 1e-9},
        {1, 0, 0},
        {0, 1, kPi / 2},
        {-1, 0, kPi},
        {1, 1, kPi / 4},
        {0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(AngleOf(c.dx, c.dy), c.expected) << c.dx << ", " << c.dy;
    }
    EXPECT_LT(AngleOf(1, -1e-9), 2 * kPi);
}

TEST(DistTest, EuclideanDistance) {
    EXPECT_DOUBLE_EQ(Dist(1, 1, 4, 5), 5.0);
    EXPECT_DOUBLE_EQ(Dist(-1, -1, -1, -1), 0.0);
}

TEST(EqualTest, ToleranceIsInclusive) {
    EXPECT_TRUE(EqualVal(1.0, 1.0 + 0.5e-10));
    // Comparing with 0 keeps the difference exactly 1e-10; next to 1.0, rounding would blur
    // whether the limit itself is included.
    EXPECT_TRUE(EqualVal(0.0, -1e-10));
    EXPECT_FALSE(EqualVal(0.0, 1.1e-10));
    EXPECT_FALSE(EqualVal(kNaN, kNaN));
    EXPECT_TRUE(EqualPt(1, 2, 1 + 1e-11, 2 - 1e-11));
    // One coordinate out of tolerance is enough to make the points differ, checked for y here and
    // for x below.
    EXPECT_FALSE(EqualPt(1, 2, 1, 2 + 1e-9));
    EXPECT_FALSE(EqualPt(1, 2, 1 + 1e-9, 2));
}

TEST(SideDistTest, PositiveOnTheLeft) {
    struct Case {
        double x1, y1, x2, y2, px, py, expected;
    };
    // Left is meant looking from the first point to the second, so swapping the ends flips the
    // sign. The last point lies beyond the segment's end and still gives 0: the distance is to the
    // endless line, not to the segment.
    const Case cases[] = {
        {0, 0, 10, 0, 5, 2, 2}, {0, 0, 10, 0, 5, -2, -2}, {10, 0, 0, 0, 5, 2, -2}, {0, 0, 1, 1, 0, 1, std::sqrt(0.5)},
        {1, 1, 1, 5, 0, 3, 1},  {0, 0, 10, 0, 20, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(SideDist(c.x1, c.y1, c.x2, c.y2, c.px, c.py), c.expected, 1e-12) << c.px << ", " << c.py;
    }
}

// Result 0 means parallel, 1 a crossing within both segments, and 2 a crossing of the endless
// lines that lies outside at least one segment. The parallel cases leave ix and iy at 0 and do not
// use them.
struct CrossCase {
    const char* name;
    double x1, y1, x2, y2, x3, y3, x4, y4;
    int result;
    double ix, iy;
};

TEST(LineCrossTest, ResultAndCrossing) {
    // A crossing outside the segments is still reported, as with (5, 0) for a segment that ends at
    // x = 1. The two box cases bracket the margin: 0.5e-8 past the end still counts as inside,
    // 2e-8 does not.
    const CrossCase cases[] = {
        {"crossing beyond segment 1", 0, 0, 1, 0, 5, -1, 5, 1, 2, 5, 0},
        {"crossing inside both", 0, 0, 1, 0, 0.5, -1, 0.5, 1, 1, 0.5, 0},
        {"line 1 vertical", 2, -1, 2, 1, 0, 0, 4, 2, 1, 2, 1},
        {"slanted lines", 0, 0, 2, 2, 0, 2, 2, 0, 1, 1, 1},
        {"touching an end", 0, 0, 1, 0, 1, 0, 2, 3, 1, 1, 0},
        {"within the widened box", 0, 0, 1, 0, 1 + 0.5e-8, -1, 1 + 0.5e-8, 1, 1, 1 + 0.5e-8, 0},
        {"beyond the widened box", 0, 0, 1, 0, 1 + 2e-8, -1, 1 + 2e-8, 1, 2, 1 + 2e-8, 0},
    };
    for (const CrossCase& c : cases) {
        double ix = -99;
        double iy = -99;
        EXPECT_EQ(LineCross(ix, iy, c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4), c.result) << c.name;
        EXPECT_NEAR(ix, c.ix, 1e-12) << c.name;
        EXPECT_NEAR(iy, c.iy, 1e-12) << c.name;
    }
}

TEST(LineCrossTest, ParallelLinesLeaveOutputsUntouched) {
    const CrossCase cases[] = {
        {"horizontal", 0, 0, 1, 0, 0, 1, 5, 1, 0, 0, 0},
        {"both vertical", 0, 0, 0, 1, 3, 0, 3, 1, 0, 0, 0},
        {"nearly vertical pair", 0, 0, 1e-9, 1, 3, 0, 3, 1, 0, 0, 0},
        {"same slope", 0, 0, 1, 1, 0, 1, 2, 3, 0, 0, 0},
        {"slopes 1e-10 apart", 0, 0, 1, 0, 0, 1, 1, 1 + 1e-10, 0, 0, 0},
    };
    for (const CrossCase& c : cases) {
        // Marker values that no calculation here would give, so a write to the outputs shows.
        double ix = 7;
        double iy = 8;
        EXPECT_EQ(LineCross(ix, iy, c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4), 0) << c.name;
        EXPECT_EQ(ix, 7) << c.name;
        EXPECT_EQ(iy, 8) << c.name;
    }
}

TEST(LineCrossTest, FineToleranceSeparatesNearlyParallelLines) {
    double ix = 0;
    double iy = 0;
    // The lines y = 0 and y = 1 + 1e-10 * x meet at x = -1e10. Storing 1 + 1e-10 as a double
    // shifts the slope by about one part in ten million, which moves the crossing by hundreds,
    // hence the wide tolerance of 1e3.
    EXPECT_EQ(LineCrossFine(ix, iy, 0, 0, 1, 0, 0, 1, 1, 1 + 1e-10), 2);
    EXPECT_NEAR(ix, -1e10, 1e3);
    EXPECT_NEAR(iy, 0, 1e-6);
    EXPECT_EQ(LineCrossFine(ix, iy, 0, 0, 1, 0, 0.5, -1, 0.5, 1), 1);
    EXPECT_DOUBLE_EQ(ix, 0.5);
    EXPECT_EQ(LineCrossFine(ix, iy, 0, 0, 1, 0, 1 + 2e-12, -1, 1 + 2e-12, 1), 2);
}

// Coordinate differences stay finite at this size, but multiplying two of them would overflow to
// infinity.
TEST(LineCrossTest, HugeCoordinatesDoNotMisbehave) {
    double ix = 0;
    double iy = 0;
    EXPECT_EQ(LineCross(ix, iy, 0, 0, 1e300, 0, 0, 1, 1e300, 1), 0);
    EXPECT_EQ(LineCross(ix, iy, -1e300, 0, 1e300, 0, 0, -1e300, 0, 1e300), 1);
    EXPECT_EQ(ix, 0);
    EXPECT_EQ(iy, 0);
}

TEST(HitPointTest, SquareWithInclusiveEdges) {
    struct Case {
        double x, y;
        bool hit;
    };
    // The last argument is half the side of the square, so its corner (1, 1) is a hit although it
    // lies about 1.41 from the centre.
    const Case cases[] = {
        {1, 1, true},    {-1, 1, true},       {-1, -1, true},   {0, 0, true},
        {1.5, 0, false}, {0, -1.0001, false}, {kNaN, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HitPoint(c.x, c.y, 0, 0, 1), c.hit) << c.x << ", " << c.y;
    }
}

TEST(EllipsePointTest, ParametricPointTurnedByTilt) {
    struct Case {
        double cx, cy, r, he, ka, t, ex, ey;
    };
    // he scales the second axis and ka turns the finished point about the centre. With r = 2, he =
    // 0.5 and t a quarter turn the point is (0, 1); tilting by another quarter turn takes it to
    // (-1, 0).
    const Case cases[] = {
        {1, 1, 2, 1, 0, kPi / 2, 1, 3},          {0, 0, 2, 0.5, 0, kPi / 2, 0, 1}, {0, 0, 2, 0.5, kPi / 2, 0, 0, 2},
        {0, 0, 2, 0.5, kPi / 2, kPi / 2, -1, 0}, {3, 4, 0, 2, 1, 1, 3, 4},
    };
    for (const Case& c : cases) {
        const TPointD p = EllipsePoint(c.cx, c.cy, c.r, c.he, c.ka, c.t);
        EXPECT_NEAR(p.x, c.ex, 1e-12);
        EXPECT_NEAR(p.y, c.ey, 1e-12);
    }
}

TEST(RingInnerRatioTest, FlagOneKeepsTheBandWidthAndStaysFinite) {
    struct Case {
        const char* name;
        int ring;
        double r, he, ri, expected;
    };
    // With r = 2 and he = 1.5 the outer half axes are 2 and 3. A band 1 wide leaves inner half
    // axes 1 and 2, so the ratio is 2. Where the division by ri has no finite result, he is used
    // unchanged.
    const Case cases[] = {
        {"flag 0 keeps he", 0, 2, 1.5, 1, 1.5},
        {"flag 1, band 1 wide on both axes", 1, 2, 1.5, 1, 2.0},
        {"flag 1, circle stays a circle", 1, 2, 1, 0.5, 1.0},
        {"flag 1, zero inner radius", 1, 2, 1.5, 0, 1.5},
        {"flag 1, zero inner radius of a circle", 1, 2, 1, 0, 1},
        {"flag 1, ratio overflows", 1, 2, 1.5, 5e-324, 1.5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RingInnerRatio(c.ring, c.r, c.he, c.ri), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace tolva
