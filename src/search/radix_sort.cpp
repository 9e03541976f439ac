#include "search/radix_sort.h"

#include <array>
#include <cstddef>

namespace tolva {

namespace {

constexpr int kDigitBits = 8;
constexpr std::size_t kBuckets = std::size_t{1} << kDigitBits;

}  // namespace

void SortByBits(std::vector<std::uint64_t>& keys, int low, int high) {
    if (keys.size() < 2 || high <= low) return;
    const int digits = (high - low + kDigitBits - 1) / kDigitBits;
    // One read counts every digit; the mask keeps bits from high up out of the last one.
    const std::uint64_t mask = high >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << high) - 1;
    std::vector<std::array<std::size_t, kBuckets>> counts(static_cast<std::size_t>(digits));
    for (const std::uint64_t k : keys) {
        const std::uint64_t bits = (k & mask) >> low;
        for (int d = 0; d < digits; ++d) ++counts[static_cast<std::size_t>(d)][(bits >> (d * kDigitBits)) & (kBuckets - 1)];
    }
    std::vector<std::uint64_t> other;
    for (int d = 0; d < digits; ++d) {
        std::array<std::size_t, kBuckets>& count = counts[static_cast<std::size_t>(d)];
        bool allAlike = false;
        std::size_t sum = 0;
        for (std::size_t& c : count) {
            allAlike = allAlike || c == keys.size();
            const std::size_t n = c;
            c = sum;
            sum += n;
        }
        if (allAlike) continue;
        other.resize(keys.size());
        const int shift = low + d * kDigitBits;
        for (const std::uint64_t k : keys) other[count[((k & mask) >> shift) & (kBuckets - 1)]++] = k;
        keys.swap(other);
    }
}

}  // namespace tolva
