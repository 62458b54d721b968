/*
 * Builds the popover's pages, shows the selected collections' layout values in the controls and
 * writes edits back to the composition layouts. A refresh reads the layouts with signals of the
 * controls it resets blocked where needed; a control's action goes the other way, telling a typed
 * field from a stepper by the sender's type. Title and gaps are shared over all the selected
 * collections, while column widths and alignment concern the first collection's layout and the
 * selected items in it. The view must exist before the controls are filled, so a refresh asks for
 * it first.
 */
#include "inspector/collections/FigureCompositionPopoverController.h"

#include "inspector/FigureShapePopoverSupport.h"
#include "inspector/collections/CollectionSortingPopUps.h"

#include "hvcore/TextHelpers.h"
#include "platform/Localization.h"
#include "platform/UndoManager.h"
#include "project/InfoFieldCombiner.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXCompositionLayout.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace inspector {

namespace {

// The pages in order; the segments carry the same labels.
const char* const kMainTabLabels[] = {"Layout", "Rows"};

// What the layout keeps at most.
constexpr int kMaximumGap = 10000;
constexpr int kMaximumWidth = 100000;

// Null for a null collection, for one without a layout and for one whose layout is of another
// type. Callers that walk over several collections skip such entries instead of stopping.
tavlocore::TXCompositionLayout* compositionLayoutOf(const std::shared_ptr<tavlocore::TXCollectionFigure>& collection)
{
    return collection ? dynamic_cast<tavlocore::TXCompositionLayout*>(collection->layout()) : nullptr;
}

// Rounds to the nearest whole number, halves away from zero: 12.5 gives 13. NaN and infinity
// become 0, since lround has no defined result for them.
int wholeNumber(double value)
{
    return std::isfinite(value) ? int(std::lround(value)) : 0;
}

// Laid-out widths count whole points, the part beyond cut off.
int truncatedWidth(double value)
{
    // A laid-out width of 143.9 gives 143, where wholeNumber would give 144 and so make the column
    // wider than it is.
    return std::isfinite(value) ? int(std::trunc(value)) : 0;
}

QSpinBox* makeStepper(QWidget* parent, const char* objectName, int maximum)
{
    auto* stepper = new figurepopover::ButtonOnlyStepper(parent, objectName);
    // The range holds for a stepper that carries the value itself. Steppers put in step mode carry
    // the amount to add instead, so their value must not be read as a gap or width.
    stepper->setRange(1, maximum);
    stepper->setSingleStep(1);
    return stepper;
}

controls::HVTextField* makeField(QWidget* parent, const char* objectName, int maximum)
{
    controls::HVTextField* field = figurepopover::makeNumberField(parent, objectName, 0, 0.0, double(maximum));
    // Wide enough for six digits plus 16 pixels for the frame, which fits the largest column
    // width, 100000.
    field->setFixedWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 16);
    return field;
}

} // namespace

FigureCompositionPopoverController::FigureCompositionPopoverController()
    : InspectorPopoverController(QStringLiteral("FigureCompositionPopoverController"))
{
}

FigureCompositionPopoverController::~FigureCompositionPopoverController()
{
    // The menu hangs on no widget of the view.
    delete m_rowActionsMenu;
}

