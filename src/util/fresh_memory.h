#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>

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

// Brings the pages of a fresh block in on a helper thread, ahead of its
// owner, who fills the block from the start. Where pages come four
// kilobytes at a time (Windows), the first touch of each page costs the
// system a fault however the pages were readied, and for an array of tens
// of megabytes those faults cost as much as filling it; a second core takes
// them on here.
//
// The helper writes one byte into each page, a slice at a time from the
// start of the block, and only where the owner has not come yet: the owner
// says how far it is about to write (Claim) before it writes there; the
// helper leaves everything below that mark alone, and a claim waits for a
// slice the helper is in the middle of. The helper keeps a bounded lead on
// the owner, so room that is never filled is not brought in, and it stops
// at the block's end or at Stop, which must come before the block is freed
// or moved (the destructor stops too). Where no thread can be started, the
// pages are left to their faults.
class FreshPages {
public:
    FreshPages() = default;
    ~FreshPages();
    FreshPages(const FreshPages&) = delete;
    FreshPages& operator=(const FreshPages&) = delete;

    // Starts on [p, p + bytes), of which the owner has already written the
    // bytes below `filled`; an earlier block is stopped first.
    void Start(void* p, std::size_t bytes, const void* filled);
    // The owner is about to write below `upTo`.
    void Claim(const void* upTo);
    // Waits for the helper to leave the block; it is the owner's again.
    void Stop();

private:
    void Work();
    // How far the helper is ahead of the owner; with the mutex held.
    std::size_t Lead() const;

    std::mutex m_mutex;
    std::condition_variable m_claimed;  // the owner moved on, or Stop
    std::condition_variable m_done;     // the helper finished a slice
    std::thread m_thread;
    char* m_end = nullptr;    // of the block
    char* m_claim = nullptr;  // the owner's below this
    char* m_next = nullptr;   // the helper's next slice, where not claimed
    // The helper is bringing in [m_busyFrom, m_busyTo) while m_busyTo is
    // not null, and waits for the owner while m_idle.
    char* m_busyFrom = nullptr;
    char* m_busyTo = nullptr;
    bool m_idle = false;
    bool m_stop = false;
};

}  // namespace tolva
