/*
 * Checks the drawing layer that turns world coordinates into canvas calls. A recording canvas
 * keeps the calls as text, and the tests compare that text, so the order of calls matters as well
 * as their arguments. World (x, y) is pixel (2x, 100 - 2y), with 100 × 50 millimetres visible.
 * Polylines and polygons take their points from the shared list WorkPts with its count WorkPtsN,
 * and their pixels pass through PixPts, which must be empty again afterwards.
 */
#include "gfx/graph_f.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "attr/gra_attribute.h"
#include "gfx/preview_fixture.h"
#include "gfx/recording_canvas.h"
#include "gfx/view_state.h"
#include "util/platform.h"

namespace tolva {
namespace {

using Calls = std::vector<std::string>;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

class GraphFTest : public PreviewTest {
protected:
    // The escape probe is global and may hold a reference to a test's local variable, so it must
    // be removed before another test can call it.
    void TearDown() override {
        PreviewTest::TearDown();
        SetEscProbe({});
    }

    RecordingCanvas C;
};

TEST_F(GraphFTest, WorldToPixelRoundsHalfAwayFromZero) {
    struct Case {
        double x, y;
        TPoint p;
    };
    // 10.25 is 20.5 pixels, which rounds to 21, and y becomes 100 - 21 = 79. Rounding 79.5 after
    // the subtraction would give 80, so the scaled distance has to be rounded first.
    const Case cases[] = {
        {0, 0, {0, 100}},  // bottom edge: one row below the last visible row
        {100, 50, {200, 0}}, {10.25, 10.25, {21, 79}}, {-10.25, -10.25, {-21, 121}}, {10.2, 0, {20, 100}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WorldToPixel(c.x, c.y), std::optional<TPoint>(c.p)) << c.x << ", " << c.y;
    }
}

TEST_F(GraphFTest, WorldToPixelHasNoPixelForFarOrNonFinitePoints) {
    EXPECT_EQ(WorldToPixel(kNaN, 0), std::nullopt);
    EXPECT_EQ(WorldToPixel(0, kInf), std::nullopt);
    EXPECT_EQ(WorldToPixel(-kInf, 0), std::nullopt);
    EXPECT_EQ(WorldToPixel(1e300, 0), std::nullopt);
    EXPECT_EQ(WorldToPixel(0, -1e12), std::nullopt);
    // The limit is inclusive: at 2 pixels per millimetre this x lands exactly on kPixelLimit, and
    // one millimetre more is two pixels past it.
    EXPECT_NE(WorldToPixel(kPixelLimit / 2.0, 0), std::nullopt);
    EXPECT_EQ(WorldToPixel(kPixelLimit / 2.0 + 1, 0), std::nullopt);
}

TEST_F(GraphFTest, SetPenMakesTheBrushHollowAndMapsStyleCodes) {
    GraSetPen(C, 0x0000ff, 0, 3);
    // Setting a pen also clears the brush, so a filled figure needs GraSetBrush after GraSetPen,
    // not before.
    EXPECT_EQ(C.calls, (Calls{"SetBrushStyle(Clear)", "SetPenColor(0000ff)", "SetPenWidth(3)", "SetPenStyle(Solid)"}));
    // Code 5 is the invisible pen. Codes outside the table, such as 6 and -1, fall back to a solid
    // line.
    const std::pair<int, PenStyle> codes[] = {
        {1, PenStyle::Dash},  {2, PenStyle::Dot},   {3, PenStyle::DashDot}, {4, PenStyle::DashDotDot},
        {5, PenStyle::Clear}, {6, PenStyle::Solid}, {-1, PenStyle::Solid},
    };
    for (const auto& [code, style] : codes) {
        GraSetPen(C, 0, code, 1);
        EXPECT_EQ(C.penStyle, style) << code;
    }
}

TEST_F(GraphFTest, SetBrushMapsPatternCodes) {
    // An unknown code such as 8 gives a hollow brush, unlike the pen, where it gives a solid line.
    // The colour is set even when the brush is hollow.
    const std::pair<int, BrushStyle> codes[] = {
        {0, BrushStyle::Clear},    {1, BrushStyle::Solid},     {2, BrushStyle::Horizontal},
        {3, BrushStyle::Vertical}, {4, BrushStyle::FDiagonal}, {5, BrushStyle::BDiagonal},
        {6, BrushStyle::Cross},    {7, BrushStyle::DiagCross}, {8, BrushStyle::Clear},
    };
    for (const auto& [code, style] : codes) {
        GraSetBrush(C, 0x123456, code);
        EXPECT_EQ(C.brushStyle, style) << code;
        EXPECT_EQ(C.brushColor, 0x123456u);
    }
}

TEST_F(GraphFTest, ClearFillsWithTheBackgroundInCopyModeAndLeavesTheBrushHollow) {
    GraAtt.SetBackColor(1);
    GraClear(C, 200, 100);
    // Copy mode has to come first, or the fill would be combined with the old picture under
    // whatever mode was set. The pen takes the background colour too, so the rectangle has no
    // visible outline, and the final Clear keeps later figures from being filled by accident.
    EXPECT_EQ(C.calls, (Calls{"SetPenMode(Copy)", "SetPenWidth(1)", "SetPenColor(000000)", "SetBrushColor(000000)",
                              "SetBrushStyle(Solid)", "Rectangle(0,0,200,100)", "SetBrushStyle(Clear)"}));
}

TEST_F(GraphFTest, PixLineSetsItsEndPixelInThePenColour) {
    C.penColor = 0x00ff00;
    GraPixLine(C, 1, 2, 30, 40);
    EXPECT_EQ(C.calls, (Calls{"MoveTo(1,2)", "LineTo(30,40)", "SetPixel(30,40,00ff00)"}));
}

TEST_F(GraphFTest, PixBoxBelowThreePixelsBecomesALineOrNothing) {
    struct Case {
        int x1, y1, x2, y2;
        Calls calls;
    };
    // A side counts as flat when its ends are less than 3 pixels apart. If both are flat nothing
    // is drawn; if one is, the box becomes a line along its long side at the first corner's
    // coordinate, so 10..12 wide gives a line at x = 10. A difference of exactly 3 is already a
    // rectangle.
    const Case cases[] = {
        {10, 10, 12, 12, {}},
        {12, 12, 10, 10, {}},
        {10, 10, 12, 20, {"MoveTo(10,10)", "LineTo(10,20)", "SetPixel(10,20,000000)"}},
        {10, 10, 20, 8, {"MoveTo(10,10)", "LineTo(20,10)", "SetPixel(20,10,000000)"}},
        {10, 10, 13, 13, {"Rectangle(10,10,13,13)"}},
        {20, 20, 10, 10, {"Rectangle(20,20,10,10)"}},
    };
    for (const Case& c : cases) {
        C.calls.clear();
        GraPixBox(C, c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(C.calls, c.calls) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    }
}

TEST_F(GraphFTest, LineIsClippedThenDrawnWithBothEnds) {
    struct Case {
        const char* name;
        double x1, y1, x2, y2;
        Calls calls;
    };
    // A line along the top edge counts as outside, but one that merely ends there is drawn down to
    // pixel row 0. The line across is cut at x = 0 and x = 100, giving pixels 0 and 200. Ends that
    // are not finite draw nothing.
    const Case cases[] = {
        {"zero length", 10, 10, 10, 10, {"MoveTo(20,80)", "LineTo(20,80)", "SetPixel(20,80,000000)"}},
        {"inside", 10, 10, 20, 40, {"MoveTo(20,80)", "LineTo(40,20)", "SetPixel(40,20,000000)"}},
        {"on the top edge", 10, 50, 90, 50, {}},
        {"ending on the top edge", 10, 25, 10, 50, {"MoveTo(20,50)", "LineTo(20,0)", "SetPixel(20,0,000000)"}},
        {"across", -10, 25, 110, 25, {"MoveTo(0,50)", "LineTo(200,50)", "SetPixel(200,50,000000)"}},
        {"through a corner only", -10, 10, 10, -10, {}},
        {"not a number", kNaN, 10, 20, 20, {}},
        {"infinite", 10, 10, kInf, kInf, {}},
    };
    for (const Case& c : cases) {
        C.calls.clear();
        GraLine(C, c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(C.calls, c.calls) << c.name;
    }
}

TEST_F(GraphFTest, BoxInsideIsAPixelBox) {
    GraBox(C, 10, 10, 90, 40);
    EXPECT_EQ(C.calls, (Calls{"Rectangle(20,80,180,20)"}));
}

TEST_F(GraphFTest, BoxOutsideOnOneSideDrawsNothing) {
    GraBox(C, 110, 10, 150, 40);
    EXPECT_TRUE(C.calls.empty());
}

TEST_F(GraphFTest, BoxPartlyOutsideIsAFilledPolygonAndLeavesWorkPtsEmpty) {
    GraBox(C, 10, 10, 150, 40);
    // The corners are passed on uncut, so x = 150 becomes pixel 300, beyond the 200-pixel view.
    EXPECT_EQ(C.calls, (Calls{"Polygon(20,80 300,80 300,20 20,20)"}));
    // GraBox borrows the shared point list for its polygon, so whatever a caller had stored there
    // is gone afterwards.
    EXPECT_TRUE(WorkPts.empty());
    EXPECT_EQ(WorkPtsN, 0);
    EXPECT_TRUE(PixPts.empty());
    EXPECT_EQ(PixPtsN, 0);
}

TEST_F(GraphFTest, CircleIs72ChordsFromAngleZero) {
    GraCircle(C, 50, 25, 10, 1, 0);
    const Calls moves = C.CallsOf("MoveTo");
    const Calls lines = C.CallsOf("LineTo");
    // 72 chords of 5 degrees make the full turn. Chord 18 therefore starts at 90 degrees, and the
    // last one ends on the first point, which closes the circle.
    ASSERT_EQ(lines.size(), 72u);
    EXPECT_EQ(moves.front(), "MoveTo(120,50)");
    EXPECT_EQ(moves[18], "MoveTo(100,30)");  // a quarter turn on, counter-clockwise
    EXPECT_EQ(lines.back(), "LineTo(120,50)");
}

TEST_F(GraphFTest, CircleRatioAndTiltShapeTheEllipse) {
    // The ratio 0.5 makes the second axis 5 long, and the quarter-turn tilt points it left: (45,
    // 25) is pixel (90, 50).
    GraCircle(C, 50, 25, 10, 0.5, std::numbers::pi / 2);
    const Calls moves = C.CallsOf("MoveTo");
    EXPECT_EQ(moves.front(), "MoveTo(100,30)");  // the first axis points up
    EXPECT_EQ(moves[18], "MoveTo(90,50)");       // the second, half as long, to the left
}

TEST_F(GraphFTest, ArcRunsFromStartThroughSweep) {
    GraArc(C, 50, 25, 10, 1, 0, 0, std::numbers::pi / 2);
    // The number of chords does not depend on the sweep: a quarter arc gets 72 as well, at 1.25
    // degrees apiece.
    EXPECT_EQ(C.CallsOf("LineTo").size(), 72u);
    EXPECT_EQ(C.CallsOf("MoveTo").front(), "MoveTo(120,50)");
    EXPECT_EQ(C.CallsOf("LineTo").back(), "LineTo(100,30)");

    C.calls.clear();
    // A negative sweep runs clockwise, so the arc ends below the centre, at (50, 15) or pixel
    // (100, 70).
    GraArc(C, 50, 25, 10, 1, 0, 0, -std::numbers::pi / 2);
    EXPECT_EQ(C.CallsOf("LineTo").back(), "LineTo(100,70)");
}

TEST_F(GraphFTest, PolylineRunEndsAtEveryClippedSegment) {
    SetWorkPts({{10, 10}, {40, 10}, {40, 40}, {120, 40}, {120, 20}, {60, 20}, {60, 5}});
    GraPolyline(C);
    // The third segment is cut at x = 100, which ends the first run. The next lies wholly outside
    // and adds nothing. The one coming back in is cut at its start, and that too ends the run
    // after it, so the last segment starts a new one at the shared point (120, 60).
    EXPECT_EQ(C.calls,
              (Calls{"Polyline(20,80 80,80 80,20 200,20)", "Polyline(200,60 120,60)", "Polyline(120,60 120,90)"}));
    EXPECT_TRUE(PixPts.empty());
    EXPECT_EQ(PixPtsN, 0);
    // Unlike GraBox, GraPolyline leaves the caller's points and their count in place.
    EXPECT_EQ(WorkPtsN, 7);
}

TEST_F(GraphFTest, PolylineSkipsASegmentWithoutPixels) {
    // The point without a pixel spoils both segments that touch it, so the line has a gap from x =
    // 20 to x = 30 rather than a shortcut across.
    SetWorkPts({{10, 10}, {20, 10}, {20, kNaN}, {30, 10}, {40, 10}});
    GraPolyline(C);
    EXPECT_EQ(C.calls, (Calls{"Polyline(20,80 40,80)", "Polyline(60,80 80,80)"}));
}

TEST_F(GraphFTest, PolylineBelowTwoPointsOrBeyondOneSideDrawsNothing) {
    SetWorkPts({{10, 10}});
    GraPolyline(C);
    SetWorkPts({{-10, 10}, {-5, 40}, {-20, 60}});
    GraPolyline(C);
    // A count larger than the list reads only what is there.
    WorkPts = {{10, 10}};
    // The count and the list are separate variables and can disagree; drawing must stop at the
    // shorter of the two.
    WorkPtsN = 5;
    GraPolyline(C);
    EXPECT_TRUE(C.calls.empty());
}

// However long its edges, a polygon whose corners have pixels goes to the
// canvas as it is, filled and outlined.
TEST_F(GraphFTest, PolygonIsFilledHoweverLongItsFirstEdge) {
    struct Case {
        double x;
        const char* call;
    };
    // The first edge starts at x = -4000, so its length is 4999.5, then 5000.5, then about 1e8
    // millimetres. In the last case the corner is at pixel 200000000, which still has a place
    // within kPixelLimit, so the corners go out unchanged.
    const Case cases[] = {
        {999.5, "Polygon(-8000,50 1999,50 100,10)"},
        {1000.5, "Polygon(-8000,50 2001,50 100,10)"},
        {1e8, "Polygon(-8000,50 200000000,50 100,10)"},
    };
    for (const Case& c : cases) {
        C.calls.clear();
        SetWorkPts({{-4000, 25}, {c.x, 25}, {50, 45}});
        GraPolygon(C);
        EXPECT_EQ(C.calls, (Calls{c.call})) << c.x;
        EXPECT_EQ(WorkPtsN, 3);
        EXPECT_TRUE(PixPts.empty());
    }
}

TEST_F(GraphFTest, PolygonWithTwoVerticesLeftOfTheViewIsDrawn) {
    SetWorkPts({{-20, 10}, {-10, 40}, {50, 25}});
    GraPolygon(C);
    // The corners left of the view keep their negative pixels; pulling them to the edge would
    // change the slope of the sides that are visible.
    EXPECT_EQ(C.calls, (Calls{"Polygon(-40,80 -20,20 100,50)"}));
}

TEST_F(GraphFTest, PolygonBelowThreePointsOrBeyondOneSideDrawsNothing) {
    SetWorkPts({{10, 10}, {20, 20}});
    GraPolygon(C);
    // These corners have y of 60 or more, above the top edge at 50, so the polygon is dropped as a
    // whole.
    SetWorkPts({{10, 60}, {20, 70}, {30, 60}});
    GraPolygon(C);
    EXPECT_TRUE(C.calls.empty());
}

// Corners too far away for pixels: the polygon is cut to the device range,
// the corners that have pixels kept where they are.
TEST_F(GraphFTest, PolygonWithCornersWithoutPixelsIsCutToTheDeviceRange) {
    SetWorkPts({{10, 10}, {20, 10}, {20, 1e300}});
    GraPolygon(C);
    // Both edges to the far corner run practically straight up, so they meet the top of the device
    // range, row -16384, at the columns they started from, 20 and 40. The corner without a pixel
    // is replaced by these two points.
    EXPECT_EQ(C.calls, (Calls{"Polygon(20,-16384 20,80 40,80 40,-16384)"}));
    EXPECT_TRUE(PixPts.empty());

    C.calls.clear();
    // A corner at infinity or NaN gives its edges no usable direction, so there is nothing to cut
    // and the polygon is left out.
    for (const double bad : {kInf, kNaN}) {
        SetWorkPts({{10, 10}, {20, 10}, {20, bad}});
        GraPolygon(C);
    }
    EXPECT_TRUE(C.calls.empty());
    EXPECT_TRUE(PixPts.empty());
}

TEST_F(GraphFTest, EntityPenColourFollowsTheLayerStateAndStyleTheLineType) {
    const int layer = 2 * 16 + 5;
    const std::uint32_t penColor = GraAtt.GetAttrColcol(3);
    struct Case {
        int state, ltype;
        std::uint32_t color;
        const char* style;
    };
    // Layer state 1 shows the entity's own colour, 2 the gray and 3 the background colour. The
    // line style does not depend on the state: types 1 and 31 are solid, while 2 and 9 are dotted.
    const Case cases[] = {
        {1, 1, penColor, "SetPenStyle(Solid)"},
        {1, 31, penColor, "SetPenStyle(Solid)"},
        {1, 2, penColor, "SetPenStyle(Dot)"},
        {1, 9, penColor, "SetPenStyle(Dot)"},
        {2, 1, GraAtt.GetGrayColor(), "SetPenStyle(Solid)"},
        {3, 2, GraAtt.GetBackColor(), "SetPenStyle(Dot)"},
    };
    for (const Case& c : cases) {
        GraAtt.SetAttrLayer(layer, c.state);
        C.calls.clear();
        GraSetEntPen(C, layer, 3, c.ltype, 0.5);
        char color[32];
        // Six lower-case hex digits, the form in which the recording canvas writes colours.
        std::snprintf(color, sizeof color, "SetPenColor(%06x)", c.color);
        EXPECT_EQ(C.calls, (Calls{"SetBrushStyle(Clear)", color, "SetPenWidth(0)", c.style}))
            << "state " << c.state << " line type " << c.ltype;
    }
}

TEST_F(GraphFTest, EntityBrushTakesTheEntityColour) {
    const int layer = 7;
    GraAtt.SetAttrLayer(layer, 2);
    // The brush follows the layer state as the pen does, so state 2 gives gray here, and pattern 5
    // has the same meaning as in GraSetBrush.
    GraSetEntBrush(C, layer, 3, 5);
    EXPECT_EQ(C.brushColor, GraAtt.GetGrayColor());
    EXPECT_EQ(C.brushStyle, BrushStyle::BDiagonal);
}

TEST_F(GraphFTest, NoLayerAndNoPenGiveTheBackground) {
    // -1 stands for no layer and no pen, and must not be used to look up an entry.
    GraSetEntPen(C, -1, -1, 1, 0);
    EXPECT_EQ(C.penColor, GraAtt.GetBackColor());
    GraSetEntBrush(C, -1, -1, 1);
    EXPECT_EQ(C.brushColor, GraAtt.GetBackColor());
    EXPECT_EQ(C.brushStyle, BrushStyle::Solid);
}

TEST_F(GraphFTest, CheckAbortFollowsTheEscapeKey) {
    bool held = true;
    // The probe reads the variable by reference, so changing held below acts like releasing the
    // key without setting a new probe.
    SetEscProbe([&held] { return held; });
    EXPECT_TRUE(CheckAbort());
    held = false;
    EXPECT_FALSE(CheckAbort());
}

}  // namespace
}  // namespace tolva