QWidget* FigureCompositionPopoverController::loadView()
{
    const figurepopover::PagedView paged =
        figurepopover::makePagedView(QStringLiteral("FigureCompositionPopover"), this);
    QWidget* view = paged.view;
    // The members are set before the pages are filled, so code that runs while the view is being
    // built, selectMainTabSegment included, finds m_mainTabView and does not ask for the view
    // again.
    m_mainTabSegments = paged.segments;
    m_mainTabView = paged.pages;
    m_mainTabView->addTab(makeLayoutPage(m_mainTabView), platform::localizedString(kMainTabLabels[0]));
    m_mainTabView->addTab(makeRowsPage(m_mainTabView), platform::localizedString(kMainTabLabels[1]));
    m_mainTabLabels.clear();
    // The same array names the tabs and the segments, so a segment's index and its page's index
    // agree as long as both are filled in this order.
    for (const char* label : kMainTabLabels)
        m_mainTabLabels << platform::localizedString(label);
    m_mainTabSegments->setSegmentCount(int(m_mainTabLabels.size()));
    for (int segment = 0; segment < m_mainTabLabels.size(); ++segment)
        m_mainTabSegments->setLabelForSegment(m_mainTabLabels.at(segment), segment);
    setupRowControls();
    // Has to come last: it works on the segments, the pages and the labels together, and all three
    // are complete only here.
    selectMainTabSegment(0);
    // The view's minimum size follows its layout's minimum, so the popover can't be made smaller
    // than its controls need.
    if (QLayout* layout = view->layout())
        layout->setSizeConstraint(QLayout::SetMinimumSize);
    return view;
}

QWidget* FigureCompositionPopoverController::makeLayoutPage(QWidget* parent)
{
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("layoutPage"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 8, 4, 4);
    layout->setSpacing(8);

    m_titleVisibilityCheckbox = new QCheckBox(platform::localizedString("Show Title"), page);
    m_titleVisibilityCheckbox->setObjectName(QStringLiteral("titleVisibilityCheckbox"));
    figurepopover::connectAction(m_titleVisibilityCheckbox, this, "takeTitleVisibilityFrom:");
    layout->addWidget(m_titleVisibilityCheckbox, 0, Qt::AlignLeft);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(6);
    int row = 0;
    // Adds a label, a field and a stepper as one grid row and stores the two controls in the
    // members passed by reference. Both controls get the same action, so the handler must look at
    // the sender to know whether a number was typed or a button was clicked. It also moves the row
    // counter on, which the rows added below rely on.
    const auto addNumberRow = [&](const char* label, const char* fieldName, const char* stepperName, int maximum,
                                  const char* action, QPointer<controls::HVTextField>& field,
                                  QPointer<QSpinBox>& stepper) {
        grid->addWidget(figurepopover::makeRowLabel(page, label), row, 0);
        field = makeField(page, fieldName, maximum);
        stepper = makeStepper(page, stepperName, maximum);
        figurepopover::connectAction(field, this, action);
        figurepopover::connectAction(stepper, this, action);
        grid->addWidget(field, row, 1);
        grid->addWidget(stepper, row, 2);
        ++row;
    };
    addNumberRow("Row Gap:", "rowVerticalGapField", "rowVerticalGapStepper", kMaximumGap, "takeRowVerticalGapFrom:",
                 m_rowVerticalGapField, m_rowVerticalGapStepper);
    addNumberRow("Column Gap:", "columnHorizontalGapField", "columnHorizontalGapStepper", kMaximumGap,
                 "takeColumnHorizontalGapFrom:", m_columnHorizontalGapField, m_columnHorizontalGapStepper);
    addNumberRow("Figure Gap:", "columnVerticalFigureGapField", "columnVerticalFigureGapStepper", kMaximumGap,
                 "takeColumnVerticalFigureGapFrom:", m_columnVerticalFigureGapField,
                 m_columnVerticalFigureGapStepper);
    addNumberRow("Column Width:", "columnWidthField", "columnWidthStepper", kMaximumWidth, "takeColumnWidthFrom:",
                 m_columnWidthField, m_columnWidthStepper);
    // Always relative: each click moves every column from its own width.
    figurepopover::setStepMode(m_columnWidthStepper);

    auto* widthButtons = new QHBoxLayout;
    widthButtons->setSpacing(4);
    m_columnWidthAutoButton = new QPushButton(platform::localizedString("Auto"), page);
    m_columnWidthAutoButton->setObjectName(QStringLiteral("columnWidthAutoButton"));
    m_columnWidthAutoButton->setToolTip(platform::localizedString("Fit the columns to their widest figure"));
    figurepopover::connectAction(m_columnWidthAutoButton, this, "makeColumnWidthAuto:");
    m_columnWidthCurrentButton = new QPushButton(platform::localizedString("Current"), page);
    m_columnWidthCurrentButton->setObjectName(QStringLiteral("columnWidthCurrentButton"));
    m_columnWidthCurrentButton->setToolTip(platform::localizedString("Fix the columns at their current width"));
    figurepopover::connectAction(m_columnWidthCurrentButton, this, "makeColumnWidthFixedToCurrent:");
    widthButtons->addWidget(m_columnWidthAutoButton);
    widthButtons->addWidget(m_columnWidthCurrentButton);
    widthButtons->addStretch(1);
    // Spans columns 1 to 3. Column 3 holds nothing of the number rows and takes the spare width,
    // which keeps the fields and their steppers together at the left.
    grid->addLayout(widthButtons, row++, 1, 1, 3);

    grid->addWidget(figurepopover::makeRowLabel(page, "Alignment:"), row, 0);
    m_cellHorizontalAlignmentPopUp = new QComboBox(page);
    m_cellHorizontalAlignmentPopUp->setObjectName(QStringLiteral("cellHorizontalAlignmentPopUp"));
    // The alignment travels as item data. Refreshing looks an item up by that data and the action
    // reads it back, so the order of the entries can change without touching either.
    m_cellHorizontalAlignmentPopUp->addItem(platform::localizedString("Left"), int(tavlocore::kTXCompositionAlignLeft));
    m_cellHorizontalAlignmentPopUp->addItem(platform::localizedString("Center"),
                                            int(tavlocore::kTXCompositionAlignCenter));
    m_cellHorizontalAlignmentPopUp->addItem(platform::localizedString("Right"),
                                            int(tavlocore::kTXCompositionAlignRight));
    figurepopover::connectAction(m_cellHorizontalAlignmentPopUp, this, "takeCellHorizontalAlignmentFrom:");
    grid->addWidget(m_cellHorizontalAlignmentPopUp, row++, 1, 1, 3);
    grid->setColumnStretch(3, 1);
    layout->addLayout(grid);
    layout->addStretch(1);
    return page;
}

