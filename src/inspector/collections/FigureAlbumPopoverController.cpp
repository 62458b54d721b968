/*
 * Shows the values that the selected albums have in common and writes edits back to each album. On
 * refresh the layouts are folded into combiners, and a number that differs between albums leaves
 * its field empty and its stepper relative. On an edit the sending field or stepper is turned into
 * a NumberInput, which is applied to each album's own value within one undo step; afterwards the
 * controls are brought in line with the result. The column width controls serve as row height
 * controls for albums arranged in rows.
 */
#include "inspector/collections/FigureAlbumPopoverController.h"

#include "inspector/FigureShapePopoverSupport.h"

#include "controls/text/HVTextField.h"
#include "platform/Localization.h"
#include "platform/UndoStep.h"
#include "project/InfoFieldCombiner.h"
#include "tavlocore/collections/TXAlbumLayout.h"
#include "tavlocore/collections/TXCollectionFigure.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <optional>

namespace inspector {

namespace {

using tavlocore::TXAlbumLayout;

// The album layout's own bounds.
constexpr int kMaximumSize = 10000;
constexpr int kMaximumGap = 1000;

// The arrangements the pop-up offers, tagged with the layout's codes.
struct Arrangement {
    int code;
    const char* name;
};
constexpr Arrangement kArrangements[] = {
    {tavlocore::kTXAlbumArrangementGrid, "Grid"},
    {tavlocore::kTXAlbumArrangementRows, "Rows"},
};

// Null for a missing collection and also for a layout of another type; the loops below skip such a
// collection instead of failing.
TXAlbumLayout* albumLayoutOf(const std::shared_ptr<tavlocore::TXCollectionFigure>& collection)
{
    return collection ? dynamic_cast<TXAlbumLayout*>(collection->layout()) : nullptr;
}

// Both sizeOf and takeColumnWidthFrom decide by this, so the number read and the number written
// belong to the same property.
bool isSizedByRowHeight(const TXAlbumLayout& layout)
{
    return layout.arrangement() == tavlocore::kTXAlbumArrangementRows;
}

// The one size the arrangement is governed by.
int sizeOf(const TXAlbumLayout& layout)
{
    return int(isSizedByRowHeight(layout) ? layout.rowHeight() : layout.columnWidth());
}

// What a field or a stepper asks for.
struct NumberInput {
    // A relative stepper's step, added to each album's own value.
    bool relative = false;
    // The step to add when relative, otherwise the new value itself.
    int value = 0;
    // Null when the number came from a field; finishNumberInput tells the two senders apart by
    // this.
    QSpinBox* stepper = nullptr;

