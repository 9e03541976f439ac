/*
 * Checks SortByBits, which sorts 64-bit keys in place by the bits from low up to but not including
 * high. Keys builds inputs that carry each key's position in their low bits, so no two are equal;
 * the result is then checked for order on the chosen bits and, separately, for holding the same
 * keys as before. A second test sorts on all 64 bits and compares with std::sort.
 */
#include "search/radix_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace tolva {
namespace {

// Keys of a few shapes, each with its position in the input in the bits
// below low, so that a key lost or doubled shows.
struct SortCase {
    const char* name;
    std::size_t size;
    int low, high;
    std::uint64_t spread;  // the sorted bits are drawn below this
};

std::vector<std::uint64_t> Keys(const SortCase& c, std::mt19937_64& rng) {
    std::vector<std::uint64_t> keys(c.size);
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const std::uint64_t bits = c.spread == 0 ? 0 : rng() % c.spread;
        // Bits from high up are noise that must not take part in the order.
        const std::uint64_t above = c.high < 64 ? (rng() & ~std::uint64_t{0}) << c.high : 0;
        // The position needs the low bits to itself, so size must not exceed 1 << low: 70000 keys
        // against 2097152 at low 21. With low 20, bits 5 and k 3 give 5 * 1048576 + 3.
        keys[k] = above | bits << c.low | k;
    }
    return keys;
}

TEST(SortByBits, SortsOnTheGivenBitsAlone) {
    const SortCase cases[] = {
        {"empty", 0, 21, 64, 1000},
        {"one key", 1, 21, 64, 1000},
        {"all alike", 5000, 21, 64, 0},
        {"small, few values", 300, 21, 64, 4},
        {"small, wide values", 3000, 21, 64, std::uint64_t{1} << 40},
        {"large, split by the top digit", 70000, 21, 64, std::uint64_t{1} << 40},
        {"large, two values only", 40000, 21, 64, 2},
        {"large, most keys in one run", 50000, 21, 64, 300},
        {"large, narrow middle bits", 30000, 20, 40, std::uint64_t{1} << 20},
        {"large, one digit wide", 20000, 20, 28, 256},
    };
    std::mt19937_64 rng(5);
    for (const SortCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint64_t> keys = Keys(c, rng);
        const int width = c.high - c.low;
        const std::uint64_t mask = width >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << width) - 1;
        const auto bitsOf = [&](std::uint64_t k) { return (k >> c.low) & mask; };
        std::vector<std::uint64_t> before = keys;
        SortByBits(keys, c.low, c.high);
        // Keys alike in these bits may stand in any order.
        EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end(),
                                   [&](std::uint64_t a, std::uint64_t b) { return bitsOf(a) < bitsOf(b); }));
        std::sort(before.begin(), before.end());
        std::vector<std::uint64_t> after = keys;
        std::sort(after.begin(), after.end());
        EXPECT_EQ(after, before);
    }
}

TEST(SortByBits, SortsWholeKeysWhenAllBitsCount) {
    std::mt19937_64 rng(9);
    std::vector<std::uint64_t> keys(60000);
    // The shift varies the length of the keys: 60 leaves values from 0 to 15, with many repeats,
    // and 0 leaves all 64 bits.
    for (std::uint64_t& k : keys) k = rng() >> (rng() % 64);
    std::vector<std::uint64_t> expected = keys;
    std::sort(expected.begin(), expected.end());
    SortByBits(keys, 0, 64);
    EXPECT_EQ(keys, expected);
}

}  // namespace
}  // namespace tolva
