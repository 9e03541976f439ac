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

// Keys and, where there are some, the payloads that move with them.
struct Pairs {
    std::uint64_t* keys;
    std::uint32_t* more;
};

template <bool kMore>
void Put(Pairs to, std::size_t at, Pairs from, std::size_t k) {
    to.keys[at] = from.keys[k];
    if constexpr (kMore) to.more[at] = from.more[k];
}

// Least significant digit first, each pass stable, from bits low up to
// high (where the keys agree from high up): src[0, n) ends up sorted in src
// or in dst, and the result says which.
template <bool kMore>
Pairs SortDigits(Pairs src, Pairs dst, std::size_t n, int low, int high) {
    const int digits = (high - low + kDigitBits - 1) / kDigitBits;
    std::array<std::array<std::size_t, kBuckets>, 64 / kDigitBits + 1> counts{};
    for (std::size_t k = 0; k < n; ++k) {
        for (int d = 0; d < digits; ++d)
            ++counts[static_cast<std::size_t>(d)][Digit(src.keys[k], low + d * kDigitBits)];
    }
    for (int d = 0; d < digits; ++d) {
        auto& count = counts[static_cast<std::size_t>(d)];
        if (!Starts(count, n)) continue;
        const int shift = low + d * kDigitBits;
        for (std::size_t k = 0; k < n; ++k) Put<kMore>(dst, count[Digit(src.keys[k], shift)]++, src, k);
        std::swap(src, dst);
    }
    return src;
}

// Room for n keys (and payloads) to sort in.
struct Room {
    Room(std::size_t n, bool more) : keys(n), more(more ? n : 0) {}
    Pairs Both() { return {keys.data(), more.data()}; }
    std::vector<std::uint64_t> keys;
    std::vector<std::uint32_t> more;
};

template <bool kMore>
void Sort(std::vector<std::uint64_t>& keys, std::vector<std::uint32_t>& more, int low, int high) {
    const std::size_t n = keys.size();
    const Pairs a{keys.data(), more.data()};
    if (n <= kInCache || high - low <= kDigitBits) {
        Room room(n, kMore);
        if (SortDigits<kMore>(a, room.Both(), n, low, high).keys != a.keys) {
            keys.swap(room.keys);
            more.swap(room.more);
        }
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
    for (std::size_t b = 0; b < kBuckets; ++b) {
        while (next[b] < end[b]) {
            std::uint64_t k = a.keys[next[b]];
            std::uint32_t m = kMore ? a.more[next[b]] : 0;
            for (std::size_t d = Digit(k, shift); d != b; d = Digit(k, shift)) {
                const std::size_t to = next[d]++;
                std::swap(k, a.keys[to]);
                if constexpr (kMore) std::swap(m, a.more[to]);
            }
            a.keys[next[b]] = k;
            if constexpr (kMore) a.more[next[b]] = m;
            ++next[b];
        }
    }
    Room room(largest, kMore);
    for (std::size_t b = 0; b < kBuckets; ++b) {
        const std::size_t count = end[b] - start[b];
        if (count < 2) continue;
        const Pairs part{a.keys + start[b], kMore ? a.more + start[b] : nullptr};
        const Pairs sorted = SortDigits<kMore>(part, room.Both(), count, low, shift);
        if (sorted.keys != part.keys) {
            std::copy(sorted.keys, sorted.keys + count, part.keys);
            if constexpr (kMore) std::copy(sorted.more, sorted.more + count, part.more);
        }
    }
}

}  // namespace

void SortByBitsFrom(std::vector<std::uint64_t>& keys, int low, std::vector<std::uint32_t>& more) {
    if (keys.size() < 2) return;
    // Only the bits in which some keys differ need sorting.
    std::uint64_t any = 0, all = ~std::uint64_t{0};
    for (const std::uint64_t k : keys) {
        any |= k;
        all &= k;
    }
    const std::uint64_t differ = low >= 64 ? 0 : (any ^ all) & ~std::uint64_t{0} << low;
    if (differ == 0) return;
    const int high = 64 - std::countl_zero(differ);
    low = std::countr_zero(differ);
    if (more.empty())
        Sort<false>(keys, more, low, high);
    else
        Sort<true>(keys, more, low, high);
}

}  // namespace tolva
