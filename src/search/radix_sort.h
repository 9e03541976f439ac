#pragma once

#include <cstdint>
#include <vector>

namespace tolva {

// Sorts keys by their bits low to high - 1 alone, keeping the order of keys
// that agree there (so the bits below low may carry a payload). A radix sort
// over the bits in which the keys differ: a large array is split once by its
// highest eight of them, and each part, small enough to stay in the cache,
// is sorted eight bits a pass from the lowest up, leaving out a pass where
// the part's keys agree. Takes a second array of the same size.
void SortByBits(std::vector<std::uint64_t>& keys, int low, int high);

}  // namespace tolva
