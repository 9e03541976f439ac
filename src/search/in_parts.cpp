#include "search/in_parts.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace tolva {

namespace {

// One job: its parts taken in turn by whoever comes first, the caller
// included, so that it is done even when no worker wakes for it.
struct Job {
    PartCall call = nullptr;
    const void* data = nullptr;
    int parts = 0;
    std::atomic<int> next{1};
    int finished = 0;  // parts 1.. done, under the workers' mutex
    int helpers = 0;   // workers taking parts of it, under the workers' mutex
};

class Workers {
public:
    static Workers& Get() {
        // Never destroyed: the workers wait for the process to end.
        static Workers* const workers = new Workers();
        return *workers;
    }

    bool Run(int parts, PartCall call, const void* data) {
        if (m_busy.exchange(true, std::memory_order_acquire)) return false;
        Job job;
        job.call = call;
        job.data = data;
        job.parts = parts;
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_job = &job;
            ++m_generation;
        }
        m_wake.notify_all();
        call(data, 0);
        Take(job);
        std::unique_lock<std::mutex> lock(m_mutex);
        m_done.wait(lock, [&] { return job.finished == parts - 1 && job.helpers == 0; });
        m_job = nullptr;
        m_busy.store(false, std::memory_order_release);
        return true;
    }

private:
    Workers() {
        const int count = static_cast<int>(std::min(std::max(1u, std::thread::hardware_concurrency()), 8u)) - 1;
        for (int i = 0; i < count; ++i) {
            try {
                std::thread([this] { Work(); }).detach();
            } catch (const std::system_error&) {
                break;  // the caller does the parts no worker takes
            }
        }
    }

    void Work() {
        std::uint64_t seen = 0;
        for (;;) {
            Job* job = nullptr;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_wake.wait(lock, [&] { return m_generation != seen; });
                seen = m_generation;
                job = m_job;
                if (job == nullptr) continue;
                ++job->helpers;
            }
            Take(*job);
            {
                const std::lock_guard<std::mutex> lock(m_mutex);
                --job->helpers;
            }
            m_done.notify_all();
        }
    }

    void Take(Job& job) {
        for (int part = job.next.fetch_add(1); part < job.parts; part = job.next.fetch_add(1)) {
            job.call(job.data, part);
            const std::lock_guard<std::mutex> lock(m_mutex);
            ++job.finished;
        }
    }

    std::atomic<bool> m_busy{false};  // a job is being done
    std::mutex m_mutex;
    std::condition_variable m_wake, m_done;
    std::uint64_t m_generation = 0;
    Job* m_job = nullptr;
};

}  // namespace

bool InPartsOnWorkers(int parts, PartCall call, const void* job) { return Workers::Get().Run(parts, call, job); }

}  // namespace tolva