void FigureCompositionPopoverController::takeMainTabSwitchFrom(QObject* sender)
{
    // A sender that is no segmented control is ignored, and the page shown stays as it is.
    if (auto* segments = qobject_cast<controls::SegmentedControl*>(sender))
        selectMainTabSegment(segments->selectedSegment());
}

void FigureCompositionPopoverController::selectMainTabSegment(int segment)
{
    // A page may be asked for before the popover was first shown; the call to view() gets the
    // pages built so that there is something to select.
    if (!m_mainTabView)
        view();
    figurepopover::selectPageOfSegment(m_mainTabSegments, m_mainTabView, m_mainTabLabels, segment);
}

QString FigureCompositionPopoverController::selectedTabLabel() const
{
    // Empty as long as the pages have not been built.
    return m_mainTabView ? m_mainTabView->tabText(m_mainTabView->currentIndex()) : QString();
}

// Lists

tavlocore::TXCompositionLayout* FigureCompositionPopoverController::firstLayout() const
{
    // The result is null without a collection, and also when the first collection has another kind
    // of layout, even if a later one would fit. The pointer carries no ownership, so the methods
    // here fetch it anew for each refresh or action and don't keep it.
    const CollectionFigureList collections = currentCollections();
    return collections.empty() ? nullptr : compositionLayoutOf(collections.front());
}

// Refresh

void FigureCompositionPopoverController::refresh()
{
    // Also before it was shown: a detached copy refreshes on its own.
    view();
    // refreshCollection, refreshColumns and refreshItems use their widgets without checking that
    // they exist, so none of them may run before the view is there.
    refreshCollection();
    refreshColumns();
    refreshRows();
    refreshItems();
}

