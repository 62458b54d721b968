/*
 * Builds the pages of the table popover and fills their controls from the inspected tables.
 * loadView makes three pages, keeps the widgets in members and connects them by name to the
 * actions that change the tables. refresh reads all the tables, combines their values and shows
 * each as shared or mixed. That choice also puts a stepper in absolute or relative mode, which the
 * actions later read back to decide whether to set or to step. The tables and cells come from the
 * collection inspector module, or are empty lists without one.
 */
#include "inspector/collections/FigureTablePopoverController.h"

#include "inspector/FigureShapePopoverSupport.h"

#include "canvas/commands/GridCommands.h"
#include "platform/Localization.h"
#include "project/InfoFieldCombiner.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXTableLayout.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>

#include <cmath>

namespace inspector {

namespace {

using figurepopover::makeButton;
using figurepopover::makeCheckbox;

using tavlocore::TXTableLayout;

// The pages in order; the segments carry the same labels.
const char* const kMainTabLabels[] = {"Size", "Headers", "Styles"};

// A number field with its stepper, as the grid row's second and third cells.
struct NumberPair {
    // Both widgets are made with the page as their parent; the pair only carries the pointers to
    // the caller.
    controls::HVTextField* field;
    QSpinBox* stepper;
};

// Makes a field and a stepper with the same upper limit. The object names are set here, and the
// caller connects both to one action.
NumberPair makeNumberPair(QWidget* parent, const char* fieldName, const char* stepperName, int maximum)
{
    controls::HVTextField* field = figurepopover::makeNumberField(parent, fieldName, 0, 1.0, double(maximum));
    // Wide enough for six digits in the field's own font, plus 16 pixels for the frame and
    // margins.
    field->setFixedWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 16);
    auto* stepper = new figurepopover::ButtonOnlyStepper(parent, stepperName);
    // Starts in absolute mode, since the minimum is above zero; showNumberPair changes the mode at
    // each refresh.
    stepper->setRange(1, maximum);
    stepper->setSingleStep(1);
    return {field, stepper};
}

// What a pair shows: a shared value as a whole number with an absolute
// stepper, a mixed one as an empty field with a relative stepper.
void showNumberPair(controls::HVTextField* field, QSpinBox* stepper, bool mixed, double value)
{
    // Changing the range or the value of a spin box emits valueChanged. Without the blocker,
    // showing a value could run the action and change the tables.
    const QSignalBlocker quiet(stepper);
    // No single number is true for all the tables, so the field is emptied and the stepper sends
    // differences from now on.
    if (mixed) {
        figurepopover::setFieldNumber(field, std::nullopt);
        figurepopover::setStepMode(stepper);
        return;
    }
    // The field shows whole units: a width of 72.6 appears as 72, and the table keeps its own
    // value.
    const double whole = std::trunc(value);
    figurepopover::setFieldNumber(field, whole);
    // Raising the minimum to 1 also takes the stepper out of relative mode after an earlier mixed
    // value. It must come before setValue, which bounds the value to the range: a shown 0 leaves
    // the stepper at 1.
    stepper->setMinimum(1);
    // Bounded before the cast, because a double beyond the range of int has no defined conversion.
    stepper->setValue(int(qBound(double(INT_MIN), whole, double(INT_MAX))));
}

// A size read over several tables: -1 (the lines differ, or fit their
// content) leaves it mixed as much as a table that differs.
struct GatheredSize {
    project::InfoFieldCombiner<double> value;
    // Stays true once set, so one table without a common size is enough to make the whole result
    // mixed.
    bool unknown = false;

    // Sizes 40 and 40 give a shared 40, and 40 and 55 are mixed through the combiner. A single
    // table with -1 has nothing to differ from, so only the unknown flag makes it mixed.
    void offer(double size)
    {
        if (size < 0)
            unknown = true;
        // A negative size is offered as well, so first() may return -1; check isMixed before
        // showing it.
        value.offer(size);
    }
    bool isMixed() const { return unknown || value.isMixed(); }
};

} // namespace

