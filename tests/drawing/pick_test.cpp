/*
 * Checks which entity TJGdata::GetElement2 picks near a point, and which snap point it returns.
 * Each test fills the fixture's model by hand, queries it through At, and compares the kind, the
 * index within that kind's list and the coordinates. Visibility comes from the global GraAtt,
 * which the tests also change.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "attr/gra_attribute.h"
#include "drawing/model.h"
#include "drawing/model_builder.h"

namespace tolva {
namespace {

constexpr double kPi = std::numbers::pi;

struct Pick {
    // The numbers start at -1 because a miss is expected to set them to 0; a call that left them
    // untouched would fail ExpectMiss.
    bool hit = false;
    int etp = -1, eno = -1;
    double x = 0, y = 0;
};

class PickTest : public testing::Test {
protected:
    // GraAtt is shared by all tests and some change its layers or display flags, so it is
    // configured anew on both sides of each test.
    void SetUp() override { ConfigureGraAtt(); }
    void TearDown() override { ConfigureGraAtt(); }

    Pick At(double x, double y, double tol = 0.5) const {
        Pick p;
        p.hit = d.GetElement2(x, y, tol, p.etp, p.eno, p.x, p.y);
        return p;
    }

    // The returned reference points into d.EntLine and is good only until the list grows.
    TJwwEntLine& Segment(double x1, double y1, double x2, double y2, const TJwwEntAttr& att = Attr()) {
        TJwwEntLine& e = Add(d.EntLine, d.EntLineN);
        e.att = att;
        e.x1 = x1;
        e.y1 = y1;
        e.x2 = x2;
        e.y2 = y2;
        return e;
    }

    TJGdata d;
};

void ExpectPick(const Pick& p, int etp, int eno, double x, double y) {
    EXPECT_TRUE(p.hit);
    EXPECT_EQ(p.etp, etp);
    EXPECT_EQ(p.eno, eno);
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
}

void ExpectMiss(const Pick& p) {
    EXPECT_FALSE(p.hit);
    EXPECT_EQ(p.etp, 0);
    EXPECT_EQ(p.eno, 0);
}

TEST_F(PickTest, SegmentsArePickedAtTheirEndsOnly) {
    Segment(0, 0, 100, 0);
    ExpectMiss(At(50, 0));
    // The end is 0.4 away on each axis, about 0.57 in a straight line, so a round reach of 0.5
    // would miss it.
    ExpectPick(At(100.4, -0.4), 1, 0, 100, 0);  // within the square, on both axes
    ExpectMiss(At(100.6, 0));
}

TEST_F(PickTest, KindOrderAndIndexOrderDecide) {
    Segment(5, 50, 50, 50);
    Segment(0, 0, 10, 10.2);
    Segment(10.3, 10, 20, 20);
    ExpectPick(At(10, 10), 1, 1, 10, 10.2);  // the lower index of the two ends in reach
    TJwwEntPnt& p = Add(d.EntPnt, d.EntPntN);
    p.att = Attr();
    p.px = 10.1;
    p.py = 9.9;
    ExpectPick(At(10, 10), 5, 0, 10.1, 9.9);  // points come before segments
}

TEST_F(PickTest, CirclesAtQuarterPointsElseTheCentre) {
    TJwwEntCircle& c = Add(d.EntCirc, d.EntCircN);
    c.att = Attr();
    c.cx = 10;
    c.cy = 10;
    c.cr = 5;
    ExpectPick(At(15.2, 10.3), 2, 0, 15, 10);
    // On the circle at 45 degrees no quarter point is in reach, so the centre is returned. The
    // next point lies inside, off the circle, and misses.
    ExpectPick(At(10 + 5 * std::cos(kPi / 4), 10 + 5 * std::sin(kPi / 4)), 2, 0, 10, 10);
    ExpectMiss(At(11, 11));
}

TEST_F(PickTest, ArcsWithTheirDrawnSweep) {
    TJwwEntArc& a = Add(d.EntArc, d.EntArcN);
    a.att = Attr();
    a.cx = 0;
    a.cy = 0;
    a.cr = 10;
    a.he = 1;
    a.sa = -30;  // runs from 330 over 90 degrees to 60
    a.ea = 60;
    ExpectPick(At(5, 10 * std::sin(kPi / 3)), 3, 0, 5, 10 * std::sin(kPi / 3));
    // On the arc but away from its ends: a partial arc gives its centre, not the quarter point
    // (10, 0).
    ExpectPick(At(10, 0.3), 3, 0, 0, 0);
    ExpectMiss(At(-10, 0));
    a.ea = a.sa;  // a whole circle
    ExpectPick(At(-10, 0.3), 3, 0, -10, 0);
}

TEST_F(PickTest, TextsDimensionsAndPointSolidsByTheirPoints) {
    TJwwEntText& t = Add(d.EntText, d.EntTextN);
    t.att = Attr();
    t.x1 = 1;
    t.y1 = 2;
    ExpectPick(At(1, 2), 4, 0, 1, 2);

    TJwwEntDim& dim = Add(d.EntDim, d.EntDimN);
    dim.att = Attr();
    dim.lin.att = Attr();
    dim.lin.x1 = 20;
    dim.lin.x2 = 30;
    dim.txt.att = Attr(1, 1, 1);
    dim.txt.x1 = 2500;
    dim.txt.y1 = 500;
    // Stored at (2500, 500), the text is picked at (25, 5), while the line keeps the scale of
    // group 0.
    d.LGrpScale[1] = 100;  // the text's own scale
    ExpectPick(At(30, 0), 7, 0, 30, 0);
    ExpectPick(At(25, 5), 7, 0, 25, 5);
    // Index 16 is layer 0 of group 1, where only the text lies.
    GraAtt.SetAttrLayer(16, 3);
    ExpectMiss(At(25, 5));

    TJwwEntSld4& s = Add(d.EntSld4, d.EntSld4N);
    s.att = Attr();
    s.x1 = 40;
    s.x2 = 50;
    s.x3 = 50;
    s.y3 = 10;
    s.x4 = 40;
    s.y4 = 10;
    ExpectPick(At(40, 10), 11, 0, 40, 10);
    // The middle of the solid is no snap point; only corners count.
    ExpectMiss(At(45, 5));
}

TEST_F(PickTest, CurvedSolids) {
    TJwwEntSldC& disc = Add(d.EntSldC, d.EntSldCN);
    disc.att = Attr();
    disc.cx = 10;
    disc.cy = 10;
    disc.cr = 5;
    disc.he = 1;
    disc.fl = 100;
    ExpectPick(At(11, 12), 12, 0, 10, 10);

    TJwwEntSldD& ring = Add(d.EntSldO, d.EntSldON);
    ring.att = Attr();
    ring.cx = 50;
    ring.cy = 10;
    ring.cr = 10;
    ring.ri = 8;
    ring.he = 1;
    ring.da = kPi / 2;
    ExpectPick(At(58.2, 10.1), 14, 0, 58, 10);  // a corner of the ring sector
    // Radius 9 lies between 8 and 10, and 0.7 is within the quarter turn, so the body is hit and
    // gives the centre.
    ExpectPick(At(50 + 9 * std::cos(0.7), 10 + 9 * std::sin(0.7)), 14, 0, 50, 10);

    TJwwEntSldC& outline = Add(d.EntSldE, d.EntSldEN);
    outline.att = Attr();
    outline.cx = 10;
    outline.cy = 50;
    outline.cr = 5;
    outline.he = 1;
    outline.da = kPi / 2;
    outline.fl = 0;  // an arc: the far side of the circle is not part of it
    ExpectMiss(At(5, 50));
    outline.fl = 5;  // drawn as an arc, picked as a whole ellipse
    ExpectPick(At(5, 50), 13, 0, 5, 50);

    // Beyond a half turn the body of a segment solid is inside it.
    TJwwEntSldC& big = Add(d.EntSldC, d.EntSldCN);
    big.att = Attr();
    big.cx = 100;
    big.cy = 100;
    big.cr = 10;
    big.he = 1;
    big.da = 1.5 * kPi;
    big.fl = 5;
    // The point lies at about 149 degrees and 5.8 from the centre, within the sweep of 270
    // degrees. The index is 1 because the disc is still in the list.
    ExpectPick(At(95, 103), 12, 1, 100, 100);
}

TEST_F(PickTest, HiddenAndAuxiliaryEntitiesAreNeverPicked) {
    GraAtt.SetAttrLayer(3, 3);
    Segment(0, 0, 10, 0, Attr(1, 1, 0, 3));
    ExpectMiss(At(0, 0));
    Segment(0, 0, 10, 0, Attr(9));
    Segment(0, 0, 10, 0, Attr(1, 9));
    GraAtt.SetDispHojo(0);
    ExpectMiss(At(0, 0));
    GraAtt.SetDispHojo(1);
    // Index 0 is still on the hidden layer, so the pen 9 segment comes first.
    ExpectPick(At(0, 0), 1, 1, 0, 0);
}

TEST_F(PickTest, CoordinatesAreDividedByTheGroupScale) {
    d.LGrpScale[0] = 100;
    Segment(0, 0, 1000, 0);
    // The end stored at 1000 is found at 1000 / 100 = 10, so the point asked for is in divided
    // units.
    ExpectPick(At(10, 0, 0.05), 1, 0, 10, 0);
    ExpectMiss(At(1000, 0, 0.05));
}

}  // namespace
}  // namespace tolva
