/*
 * Puts one button in the bar and manages up to three controllers of the same popover class: the
 * bar popover's, the detached panel's and the shelf's. The bar's and the shelf's are looked up by
 * variable name, the detached one by controller name, and the base class does the looking up,
 * showing and making. refresh flattens the selection into the filtered objects and then refreshes
 * the popovers, while project opening and closing are passed on to the controllers in turn.
 */
#include "inspector/FigureShapeInspectorController.h"

#include "inspector/FigureShapePopoverController.h"
#include "inspector/FigureShapePopoverSupport.h"
#include "inspector/FrameworkModules.h"
#include "inspector/InspectorController.h"
#include "inspector/InspectorModuleClasses.h"

#include "platform/Localization.h"

#include <QPushButton>
#include <QWidget>

namespace inspector {

namespace {

// The name under which the popover class is registered at the end of this file and asked for
// everywhere else in it; both uses have to match.
const QString kShapePopoverControllerName = QStringLiteral("FigureShapePopoverController");
// The bar popover and the shelf need separate variables, since both hold a controller of the same
// name and would otherwise share one entry.
const QString kShapePopoverControllerVariable = QStringLiteral("shapePopoverController");
const QString kShapeShelfPopoverControllerVariable = QStringLiteral("shapeShelfPopoverController");
const QString kShapeShelfViewVariable = QStringLiteral("shapeShelfView");

} // namespace

FigureShapeInspectorController::FigureShapeInspectorController()
    : InspectorModuleController(QStringLiteral("FigureShapeInspectorController"))
{
}

QString FigureShapeInspectorController::title() const
{
    return platform::localizedString("Figure");
}

QWidget* FigureShapeInspectorController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("FigureShapeInspector"));
    // The button is placed by hand, not by a layout: 22 high from y 2, it ends at 24 within the
    // view's 27.
    view->resize(70, 27);
    m_shapeButton = new QPushButton(platform::localizedString("Figure"), view);
    m_shapeButton->setObjectName(QStringLiteral("shapeButton"));
    m_shapeButton->setGeometry(0, 2, 70, 22);
    // The button can be reached with the Tab key, but a click on it does not take the keyboard
    // focus from where it was.
    m_shapeButton->setFocusPolicy(Qt::TabFocus);
    connect(m_shapeButton, &QPushButton::clicked, this, [this] { showShapePopover(m_shapeButton); });
    return view;
}

FigureShapePopoverController* FigureShapeInspectorController::shapePopoverController() const
{
    // The cast gives null both when no controller is kept under the variable and when it is of
    // another class, so callers have to test the result.
    return qobject_cast<FigureShapePopoverController*>(popoverControllerForVariable(kShapePopoverControllerVariable));
}

FigureShapePopoverController* FigureShapeInspectorController::shapeShelfPopoverController() const
{
    return qobject_cast<FigureShapePopoverController*>(
        popoverControllerForVariable(kShapeShelfPopoverControllerVariable));
}

FigureShapePopoverController* FigureShapeInspectorController::detachedShapePopoverController()
{
    return qobject_cast<FigureShapePopoverController*>(detachedControllerForControllerName(kShapePopoverControllerName));
}

QWidget* FigureShapeInspectorController::shelfView()
{
    return shelfViewWithControllerNameForPopoverControllerVariableResultingViewVariable(
        kShapePopoverControllerName, kShapeShelfPopoverControllerVariable, kShapeShelfViewVariable);
}

// Null entries are left out, so callers can use the result without a check. The call is not a pure
// query, which is why it is not const: it can create the shelf's controller.
QList<InspectorPopoverController*> FigureShapeInspectorController::existingPopoverControllers()
{
    QList<InspectorPopoverController*> controllers;
    if (InspectorPopoverController* bar = shapePopoverController())
        controllers << bar;
    if (InspectorPopoverController* detached = detachedControllerForControllerName(kShapePopoverControllerName))
        controllers << detached;
    // The shelf's copy is made now when it is missing.
    if (InspectorPopoverController* shelf = shelfViewControllerWithControllerNameForPopoverControllerVariable(
            kShapePopoverControllerName, kShapeShelfPopoverControllerVariable))
        controllers << shelf;
    return controllers;
}

void FigureShapeInspectorController::projectOpening()
{
    // Because the list makes the shelf's controller if need be, that one hears of the opening even
    // if the shelf has not been shown yet.
    for (InspectorPopoverController* controller : existingPopoverControllers())
        controller->projectOpening();
}

void FigureShapeInspectorController::projectClosing()
{
    for (InspectorPopoverController* controller : existingPopoverControllers())
        controller->projectClosing();
}

void FigureShapeInspectorController::refresh()
{
    // The view is asked for first, so that it exists before the popovers are refreshed.
    view();
    QVariantList flattened;
    // Without an inspector controller the selection counts as empty, and the refresh still runs so
    // that earlier figures do not linger.
    const QVariantList selected = inspectorController() ? inspectorController()->selectedObjects() : QVariantList();
    for (const auto& figure : figurepopover::flattenedFiguresOf(selected))
        flattened.append(QVariant::fromValue(figure));
    // The new list is in place before the popovers are refreshed; the other way round, one that
    // reads it would show the previous selection.
    setFilteredObjects(flattened);
    refreshPopoverWithControllerNamePopoverController(kShapePopoverControllerName, shapePopoverController());
    refreshInspectorShelfWithPopoverController(shapeShelfPopoverController());
}

void FigureShapeInspectorController::showShapePopover(QObject*)
{
    // The popover is anchored to the module's own button, whoever the sender is.
    showPopoverWithControllerNameForViewForPopoverControllerVariable(kShapePopoverControllerName, m_shapeButton,
                                                                     kShapePopoverControllerVariable);
}

void FigureShapeInspectorController::selectSameTabInDetachedWindowAsInPopover(QWidget*, controls::Popover* shown)
{
    // The popover carries its controller as a QObject pointer in a dynamic property. If the
    // property is absent or holds another class, the result is null and the tab is left alone.
    auto* from = shown ? qobject_cast<FigureShapePopoverController*>(
                             shown->property("inspectorPopoverController").value<QObject*>())
                       : nullptr;
    FigureShapePopoverController* to = detachedShapePopoverController();
    // The tab is matched by its label, not by its index.
    if (from && to && from != to)
        to->selectTabWithLabel(from->selectedTabLabel());
}

// Registers the module and its popover under the names used to look them up. Each factory call
// returns a new object, which the caller takes over.
void registerFigureShapeInspectorClasses()
{
    registerInspectorModuleClass(QStringLiteral("FigureShapeInspectorController"),
                                 [] { return new FigureShapeInspectorController; });
    registerInspectorPopoverControllerClass(kShapePopoverControllerName,
                                            [] { return new FigureShapePopoverController; });
}

} // namespace inspector
