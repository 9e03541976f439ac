/*
 * Checks that segments and polygons with very distant pixel coordinates are cut to the square from
 * -kDeviceRange to kDeviceRange, while geometry already inside it comes back unchanged and
 * geometry wholly outside it is dropped.
 */
#include "gfx/device_range.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace tolva {
namespace {

constexpr int kFar = kPixelLimit;

// The cut keeps the segment's direction and ends on the range's border.
TEST(DeviceRangeTest, SegmentsAreCutToTheRangeAlongTheirLine) {
    struct Case {
        TPoint a, b;
        bool visible;
        TPoint from, to;
    };
    // The segment to (kFar, kFar / 2) reaches the right border first, at half that height. The
    // last one stays within a pixel of kFar, far beyond the border, so nothing of it remains.
    const Case cases[] = {
        {{5, 6}, {70, -8}, true, {5, 6}, {70, -8}},
        {{-kFar, 7}, {kFar, 7}, true, {-kDeviceRange, 7}, {kDeviceRange, 7}},
        {{10, kFar}, {10, -kFar}, true, {10, kDeviceRange}, {10, -kDeviceRange}},
        {{-kFar, -kFar}, {kFar, kFar}, true, {-kDeviceRange, -kDeviceRange}, {kDeviceRange, kDeviceRange}},
        {{0, 0}, {kFar, kFar / 2}, true, {0, 0}, {kDeviceRange, kDeviceRange / 2}},
        {{-kFar, kFar}, {kFar, kFar - 1}, false, {}, {}},
    };
    for (const Case& c : cases) {
        TPoint from, to;
        ASSERT_EQ(CutToDeviceRange(c.a, c.b, from, to), c.visible) << c.a.x << "," << c.a.y;
        if (c.visible) {
            EXPECT_EQ(from, c.from) << c.a.x << "," << c.a.y;
            EXPECT_EQ(to, c.to) << c.a.x << "," << c.a.y;
        }
    }
}

TEST(DeviceRangeTest, PolygonsKeepTheirCornersWithinTheRangeAndGainCornersOnItsBorder) {
    // Over the short way to the border the 10-pixel slant of the two long edges rounds away,
    // leaving 160 and 80. The third edge passes outside the range's corner, so that corner joins
    // the result.
    const TPoint triangle[] = {{80, 160}, {kFar, 170}, {90, kFar}};
    EXPECT_FALSE(InDeviceRange(triangle));
    std::vector<TPoint> cut = CutPolygonToDeviceRange(triangle);
    // In order round the polygon, from its first corner; the far corners'
    // edges run nearly straight down and right from it.
    const auto first = std::find(cut.begin(), cut.end(), TPoint{80, 160});
    ASSERT_NE(first, cut.end());
    // Turning the list makes the comparison independent of the corner the cut starts with, while
    // the order round the polygon still counts.
    std::rotate(cut.begin(), first, cut.end());
    EXPECT_EQ(cut,
              (std::vector<TPoint>{{80, 160}, {kDeviceRange, 160}, {kDeviceRange, kDeviceRange}, {80, kDeviceRange}}));

    const TPoint outside[] = {{-kFar, -kFar}, {-kFar + 5, -kFar}, {-kFar, -kFar + 5}};
    EXPECT_TRUE(CutPolygonToDeviceRange(outside).empty());
    const TPoint inside[] = {{1, 2}, {30, 4}, {5, 60}};
    EXPECT_EQ(CutPolygonToDeviceRange(inside), std::vector<TPoint>(std::begin(inside), std::end(inside)));
}

}  // namespace
}  // namespace tolva
