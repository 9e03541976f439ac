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
    bool more;             // with a payload array beside the keys
    std::size_t run = kSortRun;
};

TEST(SortByBitsFrom, SortsOnTheBitsFromLowUpAloneAndMovesThePayloads) {
    const SortCase cases[] = {
        {"empty", 0, 21, 1000, false},
        {"one key", 1, 21, 1000, true},
        {"all alike", 5000, 21, 0, true},
        {"small, few values", 300, 21, 4, false},
        {"small, wide values", 3000, 21, std::uint64_t{1} << 40, true},
        {"small, one digit wide", 3000, 20, 256, false},
        {"large, split by the top digit", 70000, 21, std::uint64_t{1} << 40, false},
        {"large, split by the top digit, with payloads", 70000, 17, std::uint64_t{1} << 46, true},
        {"large, two values only", 40000, 21, 2, true},
        {"large, most keys in one run", 50000, 21, 300, false},
        {"large, one digit wide", 20000, 20, 256, true},
        {"large, whole keys", 60000, 0, ~std::uint64_t{0}, false},
        {"large, whole keys with payloads", 60000, 0, ~std::uint64_t{0}, true},
        // Short runs for the cache, as tens of millions of keys meet them:
        // split by more than eight bits.
        {"split by thirteen bits", 70000, 21, std::uint64_t{1} << 40, true, 16},
        {"split by sixteen bits, as wide as the keys differ", 70000, 21, std::uint64_t{1} << 16, false, 1},
    };
    std::mt19937_64 rng(5);
    for (const SortCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each key carries its place in the input below low, and its payload
        // is that place too, so that a key lost or doubled, or a payload torn
        // from its key, shows.
        const std::uint64_t lowMask = c.low == 0 ? 0 : (std::uint64_t{1} << c.low) - 1;
        std::vector<std::uint64_t> keys(c.size);
        std::vector<std::uint32_t> more(c.more ? c.size : 0);
        for (std::size_t k = 0; k < keys.size(); ++k) {
            const std::uint64_t bits = c.spread == 0 ? 0 : rng() % c.spread;
            keys[k] = c.low == 0 ? bits : bits << c.low | k;
            if (c.more) more[k] = static_cast<std::uint32_t>(k);
        }
        std::vector<std::uint64_t> before = keys;
        SortByBitsFrom(keys, c.low, more, c.run);
        EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end(),
                                   [&](std::uint64_t a, std::uint64_t b) { return a >> c.low < b >> c.low; }));
        if (c.more) {
            ASSERT_EQ(more.size(), keys.size());
            std::vector<std::uint64_t> byPayload(keys.size());
            for (std::size_t k = 0; k < keys.size(); ++k) {
                if (c.low > 0) {
                    EXPECT_EQ(keys[k] & lowMask, more[k]) << "position " << k;
                }
                byPayload[more[k]] = keys[k];
            }
            EXPECT_EQ(byPayload, before);
        }
        std::sort(before.begin(), before.end());
        std::vector<std::uint64_t> after = keys;
        std::sort(after.begin(), after.end());
        EXPECT_EQ(after, before);
    }
}

}  // namespace
}  // namespace tolva
