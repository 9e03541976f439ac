#include "search/carrier_index.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <set>
#include <utility>

#include "search/carrier.h"
#include "segment_list.h"

namespace tolva {
namespace {

// Random segments, arcs, elliptic arcs and circles of about a cell's size
// scattered over a few dozen cells: every point of every body that lies
// inside a cell (beyond the rounding at its border) finds its carrier filed
// in that cell, however the curves cut the cells' corners between their
// samples.
TEST(CarrierIndex, EveryCellABodyPassesThroughHoldsIt) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> place(0, 60), size(2, 9), angle(0, 360), unit(0, 1);
    TJGdata d;
    std::vector<testing::Seg> segs;
    for (int i = 0; i < 150; ++i) {
        const double x = place(rng), y = place(rng), a = angle(rng) * std::numbers::pi / 180, len = size(rng);
        segs.push_back({x, y, x + len * std::cos(a), y + len * std::sin(a)});
    }
    testing::AddSegs(d, segs);
    for (int i = 0; i < 300; ++i) {
        d.SetEntNo(kEntArc, d.EntArcN);
        TJwwEntArc& e = AppendChunked(d.EntArc, d.EntArcN, kEntChunk);
        const double sa = angle(rng);
        e.cx = place(rng);
        e.cy = place(rng);
        e.cr = size(rng) / 2;
        e.sa = sa;
        e.ea = sa + 30 + 300 * unit(rng);
        e.he = i % 3 == 0 ? 0.3 + unit(rng) : 1;
        e.ka = i % 3 == 0 ? angle(rng) : 0;
    }
    for (int i = 0; i < 50; ++i) {
        d.SetEntNo(kEntCirc, d.EntCircN);
        TJwwEntCircle& e = AppendChunked(d.EntCirc, d.EntCircN, kEntChunk);
        e.cx = place(rng);
        e.cy = place(rng);
        e.cr = size(rng) / 2;
    }
    const CarrierIndex index(d, 0.01, {});
    std::set<std::pair<std::uint64_t, std::uint32_t>> filed;
    for (std::size_t k = 0; k < index.Size(); ++k) filed.emplace(index.Cell(k), index.Id(k));
    int looked = 0;
    for (std::uint32_t id = 0; id < CarrierCount(d); ++id) {
        const Carrier c = CarrierOf(d, id);
        ASSERT_NE(c.shape, CarrierShape::None);
        constexpr int kPoints = 4000;
        for (int i = 0; i <= kPoints; ++i) {
            const PiecePoint p = CurvePoint(c, static_cast<double>(i) / kPoints);
            if (index.Depth(p.x, p.y) <= index.Margin()) continue;
            ++looked;
            ASSERT_TRUE(filed.count({index.CellOf(p.x, p.y), id}))
                << "carrier " << id << " at (" << p.x << ", " << p.y << ") is not filed in the cell it passes";
        }
    }
    EXPECT_GT(looked, 1'000'000);
}

}  // namespace
}  // namespace tolva
