/*
 * Draws single segments, circles and arcs straight through their draw methods, without the pass
 * over the whole model, and compares the recorded lines with expected pixels. A segment is one
 * line, while circles and arcs come out as 72 chords whatever their sweep, so a chord's index
 * tells the angle at which it ends. The canvas collects lines over several draws, so a test that
 * draws again calls Forget first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "attr/gra_attribute.h"
#include "drawing/model.h"
#include "drawing/model_builder.h"
#include "gfx/figure_canvas.h"
#include "gfx/preview_fixture.h"
#include "gfx/view_state.h"

namespace tolva {
namespace {

constexpr double kPi = std::numbers::pi;

// Expected points take the preview's own mapping, so the tests can speak in world units. A point
// that has no pixel makes value() throw instead of being compared.
TPoint Pixel(double x, double y) { return WorldToPixel(x, y).value(); }

class RenderLinesTest : public PreviewTest {
protected:
    TJGdata d;
    FigureCanvas C;
};

TEST_F(RenderLinesTest, SegmentIsDividedByItsGroupScale) {
    // Divided by 50, the ends (500, 500) and (1000, 1500) become (10, 10) and (20, 30).
    d.LGrpScale[1] = 50;
    TJwwEntLine e;
    e.att = Attr(1, 1, 1);
    e.x1 = 500;
    e.y1 = 500;
    e.x2 = 1000;
    e.y2 = 1500;
    d.GLDrawLine(C, false, -1, e);
    ASSERT_EQ(C.lines.size(), 1u);
    EXPECT_EQ(C.lines[0].a, Pixel(10, 10));
    EXPECT_EQ(C.lines[0].b, Pixel(20, 30));

    d.Zusun = true;  // drawing-size coordinates are not divided
    e.x1 = e.y1 = 10;
    e.x2 = e.y2 = 20;
    C.Forget();
    d.GLDrawLine(C, false, -1, e);
    ASSERT_EQ(C.lines.size(), 1u);
    EXPECT_EQ(C.lines[0].b, Pixel(20, 20));
}

TEST_F(RenderLinesTest, PenByLineTypeLayerStateAndForcedColour) {
    GraAtt.SetAttrCol(3, 0x112233u);
    // The index carries the group in its high hex digit: 0x12 is layer 2 of group 1, as in the
    // cases below.
    GraAtt.SetAttrLayer(0x12, 2);
    GraAtt.SetAttrLayer(0x13, 3);
    struct Case {
        const char* name;
        int ltp, group, layer, dcol;
        PenStyle style;
        std::uint32_t color;
    };
    // Line type decides the style and layer state the colour, so the forced-colour row stays
    // dotted on a grey layer. A single draw in state 3 still gives a line, in the background
    // colour.
    const Case cases[] = {
        {"line type 1", 1, 0, 0, -1, PenStyle::Solid, 0x112233},
        {"line type 31", 31, 0, 0, -1, PenStyle::Solid, 0x112233},
        {"line type 2", 2, 0, 0, -1, PenStyle::Dot, 0x112233},
        {"line type 9", 9, 0, 0, -1, PenStyle::Dot, 0x112233},
        {"layer in state 2", 1, 1, 2, -1, PenStyle::Solid, GraAtt.GetGrayColor()},
        {"layer in state 3", 1, 1, 3, -1, PenStyle::Solid, GraAtt.GetBackColor()},
        {"forced colour", 2, 1, 2, 0x00FF00, PenStyle::Dot, 0x00FF00},
    };
    for (const Case& c : cases) {
        TJwwEntLine e;
        e.att = Attr(3, c.ltp, c.group, c.layer);
        e.x1 = 10;
        e.y1 = 10;
        e.x2 = 20;
        e.y2 = 10;
        C.Forget();
        d.GLDrawLine(C, false, c.dcol, e);
        EXPECT_EQ(C.penStyle, c.style) << c.name;
        EXPECT_EQ(C.penWidth, 0) << c.name;
        ASSERT_EQ(C.lines.size(), 1u) << c.name;
        EXPECT_EQ(C.lines[0].pen, c.color) << c.name;
    }
}

TEST_F(RenderLinesTest, CircleIsSeventyTwoChordsFromAngleZero) {
    TJwwEntCircle e;
    e.att = Attr();
    e.cx = 50;
    e.cy = 25;
    e.cr = 20;
    d.GLDrawCirc(C, false, -1, e);
    ASSERT_EQ(C.lines.size(), 72u);
    EXPECT_EQ(C.lines[0].a, Pixel(70, 25));
    // A chord spans 360 / 72 = 5 degrees, so chord 17 ends at 18 * 5 = 90 degrees, the top of the
    // circle.
    EXPECT_EQ(C.lines[17].b, Pixel(50, 45));
    EXPECT_EQ(C.lines[71].b, Pixel(70, 25));
}

TEST_F(RenderLinesTest, ArcSweepsRunCounterClockwiseFromTheStart) {
    struct Case {
        const char* name;
        double sa, ea, he, ka;
        TPointD first, last;  // world points where the chords start and end
        std::size_t at;       // a chord whose end is checked
        TPointD atPoint;
    };
    // Centre and radius here must match those given to the arc in the loop below.
    const auto on = [](double deg) {
        return TPointD{50 + 20 * std::cos(deg * kPi / 180), 25 + 20 * std::sin(deg * kPi / 180)};
    };
    // A sweep of 90 degrees has chords of 1.25 degrees: from 330, chord 35 ends 36 * 1.25 = 45
    // degrees on, at 15. Whole circles start at angle 0 even when the arc says 60. In the ellipse
    // the long semi-axis of 20 is turned upright, so a quarter turn later chord 17 ends on the
    // short one, 20 * 0.5 = 10 to the left of the centre.
    const Case cases[] = {
        {"-30 to 60 runs from 330 over 90", -30, 60, 1, 0, on(330), on(60), 35, on(15)},
        {"60 to 60 is a whole circle", 60, 60, 1, 0, on(0), on(0), 17, on(90)},
        {"0 to 720 is a whole circle", 0, 720, 1, 0, on(0), on(0), 35, on(180)},
        {"300 to 30 crosses zero", 300, 30, 1, 0, on(300), on(30), 71, on(30)},
        {"whole ellipse, long axis vertical", 10, 10, 0.5, 90, {50, 45}, {50, 45}, 17, {40, 25}},
    };
    for (const Case& c : cases) {
        TJwwEntArc e;
        e.att = Attr();
        e.cx = 50;
        e.cy = 25;
        e.cr = 20;
        e.sa = c.sa;
        e.ea = c.ea;
        e.he = c.he;
        e.ka = c.ka;
        C.Forget();
        d.GLDrawArc(C, false, -1, e);
        ASSERT_EQ(C.lines.size(), 72u) << c.name;
        EXPECT_EQ(C.lines[0].a, Pixel(c.first.x, c.first.y)) << c.name;
        EXPECT_EQ(C.lines[71].b, Pixel(c.last.x, c.last.y)) << c.name;
        EXPECT_EQ(C.lines[c.at].b, Pixel(c.atPoint.x, c.atPoint.y)) << c.name;
    }
}

TEST_F(RenderLinesTest, ArcWithAnglesThatAreNotFiniteDrawsNothing) {
    TJwwEntArc e;
    e.att = Attr();
    e.cx = 50;
    e.cy = 25;
    e.cr = 20;
    e.he = 1;
    e.sa = std::numeric_limits<double>::infinity();
    d.GLDrawArc(C, false, -1, e);
    EXPECT_TRUE(C.lines.empty());
    // Taking 360 from 1e300 leaves the double unchanged, so bringing such an angle into range by
    // repeated subtraction would never end.
    e.sa = 1e300;  // far off, but finite: still a figure, drawn in reasonable time
    e.ea = 1e300 + 1e290;
    C.Forget();
    d.GLDrawArc(C, false, -1, e);
    EXPECT_EQ(C.lines.size(), 72u);
}

}  // namespace
}  // namespace tolva
