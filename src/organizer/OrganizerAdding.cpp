// New sections, folders, dividers and rich-text documents of the organizer:
// where they go, what they are called, and the title editing that follows.
#include "organizer/OrganizerController.h"

#include "organizer/OrganizerCellViews.h"
#include "organizer/OrganizerDates.h"
#include "organizer/OrganizerHost.h"
#include "organizer/OrganizerKeys.h"

#include "controls/text/rtf/RichTextDocument.h"
#include "controls/text/rtf/Rtfd.h"
#include "hvcore/Alerts.h"
#include "hvcore/FileHelpers.h"
#include "hvcore/TextHelpers.h"
#include "platform/AtomicFile.h"
#include "platform/Localization.h"
#include "platform/UndoStep.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/library/TXAssetTypes.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/project/TXProject.h"

#include <QDateTime>
#include <QDir>
#include <QLineEdit>

namespace organizer {

namespace {

const QString kAppendNewIdeaSpaceAsLastChildKey = QStringLiteral("Append New Idea Space As Last Child");
const QString kRenameNewDividerKey = QStringLiteral("Organizer Rename New Divider");
const QString kFolderTitleDateFormatKey = QStringLiteral("Folder Title Date Format");
const QString kFolderTitleTextKey = QStringLiteral("Folder Title Text");
const QString kIdeaSpaceTitleDateFormatKey = QStringLiteral("Idea Space Title Date Format");
const QString kIdeaSpaceTitleTextKey = QStringLiteral("Idea Space Title Text");

// Today's date when the setting asks for it, else the fixed text, else "Untitled".
QString newItemTitle(const QString& settingKey, const QString& dateFormatKey, const QString& textKey)
{
    QString title;
    if (defaults().integerForKeyWithDefault(settingKey, 0) == 1) {
        // Only an unset format becomes *LONG. A stored format that yields no text falls through to
        // the fixed text below.
        const QVariant format = defaults().objectForKey(dateFormatKey);
        title = formatDateWithStyleOrFormat(QDateTime::currentDateTime(),
                                            format.isValid() ? format.toString() : QStringLiteral("*LONG"));
    }
    if (!hvcore::containsText(title))
        title = defaults().stringForKey(textKey);
    if (!hvcore::containsText(title))
        title = platform::localizedString("Untitled");
    return title;
}

} // namespace

// A missing controller or item manager counts as read only too. The add methods rely on this: once
// past the check they use the manager and the project without testing them again.
bool OrganizerController::isProjectReadOnly() const
{
    return !m_projectController || m_projectController->isReadOnly() || !organizerItemManager();
}

// Derives the place of a new item from the selected row. An expanded node takes it as first child,
// a collapsed one gets it as next sibling, and with no usable selection it goes to the top of the
// root. With the third child selected and collapsed, indexOfChild gives 2 and the new item gets
// index 3. An index of -1 means the end of the parent's children.
OrganizerController::InsertionPoint OrganizerController::organizerInsertionPoint(bool ideaSpace) const
{
    // Journal entries ignore the selection and go to the end of the current section.
    if (ideaSpace && isJournalActive())
        return {m_currentSectionAsset, -1};
    HVTreeNode* parent = rootOrganizer();
    int index = 0;
    const int row = m_organizerOutlineView ? m_organizerOutlineView->selectedRow() : -1;
    HVTreeNode* node = row >= 0 ? nodeForItem(m_organizerOutlineView->itemAtRow(row)) : nullptr;
    if (node && node != rootOrganizer()) {
        if (m_organizerOutlineView->isItemExpanded(node)) {
            parent = node;
        } else if (node->parent()) {
            parent = node->parent();
            index = parent->indexOfChild(node) + 1;
        }
    }
    // Changes the index alone: the parent chosen from the selection stays, so an index of 3
    // becomes -1 under the same parent. Folders, dividers and documents pass false and are not
    // affected.
    if (ideaSpace && defaults().boolForKeyWithDefault(kAppendNewIdeaSpaceAsLastChildKey, false))
        index = -1;
    return {assetForNode(parent), index};
}

QString OrganizerController::titleForNewFolder() const
{
    return newItemTitle(tavlocore::kTXPreferencesOrganizerFolderTitle, kFolderTitleDateFormatKey, kFolderTitleTextKey);
}

QString OrganizerController::titleForNewIdeaSpace() const
{
    return newItemTitle(tavlocore::kTXPreferencesOrganizerIdeaSpaceTitle, kIdeaSpaceTitleDateFormatKey,
                        kIdeaSpaceTitleTextKey);
}

// Takes a UUID rather than a node because trees are rebuilt on reload, so a node pointer from
// before would be stale. Call it after the outline has been reloaded; an item that is not in the
// tree leaves the selection as it was.
void OrganizerController::selectAndRevealOrganizerItemWithUUID(const QString& uuid)
{
    HVTreeNode* node = organizerNodeForUUID(uuid);
    if (!node)
        return;
    // An item inside a collapsed parent has no row, so the ancestors are expanded before the row
    // is asked for.
    expandOrganizerTreeNode(node->parent());
    const int row = m_organizerOutlineView->rowForItem(node);
    if (row < 0)
        return;
    // Passing false replaces the current selection instead of adding to it.
    m_organizerOutlineView->selectRowIndexesByExtendingSelection({row}, false);
    m_organizerOutlineView->scrollRowToVisible(row);
}

// Adds a section inside the selected one if that is expanded, else right after it, or at the top
// when nothing is selected. The new section is then revealed, selected and, unless the preference
// is off, opened for renaming.
void OrganizerController::addSection(QObject*)
{
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    if (isProjectReadOnly())
        return;
    // Shown first because the selection is read from this outline and the new title is edited in
    // it.
    showSections(nullptr);
    HVTreeNode* parent = rootSection();
    int index = 0;
    const int row = m_sectionsOutlineView->selectedRow();
    HVTreeNode* node = row >= 0 ? nodeForItem(m_sectionsOutlineView->itemAtRow(row)) : nullptr;
    if (node && node != rootSection()) {
        // Unlike in organizerInsertionPoint, being expanded is not enough: a section without
        // children gets the new one as a sibling.
        if (node->hasChildren() && m_sectionsOutlineView->isItemExpanded(node)) {
            parent = node;
        } else if (node->parent()) {
            parent = node->parent();
            // The model's list also holds sections the outline shows elsewhere.
            const auto library = assetLibrary();
            // If the selected section is child 1 in the outline but entry 3 in the library's list,
            // the new index is 4. With no library, or when either node has no asset, the lookup
            // gives -1 and the outline position is used, here 2.
            const int modelIndex = library && parent->asset() && node->asset()
                ? library->indexOfChild(parent->asset()->uuid(), node->asset()->uuid(),
                                        tavlocore::TXAssetLinkKind::Section)
                : -1;
            index = modelIndex >= 0 ? modelIndex + 1 : parent->indexOfChild(node) + 1;
        }
    }
    const tavlocore::TXAssetPointer parentAsset = assetForNode(parent);
    sectionDataSourceWillChange();
    tavlocore::TXAssetPointer section;
    {
        // The inner scope ends the step before the title editor opens, so a later rename is not
        // part of it.
        platform::UndoStep step(project()->undoManager(), "New Section");
        performIgnoringNotifications([&] {
            section = manager->createSectionWithTitleParentAtIndex(platform::localizedString("Untitled"), parentAsset,
                                                                   index);
        });
    }
    if (!section) {
        hvcore::HVRunWarningAlert(platform::localizedString("Organizer Error"),
                                  platform::localizedString("Unable to create a new section. Unable to create a new "
                                                            "folder, perhaps the project is read only?"));
        return;
    }
    reloadSectionList();
    sectionDataSourceChanged();
    if (HVTreeNode* added = sectionNodeForUUID(section->uuid())) {
        QList<HVTreeNode*> ancestors;
        // Walking upwards and prepending puts the outermost ancestor first. Expansion has to run
        // in that order, since an inner section has no row until those around it are open. The
        // invisible root is left out.
        for (HVTreeNode* above = added->parent(); above && above != rootSection(); above = above->parent())
            ancestors.prepend(above);
        for (HVTreeNode* above : ancestors)
            m_sectionsOutlineView->expandItem(above);
        const int addedRow = m_sectionsOutlineView->rowForItem(added);
        if (addedRow >= 0) {
            m_sectionsOutlineView->selectRowIndexesByExtendingSelection({addedRow}, false);
            m_sectionsOutlineView->scrollRowToVisible(addedRow);
        }
    }
    // Renaming is on by default for sections, folders and dividers, but off for idea spaces and
    // documents.
    if (defaults().boolForKeyWithDefault(tavlocore::kTXPreferencesOrganizerRenameNewSection, true))
        editTitleOfSelectedRowInOutlineView(m_sectionsOutlineView);
}

void OrganizerController::addFolder(QObject*)
{
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    if (isProjectReadOnly())
        return;
    const InsertionPoint place = organizerInsertionPoint(false);
    const QString title = titleForNewFolder();
    tavlocore::TXAssetPointer folder;
    {
        platform::UndoStep step(project()->undoManager(), "New Folder");
        performIgnoringNotifications(
            [&] { folder = manager->createFolderWithTitleParentAtIndex(title, place.parent, place.index); });
    }
    if (!folder) {
        hvcore::HVRunWarningAlert(platform::localizedString("Organizer Error"),
                                  platform::localizedString(
                                      "Unable to create a new folder, perhaps the project is read only?"));
        return;
    }
    // Announced only once the folder exists, so the failure path above returns without an
    // unfinished data source change.
    organizerDataSourceWillChange();
    reloadOrganizerList();
    organizerDataSourceChanged();
    selectAndRevealOrganizerItemWithUUID(folder->uuid());
    if (defaults().boolForKeyWithDefault(tavlocore::kTXPreferencesOrganizerRenameNewFolder, true))
        editTitleOfSelectedRowInOutlineView(m_organizerOutlineView);
}

void OrganizerController::addDivider(QObject*)
{
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    if (isProjectReadOnly())
        return;
    const InsertionPoint place = organizerInsertionPoint(false);
    tavlocore::TXAssetPointer divider;
    {
        platform::UndoStep step(project()->undoManager(), "New Divider");
        performIgnoringNotifications([&] {
            divider = manager->createFolderWithTitleParentAtIndex(platform::localizedString("Untitled"), place.parent,
                                                                  place.index);
            // A divider is stored as a folder with its own subtype. Setting it within the step
            // lets creation and subtype be undone together.
            if (divider)
                divider->setSubType(tavlocore::kTXAssetSubTypeOrganizerFolderDivider);
        });
    }
    if (!divider) {
        hvcore::HVRunWarningAlert(platform::localizedString("Organizer Error"),
                                  platform::localizedString(
                                      "Unable to create a new divider, perhaps the project is read only?"));
        return;
    }
    organizerDataSourceWillChange();
    reloadOrganizerList();
    organizerDataSourceChanged();
    selectAndRevealOrganizerItemWithUUID(divider->uuid());
    if (defaults().boolForKeyWithDefault(kRenameNewDividerKey, true))
        editTitleOfSelectedRowInOutlineView(m_organizerOutlineView);
}

// Puts a new folder where the first selected node stands and moves the selection into it. Creation
// and moves form one step, and the first move that fails ends the loop and gives up the whole
// operation.
void OrganizerController::addFolderFromSelection(QObject*)
{
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    if (isProjectReadOnly())
        return;
    const QList<HVTreeNode*> selected = selectedOrganizerNodes();
    if (selected.isEmpty())
        return;
    // A node below another selected node travels with it and must not be moved on its own.
    // Selecting a folder A, its child A1 and a sibling B leaves A and B to move.
    const QList<HVTreeNode*> moving = HVTreeNode::rootBranchNodesFromNodesInArray(selected);
    HVTreeNode* first = selected.first();
    tavlocore::TXAssetPointer parent = assetForNode(rootOrganizer());
    int index = 0;
    if (first->parent()) {
        parent = assetForNode(first->parent());
        // Valid because the folder is created before anything is moved: with the first node at
        // index 2 the folder takes 2 and pushes that node to 3 until it moves inside.
        index = first->parent()->indexOfChild(first);
    }
    const QString title = titleForNewFolder();
    organizerDataSourceWillChange();
    tavlocore::TXAssetPointer folder;
    performIgnoringNotifications([&] {
        performMovesAsOneStep("New Folder from Selection", [&] {
            folder = manager->createFolderWithTitleParentAtIndex(title, parent, index);
            if (!folder)
                return false;
            for (HVTreeNode* node : moving) {
                const tavlocore::TXAssetPointer asset = assetForNode(node);
                // The asset is inserted only if its removal succeeded. Appending with -1 keeps the
                // moved items in selection order.
                if (!manager->removeChildOrganizerAssetFromParentAsset(asset, assetForNode(node->parent()))
                    || !manager->insertChildOrganizerAssetOfParentAssetAtIndex(asset, folder, -1)) {
                    // Cleared so that the code after the step treats a failed move like a folder
                    // that was never created.
                    folder = nullptr;
                    return false;
                }
            }
            return true;
        });
    });
    if (!folder)
        hvcore::HVRunWarningAlert(platform::localizedString("Organizer Error"),
                                  platform::localizedString(
                                      "Unable to create a new folder, perhaps the project is read only?"));
    // Needed after a failure as well, to show the real state and to complete the change announced
    // above.
    reloadOrganizerList();
    organizerDataSourceChanged();
    if (!folder)
        return;
    // Marks the folder as expanded so that the items just moved into it stay visible.
    addItemAsExpandedOrganizerItem(organizerNodeForUUID(folder->uuid()));
    selectAndRevealOrganizerItemWithUUID(folder->uuid());
    if (defaults().boolForKeyWithDefault(tavlocore::kTXPreferencesOrganizerRenameNewFolder, true))
        editTitleOfSelectedRowInOutlineView(m_organizerOutlineView);
}

// Writes an empty rich-text document to a scratch folder, has the library copy it in, and then
// places the new asset in the organizer like a folder or divider.
void OrganizerController::addRTFDDocument(QObject*)
{
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    const auto library = assetLibrary();
    if (isProjectReadOnly() || !library)
        return;
    const InsertionPoint place = organizerInsertionPoint(false);
    // A fresh directory for each call lets the file have the same plain name every time without
    // clashing.
    const QString folder = hvcore::createUniqueDirectoryAtTemplatePath(QDir::tempPath() + QStringLiteral("/TavloXXXXXX"));
    if (folder.isEmpty())
        return;
    // The library embeds single files, not packages: the RTFD goes in
    // flat, as one file.
    const QString path = QDir(folder).filePath(platform::localizedString("Untitled") + QStringLiteral(".rtfd"));
    // The library keeps its own copy; the scratch folder never stays behind.
    struct RemoveFolder {
        QString path;
        // Runs on every way out from here on, including a failed write or a refused import, and
        // only after the library has made its copy.
        ~RemoveFolder() { QDir(path).removeRecursively(); }
    } removeFolder{folder};
    if (!platform::writeFileAtomically(path, controls::Rtfd::flatten(controls::RichTextDocument())))
        return;
    tavlocore::TXAssetPointer document;
    {
        platform::UndoStep step(project()->undoManager(), "New Document");
        document = library->addAssetFromPathFileTransferOperation(path, tavlocore::kTXFileTransferOperationCopy);
        if (document) {
            // The type is set before the insertion, so the manager receives the asset as an
            // organizer document.
            document->setType(tavlocore::kTXAssetTypeOrganizerDocument);
            performIgnoringNotifications(
                [&] { manager->insertChildOrganizerAssetOfParentAssetAtIndex(document, place.parent, place.index); });
        }
    }
    if (!document)
        return;
    organizerDataSourceWillChange();
    reloadOrganizerList();
    organizerDataSourceChanged();
    selectAndRevealOrganizerItemWithUUID(document->uuid());
    // Documents follow the idea space preference for renaming; they have none of their own here.
    if (defaults().boolForKeyWithDefault(tavlocore::kTXPreferencesOrganizerRenameNewIdeaSpace, false))
        editTitleOfSelectedRowInOutlineView(m_organizerOutlineView);
}

} // namespace organizer
