#pragma once

#include <cmath>
#include <cstdint>

namespace tolva {

// The key of a coordinate beyond the integer keys (see CellKey).
std::int64_t CellKeyOfBits(double v);

// Column or row of a square grid whose cells are 1 / perUnit wide: two
// coordinates at most half a cell apart get keys that differ by at most 1,
// and the key never falls as the coordinate grows. It is floor(v * perUnit):
// a product, not a quotient, as it is taken for every end point, and
// rounding keeps either one monotonic.
//
// floor(v * perUnit) is only an integer key while it is small: with cells
// of 2e-10 and a coordinate of 1e8 it is already 5e17, and for 1e300 (or a
// product that overflows) it is out of any integer's range. Beyond 2^62
// cells, though, neighbouring doubles lie hundreds of cells apart, so "within
// half a cell" can only mean "equal": such a coordinate gets a key of its own
// made from its bits, well clear of the integer keys, and no arithmetic on a
// key can overflow. Expects a finite coordinate and a positive, finite perUnit.
inline std::int64_t CellKey(double v, double perUnit) {
    const double q = v * perUnit;
    if (!(std::fabs(q) < 0x1p62)) return CellKeyOfBits(v);
    // floor(q) without a library call: truncation, one less below zero.
    const auto t = static_cast<std::int64_t>(q);
    return static_cast<double>(t) > q ? t - 1 : t;
}

// Hash of a grid cell for open-addressing tables.
std::uint64_t CellHash(std::int64_t kx, std::int64_t ky);

}  // namespace tolva