FigureTablePopoverController::FigureTablePopoverController()
    : InspectorPopoverController(QStringLiteral("FigureTablePopoverController"))
{
}

FigureTablePopoverController::~FigureTablePopoverController() = default;

// Makes the widgets and hands back the finished view with the first page selected. The page
// methods fill the member pointers that refresh uses without null checks, so all three must have
// run before the first refresh.
QWidget* FigureTablePopoverController::loadView()
{
    const figurepopover::PagedView paged = figurepopover::makePagedView(QStringLiteral("FigureTablePopover"), this);
    QWidget* view = paged.view;
    // The segments and the page view are stored before anything selects a page.
    // selectMainTabSegment asks for the view when m_mainTabView is null, which at this point would
    // start loading it again.
    m_mainTabSegments = paged.segments;
    m_mainTabView = paged.pages;
    // The pages are added in the order of kMainTabLabels, and the tab titles and segment labels
    // are both taken from it.
    m_mainTabView->addTab(makeSizePage(m_mainTabView), platform::localizedString(kMainTabLabels[0]));
    m_mainTabView->addTab(makeHeadersPage(m_mainTabView), platform::localizedString(kMainTabLabels[1]));
    m_mainTabView->addTab(makeStylesPage(m_mainTabView), platform::localizedString(kMainTabLabels[2]));

    // Cleared first, so loading the view again doesn't append a second set of labels.
    m_mainTabLabels.clear();
    for (const char* label : kMainTabLabels)
        m_mainTabLabels << platform::localizedString(label);
    // The segments must exist before they can be labelled.
    m_mainTabSegments->setSegmentCount(int(m_mainTabLabels.size()));
    for (int segment = 0; segment < m_mainTabLabels.size(); ++segment)
        m_mainTabSegments->setLabelForSegment(m_mainTabLabels.at(segment), segment);
    // Comes last among the tab steps, because choosing a page needs the segments, the page view
    // and the labels.
    selectMainTabSegment(0);
    // Keeps the view from being made smaller than its layout needs.
    if (QLayout* layout = view->layout())
        layout->setSizeConstraint(QLayout::SetMinimumSize);
    return view;
}

