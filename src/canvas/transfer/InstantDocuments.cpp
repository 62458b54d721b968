// Instant documents: template files of the repositories, inserted as copies
// embedded in the project, and the user's own templates added and removed.
#include "canvas/IdeaSpaceView.h"

#include "canvas/menus/MenuBuilding.h"
#include "canvas/tools/GestureUndoGroup.h"
#include "canvas/transfer/CanvasTransferCommands.h"
#include "canvas/transfer/FigurePlacement.h"
#include "canvas/transfer/InstantDocumentTemplates.h"

#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/repositories/TXRepositoryManager.h"
#include "tavlocore/view/TXEvent.h"

#include "controls/text/HVTextView.h"
#include "hvcore/Alerts.h"
#include "hvcore/FileHelpers.h"
#include "hvcore/PathHelpers.h"

#include "platform/FilePanels.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/MenuItem.h"
#include "platform/Menus.h"
#include "platform/OpenWithApplications.h"
#include "platform/Trash.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include <algorithm>

namespace canvas {

using namespace tavlocore;
using platform::localizedString;

namespace {

// These names travel in the menu items; validateInstantDocumentMenuItem compares an item's action
// with the remove name, so both sides must use the same constant.
const QString kInsertInstantDocumentAction = QStringLiteral("insertInstantDocument:");
const QString kRemoveInstantDocumentAction = QStringLiteral("removeInstantDocument:");

// An empty repository path stays empty rather than becoming a bare folder name. Listing then finds
// nothing, and adding or removing returns early.
QString templatesFolderOfRepository(const QString& repository)
{
    return repository.isEmpty() ? QString()
                                : hvcore::stringByAppendingPathComponent(
                                      repository, IdeaSpaceView::kInstantDocumentTemplatesFolderName);
}

// --- template listing ---
// The menu lists what the Insert popover's page lists.
QStringList templatesInFolder(const QString& folder)
{
    return instantDocumentTemplatesInFolder(folder);
}
// --- end of template listing ---

// Items may be running their own action as the menu is rebuilt, so they and
// the submenus the menu owns go later.
void emptyMenu(QMenu* menu)
{
    // actions() returns a list of its own, so items can be removed while the loop runs. The
    // submenu is read before its item goes.
    for (QAction* item : menu->actions()) {
        QMenu* submenu = item->menu();
        platform::removeItem(menu, item);
        // A submenu with another parent is left to its owner.
        if (submenu && submenu->parent() == menu)
            submenu->deleteLater();
    }
}

// Rebuilds the entries of one menu in another, going down into submenus by recursion. Entries that
// are neither separators nor platform::MenuItem are left out.
void appendCopyOfItems(const QMenu* from, QMenu* to)
{
    for (QAction* entry : from->actions()) {
        if (entry->isSeparator()) {
            appendSeparator(to);
            continue;
        }
        auto* item = qobject_cast<platform::MenuItem*>(entry);
        if (!item)
            continue;
        if (const QMenu* submenu = item->submenu()) {
            appendCopyOfItems(submenu, appendSubmenuItem(to, item->title()));
            continue;
        }
        // The represented object carries the template's path, so a copied item leads pathOfSender
        // to the same file as the original does.
        appendItem(to, item->title(), item->action(), item->target(), item->tag(), item->representedObject());
    }
}

// A sender that is null or no menu item gives an empty path, which the insert and remove methods
// take as nothing to do.
QString pathOfSender(QObject* sender)
{
    const auto* item = qobject_cast<platform::MenuItem*>(sender);
    return item ? item->representedObject().toString() : QString();
}

// canonicalFilePath() is empty for a file that does not exist, as a copy's target often does not
// yet. The cleaned text stands in then, so two missing paths do not compare equal just for both
// being empty.
QString canonicalOrCleanPath(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(path) : canonical;
}

} // namespace

// Gathers the templates of all repositories first and builds the items afterwards, because the
// layout depends on how many repositories have any. What the menu held before is discarded.
void IdeaSpaceView::fillInstantDocumentMenu(QMenu* menu)
{
    if (!menu)
        return;
    emptyMenu(menu);
    const TXRepositoryManager& repositories = TXRepositoryManager::repositoryManager();
    const bool ignoreBundled = platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(
        kIgnoreBundledInstantDocumentTemplatesKey, false);
    QList<std::pair<QString, QStringList>> found;
    for (const QString& repository : repositories.allRepositoryPathsIncludingExternal(true)) {
        if (ignoreBundled && repositories.isBundledRepository(repository))
            continue;
        const QStringList templates = templatesInFolder(templatesFolderOfRepository(repository));
        // Repositories without templates do not count towards the titles below.
        if (!templates.isEmpty())
            found.append({repositories.titleForRepository(repository), templates});
    }
    const QString personal = repositories.personalPath();
    // With templates in two repositories each gets a submenu under its title; with templates in
    // just one, its files stand directly in the menu.
    const bool titled = found.size() >= 2;
    auto* removal = new QMenu(menu);
    for (const auto& [title, templates] : found) {
        QMenu* holder = titled ? appendSubmenuItem(menu, title) : menu;
        for (const QString& path : templates) {
            const QString name = hvcore::fileNameOnly(path);
            // The item shows the file name but carries the full path, so equal names in different
            // repositories stay distinct.
            appendItem(holder, name, kInsertInstantDocumentAction, nullptr, 0, path);
            if (hvcore::isPathInsideFolder(path, personal))
                appendItem(removal, name, kRemoveInstantDocumentAction, nullptr, 0, path);
        }
    }
    appendSeparator(menu);
    appendItem(menu, localizedString("Add File as Instant Document..."), QStringLiteral("addInstantDocument:"));
    if (titled) {
        auto* item = new platform::MenuItem(localizedString("Remove Instant Document"), QString(), QString(), menu);
        item->setSubmenu(removal);
        menu->addAction(item);
    } else {
        delete removal;
    }
}

// The menu is made once, owned by the view, and refilled in place, so a pointer from
// instantDocumentMenu() stays valid across refills. Adding and removing templates end here to
// bring it up to date.
void IdeaSpaceView::fillCreateDocumentMenu()
{
    if (!m_instantDocumentMenu)
        m_instantDocumentMenu = new QMenu(this);
    fillInstantDocumentMenu(m_instantDocumentMenu);
}

QMenu* IdeaSpaceView::instantDocumentMenu() const
{
    return m_instantDocumentMenu;
}

// Copies the menu as it was last filled, without filling it. The copy does not follow later
// refills.
void IdeaSpaceView::copyInstantDocumentMenuIntoMenu(QMenu* menu) const
{
    if (menu && m_instantDocumentMenu)
        appendCopyOfItems(m_instantDocumentMenu, menu);
}

void IdeaSpaceView::insertInstantDocument(QObject* sender)
{
    insertInstantDocumentAtPath(pathOfSender(sender));
}

// Embeds a copy of the file, shows it in a figure and starts editing its text. Making the asset,
// the figure and its text form one undo group, and every return after begin() closes that group
// first.
void IdeaSpaceView::insertInstantDocumentAtPath(const QString& path)
{
    if (path.isEmpty() || !drawing())
        return;
    GestureUndoGroup step;
    step.begin(undoManager());
    const TXAssetList assets = createAssetsFromFilesFileTransferOperation({path}, kTXFileTransferOperationCopy);
    if (assets.isEmpty()) {
        // Closed before the alert, so the group does not stay open while the user reads it.
        step.end();
        hvcore::HVRunWarningAlert(localizedString("File Error"),
                                  localizedString("Unable to embed document. Is this project read-only?"));
        return;
    }
    CanvasTransferCommands* transfer = transferCommands();
    // Stands in when there are no transfer commands. It is declared outside the choice so that the
    // reference below outlives it.
    FigurePlacement ownPlacement(this);
    FigurePlacement& placement = transfer ? transfer->placement() : ownPlacement;
    const TXFigureList made = placement.createFiguresForAssetsToLocation(assets, kHugePoint);
    if (made.empty()) {
        // No figure shows an asset made for nothing.
        if (const auto owner = project())
            for (const auto& asset : assets)
                owner->assetLibrary()->removeAsset(asset);
        step.end();
        return;
    }
    // A file figure shows no text of its own; the document's takes its
    // title, which the user then types over.
    for (const auto& figure : made) {
        // Figures that are not asset figures come out null and are skipped, and a figure that
        // already has text keeps it.
        const auto document = std::dynamic_pointer_cast<TXAssetFigure>(figure);
        const auto asset = document ? document->asset() : nullptr;
        if (asset && document->activeText().isEmpty() && !asset->title().isEmpty())
            document->setActiveText(TXAttributedString(asset->title(), document->activeTextAttributes()));
    }
    // Ended before editing starts, so that what the user types is not part of the creation's
    // group.
    step.end(localizedString("Create"));
    const TXFigureList selected = selectedFigures();
    // Editing begins on the first selected figure. The editor is asked for only once editing has
    // started, and selecting its whole text lets the first key replace the title.
    if (!selected.empty() && startEditingFigureWithEvent(selected.front(), TXEvent()))
        if (controls::HVTextView* editor = figureEditor())
            editor->selectAll();
}

void IdeaSpaceView::addInstantDocument(QObject*)
{
    auto panel = std::make_shared<platform::OpenPanel>();
    panel->setCanChooseFiles(true);
    panel->setCanChooseDirectories(false);
    panel->setAllowsMultipleSelection(true);
    // A file package is chosen as one item instead of being opened like a folder.
    panel->setTreatsFilePackagesAsDirectories(false);
    panel->setPrompt(localizedString("Add"));
    // The view may be gone by the time the sheet closes, so the handler checks it through a
    // guarded pointer. The handler also holds the panel, whose URLs it still has to read.
    const QPointer<IdeaSpaceView> self(this);
    panel->beginSheetModalForWindow(window(), [self, panel](int result) {
        if (!self || result != platform::ModalResponseOK)
            return;
        QStringList paths;
        for (const QUrl& url : panel->URLs())
            if (url.isLocalFile())
                paths.append(url.toLocalFile());
        self->addInstantDocumentFiles(paths);
    });
}

void IdeaSpaceView::addInstantDocumentFiles(const QStringList& paths)
{
    const QString folder = templatesFolderOfRepository(TXRepositoryManager::repositoryManager().personalPath());
    // The tests run from left to right, so the folder is not created when there are no paths to
    // add.
    if (paths.isEmpty() || folder.isEmpty() || !hvcore::createPath(folder))
        return;
    for (const QString& path : paths) {
        const QFileInfo file(path);
        // Comes before the isFile() test, since an application bundle can be a folder and would
        // otherwise be passed over without a word. The remaining files are still added.
        if (file.suffix() == QLatin1String("app")) {
            hvcore::HVRunInformationalAlert(
                localizedString("File Error"),
                localizedString("You cannot add an application as a document template. Instead you want to create "
                                "a blank document with that application then add the blank document as a document "
                                "template."));
            continue;
        }
        // Folders and anything but a file are no templates.
        if (!file.isFile())
            continue;
        // Only the file name is kept, so "a/Letter.odt" and "b/Letter.odt" chosen together share
        // one target.
        const QString target = hvcore::stringByAppendingPathComponent(folder, file.fileName());
        // The template itself chosen again is already in place.
        if (canonicalOrCleanPath(path) == canonicalOrCleanPath(target))
            continue;
        // A same-named template is replaced only once the copy is complete;
        // a failure keeps the old one and is not told.
        hvcore::copyPathExToPath(path, target);
    }
    fillCreateDocumentMenu();
}

void IdeaSpaceView::removeInstantDocument(QObject* sender)
{
    removeInstantDocumentAtPath(pathOfSender(sender));
}

void IdeaSpaceView::removeInstantDocumentAtPath(const QString& path)
{
    const QString folder = templatesFolderOfRepository(TXRepositoryManager::repositoryManager().personalPath());
    if (path.isEmpty() || folder.isEmpty())
        return;
    // The folder holding it is compared with links and ".." resolved, so
    // only a file of the personal template folder goes (a link there itself,
    // not what it points to).
    const QFileInfo file(path);
    // Resolves the parent folder and not the file, so a link is judged by where it lies. A path in
    // a subfolder of the templates folder has a different holder and is refused.
    const QString holder = QFileInfo(file.absolutePath()).canonicalFilePath();
    const QString name = file.fileName();
    // The empty test matters because two missing folders both resolve to an empty string and would
    // match. A path ending in a slash has an empty name, and one ending in "/.." has the name
    // "..", neither of which names a file in the folder.
    if (holder.isEmpty() || holder != QFileInfo(folder).canonicalFilePath() || name.isEmpty()
        || name == QLatin1String("..") || name == QLatin1String("."))
        return;
    const QString resolved = hvcore::stringByAppendingPathComponent(holder, name);
    QString error;
    // A failure is only logged; the menu is refilled either way and lists what the folder then
    // holds.
    if (!platform::trashItem(resolved, nullptr, &error))
        platform::logLine(QString(),
                          QStringLiteral("Unable to delete file \"%1\" to the Trash: %2").arg(resolved, error));
    fillCreateDocumentMenu();
}

// Answers only for adding and removing. An empty optional means the item is not decided here,
// which includes the insert items.
std::optional<bool> IdeaSpaceView::validateInstantDocumentMenuItem(platform::MenuItem* item) const
{
    const QString action = item ? item->action() : QString();
    if (action == QLatin1String("addInstantDocument:"))
        return true;
    if (action == kRemoveInstantDocumentAction)
        return !item->representedObject().toString().isEmpty();
    return std::nullopt;
}

} // namespace canvas
