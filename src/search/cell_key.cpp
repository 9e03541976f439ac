#include "search/cell_key.h"

#include <bit>
#include <cmath>

namespace tolva {

namespace {

constexpr std::int64_t kBitKeyBase = std::int64_t{1} << 62;

// The 64-bit finaliser of MurmurHash3: every input bit reaches every output bit.
std::uint64_t Mix(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    return h;
}

}  // namespace

std::int64_t CellKeyOfBits(double v) {
    // The bits of |v| are below 2^63; shifted they stay below 2^61, so the key
    // and its neighbours fit. Doubles that differ only in their two lowest
    // bits share a key, which only adds a few candidates to look at.
    const auto bits = static_cast<std::int64_t>(std::bit_cast<std::uint64_t>(std::fabs(v)) >> 2);
    return v > 0 ? kBitKeyBase + bits : -(kBitKeyBase + bits);
}

std::uint64_t CellHash(std::int64_t kx, std::int64_t ky) {
    return Mix(static_cast<std::uint64_t>(ky) ^ Mix(static_cast<std::uint64_t>(kx)));
}

}  // namespace tolva
