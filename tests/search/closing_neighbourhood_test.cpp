#include "search/closing_neighbourhood.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "drawing/model_builder.h"

namespace tolva {
namespace {

// The distance from p to the segment a-b.
double ToSegment(const TPointD& p, const TPointD& a, const TPointD& b) {
    const double dx = b.x - a.x, dy = b.y - a.y, length = dx * dx + dy * dy;
    const double t = length > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length, 0.0, 1.0) : 0;
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// Short segments and long ones, in two layer group scales, and places
// spread over a part of them: every segment within reach of a place comes
// along, in the model's order, and a place is near exactly where it is
// within its distance.
TEST(ClosingNeighbourhood, KeepsEverySegmentWithinReach) {
    for (const double spread : {100.0, 1e6}) {
        TJGdata d;
        d.LGrpScale[1] = 7;
        std::mt19937 rng(5);
        std::uniform_real_distribution<double> at(0, spread), step(-3, 3);
        for (int k = 0; k < 2000; ++k) {
            TJwwEntLine& l = Add(d.EntLine, d.EntLineN);
            l.att = Attr(1, 1, k % 2);
            const double s = k % 2 == 0 ? 1 : 7;
            l.x1 = at(rng) * s;
            l.y1 = at(rng) * s;
            const double far = k % 10 == 0 ? spread / 3 : 1;
            l.x2 = l.x1 + step(rng) * far * s;
            l.y2 = l.y1 + step(rng) * far * s;
        }
        std::vector<TPointD> places;
        for (int k = 0; k < 30; ++k) places.push_back({at(rng) / 2, at(rng) / 2});
        const double reach = 2.5;
        const ClosingNeighbourhood around(places, reach);
        bool whole = true;
        const std::vector<std::uint32_t> kept = around.SegmentsNear(d, reach, whole);
        EXPECT_FALSE(whole);
        EXPECT_TRUE(std::is_sorted(kept.begin(), kept.end()));
        EXPECT_LT(kept.size(), static_cast<std::size_t>(d.EntLineN));
        for (std::uint32_t k = 0; k < static_cast<std::uint32_t>(d.EntLineN); ++k) {
            const TJwwEntLine& l = d.EntLine[k];
            const double s = k % 2 == 0 ? 1 : 7;
            double nearest = INFINITY;
            for (const TPointD& p : places)
                nearest = std::min(nearest, ToSegment(p, {l.x1 / s, l.y1 / s}, {l.x2 / s, l.y2 / s}));
            if (nearest <= reach) {
                EXPECT_TRUE(std::binary_search(kept.begin(), kept.end(), k)) << spread << " " << k;
            }
            const TPointD end{l.x1 / s, l.y1 / s};
            double closest = INFINITY;
            for (const TPointD& p : places) closest = std::min(closest, std::hypot(p.x - end.x, p.y - end.y));
            EXPECT_EQ(around.Near(end), closest <= reach) << spread << " " << k;
        }
        for (const TPointD& p : places) EXPECT_TRUE(around.Near(p));
    }
}

// Places that no grid can be laid on give the whole drawing, and a segment
// of no finite place always comes along.
TEST(ClosingNeighbourhood, TheWholeWhereNoGridFits) {
    TJGdata d;
    d.LGrpScale[1] = 1e-300;
    TJwwEntLine& far = Add(d.EntLine, d.EntLineN);
    far.att = Attr(1, 1, 1);
    far.x1 = 1e300;
    Add(d.EntLine, d.EntLineN).x2 = 1;
    TJwwEntLine& away = Add(d.EntLine, d.EntLineN);
    away.x1 = 500;
    away.x2 = 501;
    bool whole = false;
    EXPECT_EQ(ClosingNeighbourhood({}, 1).SegmentsNear(d, 1, whole).size(), 3u);
    EXPECT_TRUE(whole);
    EXPECT_EQ(ClosingNeighbourhood({{0, 0}, {INFINITY, 0}}, 1).SegmentsNear(d, 1, whole).size(), 3u);
    EXPECT_TRUE(whole);
    EXPECT_EQ(ClosingNeighbourhood({{0, 0}}, 1).SegmentsNear(d, 1, whole), (std::vector<std::uint32_t>{0, 1}));
    EXPECT_FALSE(whole);
}

}  // namespace
}  // namespace tolva
