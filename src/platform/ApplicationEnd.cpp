/*
 * Keeps callbacks in one function-local list and takes the whole list out before running it.
 */
#include "platform/ApplicationEnd.h"

#include <utility>
#include <vector>

namespace platform {

namespace {

std::vector<std::function<void()>>& windDowns()
{
    static std::vector<std::function<void()>> list;
    return list;
}

} // namespace

void addApplicationWindDown(std::function<void()> windDown)
{
    windDowns().push_back(std::move(windDown));
}

void windDownApplication()
{
    // A callback may add another while this runs: it lands in the emptied list and waits for the
    // next call.
    const std::vector<std::function<void()>> list = std::exchange(windDowns(), {});
    for (const std::function<void()>& windDown : list)
        windDown();
}

} // namespace platform
