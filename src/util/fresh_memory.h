#pragma once

#include <cstddef>

namespace tolva {

// Readies the fresh memory [p, p + bytes), about to be filled, so that
// filling it costs few page faults. Filling a large array page by page costs
// a fault for every page, and on some systems that is most of the time it
// takes to read a big drawing. Where the system takes advice (Linux) the
// memory is asked to come in large pages. Windows gives large pages only to
// privileged programs, so there the pages are brought in a slice at a time
// instead: each slice locked into memory and let go at once, one call for
// many pages. Only an optimisation: where the system refuses, nothing
// changes, and what the memory holds is never touched.
void PrepareFreshMemory(void* p, std::size_t bytes);

}  // namespace tolva
