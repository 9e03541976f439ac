#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tolva {

// Accepted pairs of segments a < b, added in any order, then grouped by a
// for the pair loop. While pairs are added they take 8 bytes each, in blocks
// that never move (a growing array would need its old and its new room at
// once); grouped, 4 bytes each and 4 bytes a segment. Grouping frees the
// blocks as it empties them, so there are never more than 12 bytes a pair.
class GapPairList {
public:
    void Add(int a, int b);
    // Moves the pairs of other, also not yet grouped, into this list.
    void Take(GapPairList&& other);
    std::size_t Size() const { return m_size; }

    // Call once, after the last Add, with the number of segments.
    void Group(int segments);
    // After Group: the b of segment a are Second()[First(a)] ..
    // Second()[First(a + 1) - 1], in increasing order.
    std::uint32_t First(int a) const { return m_first[static_cast<std::size_t>(a)]; }
    const std::vector<std::uint32_t>& Second() const { return m_second; }

private:
    std::vector<std::vector<std::uint64_t>> m_blocks;  // a * 2^32 + b
    std::size_t m_size = 0;
    std::vector<std::uint32_t> m_first, m_second;
};

}  // namespace tolva
