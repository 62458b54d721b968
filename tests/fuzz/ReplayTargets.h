// The fuzz targets the replay program holds, each under its own names.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tavlo::fuzz {

struct ReplayTarget {
    const char* name;
    int (*initialize)(int* argc, char*** argv); // null when the target has none
    int (*testOneInput)(const uint8_t* data, size_t size);
};

extern const ReplayTarget kReplayTargets[];
extern const size_t kReplayTargetCount;

} // namespace tavlo::fuzz
