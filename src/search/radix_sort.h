#pragma once

#include <cstdint>
#include <vector>

namespace tolva {

// Sorts keys by their bits low to high - 1 alone, keeping the order of keys
// that agree there (so the bits below low may carry a payload). Eight bits a
// pass, and a pass is left out where every key has the same eight bits:
// keys that span 40 bits take five passes over the array and one array of
// the same size beside it.
void SortByBits(std::vector<std::uint64_t>& keys, int low, int high);

}  // namespace tolva
