#pragma once

#include <cstdint>
#include <vector>

namespace tolva {

// Sorts keys from least to greatest, each id moving with its key (ids[k]
// belongs to keys[k]; both have the same length); keys that are equal come
// out with their ids in an order of their own. A radix sort over the bits in
// which the keys differ: a large array is split in place by its highest
// eight of them, and each part, small enough to stay in the cache, is sorted
// eight bits a pass from the lowest up, leaving out a pass where the part's
// keys agree. Takes room for as many pairs as the largest part holds.
void SortByKey(std::vector<std::uint64_t>& keys, std::vector<std::uint32_t>& ids);

}  // namespace tolva
