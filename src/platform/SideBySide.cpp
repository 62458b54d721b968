// The threads that work side by side with a caller, kept for the process:
// a thread made for each call costs a stack mapped and unmapped, and a
// load or a save asks several times.
#include "platform/SideBySide.h"

#include <malloc.h>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace platform::sidebyside {

namespace {

struct Job {
    const std::function<void()>* task = nullptr;
    std::mutex mutex;
    std::condition_variable through;
    int running = 0;
    // Once the caller's own call is through, no helper starts the task:
    // the task, and what it refers to, end with the caller's frame.
    bool closed = false;
};

// Every heap is made, and grown, with this much room ready, and keeps this
// much free room at its end. Grown page by page instead, helpers decoding
// side by side took the process's memory-map lock once per page, and waited
// on each other for it longer than they decoded. Set before main, so that
// the main thread's heap grows in the same steps.
constexpr int kHeapRoomBytes = 16 << 20;
[[maybe_unused]] const bool heapRoomSet = mallopt(M_TOP_PAD, kHeapRoomBytes) == 1;

class Pool {
public:
    Pool()
    {
        const unsigned threads = std::max(1u, std::thread::hardware_concurrency()) - 1;
        m_threads.reserve(threads);
        for (unsigned i = 0; i < threads; ++i)
            m_threads.emplace_back([this] { serve(); });
    }

    ~Pool()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_all();
        for (std::thread& thread : m_threads)
            thread.join();
    }

    size_t size() const { return m_threads.size(); }

    void post(const std::shared_ptr<Job>& job, size_t helpers)
    {
        {
            std::lock_guard lock(m_mutex);
            for (size_t i = 0; i < helpers; ++i)
                m_queue.push_back(job);
        }
        if (helpers == 1)
            m_wake.notify_one();
        else
            m_wake.notify_all();
    }

private:
    void serve()
    {
        for (;;) {
            std::shared_ptr<Job> job;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
                if (m_queue.empty())
                    return;
                job = std::move(m_queue.front());
                m_queue.pop_front();
            }
            {
                std::lock_guard lock(job->mutex);
                if (job->closed)
                    continue;
                ++job->running;
            }
            (*job->task)();
            std::lock_guard lock(job->mutex);
            if (--job->running == 0)
                job->through.notify_all();
        }
    }

    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::shared_ptr<Job>> m_queue;
    bool m_stopping = false;
};

Pool& pool()
{
    static Pool threads;
    return threads;
}

} // namespace

void runWithHelpers(size_t helpers, const std::function<void()>& task)
{
    Pool& threads = pool();
    helpers = std::min(helpers, threads.size());
    if (helpers == 0) {
        task();
        return;
    }
    const auto job = std::make_shared<Job>();
    job->task = &task;
    threads.post(job, helpers);
    task();
    std::unique_lock lock(job->mutex);
    job->closed = true;
    job->through.wait(lock, [&job] { return job->running == 0; });
}

} // namespace platform::sidebyside
