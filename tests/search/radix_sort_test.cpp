#include "search/radix_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace tolva {
namespace {

struct SortCase {
    const char* name;
    std::size_t size;
    std::uint64_t spread;  // the keys are drawn below this
    int shift;             // and shifted up this far
};

TEST(SortByKey, SortsTheKeysAndEachIdMovesWithItsKey) {
    const SortCase cases[] = {
        {"empty", 0, 1000, 0},
        {"one key", 1, 1000, 0},
        {"all alike", 5000, 1, 21},
        {"small, few values", 300, 4, 21},
        {"small, wide values", 3000, std::uint64_t{1} << 40, 21},
        {"small, one digit wide", 3000, 256, 20},
        {"large, split by the top digit", 70000, std::uint64_t{1} << 40, 21},
        {"large, two values only", 40000, 2, 21},
        {"large, most keys in one run", 50000, 300, 21},
        {"large, one digit wide", 20000, 256, 20},
        {"large, whole keys", 60000, 0, 0},
    };
    std::mt19937_64 rng(5);
    for (const SortCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each key's id is its place in the input, so that a pair lost,
        // doubled or torn apart shows.
        std::vector<std::uint64_t> keys(c.size);
        std::vector<std::uint32_t> ids(c.size);
        std::vector<std::pair<std::uint64_t, std::uint32_t>> before;
        for (std::size_t k = 0; k < keys.size(); ++k) {
            keys[k] = (c.spread == 0 ? rng() : rng() % c.spread) << c.shift;
            ids[k] = static_cast<std::uint32_t>(k);
            before.emplace_back(keys[k], ids[k]);
        }
        SortByKey(keys, ids);
        ASSERT_EQ(ids.size(), keys.size());
        EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
        std::vector<std::pair<std::uint64_t, std::uint32_t>> after;
        for (std::size_t k = 0; k < keys.size(); ++k) after.emplace_back(keys[k], ids[k]);
        std::sort(before.begin(), before.end());
        std::sort(after.begin(), after.end());
        EXPECT_EQ(after, before);
    }
}

}  // namespace
}  // namespace tolva
