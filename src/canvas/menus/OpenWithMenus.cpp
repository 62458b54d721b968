/*
 * Fills two Open With menus: one offers applications for the files of the whole selection, the
 * other for the sync file of a single selected asset figure. Both pass their URLs and an action
 * name to the same platform helper, with the view as target.
 */
#include "canvas/IdeaSpaceView.h"

#include "canvas/menus/OpenWithFiles.h"

#include "tavlocore/figures/TXAssetFigure.h"

#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/Menus.h"
#include "platform/OpenWithApplications.h"

#include <QMenu>

namespace canvas {

void IdeaSpaceView::fillOpenWithMenu(QMenu* menu)
{
    QList<QUrl> files;
    for (const auto& figure : selectedFigures()) {
        if (const QUrl file = fileOfFigure(*figure); !file.isEmpty())
            files.append(file);
    }
    platform::fillOpenWithMenuForURLsWithActionTarget(menu, files, QStringLiteral("openWith:"), this);
}

void IdeaSpaceView::fillOpenWithSyncFileMenu(QMenu* menu)
{
    if (!menu)
        return;
    const auto figure = singleSelectedAssetFigure();
    const QUrl syncFile = figure ? figure->syncFile() : QUrl();
    if (syncFile.isLocalFile()) {
        platform::fillOpenWithMenuForURLsWithActionTarget(menu, {syncFile}, QStringLiteral("openSyncFileWith:"), this);
        return;
    }
    // Old rows go first, so refilling without a local sync file leaves one disabled row instead of
    // adding another.
    while (!menu->actions().isEmpty())
        platform::removeItemAtIndex(menu, 0);
    platform::MenuItem* none =
        platform::addItemWithTitleActionKeyEquivalent(menu, platform::localizedString("<None>"), QString(), QString());
    none->setEnabled(false);
}

} // namespace canvas
