#include "search/end_point_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "search/segment_list.h"

namespace tolva {
namespace {

using testing::AddSegs;
using testing::Seg;

struct Cell {
    std::uint64_t row = 0, column = 0;
};

// Ends on a lattice with small offsets, so that many lie within reach of
// each other, some on cell borders; the spread makes the keys of the rows
// and columns anything from a few to far too many for their bits.
void Lattice(TJGdata& d, std::mt19937& rng, double origin, double unit, int segments) {
    std::uniform_int_distribution<int> lattice(0, 9);
    const double offsets[] = {0, 0, 0.004, -0.004, 0.01, 0.02, 1e-9, 0.3};
    std::uniform_int_distribution<std::size_t> offset(0, std::size(offsets) - 1);
    auto coord = [&] { return origin + unit * lattice(rng) + offsets[offset(rng)]; };
    for (int k = 0; k < segments; ++k) AddSegs(d, {{coord(), coord(), coord(), coord()}});
}

// What the sweep and the segment-by-segment search rely on: every finite end
// is filed once, in row and column order; two ends at most reach / 2 apart
// lie in the same or in neighbouring cells; and a point's cell can be found
// again from its coordinates.
void CheckGrid(const TJGdata& d, double reach, int cellBits) {
    const EndPointGrid grid(d, reach, cellBits);
    std::vector<int> filed(2 * static_cast<std::size_t>(d.EntLineN), 0);
    std::vector<Cell> cellOf(filed.size());
    for (std::size_t k = 0; k < grid.Size(); ++k) {
        const std::uint32_t id = grid.Id(k);
        ASSERT_LT(id, filed.size());
        ++filed[id];
        cellOf[id] = {grid.Row(k), grid.Column(k)};
        if (k > 0) {
            const bool inOrder = grid.Row(k - 1) < grid.Row(k) ||
                                 (grid.Row(k - 1) == grid.Row(k) && grid.Column(k - 1) <= grid.Column(k));
            ASSERT_TRUE(inOrder) << "position " << k;
        }
        const EndPoint p = EndPointOf(d, id);
        Cell again;
        grid.CellOf(p, again.row, again.column);
        EXPECT_EQ(again.row, grid.Row(k));
        EXPECT_EQ(again.column, grid.Column(k));
        std::size_t from = 0, to = 0;
        grid.Span(again.row, again.column, again.column, from, to);
        EXPECT_TRUE(from <= k && k < to) << "position " << k << " not in its cell's span";
    }
    for (std::uint32_t id = 0; id < filed.size(); ++id) {
        const EndPoint p = EndPointOf(d, id);
        const bool finite = std::isfinite(p.x) && std::isfinite(p.y);
        ASSERT_EQ(filed[id], finite ? 1 : 0) << "end " << id;
    }
    for (std::uint32_t a = 0; a < filed.size(); ++a) {
        for (std::uint32_t b = a + 1; b < filed.size(); ++b) {
            if (filed[a] == 0 || filed[b] == 0) continue;
            const EndPoint p = EndPointOf(d, a), q = EndPointOf(d, b);
            if (!(std::fabs(p.x - q.x) <= reach / 2 && std::fabs(p.y - q.y) <= reach / 2)) continue;
            const auto apart = [](std::uint64_t u, std::uint64_t v) { return u > v ? u - v : v - u; };
            EXPECT_LE(apart(cellOf[a].row, cellOf[b].row), 1u) << "ends " << a << " and " << b;
            EXPECT_LE(apart(cellOf[a].column, cellOf[b].column), 1u) << "ends " << a << " and " << b;
        }
    }
}

TEST(EndPointGrid, FilesEveryFiniteEndNextToItsNeighbours) {
    struct GridCase {
        const char* name;
        double origin, unit, scale;
        bool farOut;  // one end at the largest double
    };
    const GridCase cases[] = {
        {"a plan near the origin", 0, 1, 1, false},
        {"negative coordinates", -50, 1, 1, false},
        {"one end far out", 0, 1, 1, true},
        {"at 1e10, beyond integer cell keys", 1e10, 1, 1, false},
        {"at 1e300", 1e300, 1e290, 1, true},
        {"a scale that overflows some ends", 1e300, 1e299, 1e-10, true},
        // 31 bits of rows and 31 of columns: numbered as a range, the ids'
        // high bits beside the keys.
        {"a spread of 62 bits of cells", -2e7, 4e6, 1, false},
    };
    for (const GridCase& c : cases) {
        std::mt19937 rng(3);
        TJGdata d;
        Lattice(d, rng, c.origin, c.unit, 150);
        d.LGrpScale[0] = c.scale;
        if (c.farOut) AddSegs(d, {{0, 0, 0.01, 0.005, 1}, {std::numeric_limits<double>::max(), 0, 1, 1, 1}});
        // All the bits a key has, then so few that rows and columns are
        // numbered by the keys that occur, then so few that cells are shared.
        for (int cellBits : {64, 12, 6, 2}) {
            SCOPED_TRACE(std::string(c.name) + ", cell bits " + std::to_string(cellBits));
            CheckGrid(d, 0.02, cellBits);
        }
    }
}

// One axis as wide as a key can be, the other without spread: the columns
// take all 64 bits of the key, the row none, and the ids lie beside.
TEST(EndPointGrid, FilesEndsWhenTheColumnsTakeTheWholeKey) {
    TJGdata d;
    const double most = std::numeric_limits<double>::max();
    AddSegs(d, {{-most, 0, 0, 0}, {0.005, 0, 1, 0}, {most, 0, 1e300, 0}, {1, 0, 1.004, 0}});
    CheckGrid(d, 0.02, 64);
}

}  // namespace
}  // namespace tolva
