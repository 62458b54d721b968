#pragma once

#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

// A private serial queue: one worker thread runs the blocks one at a time,
// in the order they were queued. Results go back to the main thread with
// RunLoop::main().performOnMainQueue. The destructor runs what is already
// queued, then ends the worker; it must not run on the queue itself.
class SerialQueue {
public:
    explicit SerialQueue(const QString& label);
    ~SerialQueue();
    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    QString label() const { return m_label; }

    // From any thread; never waits.
    void async(std::function<void()> work);
    // Waits until the block has run on the worker. Called on the worker
    // itself it runs the block inline, which would otherwise deadlock.
    void sync(std::function<void()> work);

    // True on the worker thread of this queue.
    bool isCurrent() const;

private:
    void run();

    const QString m_label;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_work;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace platform
