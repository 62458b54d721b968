/*
 * Checks that a queue with one worker thread runs blocks singly and in order, whether they are
 * queued without waiting or waited for. Tests use an empty or short synchronous block as a
 * barrier, after which results can be read from the test thread. The last test sends results on
 * through the main run loop, which has to be spun to receive them.
 */
#include "platform/SerialQueue.h"

#include "platform/RunLoop.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

using platform::RunLoop;
using platform::SerialQueue;

namespace {

TEST(SerialQueueTest, RunsBlocksOneAtATimeInTheOrderQueuedFromSeveralThreads)
{
    SerialQueue queue(QStringLiteral("test.serial"));
    std::mutex mutex;
    std::vector<int> order;
    std::atomic<int> running{0};
    std::atomic<bool> overlapped{false};
    // The base marks the producer: values below 1000 come from the first thread, the rest from the
    // second.
    auto produce = [&](int base) {
        for (int index = 0; index < 200; ++index)
            queue.async([&, value = base + index] {
                // The old count is non-zero only if another block is still between its add and its
                // subtract.
                if (running.fetch_add(1) != 0)
                    overlapped = true;
                {
                    std::lock_guard lock(mutex);
                    order.push_back(value);
                }
                running.fetch_sub(1);
            });
    };
    std::thread first(produce, 0);
    std::thread second(produce, 1000);
    first.join();
    second.join();
    // Returns after all 400 earlier blocks have run, so the list can be read below without the
    // lock.
    queue.sync([] {});

    EXPECT_FALSE(overlapped);
    ASSERT_EQ(order.size(), 400u);
    // Each producer's blocks keep their own order.
    int lastFirst = -1;
    // One below the second base, so that the first value expected is 1000.
    int lastSecond = 999;
    for (int value : order) {
        int& last = value < 1000 ? lastFirst : lastSecond;
        EXPECT_EQ(value, last + 1);
        last = value;
    }
}

TEST(SerialQueueTest, SyncWaitsForEarlierBlocksAndRunsOnTheWorker)
{
    SerialQueue queue(QStringLiteral("test.serial"));
    std::vector<int> order;
    std::thread::id worker;
    queue.async([&] { order.push_back(1); });
    queue.sync([&] {
        order.push_back(2);
        worker = std::this_thread::get_id();
    });
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_NE(worker, std::this_thread::get_id());
    EXPECT_FALSE(queue.isCurrent());

    bool current = false;
    bool nestedRan = false;
    queue.sync([&] {
        current = queue.isCurrent();
        // Inline on the worker instead of a deadlock.
        queue.sync([&] { nestedRan = true; });
    });
    EXPECT_TRUE(current);
    EXPECT_TRUE(nestedRan);
}

TEST(SerialQueueTest, DestructionRunsWhatIsAlreadyQueued)
{
    std::atomic<int> count{0};
    {
        std::promise<void> gate;
        std::shared_future<void> opened = gate.get_future().share();
        // Declared last in the scope and so destroyed first, while the gate still exists. Its
        // destructor has to finish the ten increments before the count is read.
        SerialQueue queue(QStringLiteral("test.serial"));
        // Holds the worker until everything is queued.
        queue.async([opened] { opened.wait(); });
        for (int index = 0; index < 10; ++index)
            queue.async([&] { ++count; });
        gate.set_value();
    }
    EXPECT_EQ(count.load(), 10);
}

TEST(SerialQueueTest, ResultsComeBackOnTheMainThreadInOrder)
{
    SerialQueue queue(QStringLiteral("test.serial"));
    std::vector<int> delivered;
    bool allOnMain = true;
    QThread* main = QCoreApplication::instance()->thread();
    for (int index = 0; index < 5; ++index)
        queue.async([&, index] {
            RunLoop::main().performOnMainQueue([&, index] {
                allOnMain = allOnMain && QThread::currentThread() == main;
                delivered.push_back(index);
            });
        });
    // Waiting without spinning would never end, since delivery needs this thread. The list is
    // touched on the main thread alone, so it has no lock.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return delivered.size() == 5; }, 30.0));
    EXPECT_EQ(delivered, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(allOnMain);
}

} // namespace
