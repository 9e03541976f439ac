/*
 * Draws mark glyphs with GraMarkGlyph onto a canvas that records lines, polygons, pen and brush,
 * then compares the record with figures worked out in world millimetres. Expected points pass
 * through WorldToPixel, so whole pixels can be compared exactly. The fixture gives one pen its
 * colour, width and point radius, and its Draw helper clears the record before each glyph. View
 * and attribute settings are globals, which some tests change before drawing again.
 */
#include "gfx/mark_glyph.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <vector>

#include "attr/gra_attribute.h"
#include "gfx/centred_view.h"
#include "gfx/figure_canvas.h"
#include "gfx/view_state.h"

namespace tolva {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kPen = 2;
constexpr std::uint32_t kPenColor = 0x123456;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// A point without a pixel makes value() throw, which fails the test instead of comparing a made-up
// coordinate.
TPoint Pixel(double x, double y) { return WorldToPixel(x, y).value(); }

// The point at angle deg (degrees) and radius r about the origin.
TPointD Polar(double deg, double r) { return {r * std::cos(deg * kPi / 180), r * std::sin(deg * kPi / 180)}; }

// Direction matters: a is compared with the recorded start and b with the end, so a stroke drawn
// backwards fails.
struct Seg {
    TPointD a, b;
};

class MarkGlyphTest : public CentredViewTest {
protected:
    void SetUp() override {
        CentredViewTest::SetUp();
        // Width 0.5 mm, point radius 0.3 mm.
        GraAtt.SetAttrCol(kPen, kPenColor, 0.5, 0.3);
    }

    // Draws glyph cod at the origin, size factor 2, no turn, layer 0.
    void Draw(int cod, double ang = 0, double bai = 2, int dcol = -1, int wid = 0) {
        // Several tests draw many glyphs in a loop and count lines or polygons afterwards; without
        // clearing, the counts would add up.
        C.Forget();
        GraMarkGlyph(C, cod, 0, 0, ang, bai, 0, kPen, dcol, wid);
    }

    // The circles about the origin, each 72 chords starting at angle 0.
    void ExpectCircles(std::initializer_list<double> radii, const char* name) {
        // ASSERT leaves only this helper, not the calling test, but it protects the indexing
        // below. Chord 0 must start and chord 71 must end at angle 0, which shows that each circle
        // closes.
        ASSERT_EQ(C.lines.size(), 72 * radii.size()) << name;
        std::size_t k = 0;
        for (double r : radii) {
            EXPECT_EQ(C.lines[k].a, Pixel(r, 0)) << name << " radius " << r;
            EXPECT_EQ(C.lines[k + 71].b, Pixel(r, 0)) << name << " radius " << r;
            k += 72;
        }
    }

