/*
 * Builds the popover's layout, styles and sorting pages. Each maker creates a page under the given
 * parent, keeps the controls in members for the accessors and the refresh, connects them to the
 * controller's slots by name and returns the page. The pop-ups get their entries from
 * setupLayoutControls, which therefore has to run after the pages are made. The layout page also
 * takes over the controls of the query block, so that block must be in place before makeLayoutPage
 * is called.
 */
#include "inspector/collections/FigureMindmapPopoverController.h"

#include "inspector/FigureShapePopoverSupport.h"

#include "platform/Localization.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace inspector {

namespace {

using figurepopover::makePopUp;
using figurepopover::makeButton;
using figurepopover::makeCheckbox;

// A grid with row labels in column 0 and controls in column 1. Constructing it with the page
// installs it there, and the page then owns it.
QGridLayout* makeRowsLayout(QWidget* page)
{
    auto* rows = new QGridLayout(page);
    rows->setContentsMargins(4, 8, 4, 4);
    rows->setHorizontalSpacing(8);
    rows->setVerticalSpacing(6);
    // Only the control column takes up extra width, which keeps the labels tight against their
    // controls.
    rows->setColumnStretch(1, 1);
    return rows;
}

} // namespace

QWidget* FigureMindmapPopoverController::makeLayoutPage(QWidget* parent)
{
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("mindmapLayoutPage"));
    QGridLayout* rows = makeRowsLayout(page);
    int row = 0;

    m_arrangementStylePopUp = makePopUp(page, "arrangementStylePopUp");
    // The action is given as text, so the compiler does not notice when a slot is renamed; the
    // string has to be changed along with it.
    figurepopover::connectAction(m_arrangementStylePopUp, this, "takeArrangementStyleFrom:");
    rows->addWidget(figurepopover::makeRowLabel(page, "Type:"), row, 0);
    rows->addWidget(m_arrangementStylePopUp, row++, 1, Qt::AlignLeft);

    m_lineStylePopUp = makePopUp(page, "lineStylePopUp");
    m_lineStylePopUp->setToolTip(platform::localizedString("Style of the connecting lines"));
    figurepopover::connectAction(m_lineStylePopUp, this, "takeLineStyleFrom:");
    m_lineThicknessPopUp = makePopUp(page, "lineThicknessPopUp");
    m_lineThicknessPopUp->setToolTip(platform::localizedString("Thickness of the connecting lines"));
    figurepopover::connectAction(m_lineThicknessPopUp, this, "takeLineThicknessFrom:");
    // Both line pop-ups share one grid cell through this inner layout. It is created without a
    // parent and gets one when it is added to the rows below.
    auto* lines = new QHBoxLayout;
    lines->setSpacing(6);
    lines->addWidget(m_lineStylePopUp);
    lines->addWidget(m_lineThicknessPopUp);
    // Takes the spare width, so the pop-ups stay at the left instead of spreading across the cell.
    lines->addStretch(1);
    rows->addWidget(figurepopover::makeRowLabel(page, "Lines:"), row, 0);
    rows->addLayout(lines, row++, 1);

    m_addRelationshipButton = makeButton(page, "addRelationshipButton", "Add Relationship");
    m_addRelationshipButton->setToolTip(
        platform::localizedString("Connect the two selected items with a relationship line"));
    figurepopover::connectAction(m_addRelationshipButton, this, "addRelationshipLine:");
    m_resetLayoutButton = makeButton(page, "resetLayoutButton", "Reset Layout");
    figurepopover::connectAction(m_resetLayoutButton, this, "resetLayout:");
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    buttons->addWidget(m_addRelationshipButton);
    buttons->addWidget(m_resetLayoutButton);
    buttons->addStretch(1);
    // This row has no label, but the buttons still go in column 1 to line up with the controls
    // above.
    rows->addLayout(buttons, row++, 1);

    // The query controls were made on the view; they live on this page.
    auto* query = new QHBoxLayout;
    query->setSpacing(4);
    // Each query control is tested on its own, and one that is absent is simply left out of the
    // row. The block itself is not tested and must exist.
    if (controls::HVTextField* field = m_queryBlock->queryField()) {
        // Moves the field from the view to this page, which also makes the page the parent that
        // deletes it.
        field->setParent(page);
        // The stretch of 1 gives the field the spare width, while the two buttons after it keep
        // their own size.
        query->addWidget(field, 1);
    }
    if (QPushButton* refresh = m_queryBlock->queryRefreshButton()) {
        refresh->setParent(page);
        query->addWidget(refresh);
    }
    if (QPushButton* typing = m_queryBlock->typingMenuButton()) {
        typing->setParent(page);
        query->addWidget(typing);
    }
    rows->addWidget(figurepopover::makeRowLabel(page, "Query:"), row, 0);
    rows->addLayout(query, row++, 1);

    // After the last row++ the counter names an empty row, 4 here. Giving it the stretch pushes
    // the real rows to the top; without it they would spread over the height of the page.
    rows->setRowStretch(row, 1);
    return page;
}

