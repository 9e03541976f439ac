#pragma once

#include <algorithm>
#include <cstddef>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace tolva {

// The fewest items of cheap, even work (end points, keys) worth a thread of
// their own: a quarter of a million take about a millisecond, far more than
// starting a thread. The tests lower it, so that small drawings are cut into
// parts as large ones are.
inline std::size_t& ItemsPerPart() {
    static std::size_t items = std::size_t{1} << 18;
    return items;
}

// How many parts to cut `items` items into: one for a small drawing, never
// more than the machine has cores, nor more than eight.
inline int PartsFor(std::size_t items) {
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    return static_cast<int>(
        std::clamp<std::size_t>(items / std::max<std::size_t>(ItemsPerPart(), 1), 1, std::min<std::size_t>(cores, 8)));
}

// Hands parts 1 to parts - 1 of a job to the workers that stay waiting
// between jobs, does part 0 and whatever parts no worker has taken yet on
// the caller's thread, and returns when all are done: starting threads anew
// for every step of a search costs about a millisecond each time, as much as
// the step itself. False, doing nothing, while the workers serve another job
// (a job started from within a part, or from another thread at once).
using PartCall = void (*)(const void* job, int part);
bool InPartsOnWorkers(int parts, PartCall call, const void* job);

// The first exception the parts of a job throw (an allocation that fails),
// kept to be thrown again on the caller's thread once every part is done:
// a part's thread must not end the program with it, nor leave the others
// working on what the caller gives up.
class PartFailure {
public:
    void Keep() noexcept {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_first) m_first = std::current_exception();
    }
    void Rethrow() const {
        if (m_first) std::rethrow_exception(m_first);
    }

private:
    std::mutex m_mutex;
    std::exception_ptr m_first;
};

// Calls f(part) for every part from 0 to parts - 1, the parts at once on
// threads of their own, the caller's thread taking part 0, and returns when
// all are done. Where no thread can be started, the caller does that part
// itself. What a part throws is thrown on once all parts are done.
template <class F>
void InParts(int parts, const F& f) {
    if (parts <= 1) {
        f(0);
        return;
    }
    PartFailure failure;
    const auto part = [&](int p) noexcept {
        try {
            f(p);
        } catch (...) {
            failure.Keep();
        }
    };
    using Part = decltype(part);
    const PartCall call = [](const void* job, int p) { (*static_cast<const Part*>(job))(p); };
    if (!InPartsOnWorkers(parts, call, &part)) {
        std::vector<std::thread> threads;
        threads.reserve(static_cast<std::size_t>(parts - 1));
        for (int p = 1; p < parts; ++p) {
            try {
                threads.emplace_back(part, p);
            } catch (...) {
                part(p);
            }
        }
        part(0);
        for (std::thread& t : threads) t.join();
    }
    failure.Rethrow();
}

// Items [First(p), First(p + 1)) of `items` are part p's.
inline std::size_t FirstOfPart(std::size_t items, int parts, int p) {
    return items / static_cast<std::size_t>(parts) * static_cast<std::size_t>(p) +
           std::min(items % static_cast<std::size_t>(parts), static_cast<std::size_t>(p));
}

}  // namespace tolva
