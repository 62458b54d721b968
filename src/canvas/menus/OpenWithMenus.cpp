#include "canvas/IdeaSpaceView.h"

#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/Menus.h"

#include <QMenu>

namespace canvas {

namespace {

void removeAllItems(QMenu* menu)
{
    while (!menu->actions().isEmpty())
        platform::removeItemAtIndex(menu, 0);
}

} // namespace

// The applications for the files come with the desktop's application
// lookup; until then the menu stays empty, and its item disabled.
void IdeaSpaceView::fillOpenWithMenu(QMenu* menu)
{
    if (menu)
        removeAllItems(menu);
}

// Figures carry no sync file yet, so there is never one to open.
void IdeaSpaceView::fillOpenWithSyncFileMenu(QMenu* menu)
{
    if (!menu)
        return;
    removeAllItems(menu);
    platform::MenuItem* none =
        platform::addItemWithTitleActionKeyEquivalent(menu, platform::localizedString("<None>"), QString(), QString());
    none->setEnabled(false);
}

} // namespace canvas
