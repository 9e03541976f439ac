/*
 * Checks the rectangle computed around a drawing's entities against rectangles worked out by hand.
 * The helpers append entities to a TJGdata through Put, and the table test gives each case a fresh
 * model, fills it and calls ComputeExtents on it. A single entity gets its rectangle joined with
 * the square from -100 to 100, so the cases that want the bare rectangle hold two entities, the
 * second often adding nothing. The last test goes through GetMinMaxZahyo instead, which leaves its
 * result in globals shared by the whole process.
 */
#include "drawing/extents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "drawing/model.h"
#include "gfx/view_state.h"

namespace tolva {
namespace {

// Appends an entity the way the reader does, arrival order included.
template <class E>
E& Put(TJGdata& d, std::vector<E>& list, int& count, int kind) {
    // The count is still the index of the entity about to be added, so this has to come before the
    // append.
    d.SetEntNo(kind, count);
    return AppendChunked(list, count, kEntChunk);
}

void Line(TJGdata& d, double x1, double y1, double x2, double y2, int group = 0) {
    TJwwEntLine& e = Put(d, d.EntLine, d.EntLineN, kEntLine);
    e.att.LGrp = group;
    e.x1 = x1;
    e.y1 = y1;
    e.x2 = x2;
    e.y2 = y2;
}

void Point(TJGdata& d, double x, double y) {
    TJwwEntPnt& e = Put(d, d.EntPnt, d.EntPntN, kEntPnt);
    e.px = x;
    e.py = y;
}

void Circle(TJGdata& d, double cx, double cy, double r) {
    TJwwEntCircle& e = Put(d, d.EntCirc, d.EntCircN, kEntCirc);
    e.cx = cx;
    e.cy = cy;
    e.cr = r;
}

void Arc(TJGdata& d, double cx, double cy, double r, double sa, double ea, double he = 1, double ka = 0) {
    TJwwEntArc& e = Put(d, d.EntArc, d.EntArcN, kEntArc);
    // The attributes the new entity came with are put back, since the braces assign the whole
    // struct. The angles are in degrees; he = 1 and ka = 0 describe a plain, untilted circle.
    e = {e.att, cx, cy, r, sa, ea, he, ka};
}

void Text(TJGdata& d, double x, double y, std::u16string st) {
    TJwwEntText& e = Put(d, d.EntText, d.EntTextN, kEntText);
    e.x1 = x;
    e.y1 = y;
    e.x2 = 10;
    e.st = std::move(st);
}

// Unlike Arc, the angles here are in radians, and da is a sweep from sa rather than an end angle.
void ArcSolid(TJGdata& d, double cx, double cy, double r, double sa, double da) {
    TJwwEntSldC& e = Put(d, d.EntSldC, d.EntSldCN, kEntSldC);
    e.cx = cx;
    e.cy = cy;
    e.cr = r;
    e.he = 1;
    e.sa = sa;
    e.da = da;
}

void Block(TJGdata& d, double x, double y) {
    TJwwEntBlk& e = Put(d, d.EntBlk, d.EntBlkN, kEntBlk);
    e.px = x;
    e.py = y;
}

struct ExtentCase {
    const char* name;
    std::function<void(TJGdata&)> fill;
    DrawingExtents expected;
};

constexpr double kPi = std::numbers::pi;

TEST(DrawingExtents, OfTheTable) {
    const double sin10 = std::sin(10 * kPi / 180);
    const ExtentCase cases[] = {
        {"empty model", [](TJGdata&) {}, {-100, -100, 100, 100}},
        {"only blocks",
         [](TJGdata& d) {
             // Blocks do not count: even two of them, both far outside the square, leave the
             // result of an empty model.
             Block(d, 500, 500);
             Block(d, 600, 600);
         },
         {-100, -100, 100, 100}},
        {"one short segment gets room around it", [](TJGdata& d) { Line(d, 0, 0, 10, 0); }, {-100, -100, 100, 100}},
        {"one long segment", [](TJGdata& d) { Line(d, 0, 0, 500, 0); }, {-100, -100, 500, 100}},
        {"two segments",
         [](TJGdata& d) {
             Line(d, 0, 0, 10, 0);
             Line(d, 0, 5, 10, 5);
         },
         {0, 0, 10, 5}},
        {"circle and a point inside",
         [](TJGdata& d) {
             Circle(d, 10, 10, 5);
             Point(d, 11, 12);
         },
         {5, 5, 15, 15}},
        {"arc from 350 to 10 degrees passes only the x axis",
         [](TJGdata& d) {
             // The ends lie at x = cos 10° = 0.985 and the point at 0.5, so the expected minimum
             // of 0 can only come from the arc's centre. The maximum of 1 comes from passing 0
             // degrees.
             Arc(d, 0, 0, 1, 350, 10);
             Point(d, 0.5, 0);
         },
         {0, -sin10, 1, sin10}},
        {"arc centre seeds the rectangle",
         [](TJGdata& d) {
             // The ends reach y = 9.848 and the top, at 90 degrees, reaches 10. The minimum of 0
             // is the centre, which no point of either arc touches.
             Arc(d, 0, 0, 10, 80, 100);
             Arc(d, 0, 0, 10, 80, 100);
         },
         {-10 * std::cos(80 * kPi / 180), 0, 10 * std::cos(80 * kPi / 180), 10}},
        {"a line seeds before an arc: the arc centre stays out",
         [](TJGdata& d) {
             // The arc is appended first, yet the minimum y is its end at 9.848 and not its centre
             // at 0. Lines are therefore taken before arcs, whatever the order of arrival.
             Arc(d, 0, 0, 10, 80, 100);
             Line(d, 5, 20, 5, 30);
         },
         {-10 * std::cos(80 * kPi / 180), 10 * std::sin(80 * kPi / 180), 5, 30}},
        {"whole flattened, tilted ellipse",
         [](TJGdata& d) {
             // Equal start and end angles mean the whole ellipse. The radius of 4 is halved across
             // by he = 0.5, and the tilt of 90 degrees turns the long axis upright, giving 2 in x
             // and 4 in y.
             Arc(d, 0, 0, 4, 30, 30, 0.5, 90);
             Point(d, 0, 0);
         },
         {-2, -4, 2, 4}},
        {"real size at 1:100",
         [](TJGdata& d) {
             // Real sizes are divided by the group's scale: 1000 / 100 = 10 and 500 / 100 = 5. The
             // line of no length only keeps the model from having a single entity.
             d.LGrpScale[0] = 100;
             Line(d, 0, 0, 1000, 500);
             Line(d, 0, 0, 0, 0);
         },
         {0, 0, 10, 5}},
        {"drawing-size coordinates ignore the scale",
         [](TJGdata& d) {
             d.Zusun = true;
             d.LGrpScale[0] = 100;
             Line(d, 0, 0, 1000, 500);
             Line(d, 0, 0, 0, 0);
         },
         {0, 0, 1000, 500}},
        {"each group its own scale",
         [](TJGdata& d) {
             // Group 1 gives 1000 / 50 = 20 and 500 / 50 = 10, while group 0 stays at 1:1 and adds
             // nothing beyond that.
             d.LGrpScale[1] = 50;
             Line(d, 0, 0, 10, 5);
             Line(d, 0, 0, 1000, 500, 1);
         },
         {0, 0, 20, 10}},
        {"5e8 is clamped",
         [](TJGdata& d) {
             Line(d, 0, 0, 5e8, 0);
             Line(d, -5e8, 0, 0, 1);
         },
         {-1e8, 0, 1e8, 1}},
        {"a selection wholly beyond the limit stays ordered",
         [](TJGdata& d) {
             // Each coordinate is limited to 1e8, so minimum and maximum meet there instead of the
             // minimum ending up above the maximum.
             Line(d, 5e8, 6e8, 7e8, 8e8);
             Point(d, 9e8, 9e8);
         },
         {1e8, 1e8, 1e8, 1e8}},
        {"a scale that overflows the division",
         [](TJGdata& d) {
             // Even 1 / 1e-310 exceeds the largest double, so the quotients become infinite and
             // are limited to plus or minus 1e8. The zeros stay 0, which gives the minimum x.
             d.LGrpScale[0] = 1e-310;
             Line(d, 0, 0, 1e10, -1e10);
             Line(d, 0, 0, 1, 1);
         },
         {0, -1e8, 1e8, 1e8}},
        {"image reference adds its far corner",
         [](TJGdata& d) {
             Text(d, 10, 10, u"^@BMpic.bmp,20,10");
             Point(d, 10, 10);
         },
         {10, 10, 30, 20}},
        {"image reference of width only is square",
         [](TJGdata& d) {
             Text(d, 10, 10, u"^@BMpic.bmp,20");
             Point(d, 10, 10);
         },
         {10, 10, 30, 30}},
        {"image reference with a negative height reaches down",
         [](TJGdata& d) {
             // The corner is at 10 + 20 = 30 and 10 - 5 = 5, so the height can lower the minimum.
             // The numbers after it do not change the rectangle.
             Text(d, 10, 10, u"^@BMpic.bmp,20,-5,1,2,3");
             Point(d, 10, 10);
         },
         {10, 5, 30, 10}},
        {"image reference at 1:100: the start point is scaled, the size is drawing millimetres as drawn",
         [](TJGdata& d) {
             // The start becomes (10, 5) and the size is added after the division: 10 + 20 = 30
             // and 5 + 10 = 15. Scaling the size as well would give 10.2 and 5.1.
             d.LGrpScale[0] = 100;
             Text(d, 1000, 500, u"^@BMpic.bmp,20,10");
             Point(d, 1000, 500);
         },
         {10, 5, 30, 15}},
        {"a text without a comma is no image",
         [](TJGdata& d) {
             Text(d, 10, 10, u"^@BMpic.bmp 20 10");
             Point(d, 10, 10);
         },
         {10, 10, 10, 10}},
        {"quarter arc solid",
         [](TJGdata& d) {
             // From 180 degrees the sweep runs on to 270, from (-1, 0) to (0, -1).
             ArcSolid(d, 0, 0, 1, kPi, kPi / 2);
             ArcSolid(d, 0, 0, 1, kPi, kPi / 2);
         },
         {-1, -1, 0, 0}},
        {"arc solid with a negative sweep",
         [](TJGdata& d) {
             // The sweep goes back from 90 to 0 degrees, so the quarter is the one with positive x
             // and y.
             ArcSolid(d, 0, 0, 1, kPi / 2, -kPi / 2);
             Point(d, 0, 0);
         },
         {0, 0, 1, 1}},
    };
    for (const ExtentCase& c : cases) {
        SCOPED_TRACE(c.name);
        TJGdata d;
        c.fill(d);
        const DrawingExtents e = ComputeExtents(d);
        // The tolerance absorbs rounding in the sines and cosines. Near 1e8 neighbouring doubles
        // are about 1.5e-8 apart, so there the limit has to be met exactly.
        EXPECT_NEAR(e.minX, c.expected.minX, 1e-9);
        EXPECT_NEAR(e.minY, c.expected.minY, 1e-9);
        EXPECT_NEAR(e.maxX, c.expected.maxX, 1e-9);
        EXPECT_NEAR(e.maxY, c.expected.maxY, 1e-9);
    }
}

TEST(DrawingExtents, DimensionsSolidsAndRings) {
    TJGdata d;
    // The references stay valid while the rest is filled in, because each Put in this test appends
    // to a different list.
    TJwwEntDim& dim = Put(d, d.EntDim, d.EntDimN, kEntDim);
    dim.lin.att.LGrp = 1;
    dim.lin.x1 = 100;
    dim.lin.y1 = 100;
    dim.lin.x2 = 200;
    dim.lin.y2 = 100;
    dim.txt.x1 = 150;
    dim.txt.y1 = 300;
    d.LGrpScale[1] = 2;
    TJwwEntSld3& s3 = Put(d, d.EntSld3, d.EntSld3N, kEntSld3);
    s3 = {s3.att, 0, 60, 60, 70, 60, 65, 75};
    TJwwEntSldD& ring = Put(d, d.EntSldO, d.EntSldON, kEntSldO);
    ring.cx = 80;
    ring.cy = 40;
    ring.cr = 5;
    ring.he = 1;
    ring.ri = 100;  // the inner radius plays no part
    // The dimension line is in group 1 (scale 2), its text in group 0.
    const DrawingExtents e = ComputeExtents(d);
    // The line gives 100 / 2 = 50 and the ring 40 - 5 = 35; the text at (150, 300) gives both
    // maxima. Counting the inner radius would pull the minimum x down to 80 - 100 = -20.
    EXPECT_DOUBLE_EQ(e.minX, 50);
    EXPECT_DOUBLE_EQ(e.maxX, 150);
    EXPECT_DOUBLE_EQ(e.minY, 35);
    EXPECT_DOUBLE_EQ(e.maxY, 300);
}

TEST(DrawingExtents, GetMinMaxZahyoStoresThemInTheViewState) {
    // The extents are globals, so they are reset before the test and again after it, to keep these
    // values from reaching other tests.
    ResetViewState();
    TJGdata d;
    Line(d, 1, 2, 3, 4);
    Line(d, -1, -2, 0, 0);
    d.GetMinMaxZahyo();
    EXPECT_EQ(ExtMinX, -1);
    EXPECT_EQ(ExtMinY, -2);
    EXPECT_EQ(ExtMaxX, 3);
    EXPECT_EQ(ExtMaxY, 4);
    ResetViewState();
}

}  // namespace
}  // namespace tolva
