/*
 * Shows a Line button in the inspector while the selection holds at least one line, and opens the
 * line popover from it. The same popover class serves the bar, a detached panel and the shelf, and
 * the base class finds each copy by the names defined below. A refresh narrows the selection to
 * its lines, hides the view when there are none, and otherwise passes the refresh on to the bar's
 * and the shelf's copies. Project opening and closing go to the detached copy as well.
 */
#include "inspector/FigureLineInspectorController.h"

#include "inspector/FigureLinePopoverController.h"
#include "inspector/FrameworkModules.h"
#include "inspector/InspectedObjects.h"
#include "inspector/InspectorController.h"
#include "inspector/InspectorModuleClasses.h"

#include "platform/Localization.h"
#include "tavlocore/figures/TXLineFigure.h"

#include <QPushButton>
#include <QWidget>

#include <algorithm>

namespace inspector {

namespace {

const QString kLinePopoverControllerName = QStringLiteral("FigureLinePopoverController");
// The bar and the shelf use the same popover class and differ only in these variable names, so the
// names must stay distinct for each to keep its own controller.
const QString kLinePopoverControllerVariable = QStringLiteral("linePopoverController");
const QString kLineShelfPopoverControllerVariable = QStringLiteral("lineShelfPopoverController");
const QString kLineShelfViewVariable = QStringLiteral("lineShelfView");

// The one test of what counts as a line, shared by refresh and the shelf, so the button and the
// shelf agree on the selection.
bool isLine(const QVariant& object)
{
    return inspectedObjectAs<tavlocore::TXLineFigure, tavlocore::TXBaseFigure>(object) != nullptr;
}

} // namespace

// The name must match the one given to registerInspectorModuleClass at the end.
FigureLineInspectorController::FigureLineInspectorController()
    : InspectorModuleController(QStringLiteral("FigureLineInspectorController"))
{
}

QString FigureLineInspectorController::title() const
{
    return platform::localizedString("Line");
}

QWidget* FigureLineInspectorController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("FigureLineInspector"));
    view->resize(60, 27);
    m_lineButton = new QPushButton(platform::localizedString("Line"), view);
    m_lineButton->setObjectName(QStringLiteral("lineButton"));
    m_lineButton->setGeometry(0, 2, 60, 22);
    // Tab reaches the button but a click does not focus it, so clicking leaves the keyboard focus
    // where it was.
    m_lineButton->setFocusPolicy(Qt::TabFocus);
    // The view owns the button. Having this controller as the context drops the connection when
    // the controller is destroyed.
    connect(m_lineButton, &QPushButton::clicked, this, [this] { showLinePopover(m_lineButton); });
    return view;
}

FigureLinePopoverController* FigureLineInspectorController::linePopoverController() const
{
    // Null while the bar's popover has not been made; callers must check.
    return qobject_cast<FigureLinePopoverController*>(popoverControllerForVariable(kLinePopoverControllerVariable));
}

FigureLinePopoverController* FigureLineInspectorController::lineShelfPopoverController() const
{
    return qobject_cast<FigureLinePopoverController*>(
        popoverControllerForVariable(kLineShelfPopoverControllerVariable));
}

FigureLinePopoverController* FigureLineInspectorController::detachedLinePopoverController()
{
    return qobject_cast<FigureLinePopoverController*>(detachedControllerForControllerName(kLinePopoverControllerName));
}

QWidget* FigureLineInspectorController::shelfView()
{
    // Passes the shelf's own controller and view variables, so the bar's popover is not drawn into
    // the shelf.
    return shelfViewWithControllerNameForPopoverControllerVariableResultingViewVariable(
        kLinePopoverControllerName, kLineShelfPopoverControllerVariable, kLineShelfViewVariable);
}

bool FigureLineInspectorController::shouldDisplayInShelfForCurrentSelection() const
{
    if (!inspectorController())
        return false;
    const QVariantList& selected = inspectorController()->selectedObjects();
    // One line is enough: a rectangle and two lines selected give true, and an empty selection
    // gives false.
    return std::any_of(selected.begin(), selected.end(), isLine);
}

QList<InspectorPopoverController*> FigureLineInspectorController::existingPopoverControllers()
{
    // Null entries are left out, so callers use each pointer unchecked. The order is bar,
    // detached, shelf.
    QList<InspectorPopoverController*> controllers;
    if (InspectorPopoverController* bar = linePopoverController())
        controllers << bar;
    if (InspectorPopoverController* detached = detachedControllerForControllerName(kLinePopoverControllerName))
        controllers << detached;
    // The shelf's copy is made now when it is missing.
    if (InspectorPopoverController* shelf = shelfViewControllerWithControllerNameForPopoverControllerVariable(
            kLinePopoverControllerName, kLineShelfPopoverControllerVariable))
        controllers << shelf;
    return controllers;
}

void FigureLineInspectorController::projectOpening()
{
    // The list may include a shelf copy made by this very call, which then hears of the opening
    // like the others.
    for (InspectorPopoverController* controller : existingPopoverControllers())
        controller->projectOpening();
}

void FigureLineInspectorController::projectClosing()
{
    for (InspectorPopoverController* controller : existingPopoverControllers())
        controller->projectClosing();
}

void FigureLineInspectorController::refresh()
{
    view();
    // Keeps the selection's order and drops the rest: a rectangle and two lines leave the two
    // lines.
    QVariantList lines;
    if (inspectorController())
        for (const QVariant& object : inspectorController()->selectedObjects())
            if (isLine(object))
                lines.append(object);
    // Set before the early return too; otherwise an empty selection would leave the previous lines
    // as the filtered objects.
    setFilteredObjects(lines);
    if (lines.isEmpty()) {
        view()->setHidden(true);
        return;
    }
    view()->setHidden(false);
    // Runs after the filtered objects are set, so the popovers refresh against the new lines. The
    // bar's controller may still be null here.
    refreshPopoverWithControllerNamePopoverController(kLinePopoverControllerName, linePopoverController());
    refreshInspectorShelfWithPopoverController(lineShelfPopoverController());
}

void FigureLineInspectorController::showLinePopover(QObject*)
{
    // The sender is ignored: the popover is always anchored to the line button, whoever asks for
    // it.
    showPopoverWithControllerNameForViewForPopoverControllerVariable(kLinePopoverControllerName, m_lineButton,
                                                                     kLinePopoverControllerVariable);
}

void registerFigureLineInspectorClasses()
{
    registerInspectorModuleClass(QStringLiteral("FigureLineInspectorController"),
                                 [] { return new FigureLineInspectorController; });
    // Uses the same constant as the lookups above, so the registered and the requested name cannot
    // drift apart.
    registerInspectorPopoverControllerClass(kLinePopoverControllerName,
                                            [] { return new FigureLinePopoverController; });
}

} // namespace inspector
