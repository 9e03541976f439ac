/*
 * Checks the pick and containment functions for ellipses, arcs, sectors, segments, corners and
 * rings against tables of hand-placed search points. Most tables run through ExpectPicks or
 * ExpectInside, which add the common centre to the offsets of each row and call the function under
 * test through a pointer; functions without start and sweep angles get a small adapter so that
 * they fit the same pointer type. The corner-point and ring tests have their own rows and loops.
 * The last two tests give up exact answers and require only finite pick coordinates over a grid of
 * points and over extreme angles.
 */
#include "gfx/hit_test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <span>

namespace tolva {
namespace {

constexpr double kPi = std::numbers::pi;
// Seeds the output coordinates before a call. NaN fails both EXPECT_NEAR and isfinite, so a
// function that reports a hit without writing the pick point cannot pass by accident.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Every shape sits off the origin so that a mixed-up centre coordinate shows.
constexpr double kCx = 10.0;
constexpr double kCy = 5.0;

// One figure and one search point. The half axes are r and r * he, so r 2 with he 0.5 gives 2 and
// 1. The arc starts at sa and sweeps by da, clockwise when da is negative, and ka turns the whole
// figure, angles included.
struct PickCase {
    const char* name;
    double r, he, sa, da, ka;
    double dx, dy;  // search point relative to the centre
    bool hit;
    // On a hit, 0, 0 means that the pick is the centre itself, the answer when no characteristic
    // point is within tolerance. On rows that expect a miss the values are not compared.
    double px, py;  // expected pick point relative to the centre, when hit
};

using PickTest = bool (*)(double cx, double cy, double r, double he, double sa, double da, double ka, double sx,
                          double sy, double tol, double& hx, double& hy);

// Runs all rows with one tolerance. EXPECT rather than ASSERT keeps going after a failure, and the
// name streamed into each message tells which row it was.
void ExpectPicks(PickTest test, double tol, std::span<const PickCase> cases) {
    for (const PickCase& c : cases) {
        double hx = kNaN;
        double hy = kNaN;
        const bool hit = test(kCx, kCy, c.r, c.he, c.sa, c.da, c.ka, kCx + c.dx, kCy + c.dy, tol, hx, hy);
        EXPECT_EQ(hit, c.hit) << c.name;
        // Coordinates are compared only when both sides agree on a hit, so a wrong verdict is
        // reported once and not followed by meaningless coordinate errors.
        if (hit && c.hit) {
            EXPECT_NEAR(hx, kCx + c.px, 1e-12) << c.name;
            EXPECT_NEAR(hy, kCy + c.py, 1e-12) << c.name;
        }
    }
}

// Same figure and offset fields as PickCase, but with a plain yes or no as the expected result.
struct InCase {
    const char* name;
    double r, he, sa, da, ka;
    double dx, dy;
    bool in;
};

using InTest = bool (*)(double cx, double cy, double r, double he, double sa, double da, double ka, double sx,
                        double sy, double tol);

void ExpectInside(InTest test, double tol, std::span<const InCase> cases) {
    for (const InCase& c : cases) {
        EXPECT_EQ(test(kCx, kCy, c.r, c.he, c.sa, c.da, c.ka, kCx + c.dx, kCy + c.dy, tol), c.in) << c.name;
    }
}

// Fits HitEllipse to PickTest by dropping sa and da, so those two columns have no effect in the
// ellipse rows.
bool HitEllipseAsArc(double cx, double cy, double r, double he, double, double, double ka, double sx, double sy,
                     double tol, double& hx, double& hy) {
    return HitEllipse(cx, cy, r, he, ka, sx, sy, tol, hx, hy);
}

// With tolerance 0.1, (0.95, 0.02) is about 0.054 from (1, 0) and snaps to it. (0.7, 0.7) has
// radius 0.99, so it is on the outline but far from the quarter points, and the pick falls back to
// the centre. A tilt of π/2 puts the long half axis 2 on y and the short one, 2 * 0.5 = 1, on
// negative x. A zero radius leaves just the centre to hit.
TEST(HitEllipseTest, OutlineAndQuarterPoints) {
    const PickCase cases[] = {
        {"near quarter point 0", 1, 1, 0, 0, 0, 0.95, 0.02, true, 1, 0},
        {"near quarter point 3", 1, 1, 0, 0, 0, 0.03, -0.97, true, 0, -1},
        {"on outline between quarters", 1, 1, 0, 0, 0, 0.7, 0.7, true, 0, 0},
        {"inside", 1, 1, 0, 0, 0, 0.5, 0, false, 0, 0},
        {"outside", 1, 1, 0, 0, 0, 1.2, 0, false, 0, 0},
        {"tilted, first axis end", 2, 0.5, 0, 0, kPi / 2, 0.05, 2.04, true, 0, 2},
        {"tilted, second axis end", 2, 0.5, 0, 0, kPi / 2, -1.02, 0.03, true, -1, 0},
        {"tilted, inside along second axis", 2, 0.5, 0, 0, kPi / 2, -0.8, 0, false, 0, 0},
        {"zero radius", 0, 1, 0, 0, 0, 0.05, 0.05, true, 0, 0},
    };
    ExpectPicks(HitEllipseAsArc, 0.1, cases);
}

// A miss overwrites the outputs with absolute 0, 0, neither keeping the 3 passed in nor giving the
// centre (10, 5). The comparison is exact because the zeros are not the result of a calculation
// with the centre.
TEST(HitEllipseTest, MissLeavesPickAtOrigin) {
    double hx = 3;
    double hy = 3;
    EXPECT_FALSE(HitEllipse(kCx, kCy, 1, 1, 0, kCx + 0.5, kCy, 0.1, hx, hy));
    EXPECT_EQ(hx, 0.0);
    EXPECT_EQ(hy, 0.0);
}

// The ends catch points slightly outside the angular range: (1.03, -0.02) lies below the start
// angle but only 0.036 from (1, 0), within the tolerance 0.05. The range across 0 runs from 7π/4
// to 9π/4, about 5.50 to 7.07, so the point at 0.3 counts only after a full turn is added, giving
// 6.58. Negative sweeps cover the same quarter with start and end exchanged.
TEST(HitArcTest, EndsAndRange) {
    const PickCase cases[] = {
        {"opposite the arc", 1, 1, 0, kPi / 2, 0, 0, -1, false, 0, 0},
        {"on the arc", 1, 1, 0, kPi / 2, 0, 0.71, 0.71, true, 0, 0},
        {"near the end", 1, 1, 0, kPi / 2, 0, 0.02, 1.03, true, 0, 1},
        {"near the start", 1, 1, 0, kPi / 2, 0, 1.03, -0.02, true, 1, 0},
        {"off the band", 1, 1, 0, kPi / 2, 0, 0.5, 0.5, false, 0, 0},
        {"clockwise, on the arc", 1, 1, kPi / 2, -kPi / 2, 0, 0.71, 0.71, true, 0, 0},
        {"clockwise, near the start", 1, 1, kPi / 2, -kPi / 2, 0, 0.02, 1.03, true, 0, 1},
        {"clockwise, near the end", 1, 1, kPi / 2, -kPi / 2, 0, 1.03, 0, true, 1, 0},
        {"clockwise, outside range", 1, 1, kPi / 2, -kPi / 2, 0, -0.71, 0.71, false, 0, 0},
        {"range across 0", 1, 1, 7 * kPi / 4, kPi / 2, 0, std::cos(0.3), std::sin(0.3), true, 0, 0},
        {"range across 0, far side", 1, 1, 7 * kPi / 4, kPi / 2, 0, -1, 0, false, 0, 0},
        {"tilted, on the arc", 1, 1, 0, kPi / 2, kPi / 2, -0.71, 0.71, true, 0, 0},
        {"tilted, outside range", 1, 1, 0, kPi / 2, kPi / 2, 0.71, 0.71, false, 0, 0},
    };
    ExpectPicks(HitArc, 0.05, cases);
}

// HitCurve takes the whole-figure flag as its first argument, which PickTest has no place for. As
// a template parameter the flag is fixed per instantiation, and each one is still an ordinary
// function pointer.
template <bool Full>
bool HitCurveWithFlag(double cx, double cy, double r, double he, double sa, double da, double ka, double sx, double sy,
                      double tol, double& hx, double& hy) {
    return HitCurve(Full, cx, cy, r, he, sa, da, ka, sx, sy, tol, hx, hy);
}

// Sweeps of 0, 2π and 4π count as whole, also with a rounding excess of 1e-13. Other sweeps are
// reduced by full turns: 5π/2 leaves π/2, which does not reach the bottom. At -2π the figure
// remains an arc with both ends at (1, 0), so the point is hit but the pick is the centre. At
// -5π/2 the remaining -π/2 ends at (0, -1), which is picked as an arc end.
TEST(HitCurveTest, WholeTurnsActAsEllipse) {
    // The search point lies near the bottom quarter point, outside the
    // quarter arc from 0: only a whole figure picks that quarter point.
    const PickCase cases[] = {
        {"quarter arc", 1, 1, 0, kPi / 2, 0, 0.02, -1.03, false, 0, 0},
        {"sweep 0", 1, 1, 0, 0, 0, 0.02, -1.03, true, 0, -1},
        {"sweep 2π", 1, 1, 0, 2 * kPi, 0, 0.02, -1.03, true, 0, -1},
        {"sweep just over 2π", 1, 1, 0, 2 * kPi + 1e-13, 0, 0.02, -1.03, true, 0, -1},
        {"sweep 4π", 1, 1, 0, 4 * kPi, 0, 0.02, -1.03, true, 0, -1},
        {"sweep -2π stays an arc", 1, 1, 0, -2 * kPi, 0, 0.02, -1.03, true, 0, 0},
        {"sweep 5π/2 is a quarter", 1, 1, 0, 5 * kPi / 2, 0, 0.02, -1.03, false, 0, 0},
        {"sweep -5π/2 ends below", 1, 1, 0, -5 * kPi / 2, 0, 0.02, -1.03, true, 0, -1},
    };
    ExpectPicks(HitCurveWithFlag<false>, 0.05, cases);

    // The same quarter arc and point miss in the table above; with the flag set the sweep no
    // longer matters and the bottom quarter point is found.
    const PickCase full[] = {
        {"flag on a quarter arc", 1, 1, 0, kPi / 2, 0, 0.02, -1.03, true, 0, -1},
    };
    ExpectPicks(HitCurveWithFlag<true>, 0.05, full);
}

// Fits InEllipse to InTest in the same way, ignoring the two angles.
bool InEllipseAsArc(double cx, double cy, double r, double he, double, double, double ka, double sx, double sy,
                    double tol) {
    return InEllipse(cx, cy, r, he, ka, sx, sy, tol);
}

// The tolerance widens the figure: 1.05 is accepted at radius 1 and 1.2 is not. In the tilted rows
// 1.9 is inside the half axis of 2 along y but far beyond the half axis of 1 along x.
TEST(InsideTest, Ellipse) {
    const InCase cases[] = {
        {"centre", 1, 1, 0, 0, 0, 0, 0, true},
        {"within tol outside", 1, 1, 0, 0, 0, 1.05, 0, true},
        {"beyond tol", 1, 1, 0, 0, 0, 1.2, 0, false},
        {"tilted, along first axis", 2, 0.5, 0, 0, kPi / 2, 0, 1.9, true},
        {"tilted, along second axis", 2, 0.5, 0, 0, kPi / 2, 1.9, 0, false},
    };
    ExpectInside(InEllipseAsArc, 0.1, cases);
}

// The start point catches (1.0, -0.05) at distance 0.05 although its angle is out of range, while
// (0.3, -0.3) is 0.3 away from the start radius and stays outside. (0.8, 0.8) has radius 1.13,
// just over 1 plus the tolerance 0.1.
TEST(InsideTest, Sector) {
    const InCase cases[] = {
        {"inside", 1, 1, 0, kPi / 2, 0, 0.3, 0.3, true},
        {"opposite quadrant", 1, 1, 0, kPi / 2, 0, -0.3, -0.3, false},
        {"outside range near the start", 1, 1, 0, kPi / 2, 0, 1.0, -0.05, true},
        {"outside range", 1, 1, 0, kPi / 2, 0, 0.3, -0.3, false},
        {"beyond the radius", 1, 1, 0, kPi / 2, 0, 0.8, 0.8, false},
        {"clockwise, inside", 1, 1, kPi / 2, -kPi / 2, 0, 0.3, 0.3, true},
        {"clockwise, outside range", 1, 1, kPi / 2, -kPi / 2, 0, -0.3, 0.3, false},
    };
    ExpectInside(InSector, 0.1, cases);
}

// For the quarter arc the chord is the line x + y = 1. (0.8, 0.5) sums to 1.3 and lies on the
// arc's side. (0.45, 0.45) is on the centre's side but only 0.071 from the chord, within 0.1,
// whereas (0.3, 0.3) is 0.28 away. For the half turn the chord is the diameter, so the sign of y
// decides.
TEST(InsideTest, Segment) {
    const InCase cases[] = {
        {"between arc and chord", 1, 1, 0, kPi / 2, 0, 0.8, 0.5, true},
        {"centre side of the chord", 1, 1, 0, kPi / 2, 0, 0.3, 0.3, false},
        {"within tol of the chord", 1, 1, 0, kPi / 2, 0, 0.45, 0.45, true},
        {"opposite quadrant", 1, 1, 0, kPi / 2, 0, -0.3, -0.3, false},
        {"outside range near the start", 1, 1, 0, kPi / 2, 0, 1.0, -0.05, true},
        {"clockwise, between arc and chord", 1, 1, kPi / 2, -kPi / 2, 0, 0.8, 0.5, true},
        {"clockwise, centre side", 1, 1, kPi / 2, -kPi / 2, 0, 0.3, 0.3, false},
        // Beyond a half turn the segment holds the centre and the body of the
        // arc; only the part beyond the chord is outside it.
        {"270 degrees, centre", 1, 1, 0, 3 * kPi / 2, 0, 0, 0, true},
        {"270 degrees, body opposite the gap", 1, 1, 0, 3 * kPi / 2, 0, -0.5, 0.3, true},
        {"270 degrees, beyond the chord", 1, 1, 0, 3 * kPi / 2, 0, 0.45, -0.45, false},
        {"270 degrees clockwise, body", 1, 1, 0, -3 * kPi / 2, 0, -0.5, -0.3, true},
        {"half turn, on the arc's side", 1, 1, 0, kPi, 0, 0.2, 0.5, true},
        {"half turn, beyond the diameter", 1, 1, 0, kPi, 0, 0.2, -0.5, false},
    };
    ExpectInside(InSegment, 0.1, cases);
}

// The figure is bounded by the arc and by the tangents at its ends, here x = 1 and y = 1. (0.9,
// 0.9) has radius 1.27 and is below both tangents; (1.2, 0.5) passes x = 1 by 0.2.
TEST(InsideTest, Corner) {
    const InCase cases[] = {
        {"between arc and tangents", 1, 1, 0, kPi / 2, 0, 0.9, 0.9, true},
        {"inside the disc", 1, 1, 0, kPi / 2, 0, 0.5, 0.5, false},
        {"beyond a tangent", 1, 1, 0, kPi / 2, 0, 1.2, 0.5, false},
        {"outside range", 1, 1, 0, kPi / 2, 0, -0.9, 0.9, false},
        {"outside range near the end", 1, 1, 0, kPi / 2, 0, -0.03, 1.02, true},
        {"clockwise, between", 1, 1, kPi / 2, -kPi / 2, 0, 0.9, 0.9, true},
        {"clockwise, beyond a tangent", 1, 1, kPi / 2, -kPi / 2, 0, 1.2, 0.5, false},
    };
    ExpectInside(InCorner, 0.05, cases);
}

// The corner is where the end tangents cross, (1, 1) for the first quarter. Those of a half turn
// never cross, and the function then answers with the centre. Reversing the sweep exchanges start
// and end but keeps the corner.
TEST(CornerPointsTest, EndsAndTangentCrossing) {
    struct Case {
        const char* name;
        double sa, da, ka;
        TPointD start, end, corner;  // relative to the centre
    };
    const Case cases[] = {
        {"quarter", 0, kPi / 2, 0, {1, 0}, {0, 1}, {1, 1}},
        {"clockwise quarter", kPi / 2, -kPi / 2, 0, {0, 1}, {1, 0}, {1, 1}},
        {"tilted quarter", 0, kPi / 2, kPi / 2, {0, 1}, {-1, 0}, {-1, 1}},
        {"half turn: parallel tangents", 0, kPi, 0, {1, 0}, {-1, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        TPointD a;
        TPointD b;
        TPointD k;
        CornerPoints(kCx, kCy, 1, 1, c.sa, c.da, c.ka, a, b, k);
        EXPECT_NEAR(a.x, kCx + c.start.x, 1e-12) << c.name;
        EXPECT_NEAR(a.y, kCy + c.start.y, 1e-12) << c.name;
        EXPECT_NEAR(b.x, kCx + c.end.x, 1e-12) << c.name;
        EXPECT_NEAR(b.y, kCy + c.end.y, 1e-12) << c.name;
        EXPECT_NEAR(k.x, kCx + c.corner.x, 1e-9) << c.name;
        EXPECT_NEAR(k.y, kCy + c.corner.y, 1e-9) << c.name;
    }
}

// Here ri is the inner radius, and ring selects how the inner ellipse is formed from it.
struct RingCase {
    const char* name;
    int ring;
    double r, ri, he, sa, da;
    double dx, dy;
    bool in;
};

// With r 2, ri 1 and he 1.5 the outer second half axis is 3. Flag 0 gives the inner ellipse the
// same ratio, so its second half axis is 1.5 and the point at 1.8 is in the band. Flag 1 keeps the
// band 1 wide all round, which makes that axis 3 - 1 = 2 and puts 1.8 in the hole. A sweep of 3π
// is reduced to π and covers the upper half only.
TEST(InRingTest, BandAndRange) {
    const RingCase cases[] = {
        {"flag 0, in the band", 0, 2, 1, 1.5, 0, 2 * kPi, 0, 2.5, true},
        {"flag 0, inner keeps he", 0, 2, 1, 1.5, 0, 2 * kPi, 0, 1.8, true},
        {"flag 0, in the hole", 0, 2, 1, 1.5, 0, 2 * kPi, 0, 1.2, false},
        {"flag 0, beyond", 0, 2, 1, 1.5, 0, 2 * kPi, 0, 3.2, false},
        {"flag 1, in the band", 1, 2, 1, 1.5, 0, 2 * kPi, 0, 2.5, true},
        {"flag 1, band equally wide", 1, 2, 1, 1.5, 0, 2 * kPi, 0, 1.8, false},
        {"flag 1, along first axis", 1, 2, 1, 1.5, 0, 2 * kPi, 1.5, 0, true},
        {"flag 1, hole along first axis", 1, 2, 1, 1.5, 0, 2 * kPi, 0.8, 0, false},
        {"sweep 4π is whole", 0, 2, 1, 1, 0, 4 * kPi, -1.5, 0, true},
        {"sweep 0 is whole", 0, 2, 1, 1, 0, 0, 0, -1.5, true},
        {"sweep 3π is a half", 0, 2, 1, 1, 0, 3 * kPi, 0, -1.5, false},
        {"sweep 3π, upper half", 0, 2, 1, 1, 0, 3 * kPi, 0, 1.5, true},
        {"quarter, outside range", 0, 2, 1, 1, 0, kPi / 2, -1.5, 0, false},
        {"quarter, near outer start", 0, 2, 1, 1.5, 0, kPi / 2, 2.05, -0.05, true},
        {"quarter, near inner end", 0, 2, 1, 1, 0, kPi / 2, -0.05, 1.02, true},
        {"zero inner radius, flag 1", 1, 2, 0, 1.5, 0, kPi / 2, 0.5, 0.5, true},
        {"zero inner radius, flag 1, centre", 1, 2, 0, 1.5, 0, kPi / 2, 0, 0, true},
        {"zero inner radius, flag 1, outside range", 1, 2, 0, 1.5, 0, kPi / 2, -0.5, -0.5, false},
    };
    for (const RingCase& c : cases) {
        EXPECT_EQ(InRing(c.ring, kCx, kCy, c.r, c.he, c.sa, c.da, 0, c.ri, kCx + c.dx, kCy + c.dy, 0.1), c.in)
            << c.name;
    }
}

TEST(HitSolidTest, Ellipse) {
    const PickCase cases[] = {
        {"inside", 1, 1, 0, 0, 0, 0.3, 0.2, true, 0, 0},
        {"near a quarter point", 1, 1, 0, 0, 0, 0.97, 0.03, true, 1, 0},
        {"on the outline", 1, 1, 0, 0, 0, 0.7, 0.7, true, 0, 0},
        {"outside", 1, 1, 0, 0, 0, 1.3, 0, false, 0, 0},
    };
    // The lambda captures nothing, which is what allows it to convert to the PickTest pointer.
    ExpectPicks(
        [](double cx, double cy, double r, double he, double, double, double ka, double sx, double sy, double tol,
           double& hx, double& hy) { return HitSolidEllipse(cx, cy, r, he, ka, sx, sy, tol, hx, hy); },
        0.1, cases);
}

// Unlike HitArc, the body counts too: (0.3, 0.3) is a hit with the centre as pick, and an arc end
// within 0.05 takes precedence over it.
TEST(HitSolidTest, Sector) {
    const PickCase cases[] = {
        {"inside", 1, 1, 0, kPi / 2, 0, 0.3, 0.3, true, 0, 0},
        {"near the start", 1, 1, 0, kPi / 2, 0, 1.02, 0.01, true, 1, 0},
        {"on the arc", 1, 1, 0, kPi / 2, 0, 0.71, 0.71, true, 0, 0},
        {"opposite quadrant", 1, 1, 0, kPi / 2, 0, -0.3, -0.3, false, 0, 0},
    };
    ExpectPicks(HitSolidSector, 0.05, cases);
}

TEST(HitSolidTest, Segment) {
    const PickCase cases[] = {
        {"between arc and chord", 1, 1, 0, kPi / 2, 0, 0.8, 0.5, true, 0, 0},
        {"centre side of the chord", 1, 1, 0, kPi / 2, 0, 0.3, 0.3, false, 0, 0},
        {"near the end", 1, 1, 0, kPi / 2, 0, 0.02, 1.01, true, 0, 1},
    };
    ExpectPicks(HitSolidSegment, 0.05, cases);
}

// The tangent crossing is a pick point as well as the arc ends. (0.9, 0.9) is 0.14 from (1, 1),
// too far for the tolerance 0.05, so it counts as body and gives the centre.
TEST(HitSolidTest, Corner) {
    const PickCase cases[] = {
        {"near the corner", 1, 1, 0, kPi / 2, 0, 1.02, 1.01, true, 1, 1},
        {"near the start", 1, 1, 0, kPi / 2, 0, 1.02, 0.02, true, 1, 0},
        {"between arc and tangents", 1, 1, 0, kPi / 2, 0, 0.9, 0.9, true, 0, 0},
        {"on the arc", 1, 1, 0, kPi / 2, 0, 0.71, 0.71, true, 0, 0},
        {"inside the disc", 1, 1, 0, kPi / 2, 0, 0.5, 0.5, false, 0, 0},
        {"beyond a tangent", 1, 1, 0, kPi / 2, 0, 1.2, 0.5, false, 0, 0},
    };
    ExpectPicks(HitSolidCorner, 0.05, cases);
}

// The outer radius is 2 and the sweep a quarter throughout. With flag 1 and he 1.5 the inner end
// is at 2 * 1.5 - 1 = 2 on the y axis, hence the expected pick (0, 2).
TEST(HitSolidTest, Ring) {
    struct Case {
        const char* name;
        int ring;
        double ri, he;
        double dx, dy;
        bool hit;
        double px, py;
    };
    const Case cases[] = {
        {"near the outer start", 0, 1, 1, 2.05, 0.02, true, 2, 0},
        {"near the inner end", 0, 1, 1, 0.02, 1.03, true, 0, 1},
        {"in the band", 0, 1, 1, 1, 1, true, 0, 0},
        {"on the outer arc", 0, 1, 1, 1.414, 1.414, true, 0, 0},
        {"outside range", 0, 1, 1, -1.5, 0, false, 0, 0},
        {"in the hole", 0, 1, 1, 0.5, 0.5, false, 0, 0},
        {"flag 1, near the inner end", 1, 1, 1.5, 0.02, 2.03, true, 0, 2},
        {"zero inner radius, at the centre", 1, 0, 1.5, 0.01, 0.01, true, 0, 0},
        {"zero inner radius, in the body", 1, 0, 1.5, 0.5, 0.5, true, 0, 0},
    };
    for (const Case& c : cases) {
        double hx = kNaN;
        double hy = kNaN;
        const bool hit =
            HitSolidRing(c.ring, kCx, kCy, 2, c.ri, c.he, 0, kPi / 2, 0, kCx + c.dx, kCy + c.dy, 0.1, hx, hy);
        EXPECT_EQ(hit, c.hit) << c.name;
        if (hit && c.hit) {
            EXPECT_NEAR(hx, kCx + c.px, 1e-12) << c.name;
            EXPECT_NEAR(hy, kCy + c.py, 1e-12) << c.name;
        }
    }
}

TEST(HitSolidTest, RingWithZeroInnerRadiusStaysFinite) {
    // Ring flag 1 scales the inner ellipse by its radius; a radius of 0 must
    // not turn that into an infinite or undefined ratio anywhere.
    for (double he : {0.5, 1.0, 1.5}) {
        // Steps of 0.25 are exact in binary, so the loops meet 0 and 3 exactly. Only the grid
        // point (0, 0) is nearer than 0.05 to the centre, and it alone must be a hit; elsewhere a
        // miss is fine, as its pick of 0, 0 is finite too.
        for (double dx = -3; dx <= 3; dx += 0.25) {
            for (double dy = -3; dy <= 3; dy += 0.25) {
                double hx = kNaN;
                double hy = kNaN;
                const bool hit = HitSolidRing(1, kCx, kCy, 2, 0, he, 0.3, 2.0, 0.2, kCx + dx, kCy + dy, 0.1, hx, hy);
                EXPECT_TRUE(std::isfinite(hx) && std::isfinite(hy)) << dx << ", " << dy;
                if (Dist(0, 0, dx, dy) < 0.05) {
                    EXPECT_TRUE(hit) << "the centre belongs to a ring without a hole";
                }
            }
        }
    }
}

// Reaching the end is part of the test. Taking 2π from 1e300 leaves it unchanged, so reducing such
// an angle by repeated subtraction would never finish. Whether the figure is hit is left open, and
// the return values are ignored.
TEST(HitExtremeTest, NonFiniteAndHugeAnglesEndWithFinitePick) {
    const double angles[] = {kNaN, kInf, -kInf, 1e300, -1e300, 1e15};
    for (double sa : angles) {
        for (double da : angles) {
            for (PickTest test : {PickTest{HitArc}, PickTest{HitCurveWithFlag<false>}, PickTest{HitSolidSector},
                                  PickTest{HitSolidSegment}, PickTest{HitSolidCorner}}) {
                double hx = kNaN;
                double hy = kNaN;
                test(kCx, kCy, 1, 1, sa, da, 0, kCx + 0.5, kCy + 0.5, 0.1, hx, hy);
                EXPECT_TRUE(std::isfinite(hx) && std::isfinite(hy)) << sa << ", " << da;
            }
            // The ring function has two more parameters than PickTest and so is called apart from
            // the list.
            double hx = kNaN;
            double hy = kNaN;
            HitSolidRing(1, kCx, kCy, 2, 1, 1, sa, da, 0, kCx + 1.5, kCy, 0.1, hx, hy);
            EXPECT_TRUE(std::isfinite(hx) && std::isfinite(hy)) << sa << ", " << da;
        }
    }
}

}  // namespace
}  // namespace tolva
