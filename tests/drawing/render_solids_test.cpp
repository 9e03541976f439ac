/*
 * Draws filled figures one at a time through their own draw methods and checks the points, colours
 * and brush recorded for them. Filled shapes are recorded as polygons, while two-point solids and
 * unfilled rings are polylines. Curves are cut into 72 chords, that is 73 points, so fixed indexes
 * reach known places on the outline. Positions and radii are divided by the layer group's scale
 * before they are mapped to pixels.
 */
#include <gtest/gtest.h>

#include <numbers>
#include <vector>

#include "attr/gra_attribute.h"
#include "drawing/model.h"
#include "drawing/model_builder.h"
#include "gfx/figure_canvas.h"
#include "gfx/preview_fixture.h"
#include "gfx/view_state.h"

namespace tolva {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr std::uint32_t kPen3 = 0x112233;

TPoint Pixel(double x, double y) { return WorldToPixel(x, y).value(); }

class RenderSolidsTest : public PreviewTest {
protected:
    void SetUp() override {
        PreviewTest::SetUp();
        GraAtt.SetAttrCol(3, kPen3);
    }

    TJGdata d;
    FigureCanvas C;
};

TEST_F(RenderSolidsTest, ColourByPenLayerStateOwnColourAndForcedColour) {
    GraAtt.SetAttrLayer(2, 2);
    struct Case {
        const char* name;
        int col, color, layer, dcol;
        std::uint32_t expected;
    };
    // Colour number 10 switches from the pen table to the colour stored in the solid, which also
    // takes it out of the layer's greying. A forced colour beats both.
    const Case cases[] = {
        {"pen colour", 3, 0, 0, -1, kPen3},
        {"layer in state 2 is grey", 3, 0, 2, -1, GraAtt.GetGrayColor()},
        {"colour 10 is the solid's own, red in the low byte", 10, 0x0000FF, 0, -1, 0x0000FF},
        {"colour 10 ignores the layer state", 10, 0x0000FF, 2, -1, 0x0000FF},
        {"forced colour", 10, 0x0000FF, 0, 0x00FF00, 0x00FF00},
    };
    for (const Case& c : cases) {
        C.Forget();
        d.GLDrawSolid3(C, false, c.dcol, Triangle(c.col, c.color, c.layer));
        ASSERT_EQ(C.polygons.size(), 1u) << c.name;
        const FigureCanvas::Figure& f = C.polygons[0];
        EXPECT_EQ(f.points, (std::vector<TPoint>{Pixel(10, 10), Pixel(40, 10), Pixel(25, 40)})) << c.name;
        EXPECT_EQ(f.pen, c.expected) << c.name;
        EXPECT_EQ(f.brush, c.expected) << c.name;
        EXPECT_EQ(f.brushStyle, BrushStyle::Solid) << c.name;
        EXPECT_EQ(C.penStyle, PenStyle::Solid) << c.name;
        EXPECT_EQ(C.penWidth, 0) << c.name;
        // The count of work points must be back at zero after each draw, whichever colour rule
        // applied.
        EXPECT_EQ(WorkPtsN, 0) << c.name;
    }
}

TEST_F(RenderSolidsTest, TwoPointSolidIsALine) {
    TJwwEntSld2 e;
    e.att = Attr(3);
    e.x1 = 10;
    e.y1 = 10;
    e.x2 = 30;
    e.y2 = 20;
    d.GLDrawSolid2(C, false, -1, e);
    EXPECT_TRUE(C.polygons.empty());
    ASSERT_EQ(C.polylines.size(), 1u);
    // Two points enclose no area, so the solid has to appear as an open line.
    EXPECT_EQ(C.polylines[0].points, (std::vector<TPoint>{Pixel(10, 10), Pixel(30, 20)}));
}

TEST_F(RenderSolidsTest, FourPointSolidJoinsItsCornersInRecordOrder) {
    d.LGrpScale[0] = 10;
    TJwwEntSld4 e;
    e.att = Attr(3);
    // Stored crosswise (1-2-4-3 around the figure): a bow-tie.
    e.x1 = 100;
    e.y1 = 100;
    e.x2 = 300;
    e.y2 = 100;
    e.x3 = 100;
    e.y3 = 300;
    e.x4 = 300;
    e.y4 = 300;
    d.GLDrawSolid4(C, false, -1, e);
    ASSERT_EQ(C.polygons.size(), 1u);
    // The corners are divided by 10 and otherwise passed on in stored order. Sorting them into a
    // proper square would change the figure and fail here.
    EXPECT_EQ(C.polygons[0].points, (std::vector<TPoint>{Pixel(10, 10), Pixel(30, 10), Pixel(10, 30), Pixel(30, 30)}));
}

TEST_F(RenderSolidsTest, CurvedSolidsTakeTheirShapeAndScale) {
    d.LGrpScale[0] = 2;
    TJwwEntSldC c;
    c.att = Attr(3);
    c.cx = 100;  // (50, 25) after the scale
    c.cy = 50;
    c.cr = 20;  // 10
    c.he = 1;
    c.da = kPi / 2;

    d.GLDrawSolidC(C, false, -1, c);  // fl 0: a sector
    ASSERT_EQ(C.polygons.size(), 1u);
    // The quarter arc gives 73 points and the centre closes the sector as the 74th. The arc starts
    // at 50 + 10 = 60 on the x axis.
    EXPECT_EQ(C.polygons[0].points.size(), 74u);
    EXPECT_EQ(C.polygons[0].points.front(), Pixel(60, 25));
    EXPECT_EQ(C.polygons[0].points.back(), Pixel(50, 25));

    C.Forget();
    c.fl = 100;
    d.GLDrawSolidE(C, false, -1, c);  // an unfilled ring
    EXPECT_TRUE(C.polygons.empty());
    ASSERT_EQ(C.polylines.size(), 1u);
    // The same record has no centre point when drawn as a ring, so 73 points remain.
    EXPECT_EQ(C.polylines[0].points.size(), 73u);

    TJwwEntSldD r;
    r.att = Attr(3);
    r.cx = 100;
    r.cy = 50;
    r.cr = 20;
    r.he = 0.5;
    r.sa = 0;
    r.da = kPi;
    r.ri = 16;  // 8 after the scale
    for (const bool even : {false, true}) {
        C.Forget();
        if (even) {
            d.GLDrawSolidG(C, false, -1, r);
        } else {
            d.GLDrawSolidO(C, false, -1, r);
        }
        ASSERT_EQ(C.polygons.size(), 1u) << even;
        // Outer and inner arc have 73 points each. The inner one is joined on backwards, so point
        // 73 lies at 180 degrees, at x 50 - 8 = 42.
        ASSERT_EQ(C.polygons[0].points.size(), 146u) << even;
        EXPECT_EQ(C.polygons[0].points[73], Pixel(42, 25)) << even;
        // The inner ellipse's second semi-axis: 4 for "so", 3 for "sg".
        EXPECT_EQ(C.polygons[0].points[109], Pixel(50, even ? 28 : 29)) << even;
    }
}

}  // namespace
}  // namespace tolva
