#include "search/radix_sort.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>

namespace tolva {

namespace {

constexpr int kDigitBits = 8;
constexpr std::size_t kBuckets = std::size_t{1} << kDigitBits;
// Below this many keys the whole sort runs in the cache.
constexpr std::size_t kInCache = std::size_t{1} << 13;

std::uint64_t Digit(std::uint64_t key, int shift) { return (key >> shift) & (kBuckets - 1); }

// Counts of each digit value turned into where each value's keys begin;
// false when all keys have the same digit.
bool Starts(std::array<std::size_t, kBuckets>& count, std::size_t keys) {
    std::size_t sum = 0;
    for (std::size_t& c : count) {
        if (c == keys) return false;
        const std::size_t n = c;
        c = sum;
        sum += n;
    }
    return true;
}

// Least significant digit first, each pass stable, from bits low up to
// high: src[0, n) ends up sorted in src or in dst, and the result says which.
std::uint64_t* SortDigits(std::uint64_t* src, std::uint64_t* dst, std::size_t n, int low, int high) {
    const int digits = (high - low + kDigitBits - 1) / kDigitBits;
    std::array<std::array<std::size_t, kBuckets>, 64 / kDigitBits + 1> counts{};
    for (std::size_t k = 0; k < n; ++k) {
        for (int d = 0; d < digits; ++d) ++counts[static_cast<std::size_t>(d)][Digit(src[k], low + d * kDigitBits)];
    }
    for (int d = 0; d < digits; ++d) {
        auto& count = counts[static_cast<std::size_t>(d)];
        if (!Starts(count, n)) continue;
        const int shift = low + d * kDigitBits;
        for (std::size_t k = 0; k < n; ++k) dst[count[Digit(src[k], shift)]++] = src[k];
        std::swap(src, dst);
    }
    return src;
}

}  // namespace

void SortByBits(std::vector<std::uint64_t>& keys, int low, int high) {
    if (keys.size() < 2) return;
    // Only the bits in which some keys differ need sorting.
    std::uint64_t any = 0, all = ~std::uint64_t{0};
    for (const std::uint64_t k : keys) {
        any |= k;
        all &= k;
    }
    std::uint64_t differ = any ^ all;
    if (high < 64) differ &= (std::uint64_t{1} << high) - 1;
    differ &= ~std::uint64_t{0} << low;
    if (differ == 0) return;
    high = 64 - std::countl_zero(differ);
    low = std::countr_zero(differ);

    if (keys.size() <= kInCache || high - low <= kDigitBits) {
        std::vector<std::uint64_t> other(keys.size());
        if (SortDigits(keys.data(), other.data(), keys.size(), low, high) != keys.data()) keys.swap(other);
        return;
    }
    // The highest digit first, in place: each key is swapped into the run of
    // its digit value. The runs, a few thousand keys each, are then sorted
    // on the lower bits while they sit in the cache, with room to work in as
    // large as the largest run.
    const int shift = high - kDigitBits;
    std::array<std::size_t, kBuckets> next{};
    for (const std::uint64_t k : keys) ++next[Digit(k, shift)];
    std::array<std::size_t, kBuckets> end{};
    std::size_t sum = 0, largest = 0;
    for (std::size_t b = 0; b < kBuckets; ++b) {
        largest = std::max(largest, next[b]);
        sum += next[b];
        next[b] = sum - next[b];
        end[b] = sum;
    }
    const std::array<std::size_t, kBuckets> start = next;
    std::uint64_t* const a = keys.data();
    for (std::size_t b = 0; b < kBuckets; ++b) {
        while (next[b] < end[b]) {
            std::uint64_t k = a[next[b]];
            for (std::size_t d = Digit(k, shift); d != b; d = Digit(k, shift)) std::swap(k, a[next[d]++]);
            a[next[b]++] = k;
        }
    }
    std::vector<std::uint64_t> room(largest);
    for (std::size_t b = 0; b < kBuckets; ++b) {
        const std::size_t n = end[b] - start[b];
        if (n < 2) continue;
        const std::uint64_t* sorted = SortDigits(a + start[b], room.data(), n, low, shift);
        if (sorted != a + start[b]) std::copy(sorted, sorted + n, a + start[b]);
    }
}

}  // namespace tolva
