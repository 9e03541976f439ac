#include "search/closing_ends.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "drawing/model_builder.h"
#include "search/closing_carrier.h"

namespace tolva {
namespace {

// Segments and arcs whose ends crowd round the points of a lattice, a hair
// off them, in two layer group scales; placed `offset` from the origin.
void Crowd(TJGdata& d, double offset, double hair, unsigned seed) {
    d.LGrpScale[1] = 7;
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> lattice(0, 5);
    std::uniform_real_distribution<double> jitter(-2 * hair, 2 * hair);
    auto point = [&](double& x, double& y, double scale) {
        x = (offset + lattice(rng) * 10 * hair + jitter(rng)) * scale;
        y = (offset + lattice(rng) * 10 * hair + jitter(rng)) * scale;
    };
    for (int k = 0; k < 300; ++k) {
        TJwwEntLine& l = Add(d.EntLine, d.EntLineN);
        l.att = Attr(1, 1, k % 2);
        const double s = k % 2 == 0 ? 1 : 7;
        point(l.x1, l.y1, s);
        point(l.x2, l.y2, s);
    }
    for (int k = 0; k < 20; ++k) {
        // Its start (180 degrees) at the point, its centre a little right.
        TJwwEntArc& a = Add(d.EntArc, d.EntArcN);
        a.att = Attr();
        double x = 0, y = 0;
        point(x, y, 1);
        a.cr = 3 * hair;
        a.cx = x + a.cr;
        a.cy = y;
        a.sa = 180;
        a.ea = 270;
        a.he = 1;
    }
    d.EntN = d.EntLineN + d.EntArcN;
}

struct Limits {
    double offset, minimum, maximum;
};

// Near the origin; far from it, where the doubles' steps are a good part
// of the minimum; and with cells so small that far coordinates take keys
// of their bits.
constexpr Limits kLimits[] = {
    {0, 0.01, 0.1}, {1e15, 0, 1}, {1e15, 0.3, 1}, {1e8, 1e-9, 1e-8}, {1e30, 1e-9, 1e-8},
};

// Every end closer than the minimum, whether or not its cells were filed
// beforehand, and every segment end within three maxima.
TEST(TouchingEnds, FindsWhatEveryEndAgainstEveryOtherFinds) {
    for (const Limits& limits : kLimits) {
        for (unsigned seed = 1; seed <= 3; ++seed) {
            TJGdata d;
            Crowd(d, limits.offset, std::max(limits.minimum, limits.maximum / 10), seed);
            const auto ends = static_cast<std::uint32_t>(2 * (d.EntLineN + d.EntArcN));
            TouchingEnds touching(d, limits.minimum, limits.maximum);
            std::vector<std::uint32_t> some;
            for (std::uint32_t id = 0; id < ends; id += 3) some.push_back(id);
            touching.Gather(some);
            std::vector<std::uint32_t> found;
            for (std::uint32_t end = 0; end < ends; ++end) {
                std::vector<std::uint32_t> expected;
                for (std::uint32_t id = 0; id < ends; ++id) {
                    if (id != end && EndDistance(d, end, id) < limits.minimum) expected.push_back(id);
                }
                touching.Find(end, found);
                std::sort(found.begin(), found.end());
                EXPECT_EQ(found, expected) << limits.offset << " " << seed << " " << end;
                if (end >= static_cast<std::uint32_t>(2 * d.EntLineN)) continue;
                std::vector<bool> within(ends, false);
                touching.ForEachSegmentEndWithin(end, 3, [&](std::uint32_t id) { within[id] = true; });
                const TPointD p = EndIn(d, end, 1);
                for (std::uint32_t id = 0; id < static_cast<std::uint32_t>(2 * d.EntLineN); ++id) {
                    const TPointD q = EndIn(d, id, 1);
                    if (std::hypot(q.x - p.x, q.y - p.y) <= 3 * limits.maximum) {
                        EXPECT_TRUE(within[id]) << limits.offset << " " << seed << " " << end << " " << id;
                    }
                }
            }
        }
    }
}

// An end whose place is not finite (a huge number over a tiny scale)
// touches nothing, and nothing touches it.
TEST(TouchingEnds, AnEndOfNoFinitePlaceTouchesNothing) {
    TJGdata d;
    d.LGrpScale[1] = 1e-300;
    TJwwEntLine& far = Add(d.EntLine, d.EntLineN);
    far.att = Attr(1, 1, 1);
    far.x1 = far.y1 = 1e300;
    TJwwEntLine& near = Add(d.EntLine, d.EntLineN);
    near.att = Attr();
    near.x2 = 5;
    TouchingEnds touching(d, 0.01, 0.1);
    std::vector<std::uint32_t> found{7};
    touching.Find(0, found);
    EXPECT_TRUE(found.empty());
    touching.Find(2, found);
    EXPECT_EQ(found, std::vector<std::uint32_t>{1});
}

}  // namespace
}  // namespace tolva
