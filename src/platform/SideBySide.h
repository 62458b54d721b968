#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <functional>
#include <thread>

namespace platform {

namespace sidebyside {
// Calls `task` here and on up to `helpers` threads of a pool the process
// keeps, and returns once every call of it is through. Helpers that come to
// it late skip it, so `task` must do its share of the work on whichever
// threads call it, the caller's alone if need be: a pool busy with other
// work (or with the work that asks) never holds the caller up.
void runWithHelpers(size_t helpers, const std::function<void()>& task);
} // namespace sidebyside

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
    sidebyside::runWithHelpers(workers - 1, run);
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
