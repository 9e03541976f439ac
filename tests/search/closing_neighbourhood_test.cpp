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

// The distance between the segments a-b and c-d (that do not cross).
double Between(const TPointD& a, const TPointD& b, const TPointD& c, const TPointD& d) {
    return std::min({ToSegment(a, c, d), ToSegment(b, c, d), ToSegment(c, a, b), ToSegment(d, a, b)});
}

bool Cross(const TPointD& a, const TPointD& b, const TPointD& c, const TPointD& d) {
    auto side = [](const TPointD& o, const TPointD& p, const TPointD& q) {
        return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x);
    };
    return side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0;
}

// Short segments and long ones, in two layer group scales, some of them
// moved: every segment within reach of a moved one comes along, in the
// model's order, and an end is near exactly where it lies within its
// distance of a moved segment.
TEST(ClosingNeighbourhood, KeepsEverySegmentWithinReachOfTheMovedOnes) {
    for (const double spread : {100.0, 1e6}) {
        TJGdata d;
        d.LGrpScale[1] = 7;
        std::mt19937 rng(5);
        std::uniform_real_distribution<double> at(0, spread), step(-3, 3);
        std::vector<TPointD> from, to;
        for (int k = 0; k < 2000; ++k) {
            TJwwEntLine& l = Add(d.EntLine, d.EntLineN);
            l.att = Attr(1, 1, k % 2);
            const double s = k % 2 == 0 ? 1 : 7;
            const double far = k % 10 == 0 ? spread / 3 : 1;
            from.push_back({at(rng), at(rng)});
            to.push_back({from.back().x + step(rng) * far, from.back().y + step(rng) * far});
            l.x1 = from.back().x * s;
            l.y1 = from.back().y * s;
            l.x2 = to.back().x * s;
            l.y2 = to.back().y * s;
        }
        std::vector<std::uint32_t> moved;
        for (std::uint32_t k = 0; k < 2000; k += 67) moved.push_back(k);
        const double near = 1.5, reach = 2.5;
        const ClosingNeighbourhood around(d, moved, near, reach);
        ASSERT_FALSE(around.Whole());
        const std::vector<std::uint32_t> kept = around.SegmentsNear();
        EXPECT_TRUE(std::is_sorted(kept.begin(), kept.end()));
        EXPECT_LT(kept.size(), static_cast<std::size_t>(d.EntLineN));
        std::size_t within = 0, nearEnds = 0;
        for (std::uint32_t k = 0; k < static_cast<std::uint32_t>(d.EntLineN); ++k) {
            double nearest = INFINITY, end = INFINITY;
            for (const std::uint32_t m : moved) {
                const bool crossing = Cross(from[k], to[k], from[m], to[m]);
                nearest = std::min(nearest, crossing ? 0 : Between(from[k], to[k], from[m], to[m]));
                end = std::min(end, ToSegment(from[k], from[m], to[m]));
            }
            if (nearest <= reach) {
                ++within;
                EXPECT_TRUE(std::binary_search(kept.begin(), kept.end(), k)) << spread << " " << k;
            }
            if (end < near * (1 - 1e-9) || end > near * (1 + 1e-9)) {
                nearEnds += end <= near ? 1 : 0;
                EXPECT_EQ(around.Near(from[k]), end <= near) << spread << " " << k;
            }
        }
        EXPECT_GT(within, moved.size());
        EXPECT_GE(nearEnds, moved.size());
    }
}

// An arc counts as its circle; carriers that no grid can be laid over
// (none, or of no finite place) give the whole drawing.
TEST(ClosingNeighbourhood, ArcsAndTheWhole) {
    TJGdata d;
    Add(d.EntLine, d.EntLineN).x2 = 1;
    TJwwEntLine& away = Add(d.EntLine, d.EntLineN);
    away.x1 = 500;
    away.x2 = 501;
    TJwwEntLine& onCircle = Add(d.EntLine, d.EntLineN);
    onCircle.x1 = onCircle.x2 = 110;
    onCircle.y2 = 5;
    TJwwEntArc& arc = Add(d.EntArc, d.EntArcN);
    arc.cx = 100;
    arc.cr = 10;
    arc.sa = 90;
    arc.ea = 180;
    arc.he = 1;
    const auto arcId = static_cast<std::uint32_t>(d.EntLineN);
    const ClosingNeighbourhood aroundArc(d, {arcId}, 1, 1);
    ASSERT_FALSE(aroundArc.Whole());
    EXPECT_EQ(aroundArc.SegmentsNear(), std::vector<std::uint32_t>{2});
    EXPECT_TRUE(aroundArc.Near({100, -10.5}));
    EXPECT_FALSE(aroundArc.Near({100, -12}));
    EXPECT_TRUE(ClosingNeighbourhood(d, {}, 1, 1).Whole());
    d.LGrpScale[1] = 1e-300;
    d.EntLine[1].att = Attr(1, 1, 1);
    d.EntLine[1].x1 = 1e300;
    EXPECT_TRUE(ClosingNeighbourhood(d, {1}, 1, 1).Whole());
    const ClosingNeighbourhood aroundFirst(d, {0}, 1, 1);
    ASSERT_FALSE(aroundFirst.Whole());
    EXPECT_EQ(aroundFirst.SegmentsNear(), (std::vector<std::uint32_t>{0, 1}));
}

}  // namespace
}  // namespace tolva
