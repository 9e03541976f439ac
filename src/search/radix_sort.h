#pragma once

#include <cstdint>
#include <vector>

namespace tolva {

// Sorts keys by their bits from `low` up alone; keys that agree there come
// out in an order of their own, so the bits below low may carry a payload
// that takes no part. When `more` is not empty it holds one more payload per
// key (more[k] belongs to keys[k]), which moves with its key. A radix sort
// over the bits in which the keys differ: a large array is split in place by
// its highest eight of them, and each part, small enough to stay in the
// cache, is sorted eight bits a pass from the lowest up, leaving out a pass
// where the part's keys agree. Takes room for as many keys as the largest
// part holds.
void SortByBitsFrom(std::vector<std::uint64_t>& keys, int low, std::vector<std::uint32_t>& more);

}  // namespace tolva
