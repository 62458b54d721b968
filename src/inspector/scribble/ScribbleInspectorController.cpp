/*
 * Drives the Scribble module in the inspector bar and the popovers that belong to it. The
 * inspector's selection is taken over in refresh(), which shows the first object's brush in the
 * bar and then passes the refresh on to the popovers. Actions run the other way: the selector
 * switches the window's tool, and the colour controls write to the brushes of the filtered
 * objects. The bar, the shelf and a detached window can each have their own popover controller,
 * and project opening and closing are forwarded to them.
 */
#include "inspector/scribble/ScribbleInspectorController.h"

#include "inspector/InspectorController.h"
#include "inspector/InspectorModuleClasses.h"
#include "inspector/scribble/ScribbleBrushes.h"
#include "inspector/scribble/ScribbleInspectorClasses.h"
#include "inspector/scribble/ScribblePopoverController.h"

#include "controls/SegmentedControl.h"
#include "controls/colour/HVColorPicker.h"
#include "controls/colour/HVColorWell.h"
#include "platform/Localization.h"
#include "platform/NotificationCenter.h"
#include "tavlocore/brushes/TXBaseBrush.h"
#include "tavlocore/project/TXProject.h"

#include <QWidget>

namespace inspector {

namespace {

// One class name serves the bar's popover and the shelf's; the two variable names below keep the
// instances apart. The same constant is used for registration, so lookup and registration cannot
// drift apart.
const QString kScribblePopoverControllerName = QStringLiteral("ScribblePopoverController");
const QString kScribblePopoverControllerVariable = QStringLiteral("scribblePopoverController");
const QString kScribbleShelfPopoverControllerVariable = QStringLiteral("scribbleShelfPopoverController");
const QString kScribbleShelfViewVariable = QStringLiteral("scribbleShelfView");

// A strip of swatches as tall as the bar's controls.
constexpr QSizeF kStripCellSize(4, 18);

} // namespace

ScribbleInspectorController::ScribbleInspectorController()
    : InspectorModuleController(QStringLiteral("ScribbleInspectorController"))
{
}

QString ScribbleInspectorController::title() const
{
    return platform::localizedString("Scribble");
}

// Builds the bar's row and fills the member pointers that refresh() dereferences without a check.
// The children belong to the returned view, and the members are QPointers, so they turn null if
// that view is destroyed.
QWidget* ScribbleInspectorController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("ScribbleInspector"));
    view->resize(600, 27);

    m_brushSelector = scribble::makeBrushSelector(view);
    m_brushSelector->move(0, 2);
    // The selector is passed explicitly because takeBrushFrom() reads the segment from its sender
    // argument, not from the member.
    connect(m_brushSelector, &controls::SegmentedControl::activated, this, [this] { takeBrushFrom(m_brushSelector); });

    m_brushColorWell = new controls::HVColorWell(view);
    m_brushColorWell->setObjectName(QStringLiteral("brushColorWell"));
    m_brushColorWell->setToolTip(platform::localizedString("Brush Color"));
    m_brushColorWell->setFixedSize(44, 22);
    m_brushColorWell->setTarget(this);
    // The action is looked up by text, so renaming takeBrushColorFrom() means changing this string
    // and the picker's below; the compiler will not notice a mismatch.
    m_brushColorWell->setAction(QStringLiteral("takeBrushColorFrom:"));

    m_brushColorPicker = new controls::HVColorPicker(view);
    m_brushColorPicker->setObjectName(QStringLiteral("brushColorPicker"));
    m_brushColorPicker->setColorCellSize(kStripCellSize);
    m_brushColorPicker->setUpForStrip();
    m_brushColorPicker->sizeToFit();
    m_brushColorPicker->readyForDisplay();
    m_brushColorPicker->setTarget(this);
    m_brushColorPicker->setAction(QStringLiteral("takeBrushColorFrom:"));

    m_scribbleButton = new QPushButton(platform::localizedString("Scribble"), view);
    m_scribbleButton->setObjectName(QStringLiteral("scribbleButton"));
    m_scribbleButton->resize(70, 22);
    // With TabFocus a mouse click does not move the keyboard focus to the button, though the Tab
    // key still can.
    m_scribbleButton->setFocusPolicy(Qt::TabFocus);
    connect(m_scribbleButton, &QPushButton::clicked, this, [this] { showScribblePopover(m_scribbleButton); });
    return view;
}

ScribblePopoverController* ScribbleInspectorController::scribblePopoverController() const
{
    // Null while no popover is kept under this variable, so callers have to test the result before
    // using it.
    return qobject_cast<ScribblePopoverController*>(popoverControllerForVariable(kScribblePopoverControllerVariable));
}

