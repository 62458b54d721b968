/*
 * Puts a Meta button in the inspector bar and keeps up to three copies of one popover in step: the
 * bar's, a detached panel's and the shelf's. All share one controller name and are told apart by
 * the variable name they are stored under. On refresh the selection is flattened and filtered into
 * figures and their assets, stored here first, and then the popovers are refreshed. Project
 * opening and closing are passed on to the same three. The class only becomes available by name
 * once the registration function at the end has run.
 */
#include "inspector/meta/FigureMetaInspectorController.h"

#include "inspector/FigureShapePopoverSupport.h"
#include "inspector/FrameworkModules.h"
#include "inspector/InspectorController.h"
#include "inspector/InspectorModuleClasses.h"
#include "inspector/meta/FigureMetaPopoverController.h"

#include "controls/SegmentedControl.h"
#include "platform/Localization.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXLineFigure.h"

#include <QPushButton>
#include <QWidget>

namespace inspector {

namespace {

const QString kMetaPopoverControllerName = QStringLiteral("FigureMetaPopoverController");
const QString kMetaPopoverControllerVariable = QStringLiteral("metaPopoverController");
const QString kMetaShelfPopoverControllerVariable = QStringLiteral("metaShelfPopoverController");
const QString kMetaShelfViewVariable = QStringLiteral("metaShelfView");

// The segmented control standing directly in a popover's view.
controls::SegmentedControl* topSegmentsOf(InspectorPopoverController* controller)
{
    // The result is null both for a missing controller and for a view without such a control, so
    // callers need one check for both cases.
    if (!controller)
        return nullptr;
    // The search stops at direct children, so a segmented control nested inside one of the pages
    // is not mistaken for the one that switches pages.
    return controller->view()->findChild<controls::SegmentedControl*>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

FigureMetaInspectorController::FigureMetaInspectorController()
    : InspectorModuleController(QStringLiteral("FigureMetaInspectorController"))
{
}

QString FigureMetaInspectorController::title() const
{
    return platform::localizedString("Meta");
}

QWidget* FigureMetaInspectorController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("FigureMetaInspector"));
    view->resize(60, 27);
    m_metaButton = new QPushButton(platform::localizedString("Meta"), view);
    m_metaButton->setObjectName(QStringLiteral("metaButton"));
    m_metaButton->setGeometry(0, 2, 60, 22);
    m_metaButton->setFocusPolicy(Qt::TabFocus);
    connect(m_metaButton, &QPushButton::clicked, this, [this] { showMetaPopover(m_metaButton); });
    return view;
}

FigureMetaPopoverController* FigureMetaInspectorController::metaPopoverController() const
{
    // Null until the bar popover has been made, and also when the stored controller is of another
    // class. Looking it up does not create it.
    return qobject_cast<FigureMetaPopoverController*>(popoverControllerForVariable(kMetaPopoverControllerVariable));
}

FigureMetaPopoverController* FigureMetaInspectorController::metaShelfPopoverController() const
{
    return qobject_cast<FigureMetaPopoverController*>(
        popoverControllerForVariable(kMetaShelfPopoverControllerVariable));
}

FigureMetaPopoverController* FigureMetaInspectorController::detachedMetaPopoverController()
{
    return qobject_cast<FigureMetaPopoverController*>(detachedControllerForControllerName(kMetaPopoverControllerName));
}

QWidget* FigureMetaInspectorController::shelfView()
{
    // The shelf has its own controller and view variables, so its instance stays separate from the
    // bar popover's although both use the same controller name.
    return shelfViewWithControllerNameForPopoverControllerVariableResultingViewVariable(
        kMetaPopoverControllerName, kMetaShelfPopoverControllerVariable, kMetaShelfViewVariable);
}

QList<InspectorPopoverController*> FigureMetaInspectorController::forwardedPopoverControllers()
{
    QList<InspectorPopoverController*> controllers;
    if (InspectorPopoverController* bar = metaPopoverController())
        controllers << bar;
    // Held as the base type without a cast, since the forwarded calls need nothing from the
    // concrete popover class.
    if (InspectorPopoverController* detached = detachedControllerForControllerName(kMetaPopoverControllerName))
        controllers << detached;
    if (InspectorPopoverController* shelf = shelfViewControllerWithControllerNameForPopoverControllerVariable(
            kMetaPopoverControllerName, kMetaShelfPopoverControllerVariable))
        controllers << shelf;
    return controllers;
}

void FigureMetaInspectorController::projectOpening()
{
    for (InspectorPopoverController* controller : forwardedPopoverControllers())
        controller->projectOpening();
}

void FigureMetaInspectorController::projectClosing()
{
    for (InspectorPopoverController* controller : forwardedPopoverControllers())
        controller->projectClosing();
}

void FigureMetaInspectorController::refresh()
{
    view();
    const QVariantList selected = inspectorController() ? inspectorController()->selectedObjects() : QVariantList();
    QVariantList kept;
    // Emptied before the loop, because the assets are collected anew for each selection and would
    // otherwise pile up.
    m_filteredAssets.clear();
    for (const auto& figure : figurepopover::flattenedFiguresOf(selected)) {
        // Lines carry no meta data of their own.
        if (std::dynamic_pointer_cast<tavlocore::TXLineFigure>(figure))
            continue;
        kept.append(QVariant::fromValue(figure));
        // The assets can be fewer than the kept figures, so the two lists must not be paired by
        // index. With a line, a plain figure and an asset figure selected, two figures are kept
        // and at most one asset.
        if (const auto assetFigure = std::dynamic_pointer_cast<tavlocore::TXAssetFigure>(figure))
            if (auto asset = assetFigure->asset())
                m_filteredAssets.push_back(std::move(asset));
    }
    setFilteredObjects(kept);
    view()->setHidden(kept.isEmpty());
    // Also with nothing left: each page then shows its empty state.
    refreshPopoverWithControllerNamePopoverController(kMetaPopoverControllerName, metaPopoverController());
    refreshInspectorShelfWithPopoverController(metaShelfPopoverController());
}

void FigureMetaInspectorController::showMetaPopover(QObject*)
{
    showPopoverWithControllerNameForViewForPopoverControllerVariable(kMetaPopoverControllerName, m_metaButton,
                                                                     kMetaPopoverControllerVariable);
}

void FigureMetaInspectorController::selectSameTabInDetachedWindowAsInPopover(QWidget*, controls::Popover* shown)
{
    // The popover carries its controller as a dynamic property. A null popover, an unset property
    // or an object of another class all end up as null here and stop the method below.
    auto* from = shown ? qobject_cast<InspectorPopoverController*>(
                             shown->property("inspectorPopoverController").value<QObject*>())
                       : nullptr;
    InspectorPopoverController* to = detachedControllerForControllerName(kMetaPopoverControllerName);
    if (!from || !to || from == to)
        return;
    controls::SegmentedControl* fromSegments = topSegmentsOf(from);
    controls::SegmentedControl* toSegments = topSegmentsOf(to);
    if (!fromSegments || !toSegments)
        return;
    const int segment = fromSegments->selectedSegment();
    // The two controls may differ in their segments. If the popover shows segment 2 and the panel
    // has only two segments, 2 >= 2 holds and the panel keeps its page. A selection of -1 or a
    // segment without a label is ignored too.
    if (segment < 0 || segment >= toSegments->segmentCount() || fromSegments->labelForSegment(segment).isEmpty())
        return;
    toSegments->setSelectedSegment(segment);
    // As a click there would: the control's action turns the page.
    emit toSegments->activated();
}

void registerFigureMetaInspectorClasses()
{
    // Modules are created by this name, so it has to match the one the constructor hands to the
    // base class.
    registerInspectorModuleClass(QStringLiteral("FigureMetaInspectorController"),
                                 [] { return new FigureMetaInspectorController; });
    registerInspectorPopoverControllerClass(kMetaPopoverControllerName, [] { return new FigureMetaPopoverController; });
}

} // namespace inspector