// Unlike the other two pages this one is a single column, since its controls carry their own text
// and need no row labels.
QWidget* FigureMindmapPopoverController::makeStylesPage(QWidget* parent)
{
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("mindmapStylesPage"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(4, 8, 4, 4);
    column->setSpacing(6);

    m_applyDefaultStyleToSelectedBranchButton = makeButton(page, "applyDefaultStyleToSelectedBranchButton",
                                                           "Apply Default Style to Branch");
    figurepopover::connectAction(m_applyDefaultStyleToSelectedBranchButton, this,
                                 "applyDefaultStyleToSelectedBranch:");
    m_setFigureStyleAsLevelDefaultButton =
        makeButton(page, "setFigureStyleAsLevelDefaultButton", "Set as Level Default");
    figurepopover::connectAction(m_setFigureStyleAsLevelDefaultButton, this, "setFigureStyleAsLevelDefault:");
    m_copyFigureStyleToSiblingsButton = makeButton(page, "copyFigureStyleToSiblingsButton", "Copy Style to Siblings");
    figurepopover::connectAction(m_copyFigureStyleToSiblingsButton, this, "copyFigureStyleToSiblings:");
    m_copyFigureStyleToSiblingsAndCousinsButton = makeButton(page, "copyFigureStyleToSiblingsAndCousinsButton",
                                                             "Copy Style to Siblings and Cousins");
    figurepopover::connectAction(m_copyFigureStyleToSiblingsAndCousinsButton, this,
                                 "copyFigureStyleToSiblingsAndCousins:");
    m_copyFigureStyleToSiblingsCousinsAndChildrenButton =
        makeButton(page, "copyFigureStyleToSiblingsCousinsAndChildrenButton",
                   "Copy Style to Siblings, Cousins and Children");
    figurepopover::connectAction(m_copyFigureStyleToSiblingsCousinsAndChildrenButton, this,
                                 "copyFigureStyleToSiblingsCousinsAndChildren:");
    m_drawsBoundaryCheckbox = makeCheckbox(page, "drawsBoundaryCheckbox", "Draw Boundary Around Branch");
    figurepopover::connectAction(m_drawsBoundaryCheckbox, this, "takeDrawsBoundaryEnabledFrom:");

    // The order of this list is the order of the buttons from top to bottom; the order in which
    // they were created above does not matter for that.
    for (QWidget* control : {static_cast<QWidget*>(m_applyDefaultStyleToSelectedBranchButton),
                             static_cast<QWidget*>(m_setFigureStyleAsLevelDefaultButton),
                             static_cast<QWidget*>(m_copyFigureStyleToSiblingsButton),
                             static_cast<QWidget*>(m_copyFigureStyleToSiblingsAndCousinsButton),
                             static_cast<QWidget*>(m_copyFigureStyleToSiblingsCousinsAndChildrenButton)})
        column->addWidget(control);
    // Sets the check box, which shows a lasting state, apart from the buttons, which act once.
    column->addSpacing(4);
    column->addWidget(m_drawsBoundaryCheckbox);
    // Absorbs the remaining height so that the controls stay together at the top.
    column->addStretch(1);
    return page;
}

QWidget* FigureMindmapPopoverController::makeSortingPage(QWidget* parent)
{
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("mindmapSortingPage"));
    QGridLayout* rows = makeRowsLayout(page);
    int row = 0;

    m_sortPrimaryPopUp = makePopUp(page, "sortPrimaryPopUp");
    // Both sorting pop-ups call the same slot. It ignores its sender and reads the two members, so
    // both must be set before either one fires.
    figurepopover::connectAction(m_sortPrimaryPopUp, this, "takeSortingFrom:");
    rows->addWidget(figurepopover::makeRowLabel(page, "Sort:"), row, 0);
    rows->addWidget(m_sortPrimaryPopUp, row++, 1, Qt::AlignLeft);

    m_sortSecondaryPopUp = makePopUp(page, "sortSecondaryPopUp");
    figurepopover::connectAction(m_sortSecondaryPopUp, this, "takeSortingFrom:");
    rows->addWidget(figurepopover::makeRowLabel(page, "Then:"), row, 0);
    rows->addWidget(m_sortSecondaryPopUp, row++, 1, Qt::AlignLeft);

    m_sortRecursivelyCheckbox = makeCheckbox(page, "sortRecursivelyCheckbox", "Sort Recursively");
    m_sortRecursivelyCheckbox->setToolTip(platform::localizedString("The sorting applies to all descendants"));
    // A slot of its own, so ticking the box changes the recursion flag without setting the sorting
    // order again.
    figurepopover::connectAction(m_sortRecursivelyCheckbox, this, "takeSortingRecursivelyFrom:");
    rows->addWidget(m_sortRecursivelyCheckbox, row++, 1);

    // Three rows are filled, 0 to 2, so the stretch goes to the empty row 3.
    rows->setRowStretch(row, 1);
    return page;
}

} // namespace inspector
