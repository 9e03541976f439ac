/*
 * Checks how figures are clipped to a picture: polygons turned into pixel rectangles, and segments
 * and polygons cut to a box. The fill tests compare whole lists, so the order of the rectangles
 * counts as well as their place. Many corners lie at the pixel limit or at 1e20, where overflow or
 * lost digits would show in the result. The rectangles leave out their right and bottom edges,
 * while the box takes in its border on all four sides.
 */
#include "gfx/picture_cut.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

namespace tolva {

// GoogleTest finds PrintTo through the namespace of the argument's type, so this stands in tolva
// and not in the unnamed namespace below.
inline void PrintTo(const PixelRect& r, std::ostream* os) {
    *os << "{" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "}";
}

namespace {

constexpr int kFar = kPixelLimit;

using Rects = std::vector<PixelRect>;

// Rows from the top, each from the left; pixels on left and top edges are
// in, those on right and bottom edges out; rows alike make one band.
TEST(PolygonFillTest, RowsOfPixelsSampledAtTheirTopLeftCorners) {
    struct Case {
        const char* name;
        std::vector<TPoint> points;
        Rects rects;
    };
    // In row 1 of the slope case the edges cross at x 0.5 and 2; the first pixel corner from 0.5
    // on is 1, giving {1,1,2,2}. Row 2 of the bow-tie has crossings 0, 2, 2 and 4, and the two
    // touching spans join into one rectangle. A single corner past kPixelLimit empties the whole
    // result.
    const Case cases[] = {
        {"rectangle", {{2, 1}, {6, 1}, {6, 4}, {2, 4}}, {{2, 1, 6, 4}}},
        {"triangle", {{0, 0}, {4, 0}, {0, 4}}, {{0, 0, 4, 1}, {0, 1, 3, 2}, {0, 2, 2, 3}, {0, 3, 1, 4}}},
        {"slope crossing between pixels", {{0, 0}, {3, 0}, {1, 2}}, {{0, 0, 3, 1}, {1, 1, 2, 2}}},
        {"bow-tie",
         {{0, 0}, {4, 4}, {4, 0}, {0, 4}},
         {{0, 1, 1, 2}, {3, 1, 4, 2}, {0, 2, 4, 3}, {0, 3, 1, 4}, {3, 3, 4, 4}}},
        {"square with a square hole, even-odd",
         {{0, 0}, {6, 0}, {6, 6}, {0, 6}, {0, 0}, {2, 2}, {4, 2}, {4, 4}, {2, 4}, {2, 2}},
         {{0, 0, 6, 2}, {0, 2, 2, 4}, {4, 2, 6, 4}, {0, 4, 6, 6}}},
        {"flat", {{0, 3}, {5, 3}, {9, 3}}, {}},
        {"beyond the pixel limit", {{0, 0}, {kFar + 1, 0}, {0, 5}}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PolygonFill(c.points, 8, 8), c.rects) << c.name;
    }
}

// Only the picture's rows and columns: a figure round the whole picture
// fills it as one band, one touching a corner fills only its part of it.
TEST(PolygonFillTest, FarCornersFillOnlyThePicture) {
    const std::vector<TPoint> around = {{-kFar, -kFar}, {kFar, -kFar}, {kFar, kFar}, {-kFar, kFar}};
    EXPECT_EQ(PolygonFill(around, 800, 600), (Rects{{0, 0, 800, 600}}));
    const std::vector<TPoint> corner = {{790, 590}, {kFar, 590}, {kFar, kFar}, {790, kFar}};
    EXPECT_EQ(PolygonFill(corner, 800, 600), (Rects{{790, 590, 800, 600}}));
    const std::vector<TPoint> outside = {{-kFar, -kFar}, {-1, -kFar}, {-1, kFar}};
    EXPECT_TRUE(PolygonFill(outside, 800, 600).empty());
}

TEST(PictureCutTest, SegmentsAreCutToTheBoxAlongTheirLine) {
    // A margin of 3 round 100 by 50 gives x from -3 to 103 and y from -3 to 53, both ends
    // included.
    const PixelBox box = PictureBox(100, 50, 3);
    struct Case {
        TPoint a, b;
        bool visible;
        TPoint from, to;
    };
    const Case cases[] = {
        {{5, 6}, {70, -2}, true, {5, 6}, {70, -2}},
        {{-kFar, 7}, {kFar, 7}, true, {-3, 7}, {103, 7}},
        {{10, kFar}, {10, -kFar}, true, {10, 53}, {10, -3}},
        {{0, 0}, {kFar, kFar}, true, {0, 0}, {53, 53}},
        {{-kFar, 60}, {kFar, 60}, false, {}, {}},
    };
    for (const Case& c : cases) {
        TPoint from, to;
        ASSERT_EQ(CutSegmentToBox(c.a, c.b, box, from, to), c.visible) << c.a.x << "," << c.a.y;
        if (c.visible) {
            EXPECT_EQ(from, c.from) << c.a.x << "," << c.a.y;
            EXPECT_EQ(to, c.to) << c.a.x << "," << c.a.y;
        }
    }
    EXPECT_TRUE(Within(std::vector<TPoint>{{-3, -3}, {103, 53}}, box));
    EXPECT_FALSE(Within(std::vector<TPoint>{{0, 0}, {104, 0}}, box));
}

TEST(PictureCutTest, PolygonsAreCutToTheBoxWithoutRounding) {
    // Doubles near 1e20 are thousands apart, so an edge worked out from its far end would lose the
    // 0.5. The near corner must come through exactly, and once.
    const std::vector<TPointD> triangle = {{0.25, 0.5}, {1e20, 0.5}, {0.25, -1e20}};
    const std::vector<TPointD> cut = CutPolygonToBox(triangle, {-10, -10, 10, 10});
    ASSERT_EQ(cut.size(), 4u);
    EXPECT_EQ(std::count_if(cut.begin(), cut.end(), [](const TPointD& p) { return p.x == 0.25 && p.y == 0.5; }), 1);
    for (const TPointD& p : cut) {
        EXPECT_TRUE(p.x >= -10 && p.x <= 10 && p.y >= -10 && p.y <= 10) << p.x << "," << p.y;
    }
    EXPECT_TRUE(CutPolygonToBox(std::vector<TPointD>{{20, 20}, {30, 20}, {20, 30}}, {-10, -10, 10, 10}).empty());
}

}  // namespace
}  // namespace tolva
