#pragma once

#include <string_view>

namespace tolva {

// A seam for the tests of out of memory: throws std::bad_alloc when the
// environment variable TOLVA_OUT_OF_MEMORY_AT names step ("search", "plan"
// or "write"), as a real shortage would at that step of a run. Reached by
// the programs themselves, so that a test can start the real window or the
// checker and see what a user would see; without the variable it does
// nothing.
void OutOfMemoryProbe(std::string_view step);

}  // namespace tolva