// Combines title visibility and the three gaps over all selected collections. Gaps of 8 and 8 show
// as 8; gaps of 8 and 20 are mixed, which empties the field and turns the stepper to relative
// steps.
void FigureCompositionPopoverController::refreshCollection()
{
    const CollectionFigureList collections = currentCollections();
    project::InfoFieldCombiner<bool> title;
    project::InfoFieldCombiner<int> rowGap;
    project::InfoFieldCombiner<int> columnGap;
    project::InfoFieldCombiner<int> figureGap;
    for (const auto& collection : collections) {
        const tavlocore::TXCompositionLayout* layout = compositionLayoutOf(collection);
        if (!layout)
            continue;
        // The values are offered as functions, and the layout's numbers are rounded before they
        // are compared: 8.2 and 8.4 both count as 8 and are not mixed.
        title.offerMade([&] { return layout->isTitleVisible(); });
        rowGap.offerMade([&] { return wholeNumber(layout->rowVerticalGap()); });
        columnGap.offerMade([&] { return wholeNumber(layout->columnHorizontalGap()); });
        figureGap.offerMade([&] { return wholeNumber(layout->columnVerticalFigureGap()); });
        // Once all four are mixed, further collections can't change what is shown.
        if (title.isMixed() && rowGap.isMixed() && columnGap.isMixed() && figureGap.isMixed())
            break;
    }
    const bool any = !collections.empty();
    m_titleVisibilityCheckbox->setEnabled(any);
    figurepopover::setCheckState(m_titleVisibilityCheckbox, false, any && title.shown(false, false));

    const auto show = [any](controls::HVTextField* field, QSpinBox* stepper,
                            const project::InfoFieldCombiner<int>& gap) {
        field->setEnabled(any);
        stepper->setEnabled(field->isEnabled());
        // Setting the value would otherwise emit the stepper's change signal, and a refresh could
        // come back as an edit of the layouts.
        const QSignalBlocker quiet(stepper);
        // The check for a value matters apart from the mixed case: the list may hold collections
        // while none of them has a composition layout, and then nothing was offered and first()
        // has no number to give.
        if (!any || gap.isMixed() || !gap.hasValue()) {
            figurepopover::setFieldNumber(field, std::nullopt);
            figurepopover::setStepMode(stepper);
            return;
        }
        const int value = *gap.first();
        figurepopover::setFieldNumber(field, double(value));
        // Restores the lower bound that makeStepper set before the stepper takes the shared gap as
        // its own value.
        stepper->setMinimum(1);
        stepper->setValue(value);
    };
    show(m_rowVerticalGapField, m_rowVerticalGapStepper, rowGap);
    show(m_columnHorizontalGapField, m_columnHorizontalGapStepper, columnGap);
    show(m_columnVerticalFigureGapField, m_columnVerticalFigureGapStepper, figureGap);
}

// Shows the common width of the columns that hold selected items, taken from the first
// collection's layout alone. The set widths are compared, not the laid-out ones.
void FigureCompositionPopoverController::refreshColumns()
{
    const tavlocore::TXCompositionLayout* layout = firstLayout();
    // Without a layout the list is empty, and that is what keeps the loop below from using the
    // null pointer.
    const QList<tavlocore::TXCellPosition> columns =
        layout ? layout->rowColumnsWithFigures(currentItems()) : QList<tavlocore::TXCellPosition>();
    project::InfoFieldCombiner<int> width;
    for (const tavlocore::TXCellPosition& column : columns) {
        width.offer(wholeNumber(layout->columnWidthOfRowColumn(column)));
        if (width.isMixed())
            break;
    }
    m_columnWidthField->setEnabled(!columns.isEmpty());
    m_columnWidthStepper->setEnabled(m_columnWidthField->isEnabled());
    {
        const QSignalBlocker quiet(m_columnWidthField.data());
        // The order of the tests matters: past this one there is at least one column and so a
        // first width. A width of 0 means automatic and leaves the field empty. The word "mixed"
        // also stands when there is no column; takeColumnWidthFrom ignores it because it reads as
        // no number.
        if (columns.isEmpty() || width.isMixed())
            m_columnWidthField->setStringValue(platform::localizedString("mixed"));
        else if (*width.first() == 0)
            m_columnWidthField->setStringValue(QString());
        else
            figurepopover::setFieldNumber(m_columnWidthField, double(*width.first()));
    }
    figurepopover::setStepMode(m_columnWidthStepper);
    // The buttons have nothing to change without a column.
    m_columnWidthAutoButton->setEnabled(!columns.isEmpty());
    m_columnWidthCurrentButton->setEnabled(!columns.isEmpty());
}

