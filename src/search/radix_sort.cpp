#include "search/radix_sort.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <vector>

#include "search/in_parts.h"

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

// src[0, n) sorted on bits [low, high) where it stands, by way of room.
template <bool kMore>
void SortInRoom(Pairs src, Room& room, std::size_t n, int low, int high) {
    const Pairs sorted = SortDigits<kMore>(src, room.Both(), n, low, high);
    if (sorted.keys == src.keys) return;
    std::copy(sorted.keys, sorted.keys + n, src.keys);
    if constexpr (kMore) std::copy(sorted.more, sorted.more + n, src.more);
}

template <bool kMore>
void Sort(Pairs a, std::size_t n, int low, int high, std::size_t run) {
    if (n <= kInCache || high - low <= kDigitBits) {
        Room room(n, kMore);
        SortInRoom<kMore>(a, room, n, low, high);
        return;
    }
    // The highest bits first, in place: each key is swapped into the run of
    // its value there. The runs, small enough to stay in the cache, are then
    // sorted on the lower bits, with room to work in as large as the largest
    // run. Eight bits split a few million keys into such runs; more keys take
    // more bits.
    const int split =
        std::min(high - low, std::clamp(static_cast<int>(std::bit_width((n - 1) / std::max<std::size_t>(run, 1))),
                                        kDigitBits, 2 * kDigitBits));
    const int shift = high - split;
    const std::size_t values = std::size_t{1} << split;
    const auto top = [&](std::uint64_t k) { return static_cast<std::size_t>((k >> shift) & (values - 1)); };
    std::vector<std::size_t> next(values), end(values);
    for (std::size_t k = 0; k < n; ++k) ++next[top(a.keys[k])];
    std::size_t sum = 0, largest = 0;
    for (std::size_t b = 0; b < values; ++b) {
        largest = std::max(largest, next[b]);
        sum += next[b];
        next[b] = sum - next[b];
        end[b] = sum;
    }
    const std::vector<std::size_t> start = next;
    for (std::size_t b = 0; b < values; ++b) {
        while (next[b] < end[b]) {
            std::uint64_t k = a.keys[next[b]];
            std::uint32_t m = kMore ? a.more[next[b]] : 0;
            for (std::size_t d = top(k); d != b; d = top(k)) {
                const std::size_t to = next[d]++;
                std::swap(k, a.keys[to]);
                if constexpr (kMore) std::swap(m, a.more[to]);
            }
            a.keys[next[b]] = k;
            if constexpr (kMore) a.more[next[b]] = m;
            ++next[b];
        }
    }
    // The runs go to the parts in order, about as many keys to each part.
    const int parts = PartsFor(n);
    InParts(parts, [&](int p) {
        const std::size_t from = FirstOfPart(n, parts, p), to = FirstOfPart(n, parts, p + 1);
        Room room(largest, kMore);
        for (std::size_t b = 0; b < values; ++b) {
            // A run is the part's where it begins.
            if (start[b] < from || start[b] >= to) continue;
            const std::size_t count = end[b] - start[b];
            if (count < 2) continue;
            SortInRoom<kMore>({a.keys + start[b], kMore ? a.more + start[b] : nullptr}, room, count, low, shift);
        }
    });
}

}  // namespace

void SortByBitsFrom(std::span<std::uint64_t> keys, int low, std::span<std::uint32_t> more, std::size_t run) {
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
    const Pairs a{keys.data(), more.data()};
    if (more.empty())
        Sort<false>(a, keys.size(), low, high, run);
    else
        Sort<true>(a, keys.size(), low, high, run);
}

}  // namespace tolva
