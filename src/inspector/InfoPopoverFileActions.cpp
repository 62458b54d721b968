// The info popover's location menu: the inspected files opened, shown in
// the file manager, taken into the project, or exchanged for another file.
#include "inspector/InfoPopoverController.h"

#include "canvas/commands/AssetFileSwap.h"
#include "hvcore/Alerts.h"
#include "hvcore/PathHelpers.h"
#include "hvcore/TextHelpers.h"
#include "platform/FileViewer.h"
#include "platform/FilePanels.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "project/NavigationController.h"
#include "project/ProjectController.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/library/TXAssetTypes.h"

#include <QDesktopServices>

namespace inspector {

using platform::localizedFormat;
using platform::localizedString;
using tavlocore::TXAssetTypes;

bool InfoPopoverController::validateMenuItem(platform::MenuItem* item)
{
    // Without an item there is no action to judge, so the answer is no.
    if (!item)
        return false;
    const QString action = item->action();
    const std::vector<Item> items = inspectedItems();
    // True as soon as one inspected asset passes the test, and false for an empty selection. With
    // three items of which only the second has a file, opening stays enabled, and openWithFinder()
    // then skips the other two.
    const auto any = [&](auto test) {
        for (const Item& inspected : items)
            if (test(*inspected.asset))
                return true;
        return false;
    };
    // Action names are compared as whole strings including the trailing colon, so a name written
    // without it falls through to the base class.
    if (action == QLatin1String("openWithFinder:") || action == QLatin1String("revealInFinder:"))
        return any([](const tavlocore::TXAsset& asset) { return asset.hasFile(); });
    if (action == QLatin1String("embedWithinProject:"))
        return any([](const tavlocore::TXAsset& asset) { return asset.isFileAnAlias(); });
    if (action == QLatin1String("swapFile:"))
        return items.size() != 1 || TXAssetTypes::allSwapableFileAssetTypes().contains(items.front().asset->type());
    return InspectorPopoverController::validateMenuItem(item);
}

void InfoPopoverController::showLocationPopup(QObject*)
{
    // Both widgets may be null. The point (0, height) is the button's lower left corner: for a
    // button 24 pixels high, (0, 24) is mapped to the screen and the menu opens directly beneath
    // it.
    if (m_locationMenu && m_locationButton)
        m_locationMenu->popup(m_locationButton->mapToGlobal(QPoint(0, m_locationButton->height())));
}

void InfoPopoverController::openWithFinder(QObject*)
{
    project::ProjectController* window = projectController();
    for (const Item& item : inspectedItems()) {
        // Despite its name, fileURL() gives a local path here, which is why it is wrapped by
        // QUrl::fromLocalFile below. An asset without a file and one with an empty path are both
        // skipped.
        const QString path = item.asset->hasFile() ? item.asset->fileURL() : QString();
        if (path.isEmpty())
            continue;
        const QUrl url = QUrl::fromLocalFile(path);
        // The project window's navigation controller gets the URL when there is one; otherwise the
        // desktop's default handler opens it.
        if (window && window->navigationController())
            window->navigationController()->openOutsideURL(url);
        else
            QDesktopServices::openUrl(url);
    }
}

void InfoPopoverController::revealInFinder(QObject*)
{
    project::ProjectController* window = projectController();
    // Handed to the file viewer as its way to open a folder, with the same choice between
    // navigation controller and desktop as openWithFinder(). The window pointer is captured by
    // value and used only during this call.
    const platform::FolderOpener openFolder = [window](const QUrl& folder) {
        return window && window->navigationController() ? window->navigationController()->openOutsideURL(folder)
                                                        : QDesktopServices::openUrl(folder);
    };
    for (const Item& item : inspectedItems()) {
        const QString path = item.asset->hasFile() ? item.asset->fileURL() : QString();
        if (path.isEmpty())
            continue;
        // A failure is reported for that file alone and the loop goes on, so two missing files
        // give two alerts.
        if (!platform::selectFileInFileViewer(path, openFolder))
            hvcore::HVRunWarningAlert(localizedString("File Not Found"),
                                      localizedString("Tavlo was unable to locate the requested file."));
    }
}

void InfoPopoverController::embedWithinProject(QObject*)
{
    // The list is copied before the alert, so the answer applies to the items inspected when the
    // question was asked.
    const std::vector<Item> items = inspectedItems();
    if (items.empty())
        return;
    // Our popover stays open while an alert is up, so nothing to switch.
    const int answer = hvcore::HVRunWarningAlert(
        localizedString("Are you sure you want to embed the selected asset(s) within the project?"),
        localizedString("The link to the file referenced by the asset will be severed. This cannot be undone."),
        localizedString("Embed"), localizedString("Cancel"));
    // Anything but the first button, Embed, leaves every asset untouched.
    if (answer != platform::AlertFirstButtonReturn)
        return;
    // Assets are severed one by one with no rollback. With A, B and C, if B fails and the user
    // picks Stop, A stays embedded and C keeps its link; Continue would go on to C.
    for (const Item& item : items) {
        if (item.asset->severAlias())
            continue;
        const int choice = hvcore::HVRunWarningAlert(
            localizedString("Unable to embed asset."),
            localizedFormat("The link to the file '%@' could not be severed.", {item.asset->title()}),
            localizedString("Continue"), localizedString("Stop"));
        if (choice != platform::AlertFirstButtonReturn)
            break;
    }
    // Runs after Stop as well, because earlier items may already have changed.
    refresh();
}

QString InfoPopoverController::swapDisplayNameOfAsset(const tavlocore::TXAsset& asset)
{
    // Candidates are tried in order: the path, then the file name, then the title.
    QString name = asset.fileURL();
    if (!hvcore::containsText(name))
        name = asset.fileName();
    // Drops the alias ending so the user sees the real file's name: "/a/Plan.pdf.alias" becomes
    // "/a/Plan.pdf".
    if (hvcore::pathExtension(name) == QLatin1String("alias"))
        name = hvcore::stringByDeletingPathExtension(name);
    // Tested after the ending is removed, so a name left empty by that step also falls back to the
    // title.
    if (!hvcore::containsText(name))
        name = asset.title();
    return hvcore::friendlyPath(name);
}

void InfoPopoverController::swapFile(QObject*)
{
    const std::vector<Item> items = inspectedItems();
    // The size is tested first, so front() is never called on an empty list.
    if (items.size() != 1 || !TXAssetTypes::allSwapableFileAssetTypes().contains(items.front().asset->type()))
        return;
    const auto asset = items.front().asset;
    // Read once before the panel opens, so the message and the later choice between alias and copy
    // agree.
    const bool isAlias = asset->isFileAnAlias();
    const QString displayName = swapDisplayNameOfAsset(*asset);
    const QString folder = hvcore::stringByDeletingLastPathComponent(asset->fileURL());

    platform::OpenPanel panel;
    panel.setCanChooseFiles(true);
    panel.setCanChooseDirectories(false);
    panel.setAllowsMultipleSelection(false);
    panel.setPrompt(localizedString("Swap"));
    panel.setMessage(isAlias
                         ? localizedFormat("The alias to the file '%@' can be swapped out for a similar kind of file.",
                                           {displayName})
                         : localizedFormat("The embedded file '%@' can be swapped out for a similar kind of file.",
                                           {displayName}));
    // With no known folder the panel keeps its own starting place.
    if (hvcore::containsText(folder))
        panel.setDirectoryURL(QUrl::fromLocalFile(folder));
    // The check for an empty list also protects constFirst() below.
    if (panel.runModal() != platform::ModalResponseOK || panel.URLs().isEmpty())
        return;
    // An alias stays an alias; an embedded file is replaced by a copy. The
    // model registers no undo for a swap, so the canvas's undoable swap does.
    QPointer<InfoPopoverController> self(this);
    // The callback captures a QPointer instead of this, because it may run after the popover is
    // gone; it then does nothing.
    canvas::swapAssetFileUndoably(undoManager(), asset, panel.URLs().constFirst().toLocalFile(),
                                  isAlias ? tavlocore::kTXFileTransferOperationAlias
                                          : tavlocore::kTXFileTransferOperationCopy,
                                  localizedString("Swap File"), [self] {
                                      if (self)
                                          self->refresh();
                                  });
}

} // namespace inspector
