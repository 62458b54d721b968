/*
 * Gives a popover's controls their view, their access to the inspected selection and their Undo
 * and Redo commands. The view is built on first demand and deleted with the controller. Questions
 * about the selection, project and undo managers go through the module, which is held weakly, so
 * setInspectorModuleController has to come before any of them can give a real answer. The menu
 * commands take the same path: validateMenuItem, undo and redo each ask the module afresh for the
 * current undo manager.
 */
#include "inspector/InspectorPopoverController.h"

#include "inspector/InspectorModuleController.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/Responder.h"
#include "platform/UndoManager.h"

#include <QWidget>

namespace inspector {

InspectorPopoverController::InspectorPopoverController(const QString& controllerName, QObject* parent)
    : QObject(parent), m_controllerName(controllerName)
{
    setObjectName(controllerName);
}

InspectorPopoverController::~InspectorPopoverController()
{
    // The guarded pointer is already null if a host widget destroyed the view first, and then this
    // delete does nothing.
    delete m_view.data();
}

// Never returns null: a plain widget stands in when loadView gives none. The controller's name is
// applied only if loadView set no object name of its own.
QWidget* InspectorPopoverController::view()
{
    if (!m_view) {
        m_view = loadView();
        if (!m_view)
            m_view = new QWidget;
        if (m_view->objectName().isEmpty())
            m_view->setObjectName(m_controllerName);
    }
    return m_view;
}

InspectorModuleController* InspectorPopoverController::inspectorModuleController() const
{
    return m_module;
}

// The module is not owned, and the controller's QObject parent stays as it was.
void InspectorPopoverController::setInspectorModuleController(InspectorModuleController* module)
{
    m_module = module;
}

// Returns a copy, empty when no module is set or it has been destroyed. The getters below follow
// the same rule and return null.
QVariantList InspectorPopoverController::filteredObjects() const
{
    return m_module ? m_module->filteredObjects() : QVariantList();
}

project::ProjectController* InspectorPopoverController::projectController() const
{
    return m_module ? m_module->projectController() : nullptr;
}

project::ProjectDocument* InspectorPopoverController::projectDocument() const
{
    return m_module ? m_module->projectDocument() : nullptr;
}

std::shared_ptr<tavlocore::TXProject> InspectorPopoverController::project() const
{
    return m_module ? m_module->project() : nullptr;
}

tavlocore::TXOrganizerItemManager* InspectorPopoverController::organizerItemManager() const
{
    return m_module ? m_module->organizerItemManager() : nullptr;
}

std::shared_ptr<tavlocore::TXAssetLibrary> InspectorPopoverController::assetLibrary() const
{
    return m_module ? m_module->assetLibrary() : nullptr;
}

platform::UndoManager* InspectorPopoverController::undoManager() const
{
    return m_module ? m_module->undoManager() : nullptr;
}

// The name serves as the key for the localized text.
void InspectorPopoverController::nameUndoAction(const char* name) const
{
    if (platform::UndoManager* undo = undoManager())
        undo->setActionName(platform::localizedString(name));
}

platform::UndoManager* InspectorPopoverController::commonUndoManager() const
{
    return m_module ? m_module->commonUndoManager() : nullptr;
}

void InspectorPopoverController::becomeDelegateOfWindow(QWidget* window)
{
    if (window)
        platform::setWindowController(window, this);
}

bool InspectorPopoverController::validateMenuItem(platform::MenuItem* item)
{
    if (!item)
        return false;
    platform::UndoManager* manager = undoManager();
    if (item->action() == QLatin1String("undo:")) {
        // Trimming drops the space left by an empty action name: "Undo %@" with "Move" reads "Undo
        // Move", with no name just "Undo".
        item->setTitle(manager && manager->canUndo()
                           ? platform::localizedFormat("Undo %@", {manager->undoActionName()}).trimmed()
                           : platform::localizedString("Undo"));
        return manager && manager->canUndo();
    }
    if (item->action() == QLatin1String("redo:")) {
        item->setTitle(manager && manager->canRedo()
                           ? platform::localizedFormat("Redo %@", {manager->redoActionName()}).trimmed()
                           : platform::localizedString("Redo"));
        return manager && manager->canRedo();
    }
    // Only undo: and redo: are enabled here; every other action is refused.
    return false;
}

// Checks canUndo again, since the call may come without a menu validation before it.
void InspectorPopoverController::undo(QObject*)
{
    if (platform::UndoManager* manager = undoManager(); manager && manager->canUndo())
        manager->undo();
}

void InspectorPopoverController::redo(QObject*)
{
    if (platform::UndoManager* manager = undoManager(); manager && manager->canRedo())
        manager->redo();
}

} // namespace inspector
