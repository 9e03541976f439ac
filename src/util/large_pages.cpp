/*
 * Shrinks a byte range to its whole pages and hints them to madvise; without MADV_HUGEPAGE it does
 * nothing.
 */
#include "util/large_pages.h"

#include <cstdint>

#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace tolva {

void AdviseLargePages(void* p, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // The advice takes whole pages: those that lie wholly inside.
    const long page = sysconf(_SC_PAGESIZE);
    if (page <= 0) return;
    const auto size = static_cast<std::uintptr_t>(page);
    // With 4096-byte pages, 10000 bytes at address 5000 become 8192 to 12288.
    const auto from = (reinterpret_cast<std::uintptr_t>(p) + size - 1) / size * size;
    const auto to = (reinterpret_cast<std::uintptr_t>(p) + bytes) / size * size;
    // A small block can leave to below from, and the unsigned length would wrap.
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#else
    (void)p;
    (void)bytes;
#endif
}

}  // namespace tolva
