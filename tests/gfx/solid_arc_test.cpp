/*
 * Checks the outlines that GraSolidArc sends to the canvas for filled sectors, ellipses and rings
 * and for unfilled arcs. The view puts world (0, 0) at pixel (200, 200) with 10 pixels to the unit
 * and y upwards, so the radius of 10 used here reaches pixel (300, 200). One table fixes the
 * number of points and a few of their pixels for each shape; further tests cover tilt and codes
 * that draw nothing.
 */
#include "gfx/solid_arc.h"

#include <gtest/gtest.h>

#include <numbers>
#include <optional>
#include <vector>

#include "gfx/centred_view.h"
#include "gfx/figure_canvas.h"
#include "gfx/view_state.h"

namespace tolva {
namespace {

constexpr double kPi = std::numbers::pi;

class SolidArcTest : public CentredViewTest {
protected:
    FigureCanvas C;
};

// One call and the figure it should leave. he is the second semi-axis as a part of the first, and
// what p means depends on code: for the rings it is the inner semi-axis, for kSolidArc it picks
// how the outline closes.
struct Shape {
    const char* name;
    int code;
    double he, sa, da, p;
    bool filled;                                   // a polygon, else a polyline
    std::size_t count;                             // number of points
    TPoint first, last;                            // pixels of the first and last point
    std::optional<std::size_t> at = std::nullopt;  // a further point to check
    TPoint atPixel{};
};

TEST_F(SolidArcTest, OutlineOfEveryShape) {
    // An arc takes 72 steps, so 73 points; a centre or corner makes 74, and a ring with its inner
    // arc walked backwards has 2 * 73 = 146. Index 109 is 73 + 36, the middle of the inner arc.
    // With outer semi-axes 10 and 5, the similar ring has 5 * 0.8 = 4 there, pixel y 160, and the
    // even one 5 - 2 = 3, pixel y 170.
    const Shape shapes[] = {
        {"sc ellipse: 72 points, not repeated", kSolidArc, 1, 0, kPi / 2, 100, true, 72, {300, 200}, {300, 209}},
        {"sc quarter sector closes at the centre",
         kSolidArc,
         1,
         0,
         kPi / 2,
         0,
         true,
         74,
         {300, 200},
         {200, 200},
         72,
         {200, 100}},
        {"sc clockwise sector", kSolidArc, 1, kPi / 2, -kPi / 2, 0, true, 74, {200, 100}, {200, 200}, 72, {300, 200}},
        {"sc half disc closes by its chord", kSolidArc, 1, 0, kPi, 5, true, 73, {300, 200}, {100, 200}},
        {"sc corner of the enclosing square", kSolidArc, 1, 0, kPi / 2, 1, true, 74, {300, 200}, {300, 100}},
        {"sc corner with parallel tangents closes at the centre",
         kSolidArc,
         1,
         0,
         kPi,
         1,
         true,
         74,
         {300, 200},
         {200, 200}},
        {"se ellipse is a closed unfilled ring", kSolidArcLine, 1, 0, kPi / 2, 100, false, 73, {300, 200}, {300, 200}},
        {"se arc is open", kSolidArcLine, 1, 0, kPi / 2, 0, false, 73, {300, 200}, {200, 100}},
        {"so inner ellipse is similar: semi-axes 8 and 4",
         kSolidRing,
         0.5,
         0,
         kPi,
         8,
         true,
         146,
         {300, 200},
         {280, 200},
         109,
         {200, 160}},
        {"sg band equally wide: inner semi-axes 8 and 3",
         kSolidRingEven,
         0.5,
         0,
         kPi,
         8,
         true,
         146,
         {300, 200},
         {280, 200},
         109,
         {200, 170}},
        {"sg without inner radius is a sector",
         kSolidRingEven,
         0.5,
         0,
         kPi,
         0,
         true,
         146,
         {300, 200},
         {200, 200},
         100,
         {200, 200}},
    };
    for (const Shape& s : shapes) {
        // Drops the figures of the shape before, otherwise the count of one below would fail from
        // the second case on.
        C.Forget();
        GraSolidArc(C, s.code, 0, 0, 10, s.he, 0, s.sa, s.da, s.p);
        const auto& figures = s.filled ? C.polygons : C.polylines;
        ASSERT_EQ(figures.size(), 1u) << s.name;
        EXPECT_EQ((s.filled ? C.polylines : C.polygons).size(), 0u) << s.name;
        const std::vector<TPoint>& pts = figures[0].points;
        // Must stop the test on a wrong count, since the lines below index into the points.
        ASSERT_EQ(pts.size(), s.count) << s.name;
        EXPECT_EQ(pts.front(), s.first) << s.name;
        EXPECT_EQ(pts.back(), s.last) << s.name;
        if (s.at) {
            EXPECT_EQ(pts[*s.at], s.atPixel) << s.name;
        }
        // The outline is built in shared work points, which have to be empty again for the next
        // user.
        EXPECT_EQ(WorkPtsN, 0) << s.name;
        EXPECT_TRUE(WorkPts.empty()) << s.name;
    }
}

TEST_F(SolidArcTest, TiltTurnsTheOutline) {
    GraSolidArc(C, kSolidArc, 0, 0, 10, 0.5, kPi / 2, 0, kPi / 2, 0);
    ASSERT_EQ(C.polygons.size(), 1u);
    // The first axis points up, the second (5 long) to the left.
    EXPECT_EQ(C.polygons[0].points.front(), (TPoint{200, 100}));
    // Index 72 is the end of the quarter arc; the centre follows it as the closing point.
    EXPECT_EQ(C.polygons[0].points[72], (TPoint{150, 200}));
}

TEST_F(SolidArcTest, OtherCodesDrawNothing) {
    // No call at all may reach the canvas, and the work points stay empty too.
    for (const int code : {0, 100, 102, 107, 110, -101}) {
        GraSolidArc(C, code, 0, 0, 10, 1, 0, 0, kPi, 0);
    }
    EXPECT_TRUE(C.calls.empty());
    EXPECT_EQ(WorkPtsN, 0);
}

}  // namespace
}  // namespace tolva
