#include "canvas/IdeaSpaceView.h"

#include "canvas/menus/MenuValidationSnapshot.h"

namespace canvas {

std::optional<bool> IdeaSpaceView::validateEditingMenuItem(platform::MenuItem*, const MenuValidationSnapshot&)
{
    return std::nullopt;
}

} // namespace canvas
