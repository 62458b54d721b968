// The Resources page's actions: rows written to the selected figures, the
// collections switch, and the project's resource list edited from the field
// panel. Each change is one undo step; deletions name none.
#include "inspector/meta/FigureMetaPopoverController.h"

#include "canvas/commands/NamedUndoStep.h"
#include "controls/PictureTaker.h"
#include "platform/Alert.h"
#include "platform/Localization.h"
#include "platform/PanelPresenter.h"
#include "tavlocore/meta/TXResourceInstance.h"
#include "tavlocore/meta/TXResourceManager.h"
#include "tavlocore/project/TXProject.h"

#include <QCheckBox>
#include <QPointer>

#include <algorithm>

namespace inspector {

namespace {

QString trimmedText(const QLineEdit* field)
{
    return field ? field->text().trimmed() : QString();
}

} // namespace

// Writes one row's state to the selected figures. It opens no undo step, so callers wrap it in
// one, and they pass a copy of the row, because the rows may be rebuilt while the figures change.
void FigureMetaPopoverController::updateSelectedFiguresWithResourceChange(const ResourceItem& item)
{
    const QString uuid = item.resource.uuid();
    for (const auto& figure : figures()) {
        // Figures that take their resources from their children keep none of their own.
        if (figure->resourcesResultingTechnique() != 1)
            continue;
        // The percentage travels with the assignment, so a new percentage for a resource already
        // assigned takes this same path. Any value of assigned other than 0 leads here.
        if (item.assigned != 0)
            figure->associateWithResourceUUIDWithInfo(
                uuid, tavlocore::TXResourceInstance::resourceInstanceWithPercentComplete(item.percentComplete));
        else
            figure->disassociateWithResourceUUID(uuid);
    }
}

void FigureMetaPopoverController::toggleResource(QObject* sender)
{
    auto* checkbox = qobject_cast<QCheckBox*>(sender);
    // A sender that isn't a checkbox casts to null, which the lookup answers with null, so the one
    // check below covers both cases.
    ResourceItem* item = resourceItemForCellWidget(checkbox);
    if (!item)
        return;
    // With no figure to write to, the row is drawn again from its item, which undoes the tick the
    // click has just made.
    if (figures().empty()) {
        m_resourcesTableDataSource->showItemInRow(m_resourcesTable->rowForView(checkbox));
        return;
    }
    // The row's new state is either 1 or 0: a checkbox in any state but fully checked unassigns
    // the resource.
    item->assigned = checkbox->checkState() == Qt::Checked ? 1 : 0;
    // A copy: a refresh while the figures change rebuilds the rows.
    const ResourceItem change = *item;
    canvas::asOneStep(undoManager(), change.assigned ? "Assign Resource" : "Unassign Resource",
                      [&] { updateSelectedFiguresWithResourceChange(change); });
    // The row is looked up again through the widget instead of being remembered, since a refresh
    // during the change may have moved it.
    m_resourcesTableDataSource->showItemInRow(m_resourcesTable->rowForView(checkbox));
}

void FigureMetaPopoverController::takeResourcePercentCompleteFrom(QObject* sender)
{
    auto* field = qobject_cast<QLineEdit*>(sender);
    ResourceItem* item = resourceItemForCellWidget(field);
    // Leaving a cell that was not typed into changes nothing.
    if (!item || !field->isModified() || figures().empty())
        return;
    // Cleared before the change is made, so that a second call for the same text, as when Return
    // is followed by loss of focus, stops at the check above.
    field->setModified(false);
    item->percentComplete = ResourceItem::percentCompleteOfTypedText(field->text());
    // A percentage implies an assignment: 40 typed into an unassigned row assigns the resource at
    // 40. Typing 0 leaves the assignment as it was, so an unassigned row stays unassigned.
    if (item->percentComplete != 0)
        item->assigned = 1;
    const ResourceItem change = *item;
    canvas::asOneStep(undoManager(), "Set Resource Percent Complete",
                      [&] { updateSelectedFiguresWithResourceChange(change); });
    m_resourcesTableDataSource->showItemInRow(m_resourcesTable->rowForView(field));
}

void FigureMetaPopoverController::takeResourceNameFrom(QObject* sender)
{
    auto* field = qobject_cast<QLineEdit*>(sender);
    ResourceItem* item = resourceItemForCellWidget(field);
    const std::shared_ptr<tavlocore::TXProject> owner = project();
    if (!item || !field->isModified() || !owner)
        return;
    field->setModified(false);
    // The name is changed on a copy, which leaves the item with the old name to compare with and
    // to show again if the new one is refused.
    tavlocore::TXResource resource = item->resource;
    resource.setName(trimmedText(field));
    // A blank name is no name: the row shows the one it had.
    if (resource.name().isEmpty() || resource.name() == item->resource.name()) {
        m_resourcesTableDataSource->showItemInRow(m_resourcesTable->rowForView(field));
        return;
    }
    canvas::asOneStep(resourceListUndoManager(), "Rename Resource",
                      [&] { owner->resourceManager()->updateResource(resource); });
    refreshResources();
    // A new name can move the row when the table is sorted by name, so the resource is found again
    // by its UUID, which renaming leaves alone. The item pointer is no longer used after the
    // refresh.
    selectResourceWithUUID(resource.uuid());
}

void FigureMetaPopoverController::takeResourcesInheritFrom(QObject* sender)
{
    auto* checkbox = qobject_cast<QCheckBox*>(sender);
    const std::vector<std::shared_ptr<tavlocore::TXBaseFigure>> edited = figures();
    if (!checkbox || edited.empty())
        return;
    // Checked stores 0, resources taken from the children, and unchecked stores 1, resources of
    // the figure's own. refreshResources reads the same two values back, and all selected figures
    // get the same one.
    const int technique = checkbox->isChecked() ? 0 : 1;
    canvas::asOneStep(undoManager(), "Set Resources Inherit From Children", [&] {
        for (const auto& figure : edited)
            figure->setResourcesTechnique(technique);
    });
    refreshResources();
}

void FigureMetaPopoverController::addResource(QObject*)
{
    const std::shared_ptr<tavlocore::TXProject> owner = project();
    const QString name = trimmedText(m_resourceNameField);
    if (!owner || name.isEmpty())
        return;
    const tavlocore::TXResource resource = tavlocore::TXResource::resourceWithNameEmailImage(
        name, trimmedText(m_resourceEmailField), m_resourceImageWell->image());
    canvas::asOneStep(resourceListUndoManager(), "Add Resource",
                      [&] { owner->resourceManager()->addResource(resource); });
    refreshResources();
    // Clears the selection and the panel and puts the focus in the name field, so the next
    // resource can be typed straight away.
    resetResource(nullptr);
}

// Writes the panel's name, e-mail and picture to the selected resource. Without a valid row or
// with a blank name it returns quietly, which the picture taker relies on when it calls this with
// no row selected.
void FigureMetaPopoverController::updateResource(QObject*)
{
    const std::shared_ptr<tavlocore::TXProject> owner = project();
    const int row = m_resourcesTable ? m_resourcesTable->selectedRow() : -1;
    const QString name = trimmedText(m_resourceNameField);
    if (!owner || row < 0 || row >= int(m_resourceItems.size()) || name.isEmpty())
        return;
    // Starting from the row's own resource keeps its UUID, by which it is selected again after the
    // refresh.
    tavlocore::TXResource resource = m_resourceItems.at(size_t(row)).resource;
    resource.setName(name);
    resource.setEmail(trimmedText(m_resourceEmailField));
    resource.setImage(m_resourceImageWell->image());
    canvas::asOneStep(resourceListUndoManager(), "Update Resource",
                      [&] { owner->resourceManager()->updateResource(resource); });
    refreshResources();
    selectResourceWithUUID(resource.uuid());
}

void FigureMetaPopoverController::resetResource(QObject*)
{
    if (!m_resourcesTable)
        return;
    m_resourcesTable->deselectAll(nullptr);
    // Called directly so that the panel is emptied even when no row was selected and typed text is
    // all there is to clear.
    refreshResourceFields();
    m_resourceNameField->setFocus(Qt::OtherFocusReason);
}

void FigureMetaPopoverController::removeResource(QObject*)
{
    if (!m_resourcesTable)
        return;
    const QList<int> rows = m_resourcesTable->selectedRows();
    if (rows.isEmpty())
        return;
    if (resourcesTableShouldDeleteRows(rows))
        resourcesTableRemoveRows(rows);
}

bool FigureMetaPopoverController::resourcesTableShouldDeleteRows(const QList<int>&)
{
    platform::Alert alert = platform::Alert::alertWithMessageTextFirstButtonSecondButtonThirdButtonInformativeText(
        platform::localizedString("Delete Selected Resources"), platform::localizedString("Cancel"),
        platform::localizedString("Delete"), QString(),
        platform::localizedString(
            "Are you sure you wish to delete the selected resources? You cannot undo this operation."));
    alert.setButtonHasDestructiveAction(platform::AlertSecondButtonReturn, true);
    // Cancel is the first button, and any other answer lets the deletion go ahead.
    return alert.runModal() != platform::AlertFirstButtonReturn;
}

void FigureMetaPopoverController::resourcesTableRemoveRows(const QList<int>& rows)
{
    const std::shared_ptr<tavlocore::TXProject> owner = project();
    if (!owner || !m_resourcesTable)
        return;
    const QList<int> remembered = m_resourcesTable->selectedRows();
    // The resources are copied out of the rows first, so the loop below doesn't depend on row
    // numbers that may shift as resources leave the project.
    QList<tavlocore::TXResource> removed;
    for (const int row : rows)
        if (row >= 0 && row < int(m_resourceItems.size()))
            removed.append(m_resourceItems.at(size_t(row)).resource);
    {
        // The resources leave the project, not only the selection.
        platform::UndoStep step(resourceListUndoManager());
        // One step surrounds the whole loop, so several resources removed together form a single
        // undo.
        for (const tavlocore::TXResource& resource : removed)
            owner->resourceManager()->removeResource(resource);
    }
    refreshResources();
    const int count = m_resourcesTable->numberOfRows();
    // The last remembered row is clamped to what is left: after row 4 of five is removed, four
    // rows remain and min(4, 3) selects row 3. An empty table gets no selection.
    if (!remembered.isEmpty() && count > 0)
        m_resourcesTable->selectRowIndexesByExtendingSelection({std::min(remembered.last(), count - 1)}, false);
}

void FigureMetaPopoverController::doubleClickResourceImageView(QObject*)
{
    if (!m_resourceImageWell)
        return;
    // Our popovers close only when told, so the taker leaves this one open.
    controls::PictureTaker* taker = controls::PictureTaker::sharedPictureTaker();
    taker->setInputImage(m_resourceImageWell->image());
    taker->setValueForKey(true, QLatin1String(controls::PictureTakerShowEffectsKey));
    // The callback runs when the picture taker is done, by which time the popover may be gone. The
    // guarded pointer is then null and the callback returns before touching any member.
    QPointer<FigureMetaPopoverController> self(this);
    taker->beginPictureTaker([self, taker](int code) {
        // Any result other than OK leaves the picture in the well, and the resource, as they were.
        if (!self || !self->m_resourceImageWell || code != platform::ModalResponseOK)
            return;
        self->m_resourceImageWell->setImage(taker->outputImage());
        // Saved at once for a selected row; otherwise it waits for Add.
        self->updateResource(nullptr);
    });
}

} // namespace inspector