// Lays out one grid row per quantity: label, field and stepper in columns 0 to 2, then Fit and
// Distribute in columns 3 and 4 for the two size rows. The checkbox for automatic heights stands
// below the grid.
QWidget* FigureTablePopoverController::makeSizePage(QWidget* parent)
{
    auto* page = new QWidget(parent);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(6);

    // The field and the stepper call the same action, which tells them apart by the type of the
    // sender.
    const auto addPair = [&](int row, const char* label, const NumberPair& pair, const char* action) {
        grid->addWidget(figurepopover::makeRowLabel(page, label), row, 0);
        grid->addWidget(pair.field, row, 1);
        grid->addWidget(pair.stepper, row, 2);
        figurepopover::connectAction(pair.field, this, action);
        figurepopover::connectAction(pair.stepper, this, action);
    };
    NumberPair rows = makeNumberPair(page, "bodyRowsField", "bodyRowsStepper", kMaximumCount);
    m_bodyRowsField = rows.field;
    m_bodyRowsStepper = rows.stepper;
    addPair(0, "Body Rows:", rows, "takeBodyRowsFrom:");
    NumberPair columns = makeNumberPair(page, "bodyColumnsField", "bodyColumnsStepper", kMaximumCount);
    m_bodyColumnsField = columns.field;
    m_bodyColumnsStepper = columns.stepper;
    addPair(1, "Body Columns:", columns, "takeBodyColumnsFrom:");

    // Sizes are limited by kMaximumSize, the same bound takeSizeFrom applies, and not by the limit
    // for counts.
    NumberPair height = makeNumberPair(page, "rowHeightField", "rowHeightStepper", kMaximumSize);
    m_rowHeightField = height.field;
    m_rowHeightStepper = height.stepper;
    addPair(2, "Row Height:", height, "takeRowHeightFrom:");
    m_rowFitButton = makeButton(page, "rowFitButton", "Fit");
    m_rowFitButton->setToolTip(platform::localizedString("Fit the rows to their content"));
    figurepopover::connectAction(m_rowFitButton, this, "rowFit:");
    grid->addWidget(m_rowFitButton, 2, 3);
    m_rowDistributeButton = makeButton(page, "rowDistributeButton", "Distribute");
    m_rowDistributeButton->setToolTip(platform::localizedString("Make the rows equally high"));
    figurepopover::connectAction(m_rowDistributeButton, this, "rowDistribute:");
    grid->addWidget(m_rowDistributeButton, 2, 4);

    NumberPair width = makeNumberPair(page, "columnWidthField", "columnWidthStepper", kMaximumSize);
    m_columnWidthField = width.field;
    m_columnWidthStepper = width.stepper;
    addPair(3, "Column Width:", width, "takeColumnWidthFrom:");
    m_columnFitButton = makeButton(page, "columnFitButton", "Fit");
    m_columnFitButton->setToolTip(platform::localizedString("Fit the columns to their content"));
    figurepopover::connectAction(m_columnFitButton, this, "columnFit:");
    grid->addWidget(m_columnFitButton, 3, 3);
    m_columnDistributeButton = makeButton(page, "columnDistributeButton", "Distribute");
    m_columnDistributeButton->setToolTip(platform::localizedString("Make the columns equally wide"));
    figurepopover::connectAction(m_columnDistributeButton, this, "columnDistribute:");
    grid->addWidget(m_columnDistributeButton, 3, 4);
    // The empty sixth column takes up the spare width, so the controls stay together at the left.
    grid->setColumnStretch(5, 1);
    layout->addLayout(grid);

    m_autoRowHeightsCheckbox = makeCheckbox(page, "autoRowHeightsCheckbox", "Automatic Row Heights");
    figurepopover::connectAction(m_autoRowHeightsCheckbox, this, "takeAutoRowHeightsFrom:");
    layout->addWidget(m_autoRowHeightsCheckbox);
    // Takes the spare height, which keeps the rows at the top of the page.
    layout->addStretch(1);
    return page;
}