// Shows the alignment the selected items share. Without a layout or items the pop-up is disabled
// and looks up alignment 0.
void FigureCompositionPopoverController::refreshItems()
{
    const tavlocore::TXCompositionLayout* layout = firstLayout();
    const tavlocore::TXFigureList items = currentItems();
    int alignment = 0;
    if (layout && !items.empty()) {
        project::InfoFieldCombiner<int> shared;
        for (const auto& item : items) {
            shared.offer(layout->horizontalAlignmentOfFigure(item));
            if (shared.isMixed())
                break;
        }
        // Items that differ give -1, which below clears the pop-up's selection instead of naming
        // one item's alignment.
        alignment = shared.shown(-1);
    }
    m_cellHorizontalAlignmentPopUp->setEnabled(!items.empty() && layout);
    // Keeps the change of index from being taken for a choice by the user.
    const QSignalBlocker quiet(m_cellHorizontalAlignmentPopUp.data());
    const int index = m_cellHorizontalAlignmentPopUp->findData(alignment);
    m_cellHorizontalAlignmentPopUp->setCurrentIndex(alignment < 0 ? -1 : index);
}

// Layout actions

void FigureCompositionPopoverController::takeTitleVisibilityFrom(QObject* sender)
{
    const CollectionFigureList collections = currentCollections();
    if (collections.empty())
        return;
    auto* box = qobject_cast<QCheckBox*>(sender);
    // A sender that is no checkbox counts as unchecked, so the titles are hidden.
    const bool visible = box && box->isChecked();
    for (const auto& collection : collections)
        if (tavlocore::TXCompositionLayout* layout = compositionLayoutOf(collection))
            layout->setTitleVisible(visible);
    nameUndoAction("Title Visibilty");
}

// Carries out the three gap actions; get and set name the gap of the layout to work on. A typed
// number or a plain stepper value is the new gap for every composition layout. A stepper in step
// mode gives an amount that is added to each layout's own gap, so gaps that differ stay different.
void FigureCompositionPopoverController::takeGapFrom(QObject* sender, controls::HVTextField* field,
                                                     double (tavlocore::TXCompositionLayout::*get)() const,
                                                     void (tavlocore::TXCompositionLayout::*set)(double),
                                                     const char* undoName)
{
    const CollectionFigureList collections = currentCollections();
    if (collections.empty())
        return;
    auto* typed = qobject_cast<controls::HVTextField*>(sender);
    auto* stepper = qobject_cast<QSpinBox*>(sender);
    std::optional<int> value;
    if (typed) {
        // Text that reads as no number is left alone, as an empty field is.
        if (!hvcore::containsText(typed->stringValue()))
            return;
        const std::optional<double> number = figurepopover::finiteNumberOfField(typed);
        if (!number)
            return;
        // The fraction is cut off here, not rounded: 7.9 becomes 7.
        value = int(*number);
    } else if (stepper) {
        value = stepper->value();
    }
    // Still empty when the sender is neither a field nor a stepper; nothing is changed and no undo
    // step is named.
    if (!value)
        return;
    // Asked before the loop and kept, since the mode decides how the value is read, whether the
    // stepper is reset and whether the field is rewritten.
    const bool relative = stepper && figurepopover::isInStepMode(stepper);
    // After a relative step this holds just the last layout's gap. With a step of -10, gaps of 8
    // and 20 become 0 and 10, and last is 10, which is why it isn't shown for the whole selection.
    int last = *value;
    for (const auto& collection : collections) {
        tavlocore::TXCompositionLayout* layout = compositionLayoutOf(collection);
        if (!layout)
            continue;
        // A step down stops at no gap.
        last = relative ? std::max(0, wholeNumber((layout->*get)()) + *value) : std::max(0, *value);
        (layout->*set)(double(last));
    }
    // Back to 0, so that the next click counts from zero and doesn't add the previous step again.
    if (relative)
        figurepopover::setStepperValue(stepper, 0);
    nameUndoAction(undoName);
    // Only a plain stepper value needs carrying over to the field beside it. A typed number
    // already stands there, and after a relative step the gaps may differ.
    if (!relative && !typed)
        figurepopover::setFieldNumber(field, double(last));
}