    // A step of -1 turns sizes of 120 and 80 into 119 and 79, while an absolute 100 makes both
    // 100. A step of -1 on a gap of 0 stays at 0.
    int appliedTo(int current) const
    {
        // Never below nothing; the layout keeps its own least size above that.
        return std::max(0, relative ? current + value : value);
    }
};

// None for a field without a number: text that reads as none is ignored
// like no text, so a size or gap never drops to 0 by a slip.
std::optional<NumberInput> numberInputOf(QObject* sender, int maximum)
{
    if (auto* field = qobject_cast<controls::HVTextField*>(sender)) {
        const std::optional<double> number = figurepopover::finiteNumberOfField(field);
        if (!number)
            return std::nullopt;
        // The clamp has to come before the cast, because converting a double outside the range of
        // int is undefined. For a size, 12000 becomes 10000; 12.9 loses its fraction and becomes
        // 12.
        return NumberInput{false, int(std::clamp(*number, 0.0, double(maximum))), nullptr};
    }
    // A relative stepper is put back to 0 after each change, so the value read here is the step
    // alone and not a running total.
    if (auto* stepper = qobject_cast<QSpinBox*>(sender))
        return NumberInput{figurepopover::isInStepMode(stepper), stepper->value(), stepper};
    return std::nullopt;
}

// After the change: a relative stepper back at 0, a field following an
// absolute stepper.
void finishNumberInput(const NumberInput& input, controls::HVTextField* field, int lastValue)
{
    // Without the reset a second click up would read 2 and add two more. The field is left alone
    // here, since the albums may still differ. Input that came from a field takes neither branch.
    if (input.relative)
        figurepopover::setStepperValue(input.stepper, 0);
    else if (input.stepper)
        figurepopover::setFieldNumber(field, double(lastValue));
}

// The shared value, or -1 for none: then the field is empty and its stepper
// relative.
void showNumber(controls::HVTextField* field, QSpinBox* stepper, int value)
{
    // Keeps the stepper from emitting valueChanged while it is being set, so that showing a value
    // cannot come back as an edit of the albums.
    const QSignalBlocker quiet(stepper);
    if (value < 0) {
        figurepopover::setFieldNumber(field, std::nullopt);
        figurepopover::setStepMode(stepper);
        return;
    }
    figurepopover::setFieldNumber(field, double(value));
    // A gap of 0 is a value of its own; a minimum of 1 would show it as 1
    // and make the next click up a step of 2.
    stepper->setMinimum(std::min(1, value));
    // QSpinBox forces a value into its range, so this has to follow the change of the minimum.
    stepper->setValue(value);
}

// The lower end of 1 is only a start: showNumber sets the minimum anew for each shared value.
QSpinBox* makeStepper(QWidget* parent, const char* objectName, int maximum)
{
    auto* stepper = new figurepopover::ButtonOnlyStepper(parent, objectName);
    stepper->setRange(1, maximum);
    stepper->setSingleStep(1);
    return stepper;
}

// The width has room for six digits whatever the maximum is, so the three fields come out equally
// wide; the largest size, 10000, needs five.
controls::HVTextField* makeField(QWidget* parent, const char* objectName, int maximum)
{
    controls::HVTextField* field = figurepopover::makeNumberField(parent, objectName, 0, 0.0, double(maximum));
    field->setFixedWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 16);
    return field;
}

} // namespace

FigureAlbumPopoverController::FigureAlbumPopoverController()
    : TitledCollectionPopoverController(QStringLiteral("FigureAlbumPopoverController"))
{
}

FigureAlbumPopoverController::~FigureAlbumPopoverController() = default;

// Builds the controls without values, which refresh fills in. A field and its stepper are
// connected to the same action, so the take methods must look at the sender to know what was asked
// for. The action strings name those methods and have to change along with them.
QWidget* FigureAlbumPopoverController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("FigureAlbumPopover"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(8);

    layout->addWidget(makeTitleVisibilityCheckbox(view), 0, Qt::AlignLeft);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(6);

    m_arrangementPopUp = new QComboBox(view);
    m_arrangementPopUp->setObjectName(QStringLiteral("arrangementPopUp"));
    m_arrangementPopUp->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The code travels as item data and refresh looks it up with findData, so the order of the
    // table can change without harm.
    for (const Arrangement& arrangement : kArrangements)
        m_arrangementPopUp->addItem(platform::localizedString(arrangement.name), arrangement.code);
    figurepopover::connectAction(m_arrangementPopUp, this, "takeArrangementFrom:");
    grid->addWidget(figurepopover::makeRowLabel(view, "Arrangement"), 0, 0);
    grid->addWidget(m_arrangementPopUp, 0, 1, 1, 2, Qt::AlignLeft);

    // Kept in a member, unlike the other row labels, because refresh changes its text with the
    // arrangement.
    m_columnWidthLabel = figurepopover::makeRowLabel(view, "Column Width");
    m_columnWidthLabel->setObjectName(QStringLiteral("columnWidthLabel"));
    m_columnWidthField = makeField(view, "columnWidthField", kMaximumSize);
    m_columnWidthStepper = makeStepper(view, "columnWidthStepper", kMaximumSize);
    figurepopover::connectAction(m_columnWidthField, this, "takeColumnWidthFrom:");
    figurepopover::connectAction(m_columnWidthStepper, this, "takeColumnWidthFrom:");
    grid->addWidget(m_columnWidthLabel, 1, 0);
    grid->addWidget(m_columnWidthField, 1, 1);
    grid->addWidget(m_columnWidthStepper, 1, 2);

    m_horizontalGapField = makeField(view, "horizontalGapField", kMaximumGap);
    m_horizontalGapStepper = makeStepper(view, "horizontalGapStepper", kMaximumGap);
    figurepopover::connectAction(m_horizontalGapField, this, "takeHorizontalGapFrom:");
    figurepopover::connectAction(m_horizontalGapStepper, this, "takeHorizontalGapFrom:");
    grid->addWidget(figurepopover::makeRowLabel(view, "Horizontal Gap"), 2, 0);
    grid->addWidget(m_horizontalGapField, 2, 1);
    grid->addWidget(m_horizontalGapStepper, 2, 2);

    m_verticalGapField = makeField(view, "verticalGapField", kMaximumGap);
    m_verticalGapStepper = makeStepper(view, "verticalGapStepper", kMaximumGap);
    figurepopover::connectAction(m_verticalGapField, this, "takeVerticalGapFrom:");
    figurepopover::connectAction(m_verticalGapStepper, this, "takeVerticalGapFrom:");
    grid->addWidget(figurepopover::makeRowLabel(view, "Vertical Gap"), 3, 0);
    grid->addWidget(m_verticalGapField, 3, 1);
    grid->addWidget(m_verticalGapStepper, 3, 2);
    // The empty fourth column takes up the spare width, so the controls stay together on the left.
    grid->setColumnStretch(3, 1);
    layout->addLayout(grid);

    layout->addWidget(makeStyleCopyToAllButton(view), 0, Qt::AlignLeft);
    layout->addStretch(1);
    return view;
}

