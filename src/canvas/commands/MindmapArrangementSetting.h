#pragma once

#include <optional>

namespace canvas {

// The arrangement a new mind map takes when the user stored one in 1…8;
// any other stored value is ignored.
std::optional<int> storedMindmapArrangement();

} // namespace canvas