// This and the next two actions differ just in the field, the pair of layout methods and the undo
// name they pass on. The field is the one to update when the stepper was the sender.
void FigureCompositionPopoverController::takeRowVerticalGapFrom(QObject* sender)
{
    takeGapFrom(sender, m_rowVerticalGapField, &tavlocore::TXCompositionLayout::rowVerticalGap,
                &tavlocore::TXCompositionLayout::setRowVerticalGap, "Set Row Gap");
}

void FigureCompositionPopoverController::takeColumnHorizontalGapFrom(QObject* sender)
{
    takeGapFrom(sender, m_columnHorizontalGapField, &tavlocore::TXCompositionLayout::columnHorizontalGap,
                &tavlocore::TXCompositionLayout::setColumnHorizontalGap, "Set Column Gap");
}

void FigureCompositionPopoverController::takeColumnVerticalFigureGapFrom(QObject* sender)
{
    takeGapFrom(sender, m_columnVerticalFigureGapField, &tavlocore::TXCompositionLayout::columnVerticalFigureGap,
                &tavlocore::TXCompositionLayout::setColumnVerticalFigureGap, "Set Figure Gap");
}

// A typed width goes to all columns with selected items; a stepper click moves each of them from
// its own width. With a stepper value of 1 and Shift held, columns of 143 and 200 become 153 and
// 210.
void FigureCompositionPopoverController::takeColumnWidthFrom(QObject* sender)
{
    const tavlocore::TXFigureList items = currentItems();
    tavlocore::TXCompositionLayout* layout = firstLayout();
    if (items.empty() || !layout)
        return;
    auto* typed = qobject_cast<controls::HVTextField*>(sender);
    auto* stepper = qobject_cast<QSpinBox*>(sender);
    int typedWidth = 0;
    if (typed) {
        // "mixed" and other text that reads as no number would make every
        // column automatic: it is left alone, as an empty field is.
        if (!hvcore::containsText(typed->stringValue()))
            return;
        const std::optional<double> number = figurepopover::finiteNumberOfField(typed);
        if (!number)
            return;
        // Typing 0 is valid and makes the columns automatic; an empty field doesn't reach this
        // line.
        typedWidth = std::max(0, int(*number));
    } else if (!stepper) {
        return;
    }
    int step = 0;
    if (stepper) {
        // Asks for the keys held at this moment instead of those of the last event handled. Alt is
        // tested first, so with both keys down the factor is 100.
        const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
        const int factor = held.testFlag(Qt::AltModifier) ? 100 : held.testFlag(Qt::ShiftModifier) ? 10 : 1;
        step = stepper->value() * factor;
    }
    // Every width is read before any is set.
    const QList<tavlocore::TXCellPosition> columns = layout->rowColumnsWithFigures(items);
    if (columns.isEmpty())
        return;
    QList<int> widths;
    widths.reserve(columns.size());
    for (const tavlocore::TXCellPosition& column : columns) {
        int width = typedWidth;
        if (stepper) {
            // An automatic column has a set width of 0, and stepping from there would make it a
            // few points wide. It starts from its laid-out width instead: shown at 143.7 and
            // stepped by 1, it becomes fixed at 144.
            int current = wholeNumber(layout->columnWidthOfRowColumn(column));
            if (current == 0)
                current = truncatedWidth(layout->actualColumnWidthOfRowColumn(column));
            // A step down stops at 0, which makes the column automatic.
            width = std::max(0, current + step);
        }
        widths.append(width);
    }
    // Finds out whether all columns ended at one width, which is all the single field can show.
    std::optional<int> common;
    bool differ = false;
    for (qsizetype index = 0; index < columns.size(); ++index) {
        layout->setColumnWidthOfRowColumn(double(widths.at(index)), columns.at(index));
        if (!common)
            common = widths.at(index);
        else if (*common != widths.at(index))
            differ = true;
    }
    // The click has been spent; a value left standing would be added again with the next one.
    if (stepper)
        figurepopover::setStepperValue(stepper, 0);
    nameUndoAction("Set Column Width");
    // Here 0 stands for "nothing to write": widths that differ and columns made automatic both
    // leave the field's text to the next refresh. Two columns ending at 200 show 200; 200 and 210
    // write nothing.
    const int shown = differ ? 0 : common.value_or(0);
    if (shown != 0 && !typed)
        figurepopover::setFieldNumber(m_columnWidthField, double(shown));
}

