// Work spread over the process's pool of threads: each index once, calls
// from inside the work, and many callers at once.
#include "platform/SideBySide.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

TEST(SideBySide, EveryIndexRunsOnceWhateverTheShareOfEachThread)
{
    const struct {
        size_t count;
        size_t perThread;
    } rows[] = {{0, 1}, {1, 1}, {7, 1}, {1000, 1}, {1000, 64}, {100000, 2048}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.count);
        std::vector<std::atomic<int>> runs(row.count);
        platform::runSideBySide(row.count, row.perThread, [&](size_t index) { ++runs[index]; });
        for (size_t index = 0; index < row.count; ++index)
            ASSERT_EQ(runs[index].load(), 1) << index;
    }
}

TEST(SideBySide, WorkThatAsksForHelpItselfIsDoneWhileThePoolIsBusy)
{
    // Every thread of the pool takes an outer index and asks again: no one
    // is left to help, and each caller does its inner work alone.
    const size_t outer = std::max(2u, std::thread::hardware_concurrency()) * 2;
    std::atomic<size_t> inner{0};
    platform::runSideBySide(outer, 1, [&](size_t) {
        platform::runSideBySide(200, 1, [&](size_t) { ++inner; });
    });
    EXPECT_EQ(inner.load(), outer * 200);
}

TEST(SideBySide, ManyCallersAtOnceEachGetTheirWorkDone)
{
    // Short calls, one after another from several threads: helpers that come
    // late find the caller gone and must leave its work alone.
    std::vector<std::thread> callers;
    std::atomic<int> wrong{0};
    for (int caller = 0; caller < 4; ++caller) {
        callers.emplace_back([&wrong] {
            for (int round = 0; round < 300; ++round) {
                std::vector<int> values(8, 0);
                platform::runSideBySide(values.size(), 1, [&](size_t index) { values[index] += int(index) + 1; });
                for (size_t index = 0; index < values.size(); ++index)
                    wrong += values[index] != int(index) + 1 ? 1 : 0;
            }
        });
    }
    for (std::thread& caller : callers)
        caller.join();
    EXPECT_EQ(wrong.load(), 0);
}

} // namespace
