#include "util/fresh_memory.h"

#include <algorithm>
#include <cstdint>

#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
#endif
#ifdef _WIN32
#include "util/windows_api.h"
#endif

namespace tolva {

void PrepareFreshMemory(void* p, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // The advice takes whole pages: those that lie wholly inside.
    const long page = sysconf(_SC_PAGESIZE);
    if (page <= 0) return;
    const auto size = static_cast<std::uintptr_t>(page);
    const auto from = (reinterpret_cast<std::uintptr_t>(p) + size - 1) / size * size;
    const auto to = (reinterpret_cast<std::uintptr_t>(p) + bytes) / size * size;
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#elif defined(_WIN32)
    // Small slices stay within what a process may lock without asking for
    // a larger working set; a refused slice is simply left to its faults.
    constexpr std::size_t kSlice = std::size_t{64} << 10;
    char* const begin = static_cast<char*>(p);
    for (std::size_t done = 0; p && done < bytes; done += kSlice) {
        const std::size_t n = std::min(kSlice, bytes - done);
        if (VirtualLock(begin + done, n)) VirtualUnlock(begin + done, n);
    }
#else
    (void)p;
    (void)bytes;
#endif
}

}  // namespace tolva
