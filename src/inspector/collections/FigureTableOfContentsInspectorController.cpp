/*
 * Offers a button for the selected tables of contents and hides itself when there are none. A
 * refresh filters the selection, stores the result as the base's filtered objects and then either
 * hides the view or refreshes the popover. The popover may sit in the bar or be detached, so
 * opening and closing a project is reported to both.
 */
#include "inspector/collections/FigureTableOfContentsInspectorController.h"

#include "inspector/FigureShapePopoverSupport.h"
#include "inspector/InspectorController.h"
#include "inspector/InspectorPopoverController.h"

#include "platform/Localization.h"
#include "tavlocore/collections/TXCollectionFigure.h"

namespace inspector {

namespace {

// The same text is passed to the base by the popover controller's constructor, and it is also the
// key for finding a detached popover, so the two have to stay equal.
const QString kPopoverControllerName = QStringLiteral("FigureTableOfContentsPopoverController");
const QString kPopoverControllerVariable = QStringLiteral("tableOfContentsPopoverController");

} // namespace

FigureTableOfContentsInspectorController::FigureTableOfContentsInspectorController()
    : InspectorModuleController(QStringLiteral("FigureTableOfContentsInspectorController"))
{
}

QString FigureTableOfContentsInspectorController::title() const
{
    return platform::localizedString("Table Of Contents");
}

QWidget* FigureTableOfContentsInspectorController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("FigureTableOfContentsInspector"));
    // A title 100 pixels wide gives 124; one of 20 would give 44 and is raised to 60.
    const int width = qMax(60, view->fontMetrics().horizontalAdvance(title()) + 24);
    m_tableOfContentsButton = new QPushButton(title(), view);
    m_tableOfContentsButton->setObjectName(QStringLiteral("tableOfContentsButton"));
    m_tableOfContentsButton->setGeometry(0, 2, width, 22);
    // The button can be reached with Tab, but a click does not take the keyboard focus from where
    // the user is working.
    m_tableOfContentsButton->setFocusPolicy(Qt::TabFocus);
    connect(m_tableOfContentsButton, &QPushButton::clicked, this,
            [this] { showTableOfContentsPopover(m_tableOfContentsButton); });
    // right() is the last pixel inside, so a button 124 wide ends at 123 and the added 1 makes the
    // view exactly as wide.
    view->resize(view->childrenRect().right() + 1, 27);
    return view;
}

InspectorPopoverController* FigureTableOfContentsInspectorController::tableOfContentsPopoverController() const
{
    return popoverControllerForVariable(kPopoverControllerVariable);
}

QVariantList FigureTableOfContentsInspectorController::tablesOfContentsIn(const QVariantList& selectedObjects)
{
    // Not flattened: a table of contents inside a group is not offered.
    QVariantList tables;
    for (const auto& figure : figurepopover::figuresOf(selectedObjects)) {
        const auto collection = std::dynamic_pointer_cast<tavlocore::TXCollectionFigure>(figure);
        // The figure is stored in the type it came in, not as the cast collection, because the
        // popover reads its filtered objects through figuresOf() again.
        if (collection && collection->dynamicContentType() == tavlocore::kTXDynamicContentTableOfContents)
            tables.append(QVariant::fromValue(figure));
    }
    return tables;
}

void FigureTableOfContentsInspectorController::projectOpening()
{
    // Either controller may be absent, so each is tested by itself.
    if (InspectorPopoverController* bar = tableOfContentsPopoverController())
        bar->projectOpening();
    if (InspectorPopoverController* detached = detachedControllerForControllerName(kPopoverControllerName))
        detached->projectOpening();
}

void FigureTableOfContentsInspectorController::projectClosing()
{
    if (InspectorPopoverController* bar = tableOfContentsPopoverController())
        bar->projectClosing();
    if (InspectorPopoverController* detached = detachedControllerForControllerName(kPopoverControllerName))
        detached->projectClosing();
}

void FigureTableOfContentsInspectorController::refresh()
{
    view();
    // Without an inspector controller the selection counts as empty, and the module hides.
    const QVariantList selected = inspectorController() ? inspectorController()->selectedObjects() : QVariantList();
    setFilteredObjects(tablesOfContentsIn(selected));
    // The empty result has already been stored by now; the popover is not refreshed on this path.
    if (filteredObjects().isEmpty()) {
        view()->setHidden(true);
        return;
    }
    view()->setHidden(false);
    refreshPopoverWithControllerNamePopoverController(kPopoverControllerName, tableOfContentsPopoverController());
}

void FigureTableOfContentsInspectorController::showTableOfContentsPopover(QObject*)
{
    // The popover is always attached to the module's own button, whoever sent the action.
    showPopoverWithControllerNameForViewForPopoverControllerVariable(kPopoverControllerName, m_tableOfContentsButton,
                                                                     kPopoverControllerVariable);
}

} // namespace inspector