// Shared by the two width buttons: asks widthOf for a width per column with selected items, then
// sets them all under one undo name. Without items, a layout or columns it does nothing and names
// no undo step.
void FigureCompositionPopoverController::setColumnWidths(
    const std::function<int(tavlocore::TXCompositionLayout&, const tavlocore::TXCellPosition&)>& widthOf)
{
    const tavlocore::TXFigureList items = currentItems();
    tavlocore::TXCompositionLayout* layout = firstLayout();
    if (items.empty() || !layout)
        return;
    const QList<tavlocore::TXCellPosition> columns = layout->rowColumnsWithFigures(items);
    if (columns.isEmpty())
        return;
    // Two passes, so that no width is measured after another column has already been changed by
    // the same click. The list runs parallel to columns, index by index.
    QList<int> widths;
    for (const tavlocore::TXCellPosition& column : columns)
        widths.append(widthOf(*layout, column));
    for (qsizetype index = 0; index < columns.size(); ++index)
        layout->setColumnWidthOfRowColumn(double(widths.at(index)), columns.at(index));
    nameUndoAction("Set Column Width");
}

void FigureCompositionPopoverController::makeColumnWidthAuto(QObject*)
{
    // A set width of 0 is the layout's sign for an automatic column.
    setColumnWidths([](tavlocore::TXCompositionLayout&, const tavlocore::TXCellPosition&) { return 0; });
}

void FigureCompositionPopoverController::makeColumnWidthFixedToCurrent(QObject*)
{
    // Takes the laid-out width, not the set one, so automatic columns get a fixed number too: one
    // laid out at 143.7 is set to 143.
    setColumnWidths([](tavlocore::TXCompositionLayout& layout, const tavlocore::TXCellPosition& column) {
        return truncatedWidth(layout.actualColumnWidthOfRowColumn(column));
    });
}

void FigureCompositionPopoverController::takeCellHorizontalAlignmentFrom(QObject* sender)
{
    const tavlocore::TXFigureList items = currentItems();
    tavlocore::TXCompositionLayout* layout = firstLayout();
    auto* popUp = qobject_cast<QComboBox*>(sender);
    // An index below 0 is the state refreshItems leaves for mixed alignments; it carries no data
    // to apply, and toInt() would turn that into alignment 0.
    if (items.empty() || !layout || !popUp || popUp->currentIndex() < 0)
        return;
    const int alignment = popUp->currentData().toInt();
    // Applied to each selected item, not to whole columns, so figures sharing a column can be
    // aligned differently.
    for (const auto& item : items)
        layout->setHorizontalAlignmentOfFigure(alignment, item);
    nameUndoAction("Set Horizontal Alignment");
}

} // namespace inspector
