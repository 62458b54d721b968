/*
 * Builds the matrix popover's view and fills its controls from the selection. loadView makes the
 * widgets and ties them to the action methods by name; refresh gathers each value over the
 * selected matrices and items and shows it, or shows that they differ. The mode in which a refresh
 * leaves a stepper decides how the next click is read: as a new value where the matrices agree, as
 * a step where they differ or have no gap. Programmatic changes to steppers and pop-ups are made
 * with their signals blocked, since a signal would start an action and write to the matrices.
 */
#include "inspector/collections/FigureMatrixPopoverController.h"

#include "inspector/FigureShapePopoverSupport.h"

#include "controls/text/HVTextField.h"
#include "platform/Localization.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXMatrixLayout.h"
#include "tavlocore/figures/TXTextFigure.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QWidget>

#include <cmath>

namespace inspector {

namespace {

using figurepopover::makeButton;


// One value gathered over several objects: the first one's, unless a later
// one differs.
template <typename Value>
struct Gathered {
    // With nothing folded in, this stays at the type's default, 0 or false, and the result doesn't
    // count as mixed.
    Value value{};
    bool mixed = false;
    bool seen = false;

    // Folding 3, 3 and 5 leaves value at 3 and sets mixed. A later 3 doesn't clear it, so a mixed
    // result is final.
    void fold(const Value& next)
    {
        if (!seen) {
            value = next;
            seen = true;
        } else if (next != value) {
            mixed = true;
        }
    }
};

// Any negative gap means none and becomes -1, so that -3 and -1 compare as equal when gathered.
// The test comes before rounding, as -0.4 would otherwise round to 0 and pass for a real gap. Gaps
// of 12.1 and 12.4 both become 12 and count as the same.
int wholeGap(double gap)
{
    return gap < 0 ? -1 : int(std::lround(gap));
}

// Places label, field and stepper in three neighbouring grid columns, starting at the given one.
// The field is returned and the stepper goes out through the reference.
controls::HVTextField* addNumberRow(QGridLayout* grid, int row, int column, QWidget* parent, const char* label,
                                    const char* fieldName, const char* stepperName, int minimum, int maximum,
                                    QPointer<QSpinBox>& stepper)
{
    grid->addWidget(figurepopover::makeRowLabel(parent, label), row, column);
    auto* field = figurepopover::makeNumberField(parent, fieldName, 0, double(minimum), double(maximum));
    // Five digits leave one to spare over the largest value, 1000.
    field->setFixedWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
    grid->addWidget(field, row, column + 1);
    auto* arrows = new figurepopover::ButtonOnlyStepper(parent, stepperName);
    // This is a starting range. refreshCollection later sets the row's own minimum, which is 0 for
    // a gap, or turns on step mode.
    arrows->setRange(1, maximum);
    arrows->setSingleStep(1);
    stepper = arrows;
    grid->addWidget(arrows, row, column + 2);
    return field;
}

QComboBox* makeAlignmentPopUp(QWidget* parent, const char* objectName,
                              const std::initializer_list<std::pair<const char*, int>>& items)
{
    auto* popUp = new QComboBox(parent);
    popUp->setObjectName(QLatin1String(objectName));
    popUp->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The tag travels as the item's data. selectTag finds the item by it and the alignment actions
    // read it back, so titles can be translated freely.
    for (const auto& [title, tag] : items)
        popUp->addItem(platform::localizedString(title), tag);
    return popUp;
}

// Selects the item with the tag; none for a tag no item has.
void selectTag(QComboBox* popUp, int tag)
{
    // Without the blocker, showing an alignment could be taken for choosing one.
    const QSignalBlocker quiet(popUp);
    popUp->setCurrentIndex(popUp->findData(tag));
}

} // namespace

// A null collection gives null, and dynamic_cast does so for a missing layout as well as for one
// of another kind. Callers need a single check.
tavlocore::TXMatrixLayout* matrixLayoutOf(const tavlocore::TXCollectionFigure* collection)
{
    return collection ? dynamic_cast<tavlocore::TXMatrixLayout*>(collection->layout()) : nullptr;
}

FigureMatrixPopoverController::FigureMatrixPopoverController()
    : InspectorPopoverController(QStringLiteral("FigureMatrixPopoverController"))
{
}

FigureMatrixPopoverController::~FigureMatrixPopoverController() = default;

// The view is made without a parent, so the caller takes charge of it. The widgets are its
// children and go when it goes, which clears the QPointer members.
QWidget* FigureMatrixPopoverController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("FigureMatrixPopover"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(8);

    m_titleVisibilityCheckbox = new QCheckBox(platform::localizedString("Show Title"), view);
    m_titleVisibilityCheckbox->setObjectName(QStringLiteral("titleVisibilityCheckbox"));
    figurepopover::connectAction(m_titleVisibilityCheckbox, this, "takeTitleVisibilityFrom:");
    layout->addWidget(m_titleVisibilityCheckbox, 0, Qt::AlignLeft);

    // Each value's field and stepper send the same action.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(6);
    // Column 3 is an empty gap between the two groups, which take up columns 0 to 2 and 4 to 6.
    // Column 7, past both, gets the spare width.
    grid->setColumnMinimumWidth(3, 12);
    m_columnsField = addNumberRow(grid, 0, 0, view, "Columns:", "columnsField", "columnsStepper", 1, kMaximumCount,
                                  m_columnsStepper);
    m_rowsField =
        addNumberRow(grid, 0, 4, view, "Rows:", "rowsField", "rowsStepper", 1, kMaximumCount, m_rowsStepper);
    m_columnHorizontalGapField =
        addNumberRow(grid, 1, 0, view, "Column Gap:", "columnHorizontalGapField", "columnHorizontalGapStepper", 0,
                     kMaximumGap, m_columnHorizontalGapStepper);
    m_rowVerticalGapField = addNumberRow(grid, 1, 4, view, "Row Gap:", "rowVerticalGapField", "rowVerticalGapStepper",
                                         0, kMaximumGap, m_rowVerticalGapStepper);
    grid->setColumnStretch(7, 1);
    layout->addLayout(grid);
    // One action can serve both controls because takeValueFrom tells a field from a stepper by the
    // sender's type.
    const std::pair<QObject*, const char*> valueControls[] = {
        {m_columnsField, "takeNumberOfColumnsFrom:"},
        {m_columnsStepper, "takeNumberOfColumnsFrom:"},
        {m_rowsField, "takeNumberOfRowsFrom:"},
        {m_rowsStepper, "takeNumberOfRowsFrom:"},
        {m_rowVerticalGapField, "takeRowVerticalGapFrom:"},
        {m_rowVerticalGapStepper, "takeRowVerticalGapFrom:"},
        {m_columnHorizontalGapField, "takeColumnHorizontalGapFrom:"},
        {m_columnHorizontalGapStepper, "takeColumnHorizontalGapFrom:"},
    };
    for (const auto& [control, action] : valueControls)
        figurepopover::connectAction(control, this, action);

    m_columnDistributeButton = makeButton(view, "columnDistributeButton", "Distribute Column Widths");
    m_columnDistributeButton->setToolTip(
        platform::localizedString("Make the columns of the selected items (or all columns) equally wide"));
    figurepopover::connectAction(m_columnDistributeButton, this, "columnDistribute:");
    layout->addWidget(m_columnDistributeButton, 0, Qt::AlignLeft);

    auto* alignment = new QHBoxLayout;
    alignment->setSpacing(4);
    alignment->addWidget(figurepopover::makeRowLabel(view, "Cell Alignment:"));
    // Both pop-ups use the same three tags; just the titles differ between the axes.
    m_cellHorizontalAlignmentPopUp =
        makeAlignmentPopUp(view, "cellHorizontalAlignmentPopUp",
                           {{"Left", tavlocore::kTXMatrixAlignStart},
                            {"Center", tavlocore::kTXMatrixAlignCenter},
                            {"Right", tavlocore::kTXMatrixAlignEnd}});
    figurepopover::connectAction(m_cellHorizontalAlignmentPopUp, this, "takeCellHorizontalAlignmentFrom:");
    alignment->addWidget(m_cellHorizontalAlignmentPopUp);
    m_cellVerticalAlignmentPopUp =
        makeAlignmentPopUp(view, "cellVerticalAlignmentPopUp",
                           {{"Top", tavlocore::kTXMatrixAlignStart},
                            {"Middle", tavlocore::kTXMatrixAlignCenter},
                            {"Bottom", tavlocore::kTXMatrixAlignEnd}});
    figurepopover::connectAction(m_cellVerticalAlignmentPopUp, this, "takeCellVerticalAlignmentFrom:");
    alignment->addWidget(m_cellVerticalAlignmentPopUp);
    alignment->addStretch(1);
    layout->addLayout(alignment);

    auto* styles = new QHBoxLayout;
    styles->setSpacing(6);
    m_setDefaultTextStyleButton = makeButton(view, "setDefaultTextStyleButton", "Set Default Text Style");
    m_setDefaultTextStyleButton->setToolTip(
        platform::localizedString("New empty cells of the matrix take the style of the selected text"));
    figurepopover::connectAction(m_setDefaultTextStyleButton, this, "storeStyleAsPlaceholder:");
    styles->addWidget(m_setDefaultTextStyleButton);
    m_spreadTextStyleButton = makeButton(view, "spreadTextStyleButton", "Apply Style to All Text");
    m_spreadTextStyleButton->setToolTip(
        platform::localizedString("Give every text in the matrix the style of the selected text"));
    figurepopover::connectAction(m_spreadTextStyleButton, this, "copyStyleToTextFigures:");
    styles->addWidget(m_spreadTextStyleButton);
    styles->addStretch(1);
    layout->addLayout(styles);
    layout->addStretch(1);
    return view;
}

// The result is never null: with no module, or a module without a list, it is an empty list.
// Callers can test empty() and loop without a null check.
SharedCollectionFigureList FigureMatrixPopoverController::collections() const
{
    if (FigureCollectionInspectorController* module = collectionInspectorModuleOf(this))
        if (module->filteredCollections())
            return module->filteredCollections();
    return std::make_shared<const CollectionFigureList>();
}

// Keeps the same promise as collections(): a missing list becomes an empty one.
SharedFigureList FigureMatrixPopoverController::items() const
{
    if (FigureCollectionInspectorController* module = collectionInspectorModuleOf(this))
        if (module->filteredCollectionItems())
            return module->filteredCollectionItems();
    return std::make_shared<const tavlocore::TXFigureList>();
}

void FigureMatrixPopoverController::refresh()
{
    // Makes sure that loadView has run, since the two calls below use the widgets without checking
    // them.
    view();
    refreshCollection();
    refreshItems();
}

void FigureMatrixPopoverController::refreshCollection()
{
    const SharedCollectionFigureList matrices = collections();
    Gathered<bool> titleVisible;
    Gathered<int> columns;
    Gathered<int> rows;
    Gathered<int> rowGap;
    Gathered<int> columnGap;
    for (const auto& matrix : *matrices) {
        const tavlocore::TXMatrixLayout* layout = matrixLayoutOf(matrix.get());
        if (!layout)
            continue;
        titleVisible.fold(layout->isTitleVisible());
        columns.fold(layout->numberOfColumns());
        rows.fold(layout->numberOfRows());
        rowGap.fold(wholeGap(layout->rowVerticalGap()));
        columnGap.fold(wholeGap(layout->columnHorizontalGap()));
        // Mixed flags don't go back, so once all five are set, further matrices can't change what
        // is shown.
        if (titleVisible.mixed && columns.mixed && rows.mixed && rowGap.mixed && columnGap.mixed)
            break;
    }

    const bool someMatrix = !matrices->empty();
    for (QWidget* control : std::initializer_list<QWidget*>{
             m_titleVisibilityCheckbox, m_columnsField, m_rowsField, m_rowVerticalGapField,
             m_columnHorizontalGapField, m_columnDistributeButton})
        control->setEnabled(someMatrix);
    m_columnsStepper->setEnabled(m_columnsField->isEnabled());
    m_rowsStepper->setEnabled(m_rowsField->isEnabled());
    m_rowVerticalGapStepper->setEnabled(m_rowVerticalGapField->isEnabled());
    m_columnHorizontalGapStepper->setEnabled(m_columnHorizontalGapField->isEnabled());

    // A title shown in some matrices and hidden in others appears as off, so the next click shows
    // it in all of them.
    figurepopover::setCheckState(m_titleVisibilityCheckbox, false, titleVisible.value && !titleVisible.mixed);

    // Mixed values leave the field empty and the stepper relative; so does
    // a gap of none.
    // A gap of 0 is one to show; the least count is 1.
    const auto show = [](controls::HVTextField* field, QSpinBox* stepper, const Gathered<int>& gathered,
                         int minimum) {
        // The negative value is the -1 that wholeGap returns for no gap.
        if (gathered.mixed || gathered.value < 0) {
            figurepopover::setFieldNumber(field, std::nullopt);
            figurepopover::setStepMode(stepper);
            return;
        }
        figurepopover::setFieldNumber(field, double(gathered.value));
        // The minimum goes first because setValue clamps to the range: a gap of 0 on a stepper
        // still at its starting minimum of 1 would turn into 1. The blocker covers both calls, as
        // raising the minimum can change the value too.
        const QSignalBlocker quiet(stepper);
        stepper->setMinimum(minimum);
        stepper->setValue(gathered.value);
    };
    show(m_columnsField, m_columnsStepper, columns, 1);
    show(m_rowsField, m_rowsStepper, rows, 1);
    show(m_rowVerticalGapField, m_rowVerticalGapStepper, rowGap, 0);
    show(m_columnHorizontalGapField, m_columnHorizontalGapStepper, columnGap, 0);
}

void FigureMatrixPopoverController::refreshItems()
{
    const SharedFigureList selected = items();
    // Each item is asked of its own matrix: only that one holds its alignment.
    Gathered<int> horizontal;
    Gathered<int> vertical;
    for (const auto& item : *selected) {
        const auto owner = item ? item->containingCollection() : nullptr;
        const tavlocore::TXMatrixLayout* layout = matrixLayoutOf(owner.get());
        // Items outside any matrix have no cell and don't influence the alignment shown.
        if (!layout)
            continue;
        horizontal.fold(layout->horizontalAlignmentOfFigure(item));
        vertical.fold(layout->verticalAlignmentOfFigure(item));
        if (horizontal.mixed && vertical.mixed)
            break;
    }

    const bool someItem = !selected->empty();
    m_cellHorizontalAlignmentPopUp->setEnabled(someItem);
    m_cellVerticalAlignmentPopUp->setEnabled(someItem);
    // For differing alignments -1 is looked up, which relies on no item having that tag. The
    // pop-up then shows nothing, and takeCellAlignmentFrom writes nothing while it stays so.
    selectTag(m_cellHorizontalAlignmentPopUp, horizontal.mixed ? -1 : horizontal.value);
    selectTag(m_cellVerticalAlignmentPopUp, vertical.mixed ? -1 : vertical.value);

    // The style actions work from the first selected item, so the buttons ask for exactly one item
    // and for it to be a text. A null item fails the cast and leaves them off.
    const bool oneText =
        selected->size() == 1 && std::dynamic_pointer_cast<tavlocore::TXTextFigure>(selected->front()) != nullptr;
    m_setDefaultTextStyleButton->setEnabled(oneText);
    m_spreadTextStyleButton->setEnabled(oneText);
}

} // namespace inspector
