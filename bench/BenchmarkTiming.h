#pragma once

// Timing and heap figures of the programs that print their own rows.
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <limits>
#include <vector>

inline double milliseconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The median of a few runs, so one slow turn (a page fault, a cache fill)
// does not decide the figure; runs stop early once they took `budget` ms.
inline double medianMilliseconds(int runs, const std::function<void()>& work,
                                 double budget = std::numeric_limits<double>::infinity())
{
    std::vector<double> times;
    double total = 0;
    for (int run = 0; run < runs && (run == 0 || total < budget); ++run) {
        times.push_back(milliseconds(work));
        total += times.back();
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The median of some runs' times and the slowest, for programs that print
// both; none when there were no runs.
struct MedianAndWorst {
    double median = 0;
    double worst = 0;
};

inline MedianAndWorst medianAndWorst(std::vector<double> times)
{
    if (times.empty())
        return {};
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.back()};
}

// Bytes of heap in use, after what is free went back to the system.
inline size_t heapInUse()
{
    malloc_trim(0);
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}
