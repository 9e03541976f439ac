#pragma once

#include <cstdint>
#include <vector>

namespace tolva {

// Numbers the rows (or the columns) of the end-point grid from 0 so that
// neighbouring grid keys get neighbouring numbers and keys two or more apart
// never do. Mostly that is the key less the smallest key. When the keys span
// more than the bits the grid can spare (a drawing with one point far out,
// coordinates of 1e300), the keys that occur are numbered in order instead,
// a step of one between neighbours and of two across a gap, so that the
// numbers never need more than two for each end point.
class AxisCode {
public:
    // The keys from least to greatest, as a range.
    AxisCode(std::int64_t least, std::int64_t greatest);
    // Only the keys that occur, in any order and with repeats.
    explicit AxisCode(std::vector<std::int64_t> keys);

    // Expects a key in the range or among the keys given.
    std::uint64_t Code(std::int64_t key) const { return m_keys.empty() ? Above(key, m_least) : KeptCode(key); }
    // Bits of the greatest number.
    int Bits() const { return m_bits; }

private:
    // The difference of two keys in unsigned arithmetic: CellKey keeps every
    // key below 2^62 + 2^61 either way, so no difference wraps.
    static std::uint64_t Above(std::int64_t key, std::int64_t least) {
        return static_cast<std::uint64_t>(key) - static_cast<std::uint64_t>(least);
    }
    std::uint64_t KeptCode(std::int64_t key) const;

    std::int64_t m_least = 0;
    int m_bits = 0;
    std::vector<std::int64_t> m_keys;    // empty for a range
    std::vector<std::uint64_t> m_codes;  // m_codes[k] is the number of m_keys[k]
};

}  // namespace tolva
