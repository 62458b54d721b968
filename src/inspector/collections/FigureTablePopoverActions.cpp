// The table popover's actions: each changes every inspected table (the sizes
// only the lines of the selected cells where a table holds some) as one
// named undo step.
#include "inspector/collections/FigureTablePopoverController.h"

#include "inspector/FigureShapePopoverSupport.h"
#include "inspector/InspectorModuleController.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/commands/GridCommands.h"
#include "canvas/commands/NamedUndoStep.h"
#include "hvcore/TextHelpers.h"
#include "platform/Localization.h"
#include "platform/UndoManager.h"
#include "platform/UndoStep.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXTableLayout.h"

#include <QCheckBox>

#include <cmath>
#include <numeric>
#include <optional>

namespace inspector {

namespace {

using tavlocore::TXCollectionFigure;
using tavlocore::TXTableLayout;

// What a field or stepper sends: none for an empty or unreadable field and
// for other senders. A stepper below zero at its minimum steps each table
// from its own value.
struct SentNumber {
    // An amount to set, or the difference to add when relative is true.
    double value = 0;
    // Null when a text field sent the number; then there is no stepper to reset and no field to
    // fill in.
    QSpinBox* stepper = nullptr;
    bool relative = false;
};

// Tells the kinds of sender apart by cast, so one action can serve both the field and the stepper
// of a pair. Callers stop on an empty result before they open an undo step, which keeps an
// unreadable entry out of the undo history.
std::optional<SentNumber> sentNumberOf(QObject* sender)
{
    if (auto* field = qobject_cast<controls::HVTextField*>(sender)) {
        // Tested before parsing: an emptied field means no change, not zero.
        if (!hvcore::containsText(field->stringValue()))
            return std::nullopt;
        const std::optional<double> typed = figurepopover::finiteNumberOfField(field);
        if (!typed)
            return std::nullopt;
        return SentNumber{*typed, nullptr, false};
    }
    // The step mode is read here, together with the value, because the action resets the stepper
    // afterwards.
    if (auto* stepper = qobject_cast<QSpinBox*>(sender))
        return SentNumber{double(stepper->value()), stepper, figurepopover::isInStepMode(stepper)};
    return std::nullopt;
}

// A partly checked box counts as on, so a box showing a mixed state switches the setting on for
// all the tables. A sender that is no checkbox counts as off.
bool isNotOff(QObject* sender)
{
    auto* box = qobject_cast<QCheckBox*>(sender);
    return box && box->checkState() != Qt::Unchecked;
}

// The lines of the table that hold selected cells; none when it holds none.
std::optional<QList<int>> concernedLines(const TXTableLayout& layout, const tavlocore::TXFigureList& cells,
                                         bool rows)
{
    // Callers take the empty result as the whole table, so with no selected cells a size change
    // reaches all its lines.
    if (cells.empty())
        return std::nullopt;
    TXTableLayout::Lines lines = layout.linesWithFigures(cells);
    QList<int>& held = rows ? lines.rows : lines.columns;
    // Selected cells that give no line in this table leave it whole as well. With tables A and B
    // and a selected cell in row 2 of A only, A changes that one row and B changes all its rows.
    if (held.isEmpty())
        return std::nullopt;
    // held refers into the local lines, so the list is copied into the result before lines goes
    // away.
    return held;
}

QList<int> allLines(int count)
{
    // A negative count must not reach the QList constructor, which needs a size of zero or more. A
    // count of 3 gives 0, 1, 2.
    QList<int> indexes(qMax(0, count));
    std::iota(indexes.begin(), indexes.end(), 0);
    return indexes;
}

} // namespace

// Does nothing when there is no inspector module or it has no active canvas view.
void FigureTablePopoverController::refreshCanvasSelection() const
{
    InspectorModuleController* module = inspectorModuleController();
    if (canvas::IdeaSpaceView* canvasView = module ? module->activeIdeaSpaceView() : nullptr)
        canvasView->refreshSelection();
}

// Sets or steps the number of body rows or columns. An absolute number is the same for all the
// tables, while a relative one is added to each table's own count, so tables that differ keep
// their difference. With 3 and 7 rows, a step of -1 gives 2 and 6; a step of -3 leaves the first
// at 3, since 0 is below one row, and takes the second to 4.
void FigureTablePopoverController::takeBodyCountFrom(Lines lines, QObject* sender)
{
    const SharedCollectionFigureList tables = collections();
    if (tables->empty())
        return;
    const std::optional<SentNumber> sent = sentNumberOf(sender);
    if (!sent)
        return;
    const bool rows = lines == Lines::Rows;
    // Bounded while still a double, because converting a double outside the range of int is
    // undefined. The fraction is dropped toward zero: 2.9 becomes 2 and -2.9 becomes -2. The
    // negative bound is there for relative steps.
    const int step = int(qBound(double(-kMaximumCount), std::trunc(sent->value), double(kMaximumCount)));
    // A table keeps at least one body row and column.
    const int absolute = qBound(1, step, kMaximumCount);
    // Read at the action: a held Shift lets the table grow with its cells.
    const bool grow = canvas::grid::isShiftKeyDown();
    // All the tables change inside this one call, so a single undo takes them all back.
    canvas::asOneStep(undoManager(), rows ? "Set Body Rows" : "Set Body Columns", [&] {
        for (const auto& collection : *tables) {
            TXTableLayout* layout = canvas::grid::tableLayoutOf(collection.get());
            if (!layout)
                continue;
            // Read per table inside the loop, since a relative step starts from this count.
            const int current = rows ? layout->numberOfBodyRows() : layout->numberOfBodyColumns();
            int target = absolute;
            if (sent->relative) {
                target = current + step;
                // A table whose body would go below one line stays as it is.
                if (target < 1)
                    continue;
                // The cap is the larger of the limit and the present count, so a step up never
                // shrinks a table that is already over the limit: it stays as it is, and a step
                // down still lowers it by one.
                target = qMin(target, qMax(kMaximumCount, current));
            }
            // Skipping an unchanged table keeps needless resize calls out of the step.
            if (target == current)
                continue;
            if (rows)
                layout->setNumberOfBodyRowsResizeCollection(target, grow);
            else
                layout->setNumberOfBodyColumnsResizeCollection(target, grow);
        }
    });
    // A relative stepper goes back to 0 so that its next click is again one step. Left at 1, it
    // would send 2 on the next click and the tables would move by two. An absolute stepper instead
    // copies the bounded count into the field beside it.
    if (sent->relative)
        figurepopover::setStepperValue(sent->stepper, 0);
    else if (sent->stepper)
        figurepopover::setFieldNumber(rows ? m_bodyRowsField : m_bodyColumnsField, double(absolute));
    // Comes after the undo step has closed, when all the tables have their new lines.
    refreshCanvasSelection();
}

// Sets or steps row heights or column widths. The absolute way gives all concerned lines of a
// table one size, dropping the fraction and keeping within 1 and kMaximumSize: a typed 0.4 becomes
// 1 and 24.8 becomes 24. The relative way walks the lines one by one, because each may start from
// a different size.
void FigureTablePopoverController::takeSizeFrom(Lines lines, QObject* sender)
{
    const SharedCollectionFigureList tables = collections();
    if (tables->empty())
        return;
    const std::optional<SentNumber> sent = sentNumberOf(sender);
    if (!sent)
        return;
    const bool rows = lines == Lines::Rows;
    const SharedFigureList cells = items();
    // A typed size below a point is no size to give a line.
    const double wanted = qBound(1.0, std::trunc(sent->value), double(kMaximumSize));
    // Used by the relative branch only, where it may be negative; wanted serves the absolute
    // branch.
    const float step = float(sent->value);
    bool changed = false;
    {
        // The group lasts until the end of this block, so the changes to all the tables undo
        // together and the controls below are updated after it has closed.
        platform::UndoStep group(undoManager());
        for (const auto& collection : *tables) {
            TXTableLayout* layout = canvas::grid::tableLayoutOf(collection.get());
            if (!layout)
                continue;
            // Worked out per table, since the selected cells may lie in some of the tables and not
            // in others.
            const std::optional<QList<int>> concerned = concernedLines(*layout, *cells, rows);
            if (!sent->relative) {
                // A result of -1, for lines that differ or fit their content, can never equal
                // wanted, which is at least 1. Such lines are therefore always set, while a table
                // already at the size is passed over and does not count as a change.
                if ((rows ? layout->heightOfRows(concerned) : layout->widthOfColumns(concerned)) == wanted)
                    continue;
                if (rows)
                    layout->setHeightOfRowsResizeCollection(wanted, concerned, true);
                else
                    layout->setWidthOfColumnsResizeCollection(wanted, concerned, true);
                changed = true;
                continue;
            }
            // The relative branch needs real indexes to loop over, so an empty result is spelled
            // out as the full list, headers and footers included.
            const QList<int> indexes =
                concerned.value_or(allLines(rows ? layout->numberOfRows() : layout->numberOfColumns()));
            // A line that fits its content steps from the size it was laid out at.
            std::optional<tavlocore::TXGridGeometry> laidOut;
            // Brackets all the line changes of this table. The call must be matched by
            // endStructureChanges, so the loop below leaves a line with continue and never
            // returns.
            collection->beginStructureChanges();
            for (int index : indexes) {
                double current = rows ? layout->heightOfRow(index) : layout->widthOfColumn(index);
                // A negative size marks a line that fits its content; adding the step to that
                // marker would give a meaningless size.
                if (current < 0) {
                    // Laid out at the first fitting line and kept for the rest of this table, so a
                    // table with fixed sizes alone never pays for it. Later fitting lines read the
                    // same stored sizes, even though earlier lines have changed by then.
                    if (!laidOut)
                        laidOut = layout->gridGeometry(*collection);
                    const std::vector<double>& sizes = rows ? laidOut->rowHeights : laidOut->columnWidths;
                    // An index the laid-out sizes don't cover has no size to start from, so the
                    // line is skipped. The sign is tested first because the cast would turn a
                    // negative index into a huge one.
                    if (index < 0 || size_t(index) >= sizes.size())
                        continue;
                    current = sizes[size_t(index)];
                }
                // With a step of 1, a row fixed at 20 goes to 21 and one laid out at 34.5 goes to
                // 35.5 and has a fixed height from then on. With a step of -1, a row of height 1
                // would reach 0 and is left alone.
                const float size = float(current) + step;
                // Nothing goes to 0 or below: that line keeps its size.
                if (!(size > 0))
                    continue;
                if (rows)
                    layout->setHeightOfRowResizeCollection(size, index, true);
                else
                    layout->setWidthOfColumnResizeCollection(size, index, true);
                // Reads the size back rather than trusting the request, so a line that ends up at
                // its old size doesn't count. Once one line has changed, the rest are not read
                // back.
                changed = changed || (rows ? layout->heightOfRow(index) : layout->widthOfColumn(index)) != current;
            }
            collection->endStructureChanges();
        }
        // The name is set while the group is still open, and only after a real change. The undo
        // manager may be null, and then the sizes change without a name.
        if (changed)
            if (platform::UndoManager* undo = undoManager())
                undo->setActionName(platform::localizedString(rows ? "Set Row Height" : "Set Column Width"));
    }
    // The same hand-back as for body counts: zero for a relative stepper, and for an absolute one
    // the bounded size goes into its field.
    if (sent->relative)
        figurepopover::setStepperValue(sent->stepper, 0);
    else if (sent->stepper)
        figurepopover::setFieldNumber(rows ? m_rowHeightField : m_columnWidthField, wanted);
}

// Makes lines fit their content again, for the lines of the selected cells or for the whole table
// where none are held. It shares its undo names with typed sizes.
void FigureTablePopoverController::fitSizes(Lines lines)
{
    const SharedCollectionFigureList tables = collections();
    if (tables->empty())
        return;
    const bool rows = lines == Lines::Rows;
    const SharedFigureList cells = items();
    canvas::asOneStep(undoManager(), rows ? "Set Row Height" : "Set Column Width", [&] {
        for (const auto& collection : *tables) {
            TXTableLayout* layout = canvas::grid::tableLayoutOf(collection.get());
            if (!layout)
                continue;
            // -1 fits each line to its content.
            const std::optional<QList<int>> concerned = concernedLines(*layout, *cells, rows);
            if (rows)
                layout->setHeightOfRowsResizeCollection(-1, concerned, true);
            else
                layout->setWidthOfColumnsResizeCollection(-1, concerned, true);
        }
    });
}

// Evens out the sizes of the concerned lines. The layout picks the common size; this method only
// says which lines take part, with an empty result standing for the whole table.
void FigureTablePopoverController::distributeSizes(Lines lines)
{
    const SharedCollectionFigureList tables = collections();
    if (tables->empty())
        return;
    const bool rows = lines == Lines::Rows;
    const SharedFigureList cells = items();
    canvas::asOneStep(undoManager(), rows ? "Set Row Height" : "Set Column Width", [&] {
        for (const auto& collection : *tables) {
            TXTableLayout* layout = canvas::grid::tableLayoutOf(collection.get());
            if (!layout)
                continue;
            const std::optional<QList<int>> concerned = concernedLines(*layout, *cells, rows);
            if (rows)
                layout->distributeHeightsOfRows(concerned);
            else
                layout->distributeWidthsOfColumns(concerned);
        }
    });
}

// Serves the four header and footer checkboxes. The cell type picks the undo name and the setter,
// and one loop then applies that setter to all the tables.
void FigureTablePopoverController::takeHeaderCountFrom(int cellType, QObject* sender)
{
    const SharedCollectionFigureList tables = collections();
    if (tables->empty())
        return;
    // The box knows only on and off, so switching it on asks for exactly one line, also in a table
    // that had three.
    const int count = isNotOff(sender) ? 1 : 0;
    const char* name = nullptr;
    // A pointer to a member function, so the four cases differ in data alone and share the loop
    // below.
    void (TXTableLayout::*set)(int) = nullptr;
    switch (cellType) {
    case tavlocore::kTXTableCellRowHeader:
        name = "Toggle Row Header";
        set = &TXTableLayout::setNumberOfRowHeaders;
        break;
    case tavlocore::kTXTableCellRowFooter:
        name = "Toggle Row Footer";
        set = &TXTableLayout::setNumberOfRowFooters;
        break;
    case tavlocore::kTXTableCellColumnHeader:
        name = "Toggle Column Header";
        set = &TXTableLayout::setNumberOfColumnHeaders;
        break;
    case tavlocore::kTXTableCellColumnFooter:
        name = "Toggle Column Footer";
        set = &TXTableLayout::setNumberOfColumnFooters;
        break;
    // Leaves before an undo step is opened; past the switch, name and set are both filled in.
    default:
        return;
    }
    canvas::asOneStep(undoManager(), name, [&] {
        for (const auto& collection : *tables)
            if (TXTableLayout* layout = canvas::grid::tableLayoutOf(collection.get()))
                (layout->*set)(count);
    });
}

// Takes the style of the first selected cell and stores it in all the inspected tables as the
// style for one kind of cell. Further selected cells are ignored, and an empty selection or a null
// first cell changes nothing.
void FigureTablePopoverController::storeStyleAs(int cellType)
{
    const SharedCollectionFigureList tables = collections();
    const SharedFigureList cells = items();
    if (tables->empty() || cells->empty() || !cells->front())
        return;
    // Indexed by the cell type itself, so the names must keep the order of the cell type
    // constants, from body to column footer. The range test below has to come before the lookup.
    static const char* const names[] = {"Set Body Style", "Set Row Header Style", "Set Row Footer Style",
                                        "Set Column Header Style", "Set Column Footer Style"};
    if (cellType < tavlocore::kTXTableCellBody || cellType > tavlocore::kTXTableCellColumnFooter)
        return;
    // Copied once before the step begins, so storing it in one table cannot alter what the next
    // one receives.
    const QVariantMap style = cells->front()->currentStyleFilteredForCollection();
    canvas::asOneStep(undoManager(), names[cellType], [&] {
        for (const auto& collection : *tables)
            if (TXTableLayout* layout = canvas::grid::tableLayoutOf(collection.get()))
                layout->setStyleForCellType(style, cellType);
    });
}

// makeSizePage connects the field and the stepper to this action by the text "takeBodyRowsFrom:".
// The same holds for the other actions here: renaming one means changing its text in the page that
// connects it.
void FigureTablePopoverController::takeBodyRowsFrom(QObject* sender)
{
    takeBodyCountFrom(Lines::Rows, sender);
}

void FigureTablePopoverController::takeBodyColumnsFrom(QObject* sender)
{
    takeBodyCountFrom(Lines::Columns, sender);
}

void FigureTablePopoverController::takeRowHeightFrom(QObject* sender)
{
    takeSizeFrom(Lines::Rows, sender);
}

void FigureTablePopoverController::takeColumnWidthFrom(QObject* sender)
{
    takeSizeFrom(Lines::Columns, sender);
}

// The sender is ignored: a Fit button carries no value, and the lines come from the selection.
void FigureTablePopoverController::rowFit(QObject*)
{
    fitSizes(Lines::Rows);
}

void FigureTablePopoverController::columnFit(QObject*)
{
    fitSizes(Lines::Columns);
}

void FigureTablePopoverController::rowDistribute(QObject*)
{
    distributeSizes(Lines::Rows);
}

void FigureTablePopoverController::columnDistribute(QObject*)
{
    distributeSizes(Lines::Columns);
}

// Works on whole tables; the selected cells play no part.
void FigureTablePopoverController::takeAutoRowHeightsFrom(QObject* sender)
{
    const SharedCollectionFigureList tables = collections();
    if (tables->empty())
        return;
    // Read once before the loop, so all the tables get the same state whatever the box shows
    // meanwhile.
    const bool on = isNotOff(sender);
    canvas::asOneStep(undoManager(), "Set Auto Row Heights", [&] {
        for (const auto& collection : *tables)
            if (TXTableLayout* layout = canvas::grid::tableLayoutOf(collection.get()))
                layout->setAutoRowHeights(on);
    });
}

// This and the next three actions differ only in the cell type they pass on; the state of the box
// is read in takeHeaderCountFrom.
void FigureTablePopoverController::toggleRowHeader(QObject* sender)
{
    takeHeaderCountFrom(tavlocore::kTXTableCellRowHeader, sender);
}

void FigureTablePopoverController::toggleRowFooter(QObject* sender)
{
    takeHeaderCountFrom(tavlocore::kTXTableCellRowFooter, sender);
}

void FigureTablePopoverController::toggleColumnHeader(QObject* sender)
{
    takeHeaderCountFrom(tavlocore::kTXTableCellColumnHeader, sender);
}

void FigureTablePopoverController::toggleColumnFooter(QObject* sender)
{
    takeHeaderCountFrom(tavlocore::kTXTableCellColumnFooter, sender);
}

// The five store actions ignore their sender, since the button's meaning lies wholly in the cell
// type given here.
void FigureTablePopoverController::storeStyleAsBodyCells(QObject*)
{
    storeStyleAs(tavlocore::kTXTableCellBody);
}

void FigureTablePopoverController::storeStyleAsRowHeaderCells(QObject*)
{
    storeStyleAs(tavlocore::kTXTableCellRowHeader);
}

void FigureTablePopoverController::storeStyleAsRowFooterCells(QObject*)
{
    storeStyleAs(tavlocore::kTXTableCellRowFooter);
}

void FigureTablePopoverController::storeStyleAsColumnHeaderCells(QObject*)
{
    storeStyleAs(tavlocore::kTXTableCellColumnHeader);
}

void FigureTablePopoverController::storeStyleAsColumnFooterCells(QObject*)
{
    storeStyleAs(tavlocore::kTXTableCellColumnFooter);
}

// Switches the colouring without touching the colour, which is set by its own action below.
void FigureTablePopoverController::toggleAlternatingRowColorEnabled(QObject* sender)
{
    const SharedCollectionFigureList tables = collections();
    if (tables->empty())
        return;
    const bool on = isNotOff(sender);
    canvas::asOneStep(undoManager(), "Set Alternating Row Color Enabled", [&] {
        for (const auto& collection : *tables)
            if (TXTableLayout* layout = canvas::grid::tableLayoutOf(collection.get()))
                layout->setAlternatingRowColorEnabled(on);
    });
}

// Stops before the undo step when the sender is no colour well or holds an invalid colour, so
// neither leaves an entry in the undo history. The colour is stored without switching the
// alternation on.
void FigureTablePopoverController::takeAlternatingRowColor(QObject* sender)
{
    const SharedCollectionFigureList tables = collections();
    auto* well = qobject_cast<controls::ColorWell*>(sender);
    if (tables->empty() || !well || !well->color().isValid())
        return;
    // A copy, so the well may change during the step without the tables getting different colours.
    const QColor color = well->color();
    canvas::asOneStep(undoManager(), "Set Alternating Row Color", [&] {
        for (const auto& collection : *tables)
            if (TXTableLayout* layout = canvas::grid::tableLayoutOf(collection.get()))
                layout->setAlternatingRowColor(color);
    });
}

} // namespace inspector