void FigureAlbumPopoverController::refresh()
{
    // The control pointers used below are set in loadView, so the view has to be asked for first.
    view();
    const CollectionFigureList albums = collections();

    project::InfoFieldCombiner<bool> titleVisible;
    project::InfoFieldCombiner<int> arrangement;
    project::InfoFieldCombiner<int> size;
    project::InfoFieldCombiner<int> horizontalGap;
    project::InfoFieldCombiner<int> verticalGap;
    for (const auto& album : albums) {
        const TXAlbumLayout* layout = albumLayoutOf(album);
        if (!layout)
            continue;
        titleVisible.offer(layout->isTitleVisible());
        arrangement.offer(layout->arrangement());
        size.offer(sizeOf(*layout));
        horizontalGap.offer(int(layout->gapDimensions().width()));
        verticalGap.offer(int(layout->gapDimensions().height()));
        // Once all five are mixed, no further album can change what is shown.
        if (titleVisible.isMixed() && arrangement.isMixed() && size.isMixed() && horizontalGap.isMixed() &&
            verticalGap.isMixed())
            break;
    }
    const int shownArrangement = arrangement.shown(0, 0);

    const bool someAlbum = !albums.empty();
    m_arrangementPopUp->setEnabled(someAlbum);
    m_columnWidthField->setEnabled(someAlbum);
    m_horizontalGapField->setEnabled(someAlbum);
    m_verticalGapField->setEnabled(someAlbum);
    // Each stepper takes its state from its field, so the two cannot end up enabled differently.
    m_columnWidthStepper->setEnabled(m_columnWidthField->isEnabled());
    m_horizontalGapStepper->setEnabled(m_horizontalGapField->isEnabled());
    m_verticalGapStepper->setEnabled(m_verticalGapField->isEnabled());
    refreshStyleCopyToAllButton();

    showTitleVisibility(someAlbum, titleVisible.shown(false, false));
    {
        // A mixed code (0) is no arrangement: the pop-up then selects none.
        const QSignalBlocker quiet(m_arrangementPopUp.data());
        m_arrangementPopUp->setCurrentIndex(m_arrangementPopUp->findData(shownArrangement));
    }
    // Widths of 120 and 120 show 120; 120 and 200 are mixed and give -1, hence an empty field and
    // a relative stepper. The comparison is between governing sizes, so a grid with columns of 150
    // and an album with rows of 150 also share a value.
    showNumber(m_columnWidthField, m_columnWidthStepper, size.shown(-1, -1));
    showNumber(m_horizontalGapField, m_horizontalGapStepper, horizontalGap.shown(-1, -1));
    showNumber(m_verticalGapField, m_verticalGapStepper, verticalGap.shown(-1, -1));
    // For mixed arrangements the code is 0, so the label falls back to "Column Width" although a
    // row height may be among the sizes.
    m_columnWidthLabel->setText(platform::localizedString(
        shownArrangement == tavlocore::kTXAlbumArrangementRows ? "Row Height" : "Column Width"));
}

