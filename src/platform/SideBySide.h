#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace platform {

// Runs `work(index)` for every index below `count`, on a few threads when
// there are at least `perThread` indexes for each: each index once, on
// whichever thread comes to it, so the work must not depend on the order.
template <typename Work>
void runSideBySide(size_t count, size_t perThread, const Work& work)
{
    const size_t workers = std::min<size_t>(count / std::max<size_t>(1, perThread),
                                            std::max(1u, std::thread::hardware_concurrency()));
    std::atomic<size_t> next{0};
    const auto run = [&] {
        for (size_t index = next++; index < count; index = next++)
            work(index);
    };
    if (workers <= 1) {
        run();
        return;
    }
    std::vector<std::thread> threads;
    threads.reserve(workers - 1);
    for (size_t i = 1; i < workers; ++i)
        threads.emplace_back(run);
    run();
    for (std::thread& thread : threads)
        thread.join();
}

// The same over runs of `block` indexes, `work(begin, end)` for each: for
// work so small per index that one shared counter would cost more.
template <typename Work>
void runBlocksSideBySide(size_t count, size_t block, size_t blocksPerThread, const Work& work)
{
    block = std::max<size_t>(1, block);
    runSideBySide((count + block - 1) / block, blocksPerThread,
                  [&](size_t index) { work(index * block, std::min(count, (index + 1) * block)); });
}

} // namespace platform