ScribblePopoverController* ScribbleInspectorController::scribbleShelfPopoverController() const
{
    return qobject_cast<ScribblePopoverController*>(
        popoverControllerForVariable(kScribbleShelfPopoverControllerVariable));
}

QWidget* ScribbleInspectorController::shelfView()
{
    return shelfViewWithControllerNameForPopoverControllerVariableResultingViewVariable(
        kScribblePopoverControllerName, kScribbleShelfPopoverControllerVariable, kScribbleShelfViewVariable);
}

// Collects the copies to be told about project changes, in the order bar, detached, shelf. The
// first two are listed if they exist; the shelf's may be created by this call, which is why the
// method is not const.
QList<InspectorPopoverController*> ScribbleInspectorController::existingPopoverControllers()
{
    QList<InspectorPopoverController*> controllers;
    if (InspectorPopoverController* bar = scribblePopoverController())
        controllers << bar;
    if (InspectorPopoverController* detached = detachedControllerForControllerName(kScribblePopoverControllerName))
        controllers << detached;
    // The shelf's copy is made now when it is missing.
    if (InspectorPopoverController* shelf = shelfViewControllerWithControllerNameForPopoverControllerVariable(
            kScribblePopoverControllerName, kScribbleShelfPopoverControllerVariable))
        controllers << shelf;
    return controllers;
}

void ScribbleInspectorController::projectOpening()
{
    for (InspectorPopoverController* controller : existingPopoverControllers())
        controller->projectOpening();
}

void ScribbleInspectorController::projectClosing()
{
    for (InspectorPopoverController* controller : existingPopoverControllers())
        controller->projectClosing();
}

void ScribbleInspectorController::deactivate()
{
    // The project may be gone already or have no notification centre, so both are tested first.
    // The popover controller removes itself as an observer in its own willClose().
    if (const auto open = project(); open && open->notificationCenter())
        open->notificationCenter()->removeObserver(this);
}

void ScribbleInspectorController::refresh()
{
    // Called for its effect: it makes sure loadView() has run, so that the control members below
    // are set.
    view();
    setFilteredObjects(inspectorController() ? inspectorController()->selectedObjects() : QVariantList());
    // With nothing selected the row is hidden and the popovers are not refreshed.
    if (filteredObjects().isEmpty()) {
        view()->setHidden(true);
        return;
    }
    view()->setHidden(false);
    // When the first object has no brush the bar's controls keep their last state, but the
    // popovers are still refreshed below and disable theirs.
    if (const auto brush = scribble::firstBrushOf(filteredObjects())) {
        const bool eraser = brush->isBrushAnEraser();
        m_brushSelector->setSelectedSegment(scribble::segmentOfBrush(*brush));
        // An eraser's colour is still shown, but the well and the picker are disabled, as it
        // cannot be changed there.
        m_brushColorWell->setEnabled(!eraser);
        m_brushColorWell->setColor(brush->color());
        m_brushColorPicker->setColor(brush->color());
        m_brushColorPicker->setEnabled(!eraser);
    }
    refreshPopoverWithControllerNamePopoverController(kScribblePopoverControllerName, scribblePopoverController());
    refreshInspectorShelfWithPopoverController(scribbleShelfPopoverController());
}

void ScribbleInspectorController::showScribblePopover(QObject*)
{
    // The argument is ignored: the popover is anchored to the Scribble button whoever asks for it.
    showPopoverWithControllerNameForViewForPopoverControllerVariable(kScribblePopoverControllerName,
                                                                     m_scribbleButton,
                                                                     kScribblePopoverControllerVariable);
}

void ScribbleInspectorController::takeBrushFrom(QObject* sender)
{
    scribble::activateToolOfSelector(this, sender);
}

void ScribbleInspectorController::takeBrushColorFrom(QObject* sender)
{
    // The colour goes to every distinct brush among the filtered objects, not just to the one
    // displayed. A sender without a usable colour changes nothing.
    const auto brushes = scribble::brushesOf(filteredObjects());
    const QColor color = scribble::colorOfSender(sender);
    if (brushes.empty() || !color.isValid())
        return;
    for (const auto& brush : brushes)
        brush->setColor(color);
}

// Maps the two class names to factories. Each call of a factory makes a new object, which lets the
// bar, the shelf and a detached window have separate popover controllers.
void registerScribbleInspectorClasses()
{
    registerInspectorModuleClass(QStringLiteral("ScribbleInspectorController"),
                                 [] { return new ScribbleInspectorController; });
    registerInspectorPopoverControllerClass(kScribblePopoverControllerName,
                                            [] { return new ScribblePopoverController; });
}

} // namespace inspector