    FigureCanvas C;
};

struct LineGlyph {
    int cod;
    std::vector<Seg> lines;  // world millimetres, size factor 2
};

// Lines are compared in drawing order. The triangle of code -6 has a circumradius of 10/3, so its
// height is 1.5 times that, 5, equal to the side of the square of code -5. These glyphs leave no
// polygon and a clear brush.
TEST_F(MarkGlyphTest, LineGlyphs) {
    const double s = 2.5;  // 1.25 glyph units at size factor 2
    const LineGlyph glyphs[] = {
        {-1, {{Polar(90, s), Polar(270, s)}, {Polar(30, s), Polar(210, s)}, {Polar(150, s), Polar(330, s)}}},
        {-4, {{{0, s}, {0, -s}}, {{-s, 0}, {s, 0}}}},
        {-5, {{{-s, -s}, {s, -s}}, {{s, -s}, {s, s}}, {{s, s}, {-s, s}}, {{-s, s}, {-s, -s}}}},
        {-6,
         {{Polar(90, 2 * 5.0 / 3), Polar(210, 2 * 5.0 / 3)},
          {Polar(210, 2 * 5.0 / 3), Polar(330, 2 * 5.0 / 3)},
          {Polar(330, 2 * 5.0 / 3), Polar(90, 2 * 5.0 / 3)}}},
        {-7, {{Polar(45, s), Polar(225, s)}, {Polar(135, s), Polar(315, s)}}},
        {9, {{{0, 0}, {-15, s}}, {{0, 0}, {-15, -s}}}},
        {10, {{Polar(45, 2 * s), Polar(225, 2 * s)}}},
    };
    for (const LineGlyph& g : glyphs) {
        Draw(g.cod);
        // The counts must agree before the loop indexes both lists; a mismatch ends the whole
        // test, so later codes are not tried.
        ASSERT_EQ(C.lines.size(), g.lines.size()) << g.cod;
        for (std::size_t i = 0; i < g.lines.size(); ++i) {
            EXPECT_EQ(C.lines[i].a, Pixel(g.lines[i].a.x, g.lines[i].a.y)) << g.cod << " line " << i;
            EXPECT_EQ(C.lines[i].b, Pixel(g.lines[i].b.x, g.lines[i].b.y)) << g.cod << " line " << i;
            EXPECT_EQ(C.lines[i].pen, kPenColor) << g.cod;
        }
        EXPECT_TRUE(C.polygons.empty()) << g.cod;
        EXPECT_EQ(C.brushStyle, BrushStyle::Clear) << g.cod;
    }
}

struct FilledGlyph {
    int cod;
    std::vector<TPointD> corners;  // empty: a circle of radius 2.5 instead
    BrushStyle brush;
    // Compared only when the brush is not Clear; in the Clear rows the value is a mere filler.
    std::uint32_t brushColor;
    // Two for the figures filled with the pen's own colour, one for the white and the unfilled
    // ones.
    int pens;  // how often the pen is set
};

TEST_F(MarkGlyphTest, FiguresAndTheirInsides) {
    const double s = 2.5;
    const std::vector<TPointD> arrow = {{0, 0}, {-15, s}, {-15, -s}};
    const std::vector<TPointD> square = {{-s, -s}, {s, -s}, {s, s}, {-s, s}};
    const FilledGlyph glyphs[] = {
        {1, arrow, BrushStyle::Solid, kWhite, 1},     {2, square, BrushStyle::Solid, kWhite, 1},
        {3, {}, BrushStyle::Solid, kWhite, 1},        {4, {}, BrushStyle::Clear, kPenColor, 1},
        {-2, {}, BrushStyle::Clear, kPenColor, 1},    {5, square, BrushStyle::Solid, kPenColor, 2},
        {6, arrow, BrushStyle::Solid, kPenColor, 2},  {7, {}, BrushStyle::Solid, kPenColor, 2},
        {11, arrow, BrushStyle::Clear, kPenColor, 1}, {12, {}, BrushStyle::Solid, kPenColor, 2},
        {-8, {}, BrushStyle::Solid, kPenColor, 2},    {1000, {}, BrushStyle::Solid, kPenColor, 2},
    };
    for (const FilledGlyph& g : glyphs) {
        Draw(g.cod);
        EXPECT_EQ(C.CallsOf("SetPenWidth").size(), static_cast<std::size_t>(g.pens)) << g.cod;
        // Circles arrive as 72 single lines, not as a polygon, so their fill is read from the
        // canvas's brush state after drawing. A polygon carries the pen and brush it was drawn
        // with.
        if (g.corners.empty()) {
            ExpectCircles({s}, "circle glyph");
            EXPECT_EQ(C.brushStyle, g.brush) << g.cod;
            if (g.brush != BrushStyle::Clear) {
                EXPECT_EQ(C.brushColor, g.brushColor) << g.cod;
            }
            continue;
        }
        ASSERT_EQ(C.polygons.size(), 1u) << g.cod;
        const FigureCanvas::Figure& f = C.polygons[0];
        ASSERT_EQ(f.points.size(), g.corners.size()) << g.cod;
        for (std::size_t i = 0; i < g.corners.size(); ++i) {
            EXPECT_EQ(f.points[i], Pixel(g.corners[i].x, g.corners[i].y)) << g.cod << " corner " << i;
        }
        EXPECT_EQ(f.pen, kPenColor) << g.cod;
        EXPECT_EQ(f.brushStyle, g.brush) << g.cod;
        if (g.brush != BrushStyle::Clear) {
            EXPECT_EQ(f.brush, g.brushColor) << g.cod;
        }
        // The shared point list used for building a polygon must be empty again once the glyph is
        // drawn.
        EXPECT_EQ(WorkPtsN, 0) << g.cod;
    }
}

// Both arcs end at the origin. They start at (3.54, 3.54) and its mirror image, 5 from the origin
// at 45 degrees, which are also the ends of the stroke of code 10.
TEST_F(MarkGlyphTest, TwoArcsOfCodeEight) {
    Draw(8);
    const double r = 2 * 1.25 * std::sqrt(2.0);
    ASSERT_EQ(C.lines.size(), 144u);
    EXPECT_EQ(C.lines[0].a, Pixel(r, r));
    EXPECT_EQ(C.lines[71].b, Pixel(0, 0));
    EXPECT_EQ(C.lines[72].a, Pixel(-r, -r));
    EXPECT_EQ(C.lines[143].b, Pixel(0, 0));
}

// A quarter turn takes (x, y) to (-y, x), so the rear corner (-15, 2.5) becomes (-2.5, -15) while
// the tip stays at the origin.
TEST_F(MarkGlyphTest, ArrowheadPointsAlongTheRotation) {
    Draw(1, kPi / 2, 2);
    ASSERT_EQ(C.polygons.size(), 1u);
    EXPECT_EQ(C.polygons[0].points, (std::vector<TPoint>{Pixel(0, 0), Pixel(-2.5, -15), Pixel(2.5, -15)}));
    EXPECT_EQ(C.polygons[0].brush, kWhite);
}

// The cross then has arms of 1.25, half of those drawn with factor 2. The value 1e-11 is positive
// but small enough to count as zero.
TEST_F(MarkGlyphTest, SizeFactorOfZeroOrBelowIsOne) {
    for (const double bai : {0.0, -3.0, 1e-11}) {
        Draw(-4, 0, bai);
        ASSERT_EQ(C.lines.size(), 2u) << bai;
        EXPECT_EQ(C.lines[0].a, Pixel(0, 1.25)) << bai;
        EXPECT_EQ(C.lines[1].b, Pixel(1.25, 0)) << bai;
    }
}

TEST_F(MarkGlyphTest, PointDotIsPenWidthAndPointRadiusNeverUnderAPixel) {
    // Half the entity's own width (0.5 mm) plus the pen's point radius 0.3.
    Draw(kGlyphPoint, 0, 5, -1, 50);
    ExpectCircles({0.55}, "own width");
    Draw(kGlyphPoint, 0, 5);
    ExpectCircles({0.55}, "pen width");  // 0.5 / 2 + 0.3; the size factor plays no part
    EXPECT_EQ(C.brushStyle, BrushStyle::Solid);
    EXPECT_EQ(C.brushColor, kPenColor);

    ViewScale = 0.01;  // a dot of 0.0055 pixels
    ViewX1 = ViewY1 = -20000;
    ViewX2 = ViewY2 = 20000;
    Draw(kGlyphPoint);
    ASSERT_EQ(C.lines.size(), 72u);
    // The first chord starts at angle 0, so its x distance from the centre is the radius in
    // pixels: 1, not the 0 that rounding 0.0055 would give.
    EXPECT_EQ(C.lines[0].a.x - Pixel(0, 0).x, 1);
}

TEST_F(MarkGlyphTest, ForcedColourAndLayerStates) {
    Draw(-4, 0, 2, 0x00FF00);
    EXPECT_EQ(C.lines[0].pen, 0x00FF00u);

    // A pen set again keeps the entity's colour; the brush takes the forced one.
    Draw(5, 0, 2, 0x00FF00);
    ASSERT_EQ(C.polygons.size(), 1u);
    EXPECT_EQ(C.polygons[0].pen, kPenColor);
    EXPECT_EQ(C.polygons[0].brush, 0x00FF00u);

    // Draw uses layer 0, so this state applies to the next glyph. Gray replaces the pen's colour
    // for both outline and fill.
    GraAtt.SetAttrLayer(0, 2);
    Draw(6);
    ASSERT_EQ(C.polygons.size(), 1u);
    EXPECT_EQ(C.polygons[0].pen, GraAtt.GetGrayColor());
    EXPECT_EQ(C.polygons[0].brush, GraAtt.GetGrayColor());
}

}  // namespace
}  // namespace tolva
