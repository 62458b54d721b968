#pragma once

#include <optional>

namespace platform {
class MenuItem;
}

namespace canvas {

class IdeaSpaceView;
struct MenuValidationSnapshot;

// The families of the canvas's menu validation that hold before the
// read-only gate: output of the selection, undo and select all, the
// clipboard copies and options, files, tags and resources, focus, inline
// meta and the ruler. Whether the item is enabled, its title and state set
// as the family says; nullopt when the action is none of theirs.
std::optional<bool> validateMenuItemBeforeReadOnlyGate(const IdeaSpaceView& view, platform::MenuItem* item,
                                                       const MenuValidationSnapshot& snapshot);

} // namespace canvas
