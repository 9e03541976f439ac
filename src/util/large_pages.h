#pragma once

#include <cstddef>

namespace tolva {

// Tells the system that the memory [p, p + bytes), fresh and about to be
// filled, would best be backed by large pages. Filling a large array page by
// page costs a fault for every few kilobytes, and on some systems that is
// most of the time it takes to read a big drawing. Only a hint: where the
// system takes no such advice (or not for this memory) nothing changes.
void AdviseLargePages(void* p, std::size_t bytes);

}  // namespace tolva