// Row checkboxes stand in the left column and column checkboxes in the right one, headers above
// footers. An empty third row and column take the spare space.
QWidget* FigureTablePopoverController::makeHeadersPage(QWidget* parent)
{
    auto* page = new QWidget(parent);
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(6);
    m_rowHeaderCheckbox = makeCheckbox(page, "rowHeaderCheckbox", "Header Row");
    figurepopover::connectAction(m_rowHeaderCheckbox, this, "toggleRowHeader:");
    m_rowFooterCheckbox = makeCheckbox(page, "rowFooterCheckbox", "Footer Row");
    figurepopover::connectAction(m_rowFooterCheckbox, this, "toggleRowFooter:");
    m_columnHeaderCheckbox = makeCheckbox(page, "columnHeaderCheckbox", "Header Column");
    figurepopover::connectAction(m_columnHeaderCheckbox, this, "toggleColumnHeader:");
    m_columnFooterCheckbox = makeCheckbox(page, "columnFooterCheckbox", "Footer Column");
    figurepopover::connectAction(m_columnFooterCheckbox, this, "toggleColumnFooter:");
    grid->addWidget(m_rowHeaderCheckbox, 0, 0);
    grid->addWidget(m_rowFooterCheckbox, 1, 0);
    grid->addWidget(m_columnHeaderCheckbox, 0, 1);
    grid->addWidget(m_columnFooterCheckbox, 1, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(2, 1);
    return page;
}

// Holds five buttons that store the selected cell's style for a kind of cell, and below them the
// checkbox and colour well for alternating rows.
QWidget* FigureTablePopoverController::makeStylesPage(QWidget* parent)
{
    auto* page = new QWidget(parent);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    layout->addWidget(new QLabel(platform::localizedString("Use the selected cell's style for:"), page));
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(6);
    struct Entry {
        // Points at the controller's member, so the loop below can both make the button and store
        // it there.
        QPointer<QPushButton>* button;
        const char* name;
        const char* title;
        // The text by which the action is found; it must match the action's name and end with a
        // colon.
        const char* action;
        int row;
        int column;
    };
    // Body cells stand alone in the top row. Below, the left column is for rows and the right one
    // for columns, with headers in grid row 1 and footers in grid row 2.
    const Entry entries[] = {
        {&m_storeStyleAsBodyCellsButton, "storeStyleAsBodyCellsButton", "Body Cells", "storeStyleAsBodyCells:", 0, 0},
        {&m_storeStyleAsRowHeaderCellsButton, "storeStyleAsRowHeaderCellsButton", "Header Row Cells",
         "storeStyleAsRowHeaderCells:", 1, 0},
        {&m_storeStyleAsRowFooterCellsButton, "storeStyleAsRowFooterCellsButton", "Footer Row Cells",
         "storeStyleAsRowFooterCells:", 2, 0},
        {&m_storeStyleAsColumnHeaderCellsButton, "storeStyleAsColumnHeaderCellsButton", "Header Column Cells",
         "storeStyleAsColumnHeaderCells:", 1, 1},
        {&m_storeStyleAsColumnFooterCellsButton, "storeStyleAsColumnFooterCellsButton", "Footer Column Cells",
         "storeStyleAsColumnFooterCells:", 2, 1},
    };
    for (const Entry& entry : entries) {
        *entry.button = makeButton(page, entry.name, entry.title);
        figurepopover::connectAction(*entry.button, this, entry.action);
        grid->addWidget(*entry.button, entry.row, entry.column);
    }
    grid->setColumnStretch(2, 1);
    layout->addLayout(grid);

    auto* colorRow = new QHBoxLayout;
    colorRow->setSpacing(6);
    // The checkbox and the well have separate actions, so a colour can be chosen while the
    // alternation is off.
    m_alternatingRowColorEnabledCheckbox =
        makeCheckbox(page, "alternatingRowColorEnabledCheckbox", "Alternating Row Color");
    figurepopover::connectAction(m_alternatingRowColorEnabledCheckbox, this, "toggleAlternatingRowColorEnabled:");
    colorRow->addWidget(m_alternatingRowColorEnabledCheckbox);
    m_alternatingRowColorColorWell =
        figurepopover::makeColorWell(page, "alternatingRowColorColorWell", "The colour of every other body row");
    figurepopover::connectAction(m_alternatingRowColorColorWell, this, "takeAlternatingRowColor:");
    colorRow->addWidget(m_alternatingRowColorColorWell);
    colorRow->addStretch(1);
    layout->addLayout(colorRow);
    layout->addStretch(1);
    return page;
}

// Only a segmented control can switch the page; other senders are ignored.
void FigureTablePopoverController::takeMainTabSwitchFrom(QObject* sender)
{
    if (auto* segments = qobject_cast<controls::SegmentedControl*>(sender))
        selectMainTabSegment(segments->selectedSegment());
}

// Called both from a click on a segment and from loadView. Before the view exists it is loaded
// first, so a page can be selected in a popover that hasn't been shown.
void FigureTablePopoverController::selectMainTabSegment(int segment)
{
    // Also while the view is being made.
    if (!m_mainTabView)
        view();
    figurepopover::selectPageOfSegment(m_mainTabSegments, m_mainTabView, m_mainTabLabels, segment);
}

// Asks the page view, not the segments, and returns an empty string while no view is loaded.
QString FigureTablePopoverController::selectedTabLabel() const
{
    return m_mainTabView ? m_mainTabView->tabText(m_mainTabView->currentIndex()) : QString();
}

// Without a module the result is an empty list rather than a null pointer, so callers can go
// straight to empty() and stop there.
SharedCollectionFigureList FigureTablePopoverController::collections() const
{
    if (FigureCollectionInspectorController* module = collectionInspectorModuleOf(this))
        return module->filteredCollections();
    return std::make_shared<const CollectionFigureList>();
}

SharedFigureList FigureTablePopoverController::items() const
{
    if (FigureCollectionInspectorController* module = collectionInspectorModuleOf(this))
        return module->filteredCollectionItems();
    return std::make_shared<const tavlocore::TXFigureList>();
}

// Reads the tables first, then lets selected cells override the sizes, and finally sets the
// enabled state and the value of each control. It changes no table.
void FigureTablePopoverController::refresh()
{
    // Also before it was shown: a detached copy refreshes on its own.
    view();
    // The shared pointers stay in locals for the whole method, because tables and cells below are
    // references into what they hold.
    const SharedCollectionFigureList tableList = collections();
    const SharedFigureList cellList = items();
    const CollectionFigureList& tables = *tableList;
    const tavlocore::TXFigureList& cells = *cellList;

    project::InfoFieldCombiner<int> bodyRows;
    project::InfoFieldCombiner<int> bodyColumns;
    project::InfoFieldCombiner<int> rowHeaders;
    project::InfoFieldCombiner<int> rowFooters;
    project::InfoFieldCombiner<int> columnHeaders;
    project::InfoFieldCombiner<int> columnFooters;
    GatheredSize columnWidth;
    GatheredSize rowHeight;
    project::InfoFieldCombiner<bool> autoRowHeights;
    project::InfoFieldCombiner<bool> alternatingOn;
    project::InfoFieldCombiner<QColor> alternatingColor;
    // The first collection that has a table layout. It shows whether there is any table at all,
    // and it alone decides which header and footer style buttons are usable.
    const TXTableLayout* firstTable = nullptr;
    for (const auto& collection : tables) {
        const TXTableLayout* layout = canvas::grid::tableLayoutOf(collection.get());
        if (!layout)
            continue;
        if (!firstTable)
            firstTable = layout;
        bodyRows.offer(layout->numberOfBodyRows());
        bodyColumns.offer(layout->numberOfBodyColumns());
        rowHeaders.offer(layout->numberOfRowHeaders());
        rowFooters.offer(layout->numberOfRowFooters());
        columnHeaders.offer(layout->numberOfColumnHeaders());
        columnFooters.offer(layout->numberOfColumnFooters());
        // A mixed size stays mixed whatever follows, so the remaining tables need not be asked for
        // theirs. The empty argument means all columns.
        if (!columnWidth.isMixed())
            columnWidth.offer(layout->widthOfColumns(std::nullopt));
        if (!rowHeight.isMixed())
            rowHeight.offer(layout->heightOfRows(std::nullopt));
        autoRowHeights.offer(layout->autoRowHeights());
        alternatingOn.offer(layout->alternatingRowColorEnabled());
        alternatingColor.offer(layout->alternatingRowColor());
        // When all the values are mixed, no further table can change what is shown, and a large
        // selection need not be read to its end.
        if (bodyRows.isMixed() && bodyColumns.isMixed() && rowHeaders.isMixed() && rowFooters.isMixed()
            && columnHeaders.isMixed() && columnFooters.isMixed() && columnWidth.isMixed() && rowHeight.isMixed()
            && autoRowHeights.isMixed() && alternatingOn.isMixed() && alternatingColor.isMixed())
            break;
    }

    // With cells selected, the sizes are those of their lines in the table
    // that holds the first of them.
    double shownWidth = columnWidth.value.first().value_or(0);
    // Without any table there is no first value, and 0 stands in.
    double shownHeight = rowHeight.value.first().value_or(0);
    bool widthMixed = columnWidth.isMixed();
    bool heightMixed = rowHeight.isMixed();
    // Null with no selected cells or a null first cell; then the sizes gathered over whole tables
    // remain.
    const auto owner = !cells.empty() && cells.front() ? cells.front()->containingCollection() : nullptr;
    // For a selected cell in a column 80 wide the width shown is 80, even if the table's other
    // columns differ. Cells in columns of 80 and 120 give -1, which is shown as mixed. Only the
    // sizes are replaced: counts and switches still speak for all the tables.
    if (const TXTableLayout* layout = canvas::grid::tableLayoutOf(owner.get())) {
        const TXTableLayout::Lines lines = layout->linesWithFigures(cells);
        shownWidth = layout->widthOfColumns(lines.columns);
        shownHeight = layout->heightOfRows(lines.rows);
        widthMixed = shownWidth < 0;
        heightMixed = shownHeight < 0;
    }

    const bool any = firstTable != nullptr;
    // The element type is spelled out because the members are pointers to different widget classes
    // and need a common base for the loop.
    for (QWidget* control : std::initializer_list<QWidget*>{
             m_bodyRowsField, m_bodyRowsStepper, m_bodyColumnsField, m_bodyColumnsStepper, m_rowHeightField,
             m_rowHeightStepper, m_columnWidthField, m_columnWidthStepper, m_rowHeaderCheckbox, m_rowFooterCheckbox,
             m_columnHeaderCheckbox, m_columnFooterCheckbox, m_autoRowHeightsCheckbox,
             m_alternatingRowColorEnabledCheckbox, m_alternatingRowColorColorWell})
        control->setEnabled(any);
    // With no selected cell, Distribute is usable and works on whole tables, while the style
    // buttons are off for want of a source. With one cell it is the other way round: there is a
    // style to take, but a single line has nothing to be evened out with. With two or more,
    // Distribute is on again and the style buttons are off.
    const bool oneCell = cells.size() == 1;
    m_rowDistributeButton->setEnabled(!oneCell);
    m_columnDistributeButton->setEnabled(!oneCell);
    m_storeStyleAsBodyCellsButton->setEnabled(oneCell);
    // A header or footer style also needs such cells to exist, and the first table answers for
    // all: with headers missing there, the button is off even if a later table has them.
    m_storeStyleAsRowHeaderCellsButton->setEnabled(oneCell && firstTable && firstTable->numberOfRowHeaders() > 0);
    m_storeStyleAsRowFooterCellsButton->setEnabled(oneCell && firstTable && firstTable->numberOfRowFooters() > 0);
    m_storeStyleAsColumnHeaderCellsButton->setEnabled(oneCell && firstTable
                                                      && firstTable->numberOfColumnHeaders() > 0);
    m_storeStyleAsColumnFooterCellsButton->setEnabled(oneCell && firstTable
                                                      && firstTable->numberOfColumnFooters() > 0);

    showNumberPair(m_bodyRowsField, m_bodyRowsStepper, bodyRows.isMixed(), bodyRows.shown(0, 0));
    showNumberPair(m_bodyColumnsField, m_bodyColumnsStepper, bodyColumns.isMixed(), bodyColumns.shown(0, 0));
    // Without a table the pair is never mixed: it shows 0 with an absolute stepper, and both are
    // disabled.
    showNumberPair(m_columnWidthField, m_columnWidthStepper, any && widthMixed, any ? shownWidth : 0);
    showNumberPair(m_rowHeightField, m_rowHeightStepper, any && heightMixed, any ? shownHeight : 0);

    figurepopover::setCheckState(m_autoRowHeightsCheckbox, autoRowHeights.isMixed(), autoRowHeights.shown(false));
    figurepopover::setCheckState(m_alternatingRowColorEnabledCheckbox, alternatingOn.isMixed(),
                                 alternatingOn.shown(false));
    // Compares the counts themselves, not merely whether there are any: tables with 1 and 2 header
    // rows show a mixed box, while two tables with 2 each show a checked one.
    const auto showCount = [](QCheckBox* box, const project::InfoFieldCombiner<int>& count) {
        figurepopover::setCheckState(box, count.isMixed(), count.first().value_or(0) != 0);
    };
    showCount(m_rowHeaderCheckbox, rowHeaders);
    showCount(m_rowFooterCheckbox, rowFooters);
    showCount(m_columnHeaderCheckbox, columnHeaders);
    showCount(m_columnFooterCheckbox, columnFooters);
    // A well always holds a colour: with no table, a clear one.
    m_alternatingRowColorColorWell->setColor(any ? alternatingColor.shown(QColor(Qt::lightGray), QColor(Qt::transparent))
                                                 : QColor(Qt::transparent));
}

} // namespace inspector
