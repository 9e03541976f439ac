#include "util/fresh_memory.h"

#include <algorithm>
#include <cstdint>
#include <system_error>

#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
#endif
#ifdef _WIN32
#include "util/windows_api.h"
#endif

namespace tolva {

namespace {

// Pages are at least this large; a slice is what is readied in one go. The
// helper keeps no further than the lead ahead of the owner, so that room an
// array never comes to fill is not brought in far, and once that far ahead
// it waits until the owner has used up half the lead.
constexpr std::uintptr_t kPage = 4096;
constexpr std::size_t kSlice = std::size_t{64} << 10;
constexpr std::size_t kLead = std::size_t{8} << 20;

}  // namespace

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

namespace {

char* PageAbove(const void* p) {
    const auto a = reinterpret_cast<std::uintptr_t>(p);
    return reinterpret_cast<char*>((a + kPage - 1) / kPage * kPage);
}

// Brings in the pages that begin in [from, to).
void BringIn([[maybe_unused]] char* from, char* to) {
#ifdef _WIN32
    PrepareFreshMemory(from, static_cast<std::size_t>(to - from));
#endif
    for (char* page = PageAbove(from); page < to; page += kPage) *static_cast<volatile char*>(page) = 0;
}

}  // namespace

FreshPages::~FreshPages() { Stop(); }

void FreshPages::Start(void* p, std::size_t bytes, const void* filled) {
    Stop();
    char* const begin = static_cast<char*>(p);
    if (!begin || bytes == 0) return;
#ifndef _WIN32
    // Large pages, where the system gives them, are asked for once for the
    // whole block.
    PrepareFreshMemory(p, bytes);
#endif
    m_claim = m_next = std::max(begin, PageAbove(filled));
    m_end = begin + bytes;
    m_stop = false;
    if (m_end <= m_next) return;
    try {
        m_thread = std::thread(&FreshPages::Work, this);
    } catch (const std::system_error&) {
        // Left to the faults.
    }
}

void FreshPages::Claim(const void* upTo) {
    char* const mark = PageAbove(upTo);
    std::unique_lock lock(m_mutex);
    if (mark <= m_claim) return;
    m_claim = mark;
    if (m_idle && Lead() < kLead / 2) m_claimed.notify_one();
    m_done.wait(lock, [this] { return !m_busyTo || m_busyFrom >= m_claim; });
}

void FreshPages::Stop() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_claimed.notify_one();
    if (m_thread.joinable()) m_thread.join();
}

std::size_t FreshPages::Lead() const { return static_cast<std::size_t>(std::max(m_next, m_claim) - m_claim); }

void FreshPages::Work() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        char* const from = std::max(m_next, m_claim);
        if (m_stop || from >= m_end) return;
        if (Lead() >= kLead) {
            m_idle = true;
            m_claimed.wait(lock, [this] { return m_stop || Lead() < kLead / 2; });
            m_idle = false;
            continue;
        }
        char* const to = static_cast<std::size_t>(m_end - from) > kSlice ? from + kSlice : m_end;
        m_next = to;
        m_busyFrom = from;
        m_busyTo = to;
        lock.unlock();
        BringIn(from, to);
        lock.lock();
        m_busyTo = nullptr;
        m_done.notify_all();
    }
}

}  // namespace tolva
