// Contacts dropped on the Resources table become project resources.
#include "inspector/meta/FigureMetaPopoverController.h"

#include "inspector/meta/ResourceContacts.h"

#include "canvas/commands/NamedUndoStep.h"
#include "project/ProjectWindowParts.h"
#include "tavlocore/meta/TXResourceManager.h"
#include "tavlocore/project/TXProject.h"

#include <algorithm>

namespace inspector {

Qt::DropAction FigureMetaPopoverController::validateResourcesDrop(const controls::DraggingInfo& info)
{
    const QMimeData* data = info.draggingPasteboard;
    // Rows dragged from this very table are turned away, as is any drop while the resources can't
    // be edited.
    if (!m_resourcesTable || !data || !canEditResources() || info.draggingSource == m_resourcesTable.data()
        || !resourcecontacts::offersContacts(*data))
        return Qt::IgnoreAction;
    const QStringList paths = resourcecontacts::filePaths(*data);
    // One card file among the dropped files is enough: with two pictures and a card the drop is
    // accepted. Without any file paths this test is passed over, because contacts were already
    // found on offer.
    if (!paths.isEmpty() && std::none_of(paths.begin(), paths.end(), resourcecontacts::isCardFilePath))
        return Qt::IgnoreAction;
    // Contacts go to the project, not to a row.
    m_resourcesTable->setDropRowDropOperation(-1, controls::TableViewDropOperation::On);
    return Qt::CopyAction;
}

bool FigureMetaPopoverController::acceptResourcesDrop(const controls::DraggingInfo& info)
{
    const std::shared_ptr<tavlocore::TXProject> owner = project();
    if (!info.draggingPasteboard || !owner)
        return false;
    const project::ProjectWindowServices* services = project::ProjectWindowServices::shared();
    // The contact store is optional; without the window services a null store is passed.
    const QList<platform::Contact> contacts =
        resourcecontacts::contactsOfDrop(*info.draggingPasteboard, services ? services->contactStore() : nullptr);
    // The whole list is replaced in one call, so several contacts undo together. A drop that
    // yields no contacts opens no step, yet still counts as accepted.
    if (!contacts.isEmpty())
        canvas::asOneStep(resourceListUndoManager(), "Add Resources", [&] {
            tavlocore::TXResourceManager* manager = owner->resourceManager();
            manager->setResources(resourcecontacts::resourcesWithContacts(manager->resources(), contacts));
        });
    refreshResources();
    return true;
}

} // namespace inspector
