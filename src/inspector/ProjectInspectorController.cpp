/*
 * Gives the bar its one-button project module and passes work on to the copies of the popover
 * controller that the bar, a torn-off panel and the shelf use. The bar's and the shelf's copies
 * share one controller name and are told apart by the variable name they are stored under, while
 * the detached copy is looked up by controller name alone. Opening and closing a project reach
 * each copy found; a refresh goes to the bar's and the shelf's. The registration function at the
 * end ties the same name strings to factories, so a renamed string has to change in both places.
 */
#include "inspector/ProjectInspectorController.h"

#include "inspector/FrameworkModules.h"
#include "inspector/InspectorController.h"
#include "inspector/InspectorModuleClasses.h"
#include "inspector/ProjectPopoverController.h"

#include "platform/Localization.h"

#include <QPushButton>
#include <QWidget>

namespace inspector {

namespace {

const QString kProjectPopoverControllerName = QStringLiteral("ProjectPopoverController");
// The bar's and the shelf's copies have the same controller name, so these two keys must differ or
// one lookup would find the other's copy.
const QString kProjectPopoverControllerVariable = QStringLiteral("projectPopoverController");
const QString kProjectShelfPopoverControllerVariable = QStringLiteral("projectShelfPopoverController");
const QString kProjectShelfViewVariable = QStringLiteral("projectShelfView");

} // namespace

ProjectInspectorController::ProjectInspectorController()
    : InspectorModuleController(QStringLiteral("ProjectInspectorController"))
{
}

QString ProjectInspectorController::title() const
{
    return platform::localizedString("Project");
}

QWidget* ProjectInspectorController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("ProjectInspector"));
    view->resize(70, 27);
    // The button is a child of the view and is deleted with it; the QPointer member then reads as
    // null, which showProjectPopover() tests for.
    m_projectButton = new QPushButton(platform::localizedString("Project"), view);
    m_projectButton->setObjectName(QStringLiteral("projectButton"));
    m_projectButton->setGeometry(0, 2, 70, 22);
    // Tab can move the focus to the button, but a click does not, so the widget being edited keeps
    // the keyboard focus.
    m_projectButton->setFocusPolicy(Qt::TabFocus);
    connect(m_projectButton, &QPushButton::clicked, this, [this] { showProjectPopover(m_projectButton); });
    return view;
}

// The cast gives null for an empty variable and for a controller of another class, so callers have
// to allow for null.
ProjectPopoverController* ProjectInspectorController::projectPopoverController() const
{
    return qobject_cast<ProjectPopoverController*>(popoverControllerForVariable(kProjectPopoverControllerVariable));
}

ProjectPopoverController* ProjectInspectorController::projectShelfPopoverController() const
{
    return qobject_cast<ProjectPopoverController*>(
        popoverControllerForVariable(kProjectShelfPopoverControllerVariable));
}

QWidget* ProjectInspectorController::shelfView()
{
    return shelfViewWithControllerNameForPopoverControllerVariableResultingViewVariable(
        kProjectPopoverControllerName, kProjectShelfPopoverControllerVariable, kProjectShelfViewVariable);
}

QList<InspectorPopoverController*> ProjectInspectorController::existingPopoverControllers()
{
    QList<InspectorPopoverController*> controllers;
    if (InspectorPopoverController* bar = projectPopoverController())
        controllers << bar;
    if (InspectorPopoverController* detached = detachedControllerForControllerName(kProjectPopoverControllerName))
        controllers << detached;
    // The shelf's copy is made now when it is missing.
    if (InspectorPopoverController* shelf = shelfViewControllerWithControllerNameForPopoverControllerVariable(
            kProjectPopoverControllerName, kProjectShelfPopoverControllerVariable))
        controllers << shelf;
    return controllers;
}

void ProjectInspectorController::projectOpening()
{
    for (InspectorPopoverController* controller : existingPopoverControllers())
        controller->projectOpening();
}

void ProjectInspectorController::projectClosing()
{
    for (InspectorPopoverController* controller : existingPopoverControllers())
        controller->projectClosing();
}

void ProjectInspectorController::refresh()
{
    // Called for its effect alone, as the result is dropped: the view is asked for before the
    // popovers are refreshed.
    view();
    refreshPopoverWithControllerNamePopoverController(kProjectPopoverControllerName, projectPopoverController());
    refreshInspectorShelfWithPopoverController(projectShelfPopoverController());
}

void ProjectInspectorController::showProjectPopover(QObject*)
{
    // Without the button in the bar (the selection's entry has no project
    // module) the popover hangs from the bar itself.
    QWidget* anchor = m_projectButton && m_projectButton->isVisible() ? static_cast<QWidget*>(m_projectButton.data())
                      : inspectorController()                        ? inspectorController()->view()
                                                                     : nullptr;
    // The anchor is null when the button is missing or hidden and there is no inspector controller
    // either.
    showPopoverWithControllerNameForViewForPopoverControllerVariable(kProjectPopoverControllerName, anchor,
                                                                     kProjectPopoverControllerVariable);
}

// The popover carries its controller in a dynamic property. A popover without that property gives
// a null object, the cast fails and no tab is copied. The same happens when no detached controller
// is found, or when both lookups lead to one controller.
void ProjectInspectorController::selectSameTabInDetachedWindowAsInPopover(QWidget*, controls::Popover* shown)
{
    auto* from = shown ? qobject_cast<ProjectPopoverController*>(
                             shown->property("inspectorPopoverController").value<QObject*>())
                       : nullptr;
    auto* to = qobject_cast<ProjectPopoverController*>(detachedControllerForControllerName(kProjectPopoverControllerName));
    if (from && to && from != to)
        to->selectTab(from->selectedTab());
}

void registerProjectInspectorClasses()
{
    registerInspectorModuleClass(QStringLiteral("ProjectInspectorController"),
                                 [] { return new ProjectInspectorController; });
    registerInspectorPopoverControllerClass(kProjectPopoverControllerName, [] { return new ProjectPopoverController; });
}

} // namespace inspector
