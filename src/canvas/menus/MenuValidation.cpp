#include "canvas/IdeaSpaceView.h"

#include "canvas/IdeaSpaceViewShortcuts.h"
#include "canvas/menus/MenuValidationFamilies.h"
#include "canvas/menus/MenuValidationSnapshot.h"

#include "tavlocore/drawing/TXBaseLayer.h"

#include "platform/MenuItem.h"
#include "platform/MenuValidation.h"

namespace canvas {

bool IdeaSpaceView::validateMenuItem(platform::MenuItem* item)
{
    const auto layer = activeLayer();
    if (!item || !drawing() || !layer || layer->isHidden())
        return false;
    // Read once for a whole menu: with 1,000 figures selected, reading it per
    // item kept a menu of tags from opening for a second.
    const auto kept = platform::MenuValidationPass::kept<MenuValidationSnapshot>(
        this, [this] { return MenuValidationSnapshot::take(*this); });
    const MenuValidationSnapshot& snapshot = *kept;
    if (const std::optional<bool> answer = validateMenuItemBeforeReadOnlyGate(*this, item, snapshot))
        return *answer;
    // The PDF spread, previews, captions and attachments, which say
    // themselves what a read-only project allows.
    if (const std::optional<bool> previews = validatePreviewAndAttachmentMenuItem(item))
        return *previews;
    // The instant-document templates, which are no part of the project.
    if (const std::optional<bool> templates = validateInstantDocumentMenuItem(item))
        return *templates;
    // Whatever is not named above, known or not, may change the project.
    if (isReadOnly())
        return false;
    if (const std::optional<bool> editing = validateEditingMenuItem(item, snapshot))
        return *editing;
    // The canvas's own commands that no family names.
    if (const std::optional<bool> navigation = validateNavigationMenuItem(item))
        return *navigation;
    if (const std::optional<bool> meta = validateMetaMenuItem(item))
        return *meta;
    // The mini popovers.
    if (const std::optional<bool> popovers = validateMiniPopoverMenuItem(item))
        return *popovers;
    // Equations.
    if (const std::optional<bool> equations = validateEquationMenuItem(item))
        return *equations;
    return true;
}

} // namespace canvas
