/*
 * Disables a null item, a heading or an item without a view, and leaves the others to the view.
 */
#include "canvas/transfer/CanvasTransferCommands.h"

#include "canvas/IdeaSpaceView.h"

#include "platform/MenuItem.h"

namespace canvas {

namespace {

constexpr int kHeadingTag = 999;

} // namespace

bool CanvasTransferCommands::validateMenuItem(platform::MenuItem* item)
{
    if (!item || item->tag() == kHeadingTag || !m_view)
        return false;
    return m_view->validateMenuItem(item);
}

} // namespace canvas
