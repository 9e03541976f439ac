#include "search/radix_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace tolva {
namespace {

struct SortCase {
    const char* name;
    std::size_t size;
    int low;
    std::uint64_t spread;  // the sorted bits are drawn below this
};

TEST(SortByBitsFrom, SortsOnTheBitsFromLowUpAlone) {
    const SortCase cases[] = {
        {"empty", 0, 21, 1000},
        {"one key", 1, 21, 1000},
        {"all alike", 5000, 21, 0},
        {"small, few values", 300, 21, 4},
        {"small, wide values", 3000, 21, std::uint64_t{1} << 40},
        {"small, one digit wide", 3000, 20, 256},
        {"large, split by the top digit", 70000, 21, std::uint64_t{1} << 40},
        {"large, two values only", 40000, 21, 2},
        {"large, most keys in one run", 50000, 21, 300},
        {"large, one digit wide", 20000, 20, 256},
        {"large, whole keys", 60000, 0, ~std::uint64_t{0}},
    };
    std::mt19937_64 rng(5);
    for (const SortCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each key carries its place in the input below low, so that a key
        // lost or doubled shows.
        std::vector<std::uint64_t> keys(c.size);
        for (std::size_t k = 0; k < keys.size(); ++k) {
            const std::uint64_t bits = c.spread == 0 ? 0 : rng() % c.spread;
            keys[k] = c.low == 0 ? bits : bits << c.low | k;
        }
        std::vector<std::uint64_t> before = keys;
        SortByBitsFrom(keys, c.low);
        EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end(),
                                   [&](std::uint64_t a, std::uint64_t b) { return a >> c.low < b >> c.low; }));
        std::sort(before.begin(), before.end());
        std::vector<std::uint64_t> after = keys;
        std::sort(after.begin(), after.end());
        EXPECT_EQ(after, before);
    }
}

}  // namespace
}  // namespace tolva
