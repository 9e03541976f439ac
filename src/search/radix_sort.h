#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace tolva {

// Sorts keys by their bits from `low` up alone; keys that agree there come
// out in an order of their own, so the bits below low may carry a payload
// that takes no part. When `more` is not empty it holds one more payload per
// key (more[k] belongs to keys[k]), which moves with its key. A radix sort
// over the bits in which the keys differ: a large array is split in place by
// its highest eight of them (more for more than a few million keys), and
// each part, small enough to stay in the cache, is sorted eight bits a pass
// from the lowest up, leaving out a pass where the part's keys agree. Takes
// room for as many keys as the largest part holds. `run` is the most keys a
// part should hold to stay in the cache; the tests lower it.
constexpr std::size_t kSortRun = std::size_t{1} << 15;
void SortByBitsFrom(std::span<std::uint64_t> keys, int low, std::span<std::uint32_t> more, std::size_t run = kSortRun);

}  // namespace tolva