void FigureAlbumPopoverController::takeArrangementFrom(QObject* sender)
{
    const CollectionFigureList albums = collections();
    auto* popUp = qobject_cast<QComboBox*>(sender);
    // The pop-up has no current entry after a refresh with mixed arrangements; its data would then
    // read as code 0, which is no arrangement.
    if (albums.empty() || !popUp || popUp->currentIndex() < 0)
        return;
    const int code = popUp->currentData().toInt();
    // Stays alive to the end of the method and so spans the changes to all albums.
    const platform::UndoStep step(undoManager(), "Album Arrangement");
    for (const auto& album : albums)
        if (TXAlbumLayout* layout = albumLayoutOf(album))
            layout->setArrangement(code);
}

void FigureAlbumPopoverController::takeColumnWidthFrom(QObject* sender)
{
    const CollectionFigureList albums = collections();
    if (albums.empty())
        return;
    const std::optional<NumberInput> input = numberInputOf(sender, kMaximumSize);
    if (!input)
        return;
    int lastSize = input->value;
    bool lastByRowHeight = false;
    // Opened without a name, since whether row height or column width fits is known only after the
    // loop.
    const platform::UndoStep step(undoManager());
    for (const auto& album : albums) {
        TXAlbumLayout* layout = albumLayoutOf(album);
        if (!layout)
            continue;
        // Asked for each album, because the selection can mix arrangements: a step of 1 on a grid
        // with columns of 150 and an album with rows of 90 gives 151 and 91, each in its own
        // property.
        lastByRowHeight = isSizedByRowHeight(*layout);
        lastSize = input->appliedTo(sizeOf(*layout));
        if (lastByRowHeight)
            layout->setRowHeight(lastSize);
        else
            layout->setColumnWidth(lastSize);
    }
    // In a mixed selection the last album decides the name.
    nameUndoAction(lastByRowHeight ? "Set Row Height" : "Set Column Width");
    finishNumberInput(*input, m_columnWidthField, lastSize);
}

void FigureAlbumPopoverController::takeHorizontalGapFrom(QObject* sender)
{
    takeGapFrom(Gap::Horizontal, sender);
}

void FigureAlbumPopoverController::takeVerticalGapFrom(QObject* sender)
{
    takeGapFrom(Gap::Vertical, sender);
}

// Does the work for both gap actions; the direction picks the dimension, the undo name and the
// field to update.
void FigureAlbumPopoverController::takeGapFrom(Gap gap, QObject* sender)
{
    const CollectionFigureList albums = collections();
    if (albums.empty())
        return;
    const std::optional<NumberInput> input = numberInputOf(sender, kMaximumGap);
    if (!input)
        return;
    const bool horizontal = gap == Gap::Horizontal;
    // The starting value matters only if no collection has an album layout; otherwise the loop
    // replaces it.
    int lastGap = input->value;
    const platform::UndoStep step(undoManager());
    for (const auto& album : albums) {
        TXAlbumLayout* layout = albumLayoutOf(album);
        if (!layout)
            continue;
        // The layout takes both gaps at once, so the pair is read first to carry the other one
        // over: (8, 12) with a horizontal 10 becomes (10, 12).
        QSizeF gaps = layout->gapDimensions();
        lastGap = input->appliedTo(int(horizontal ? gaps.width() : gaps.height()));
        if (horizontal)
            gaps.setWidth(lastGap);
        else
            gaps.setHeight(lastGap);
        layout->setGapDimensions(gaps);
    }
    nameUndoAction(horizontal ? "Set Horizontal Gap" : "Set Vertical Gap");
    // With absolute input lastGap is the same for each album, so the last one can stand for all;
    // with a relative step it is not shown.
    finishNumberInput(*input, horizontal ? m_horizontalGapField : m_verticalGapField, lastGap);
}

} // namespace inspector
