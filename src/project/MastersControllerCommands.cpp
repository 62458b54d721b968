// The masters panel's commands: context menu and validation, the clipboard,
// deleting, renaming and Done.
#include "project/MastersController.h"

#include "controls/lists/HVTableView.h"
#include "controls/lists/TableCellView.h"
#include "hvcore/TextHelpers.h"
#include "organizer/OrganizerCurrentEvent.h"
#include "platform/ActionDispatch.h"
#include "platform/Alert.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/Menus.h"
#include "platform/Pasteboard.h"
#include "platform/UndoStep.h"
#include "project/ProjectController.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/package/TXProjectPackage.h"
#include "tavlocore/project/TXProject.h"

#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>

#include <algorithm>

namespace project {

using tavlocore::TXAssetList;
using tavlocore::TXAssetPointer;

namespace {

const QString kUpdateThumbnailsNotification = QStringLiteral("Update Thumbnails");

// The title field of a row being renamed: the Edit menu's items are its own then.
QLineEdit* editedTitleField(const controls::HVTableView* table)
{
    auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    // The read-only flag marks whether a title is being edited: rename() clears it and
    // takeTitleFrom() sets it again. A focused but read-only title therefore yields null, and the
    // command goes to the rows instead.
    return field && table && table->isAncestorOf(field) && !field->isReadOnly() ? field : nullptr;
}

// The action string, colon included, is what validateMenuItem() compares against. A name that it
// does not list is treated as enabled.
platform::MenuItem* addItem(QMenu* menu, const QString& title, const char* action, QObject* target)
{
    return platform::addItemWithTitleActionTarget(menu, title, QString::fromLatin1(action), target);
}

} // namespace

// Context menu and validation

QMenu* MastersController::tableViewContextMenuForClickedRow(controls::TableView* tableView, int row)
{
    // Another table keeps the menu it already has; the menu below is built for the masters table
    // alone.
    if (!isMastersTable(tableView))
        return tableView ? tableView->menu() : nullptr;
    const TXAssetPointer clicked = assetAtRow(row);
    if (!clicked)
        return nullptr;
    // Deferred deletion lets a previous menu that is still handling its own event finish before it
    // goes.
    if (m_contextMenu)
        m_contextMenu->deleteLater();
    // The table is the menu's parent, so the menu goes with the table if it is not replaced first.
    auto* menu = new QMenu(m_mastersTableView);
    m_contextMenu = menu;
    if (const TXAssetPointer master = masterTemplateOfAsset(clicked)) {
        // The placeholder is filled in after the lookup, so the text looked up stays the same
        // whatever the master is called.
        addItem(menu, platform::localizedString("Edit \"%@\" Master Template").replace(QStringLiteral("%@"), master->title()),
                "editMasterOfSelected:", this);
        menu->addSeparator();
    }
    addItem(menu, platform::localizedString("Copy"), "copy:", this);
    addItem(menu, platform::localizedString("Paste"), "paste:", this);
    addItem(menu, platform::localizedString("Duplicate"), "duplicate:", this);
    const int selected = m_mastersTableView->numberOfSelectedRows();
    // The same condition as in rename(), which acts on exactly one selected row.
    if (selected == 1) {
        menu->addSeparator();
        addItem(menu, platform::localizedString("Rename..."), "rename:", this);
    }
    menu->addSeparator();
    addItem(menu, platform::localizedString("Delete..."), "delete:", this);
    if (isShowingTemplates() && selected > 0) {
        menu->addSeparator();
        addItem(menu, platform::localizedString("Save to Tagged Set..."), "saveToTheme:", this);
    }
    return menu;
}

// Decides in order: commands that change the project need a writable one, then rename and saving
// to a tagged set add their conditions on the selection. Whatever is left, such as copying, is
// enabled.
bool MastersController::validateMenuItem(platform::MenuItem* item)
{
    if (!item)
        return false;
    const int selected = m_mastersTableView ? m_mastersTableView->numberOfSelectedRows() : 0;
    const QString action = item->action();
    // A read-only project's masters can be copied, not changed.
    const auto current = project();
    // The prefix test covers the whole family of adding commands, for example
    // "addIdeaSpaceViaGallery:", so a new one with that prefix is disabled in read-only projects
    // without a change here.
    const bool changes = action == QLatin1String("paste:") || action == QLatin1String("duplicate:")
        || action == QLatin1String("delete:") || action == QLatin1String("rename:")
        || action.startsWith(QLatin1String("addIdeaSpace"));
    if (changes && (!current || current->isReadOnly()))
        return false;
    if (action == QLatin1String("rename:"))
        return selected == 1;
    if (action == QLatin1String("saveToTheme:"))
        return isShowingTemplates() && selected > 0;
    return true;
}

// The clipboard

void MastersController::copy(QObject*)
{
    if (!m_mastersTableView)
        return;
    // While a title is being edited, Copy means its text and not the row.
    if (QLineEdit* field = editedTitleField(m_mastersTableView)) {
        field->copy();
        return;
    }
    const QList<int> rows = m_mastersTableView->selectedRowIndexes();
    if (rows.isEmpty())
        return;
    // This is the data a drag of the same rows would carry, so pasting and dropping can share one
    // reader. The unique_ptr hands ownership to the pasteboard.
    if (QMimeData* data = m_mastersTableView->mimeDataForDraggedRows(rows))
        generalPasteboard().setContents(std::unique_ptr<QMimeData>(data));
}

// Offers the pasteboard to three receivers in order: the title being edited, the masters list,
// then the active canvas.
void MastersController::paste(QObject* sender)
{
    if (!m_mastersTableView)
        return;
    if (QLineEdit* field = editedTitleField(m_mastersTableView)) {
        field->paste();
        return;
    }
    const int selected = m_mastersTableView->selectedRow();
    // With row 2 selected the paste goes to row 3; with no selection it goes to the top, row 0.
    const int row = selected < 0 ? 0 : selected + 1;
    // False here also covers a pasteboard without a project package, which is how other content
    // gets on to the canvas.
    if (tableViewPasteItemsToRowFromPasteboard(m_mastersTableView, row, generalPasteboard().contents()))
        return;
    // Figures on the pasteboard belong on the canvas.
    if (QWidget* canvas = m_projectController ? m_projectController->activeIdeaSpaceView() : nullptr)
        platform::sendActionFromResponder(QStringLiteral("paste:"), nullptr, sender, canvas);
}

void MastersController::duplicate(QObject*)
{
    // Does nothing during a rename, since there is no text counterpart to pass the command to.
    if (!m_mastersTableView || editedTitleField(m_mastersTableView))
        return;
    const QList<int> rows = m_mastersTableView->selectedRowIndexes();
    if (rows.isEmpty())
        return;
    // Through a pasteboard of its own, so the user's clipboard stays as it was.
    auto pasteboard = platform::PrivatePasteboard::pasteboardWithUniqueName();
    QMimeData* data = m_mastersTableView->mimeDataForDraggedRows(rows);
    if (!data)
        return;
    pasteboard->setContents(std::unique_ptr<QMimeData>(data));
    tableViewPasteItemsToRowFromPasteboard(m_mastersTableView, m_mastersTableView->selectedRow() + 1,
                                           pasteboard->contents());
    pasteboard->clearContents();
}

// The common end of paste, duplicate and drops that copy: finds a project package, imports it
// under the masters root and selects the row at the insertion index. False means that nothing was
// imported, and paste() relies on that to try the canvas.
bool MastersController::tableViewPasteItemsToRowFromPasteboard(controls::TableView* tableView, int row,
                                                               const QMimeData* pasteboard)
{
    const auto current = project();
    const TXAssetPointer root = masterAsset();
    if (!isMastersTable(tableView) || !pasteboard || !current || !root || current->isReadOnly())
        return false;
    QByteArray archive;
    // The first item with a package is enough, because the pasteboard writer puts the package of
    // the whole selection on a single item.
    for (const QMimeData* item : platform::DraggedItemsMimeData::itemsOf(pasteboard))
        if (item && platform::pasteboardHasType(*item, tavlocore::kTXProjectPackagePboardType)) {
            archive = platform::pasteboardDataForType(*item, tavlocore::kTXProjectPackagePboardType);
            break;
        }
    if (archive.isEmpty())
        return false;
    // The reader checks the package's bounds before it builds anything.
    const auto package = tavlocore::TXProjectPackage::packageForProjectFromData(current, archive);
    if (!package)
        return false;
    // With four masters, row -1 becomes 0 and row 9 becomes 4, which is the position after the
    // last one.
    const int index = std::clamp(row, 0, int(m_resultingMasterAssets.size()));
    const bool imported = package->importOrganizerItemsUnderParentAssetAtIndex(root, index);
    reloadResults();
    // When appending, index equals the old list size, so it names a row only once the reloaded
    // list has grown. Hence the second bounds test.
    if (imported && m_mastersTableView && index < m_resultingMasterAssets.size())
        m_mastersTableView->selectRowIndexesByExtendingSelection({index}, false);
    return imported;
}

// Deleting

void MastersController::delete_(QObject* sender)
{
    // While a title is being edited, this removes its selected text, or the character after the
    // cursor, and leaves the row alone.
    if (QLineEdit* field = editedTitleField(m_mastersTableView)) {
        field->del();
        return;
    }
    if (m_mastersTableView)
        m_mastersTableView->deleteBackward(sender);
}

bool MastersController::tableViewShouldDeleteRows(controls::TableView* tableView, const QList<int>& rows)
{
    if (!isMastersTable(tableView) || rows.isEmpty())
        return false;
    const bool several = rows.size() > 1;
    platform::Alert alert;
    alert.setAlertStyle(platform::AlertStyle::Critical);
    alert.setMessageText(platform::localizedString(several ? "Delete Master Idea Spaces" : "Delete Master Idea Space"));
    alert.setInformativeText(platform::localizedString(
        several ? "Are you sure you wish to delete the selected master idea spaces? While individual instances of "
                  "each master will remain intact the linkages will be severed."
                : "Are you sure you wish to delete the selected master idea space? While individual instances of the "
                  "master will remain intact the linkage will be severed."));
    // The returned button number serves twice: to assign the key and to recognise the answer from
    // runModal().
    const int cancel = alert.addButtonWithTitle(platform::localizedString("Cancel"));
    alert.setKeyEquivalentForButton(cancel, QKeySequence(Qt::Key_Escape));
    const int remove = alert.addButtonWithTitle(
        platform::localizedString("%@ Delete to Trash").replace(QStringLiteral("%@"), hvcore::warningEmoji()));
    alert.setButtonHasDestructiveAction(remove, true);
    // Qt maps CTRL to the Command key on macOS. Confirming takes this chord, while Escape alone
    // cancels.
    alert.setKeyEquivalentForButton(remove, QKeySequence(Qt::CTRL | Qt::Key_D));
    return alert.runModal() != cancel;
}

// Moves the masters from their root to the trash instead of destroying them, then selects the row
// that took the place of the first one removed.
void MastersController::tableViewRemoveRows(controls::TableView* tableView, const QList<int>& rows)
{
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    const TXAssetPointer root = masterAsset();
    const auto current = project();
    if (!isMastersTable(tableView) || rows.isEmpty() || !manager || !root || !current || current->isReadOnly())
        return;
    const int first = rows.first();
    // Rows are turned into assets before the first removal, because row numbers may no longer fit
    // once the list changes.
    TXAssetList doomed;
    for (int row : rows)
        if (const TXAssetPointer asset = assetAtRow(row))
            doomed.append(asset);
    {
        // One step spans the loop, so a single undo brings back the whole selection.
        platform::UndoStep step(current->undoManager(), "Delete");
        for (const TXAssetPointer& asset : std::as_const(doomed)) {
            manager->removeChildOrganizerAssetFromParentAsset(asset, root);
            manager->insertChildOrganizerAssetOfParentAssetAtIndex(asset, manager->trashAsset(), -1);
        }
    }
    {
        // The earlier value is restored, not simply false, so an outer caller that is already
        // ignoring selection changes keeps doing so.
        const bool ignoring = m_ignoreSelectionDidChange;
        m_ignoreSelectionDidChange = true;
        m_mastersTableView->deselectAll(nullptr);
        m_ignoreSelectionDidChange = ignoring;
    }
    reloadResults();
    // Removing rows 1 and 2 of five leaves three, and row 1 is selected, formerly row 3. Removing
    // just row 4 leaves four rows, so 4 > 4 fails and nothing is selected.
    if (m_mastersTableView->numberOfRows() > first)
        m_mastersTableView->selectRowIndexesByExtendingSelection({first}, false);
}

// Renaming and the double click

void MastersController::createItemForTableView(controls::TableView* tableView)
{
    // Starts a rename of the selected row; nothing is created here.
    if (isMastersTable(tableView))
        rename(tableView);
}

void MastersController::rename(QObject*)
{
    if (!m_mastersTableView || m_mastersTableView->numberOfSelectedRows() != 1)
        return;
    const int row = m_mastersTableView->selectedRow();
    // The last argument asks for the cell to be made if it does not exist yet, so the rename does
    // not depend on the row already having a view.
    auto* cell = qobject_cast<controls::TableCellView*>(m_mastersTableView->viewAtColumnRowMakeIfNecessary(0, row, true));
    const auto current = project();
    if (!cell || !cell->textField() || !current || current->isReadOnly())
        return;
    // Must come before editing starts: titles are otherwise read-only, and editedTitleField()
    // recognises the rename by this flag.
    cell->textField()->setReadOnly(false);
    m_mastersTableView->editColumnRowWithEventSelect(0, row, nullptr, false);
}

// Ends the rename begun by rename(): locks the field, stores an acceptable title and shows
// whatever title the asset then has.
void MastersController::takeTitleFrom(QObject* sender)
{
    auto* field = qobject_cast<QLineEdit*>(sender);
    if (!field || !m_mastersTableView)
        return;
    // The field's parent is the cell, and the cell's position in the table gives the row.
    const TXAssetPointer asset = assetAtRow(m_mastersTableView->rowForView(field->parentWidget()));
    if (!asset)
        return;
    field->setReadOnly(true);
    const QString title = field->text().trimmed();
    const auto current = project();
    // A title of blanks trims to nothing and is dropped, and " Plan " typed over "Plan" counts as
    // unchanged. Neither opens an undo step.
    if (!title.isEmpty() && title != asset->title() && current && !current->isReadOnly()) {
        platform::UndoStep step(current->undoManager(), "Rename");
        asset->setTitle(title);
    }
    // Runs in both cases, so a rejected entry gives way to the stored title and an accepted one
    // loses its outer blanks.
    field->setText(asset->title());
}

void MastersController::handleDoubleClick(QObject*)
{
    // Option must be the sole modifier held; other combinations rename as a plain double click
    // does.
    if (organizer::currentApplicationEvent().isOnlyOptionKeyDown())
        editMasterOfSelected();
    else
        rename(m_mastersTableView);
}

void MastersController::editMasterOfSelected(QObject*)
{
    if (const TXAssetPointer master = masterTemplateOfAsset(selectedAsset()))
        selectAsset(master);
}

void MastersController::done(QObject* sender)
{
    // Fetched before the panel is hidden, so the notification goes to the project that was current
    // when Done was chosen.
    const auto current = project();
    if (m_projectController)
        m_projectController->hideMasters(sender);
    if (platform::NotificationCenter* center = current ? current->notificationCenter() : nullptr)
        center->postNotificationName(kUpdateThumbnailsNotification);
}

} // namespace project
