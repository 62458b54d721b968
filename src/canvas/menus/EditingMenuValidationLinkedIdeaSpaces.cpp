// The family of linking a text figure to a new idea space.
#include "canvas/IdeaSpaceView.h"

#include "canvas/commands/LinkedIdeaSpaces.h"
#include "canvas/menus/EditingMenuFamilies.h"

#include "tavlocore/figures/TXAssetFigure.h"

#include "platform/MenuItem.h"

namespace canvas::editing {

std::optional<bool> validateLinkedIdeaSpaceItem(IdeaSpaceView& view, platform::MenuItem& item,
                                                const MenuValidationSnapshot&)
{
    if (item.action() != QLatin1String("createLinkedIdeaSpace:"))
        return std::nullopt;
    // Only a window's organizer makes idea spaces.
    return view.host() && linkedIdeaSpaceSourceFigure(view);
}

} // namespace canvas::editing
