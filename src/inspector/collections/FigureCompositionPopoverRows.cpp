// The tabloid popover's Rows page: the styling of the first tabloid's rows
// that hold selected items, and the copying of one row's styling to others
// through the row-styling pasteboard.
#include "inspector/collections/FigureCompositionPopoverController.h"

#include "inspector/FigureShapePopoverSupport.h"

#include "hvcore/TextHelpers.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/Menus.h"
#include "platform/NamedPasteboard.h"
#include "platform/UndoManager.h"
#include "project/InfoFieldCombiner.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXCompositionLayout.h"
#include "tavlocore/render/TXCollectionDecorations.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>

namespace inspector {

namespace {

using tavlocore::TXCompositionLayout;

// Upper end of the thickness fields and steppers, kept in one place so that typing and stepping
// share the same range.
constexpr int kMaximumThickness = 1000;
// Twice as wide as the 150 point icons the separator pop-ups show, so the icon is scaled down from
// this drawing.
constexpr QSize kPreviewSize(300, 10);

// A stroke on whole points would fall between two pixel rows.
double offWholePoint(double value)
{
    // Only whole values move: 1.0 becomes 1.5 and 5.0 becomes 5.5, while 4.5 stays 4.5. A one
    // point stroke centred on 5.5 covers exactly the pixel row from 5 to 6.
    return std::floor(value) == value ? value + 0.5 : value;
}

// No colour, or the clear colour a well offers for it.
QColor colorOfWell(QObject* sender)
{
    // qobject_cast gives null for a null sender as well as for another type, and both then count
    // as no colour.
    auto* well = qobject_cast<controls::HVColorWell*>(sender);
    if (!well)
        return {};
    const QColor color = well->color();
    // Only alpha 0 means no colour; a nearly transparent colour with alpha 1 is kept as it is.
    // Returning an invalid QColor lets the layout's setters receive one single form of "none".
    return color.isValid() && color.alpha() > 0 ? color : QColor();
}

} // namespace

// These strings are more than menu entries: each is the item's user data, is written to the layout
// as it stands and is searched for again on refresh. If an entry is changed or removed, rows that
// still hold the old string no longer select an item. The position matters too, since the pop-ups
// place entry n at index n + 1, after "None".
QStringList FigureCompositionPopoverController::separatorPatterns()
{
    return {QStringLiteral("0"),   QStringLiteral("0:2w"), QStringLiteral("0:3w"),      QStringLiteral("1,3"),
            QStringLiteral("3,5"), QStringLiteral("5"),    QStringLiteral("1,5:2w:36l")};
}

FigureCompositionPopoverController::SeparatorPreview
FigureCompositionPopoverController::separatorPreview(const QString& pattern, const QSizeF& size)
{
    // Starts as the full width and is passed by address below. The line must be built after that
    // call, from the length it leaves behind, so that dashes and line end fit together.
    double length = size.width();
    SeparatorPreview preview;
    preview.pen = tavlocore::compositionSeparatorPen(pattern, QColor(Qt::black), &length);
    // Set on the finished pen, so it replaces the cap the renderer's pen came with.
    preview.pen.setCapStyle(Qt::RoundCap);
    // For the 300 by 10 preview this is (1.5, 5.5): half the height is 5.0, a whole number, and is
    // moved by a half. With a height of 9 the middle is 4.5 and stays there.
    const QPointF start(offWholePoint(1.0), offWholePoint(size.height() / 2));
    preview.line = QLineF(start, start + QPointF(length, 0));
    return preview;
}

QImage FigureCompositionPopoverController::separatorPreviewImage(const QString& pattern, const QColor& color)
{
    QImage image(kPreviewSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it has to be filled before anything is drawn;
    // transparent lets the pop-up's own background show through.
    image.fill(Qt::transparent);
    SeparatorPreview preview = separatorPreview(pattern, QSizeF(kPreviewSize));
    // Changes only the colour; the pen keeps the width, dashes and cap that separatorPreview()
    // gave it.
    preview.pen.setColor(color);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(preview.pen);
    painter.drawLine(preview.line);
    return image;
}

platform::NamedPasteboard& FigureCompositionPopoverController::rowStylingPasteboard()
{
    return platform::NamedPasteboard::pasteboardWithName(kCompositionRowStylingPasteboardName);
}

// Builds the page top down: row colour and actions button, then a grid with four border rows and
// two separator rows, then stretch. The controls are children of the page and the page of
// `parent`, so the members only point at them. The row menu and the pop-ups' items are left to
// setupRowControls().
QWidget* FigureCompositionPopoverController::makeRowsPage(QWidget* parent)
{
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("rowsPage"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 8, 4, 4);
    layout->setSpacing(8);

    auto* colorRow = new QHBoxLayout;
    colorRow->setSpacing(4);
    colorRow->addWidget(figurepopover::makeRowLabel(page, "Row Color:"));
    m_rowColorWell = figurepopover::makeColorWell(page, "rowColorWell", "Color of the row");
    // Offering the clear colour is how the user takes a colour away, because colorOfWell() turns
    // it into no colour. The border wells below allow it as well; the separator wells are not set
    // up for it here.
    m_rowColorWell->setAllowClearColor(true);
    // The action is a string with a trailing colon, so the compiler does not check it against the
    // method's name.
    figurepopover::connectAction(m_rowColorWell, this, "takeRowColorFrom:");
    colorRow->addWidget(m_rowColorWell);
    colorRow->addStretch(1);
    m_rowActionsButton = new QPushButton(platform::localizedString("Row Actions"), page);
    m_rowActionsButton->setObjectName(QStringLiteral("rowActionsButton"));
    figurepopover::connectAction(m_rowActionsButton, this, "showRowActionsMenu:");
    colorRow->addWidget(m_rowActionsButton);
    layout->addLayout(colorRow);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(6);
    // Shared by the border loop and the separator lambda, which captures it by reference. Borders
    // take grid rows 0 to 3 and separators rows 4 and 5.
    int row = 0;
    // Describes one border row of the grid. The last three members point at the controller's
    // QPointers, so the loop can store each new control in the member it belongs to.
    struct Border {
        const char* label;
        const char* wellName;
        const char* toolTip;
        const char* fieldName;
        const char* stepperName;
        const char* colorAction;
        const char* thicknessAction;
        QPointer<controls::HVColorWell>* well;
        QPointer<controls::HVTextField>* field;
        QPointer<QSpinBox>* stepper;
    };
    const Border borders[] = {
        {"Top Border:", "rowTopBorderColorWell", "Color of the row's top border", "rowTopBorderThicknessField",
         "rowTopBorderThicknessStepper", "takeRowTopBorderColorFrom:", "takeRowTopBorderThicknessFrom:",
         &m_rowTopBorderColorWell, &m_rowTopBorderThicknessField, &m_rowTopBorderThicknessStepper},
        {"Bottom Border:", "rowBottomBorderColorWell", "Color of the row's bottom border",
         "rowBottomBorderThicknessField", "rowBottomBorderThicknessStepper", "takeRowBottomBorderColorFrom:",
         "takeRowBottomBorderThicknessFrom:", &m_rowBottomBorderColorWell, &m_rowBottomBorderThicknessField,
         &m_rowBottomBorderThicknessStepper},
        {"Left Border:", "rowLeftBorderColorWell", "Color of the row's left border", "rowLeftBorderThicknessField",
         "rowLeftBorderThicknessStepper", "takeRowLeftBorderColorFrom:", "takeRowLeftBorderThicknessFrom:",
         &m_rowLeftBorderColorWell, &m_rowLeftBorderThicknessField, &m_rowLeftBorderThicknessStepper},
        {"Right Border:", "rowRightBorderColorWell", "Color of the row's right border",
         "rowRightBorderThicknessField", "rowRightBorderThicknessStepper", "takeRowRightBorderColorFrom:",
         "takeRowRightBorderThicknessFrom:", &m_rowRightBorderColorWell, &m_rowRightBorderThicknessField,
         &m_rowRightBorderThicknessStepper},
    };
    // Each entry must name controls and actions of the same side; a mixed-up entry would still
    // compile, but would edit another border than its label says.
    for (const Border& border : borders) {
        grid->addWidget(figurepopover::makeRowLabel(page, border.label), row, 0);
        *border.well = figurepopover::makeColorWell(page, border.wellName, border.toolTip);
        (*border.well)->setAllowClearColor(true);
        figurepopover::connectAction(*border.well, this, border.colorAction);
        controls::HVTextField* field =
            figurepopover::makeNumberField(page, border.fieldName, 0, 0.0, double(kMaximumThickness));
        // Room for five digits plus a margin, one digit more than the maximum of 1000 needs.
        field->setFixedWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
        *border.field = field;
        auto* stepper = new figurepopover::ButtonOnlyStepper(page, border.stepperName);
        // The range for absolute thicknesses. refreshRows() may switch the stepper to step mode
        // later and restores the minimum of 0 when the rows agree again.
        stepper->setRange(0, kMaximumThickness);
        stepper->setSingleStep(1);
        *border.stepper = stepper;
        // Field and stepper share one action, which looks at the sender's type to tell a typed
        // number from a step.
        figurepopover::connectAction(field, this, border.thicknessAction);
        figurepopover::connectAction(stepper, this, border.thicknessAction);
        grid->addWidget(*border.well, row, 1);
        grid->addWidget(field, row, 2);
        grid->addWidget(stepper, row, 3);
        ++row;
    }

    // Adds one separator row. The last three parameters are references to the controller's
    // QPointers and are assigned here; the lambda runs at once, so capturing the local grid, page
    // and row by reference holds.
    const auto addSeparatorRow = [&](const char* label, const char* popUpName, const char* wellName,
                                     const char* toolTip, const char* boxName, const char* boxTitle,
                                     const char* popUpAction, const char* colorAction, const char* boxAction,
                                     QPointer<QComboBox>& popUp, QPointer<controls::HVColorWell>& well,
                                     QPointer<QCheckBox>& box) {
        grid->addWidget(figurepopover::makeRowLabel(page, label), row, 0);
        popUp = new QComboBox(page);
        popUp->setObjectName(QLatin1String(popUpName));
        popUp->setIconSize(QSize(150, 10));
        figurepopover::connectAction(popUp, this, popUpAction);
        well = figurepopover::makeColorWell(page, wellName, toolTip);
        figurepopover::connectAction(well, this, colorAction);
        box = new QCheckBox(platform::localizedString(boxTitle), page);
        box->setObjectName(QLatin1String(boxName));
        figurepopover::connectAction(box, this, boxAction);
        // The pop-up spans columns 1 to 3, the place of well, field and stepper in the border
        // rows, so its well and check box land in columns 4 and 5.
        grid->addWidget(popUp, row, 1, 1, 3);
        grid->addWidget(well, row, 4);
        grid->addWidget(box, row, 5);
        ++row;
    };
    addSeparatorRow("Row Separator:", "rowSeparatorPopUp", "rowSeparatorColorWell", "Color of the row separator",
                    "rowSeparatorWideCheckbox", "Wide", "takeRowSeparatorFrom:", "takeRowSeparatorColorFrom:",
                    "takeSeparatorWideFrom:", m_rowSeparatorPopUp, m_rowSeparatorColorWell,
                    m_rowSeparatorWideCheckbox);
    addSeparatorRow("Column Separator:", "columnSeparatorPopUp", "columnSeparatorColorWell",
                    "Color of the column separators", "columnSeparatorTallCheckbox", "Tall",
                    "takeColumnSeparatorFrom:", "takeColumnSeparatorColorFrom:", "takeSeparatorTallFrom:",
                    m_columnSeparatorPopUp, m_columnSeparatorColorWell, m_columnSeparatorTallCheckbox);
    // Column 6 holds no control. It takes up the spare width, so the controls stay together at the
    // left when the popover is wider.
    grid->setColumnStretch(6, 1);
    layout->addLayout(grid);
    layout->addStretch(1);
    return page;
}

// Needs the separator pop-ups from makeRowsPage(), which it uses without a null test.
void FigureCompositionPopoverController::setupRowControls()
{
    // Created without a parent, so Qt's object tree does not delete it along with the page.
    m_rowActionsMenu = new QMenu;
    m_rowActionsMenu->setObjectName(QStringLiteral("rowActionsMenu"));
    // validateMenuItem() compares these action strings literally, so a changed string has to be
    // changed there too.
    platform::addItemWithTitleActionTarget(m_rowActionsMenu, platform::localizedString("Copy Row Styling"),
                                           QStringLiteral("copyRowStyling:"), this);
    platform::addItemWithTitleActionTarget(m_rowActionsMenu, platform::localizedString("Paste Row Styling"),
                                           QStringLiteral("pasteRowStyling:"), this);
    platform::addItemWithTitleActionTarget(m_rowActionsMenu, platform::localizedString("Clear Row Styling"),
                                           QStringLiteral("clearRowStyling:"), this);
    for (QComboBox* popUp : {m_rowSeparatorPopUp.data(), m_columnSeparatorPopUp.data()}) {
        // The first item added to an empty combo box becomes current and is signalled. Without the
        // blocker, filling the list could look like a choice by the user.
        const QSignalBlocker quiet(popUp);
        popUp->clear();
        // Added without user data, so its data reads as an empty string, which is the value the
        // take methods write for no separator.
        popUp->addItem(platform::localizedString("None"));
        for (const QString& pattern : separatorPatterns())
            addItemToPopUpForSeparator(popUp, pattern);
    }
}

void FigureCompositionPopoverController::addItemToPopUpForSeparator(QComboBox* popUp, const QString& pattern)
{
    // Drawn in the pop-up's text colour, as a template image would be tinted.
    const QColor ink = popUp->palette().color(QPalette::WindowText);
    // The colour is fixed in the pixmap when the item is made, so a later palette change does not
    // recolour it. The text is empty because the picture stands for the pattern; the pattern
    // itself travels as user data.
    popUp->addItem(QIcon(QPixmap::fromImage(separatorPreviewImage(pattern, ink))), QString(), pattern);
}

void FigureCompositionPopoverController::showRowActionsMenu(QObject*)
{
    if (!m_rowActionsMenu || !m_rowActionsButton)
        return;
    // The point (0, height) is the button's lower left corner, so the menu opens just below it.
    // popup() returns at once, and a chosen item arrives later through its own action.
    m_rowActionsMenu->popup(m_rowActionsButton->mapToGlobal(QPoint(0, m_rowActionsButton->height())));
}

QList<int> FigureCompositionPopoverController::selectedRows() const
{
    // Items may belong to several tabloids, but only this first layout is asked, so the indexes
    // are valid for it alone. A missing layout and an empty selection both end in an empty list.
    const TXCompositionLayout* layout = firstLayout();
    const tavlocore::TXFigureList items = currentItems();
    if (!layout || items.empty())
        return {};
    return layout->indexesOfRowsWithFigures(items);
}

// Refresh

void FigureCompositionPopoverController::refreshRows()
{
    // Can be null. selectedRows() is then empty, so the loop that uses the layout is not entered
    // and the controls are shown disabled.
    const TXCompositionLayout* layout = firstLayout();
    const QList<int> rows = selectedRows();
    // Each combiner gathers one property over the selected rows and tells whether they share a
    // value, differ or offered none.
    project::InfoFieldCombiner<QColor> rowColor;
    project::InfoFieldCombiner<QColor> borderColors[4];
    project::InfoFieldCombiner<int> thicknesses[4];
    project::InfoFieldCombiner<QString> rowSeparator;
    project::InfoFieldCombiner<QColor> rowSeparatorColor;
    project::InfoFieldCombiner<bool> rowSeparatorWide;
    project::InfoFieldCombiner<QString> columnSeparator;
    project::InfoFieldCombiner<QColor> columnSeparatorColor;
    project::InfoFieldCombiner<bool> columnSeparatorTall;
    // The order top, bottom, left, right is shared by the getters, combiners, wells, fields and
    // steppers in this method. An entry out of place would show one side's value in another side's
    // control.
    QColor (TXCompositionLayout::*const colorGetters[4])(int) const = {
        &TXCompositionLayout::rowTopBorderColorOfRowIndex, &TXCompositionLayout::rowBottomBorderColorOfRowIndex,
        &TXCompositionLayout::rowLeftBorderColorOfRowIndex, &TXCompositionLayout::rowRightBorderColorOfRowIndex};
    int (TXCompositionLayout::*const thicknessGetters[4])(int) const = {
        &TXCompositionLayout::rowTopBorderThicknessOfRowIndex,
        &TXCompositionLayout::rowBottomBorderThicknessOfRowIndex,
        &TXCompositionLayout::rowLeftBorderThicknessOfRowIndex,
        &TXCompositionLayout::rowRightBorderThicknessOfRowIndex};
    // True once no property has a common value left. Further rows could not change what is shown
    // then, so the loop below stops; two rows that differ in everything end it after the second.
    const auto allMixed = [&] {
        for (int side = 0; side < 4; ++side)
            if (!borderColors[side].isMixed() || !thicknesses[side].isMixed())
                return false;
        return rowColor.isMixed() && rowSeparator.isMixed() && rowSeparatorColor.isMixed()
            && rowSeparatorWide.isMixed() && columnSeparator.isMixed() && columnSeparatorColor.isMixed()
            && columnSeparatorTall.isMixed();
    };
    for (int row : rows) {
        rowColor.offerMade([&] { return layout->rowColorOfRowIndex(row); });
        for (int side = 0; side < 4; ++side) {
            borderColors[side].offerMade([&] { return (layout->*colorGetters[side])(row); });
            thicknesses[side].offerMade([&] { return (layout->*thicknessGetters[side])(row); });
        }
        rowSeparator.offerMade([&] { return layout->rowSeparatorOfRowIndex(row); });
        rowSeparatorColor.offerMade([&] { return layout->rowSeparatorColorOfRowIndex(row); });
        rowSeparatorWide.offerMade([&] { return layout->rowSeparatorWideOfRowIndex(row); });
        columnSeparator.offerMade([&] { return layout->columnSeparatorOfRowIndex(row); });
        columnSeparatorColor.offerMade([&] { return layout->columnSeparatorColorOfRowIndex(row); });
        columnSeparatorTall.offerMade([&] { return layout->columnSeparatorTallOfRowIndex(row); });
        if (allMixed())
            break;
    }

    const bool any = !rows.isEmpty();
    controls::HVColorWell* wells[4] = {m_rowTopBorderColorWell, m_rowBottomBorderColorWell, m_rowLeftBorderColorWell,
                                       m_rowRightBorderColorWell};
    controls::HVTextField* fields[4] = {m_rowTopBorderThicknessField, m_rowBottomBorderThicknessField,
                                        m_rowLeftBorderThicknessField, m_rowRightBorderThicknessField};
    QSpinBox* steppers[4] = {m_rowTopBorderThicknessStepper, m_rowBottomBorderThicknessStepper,
                             m_rowLeftBorderThicknessStepper, m_rowRightBorderThicknessStepper};
    const QColor clear(Qt::transparent);
    // A well shows the clear colour for rows that disagree or have none.
    const auto shownColor = [&](const project::InfoFieldCombiner<QColor>& color) {
        // An invalid colour stands both for disagreement and for no colour, and both are shown as
        // clear.
        const QColor common = color.shown(QColor());
        return any && common.isValid() ? common : clear;
    };
    // Enabled only when at least one row is selected; without one the well is also reset to clear,
    // so no colour of a former selection stays visible.
    m_rowColorWell->setEnabled(any);
    m_rowColorWell->setColor(shownColor(rowColor));
    for (int side = 0; side < 4; ++side) {
        wells[side]->setEnabled(any);
        wells[side]->setColor(shownColor(borderColors[side]));
        fields[side]->setEnabled(wells[side]->isEnabled());
        steppers[side]->setEnabled(fields[side]->isEnabled());
        // The stepper's own signals would run the thickness action and write the displayed value
        // back to the rows as an edit.
        const QSignalBlocker quiet(steppers[side]);
        // Without one common thickness there is no number to show. The field is emptied and the
        // stepper goes to step mode, where takeThicknessFrom() adds its value to each row's
        // thickness.
        if (!any || thicknesses[side].isMixed() || !thicknesses[side].hasValue()) {
            figurepopover::setFieldNumber(fields[side], std::nullopt);
            figurepopover::setStepMode(steppers[side]);
        } else {
            // The branch above has ruled out a missing value, so first() can be dereferenced, and
            // as the rows agree it speaks for all of them: rows of 3, 3 and 3 show 3.
            const int value = *thicknesses[side].first();
            figurepopover::setFieldNumber(fields[side], double(value));
            // Restored before the value is set, so that the stepper holds a thickness again, which
            // cannot go below 0, and not a step.
            steppers[side]->setMinimum(0);
            steppers[side]->setValue(value);
        }
    }

    // Shows the row separator and the column separators by the same rules. The well and the check
    // box follow the pop-up's enabled state.
    const auto showSeparator = [any](QComboBox* popUp, controls::HVColorWell* well, QCheckBox* box,
                                     const project::InfoFieldCombiner<QString>& pattern,
                                     const project::InfoFieldCombiner<QColor>& color,
                                     const project::InfoFieldCombiner<bool>& flag) {
        popUp->setEnabled(any);
        well->setEnabled(popUp->isEnabled());
        box->setEnabled(popUp->isEnabled());
        {
            const QSignalBlocker quiet(popUp);
            // Empty when the rows disagree or have no separator. A pattern is found by its user
            // data: "5" is the sixth pattern and selects index 6, as "None" holds index 0. One
            // that is not listed gives -1 from findData() and selects nothing either.
            const QString common = pattern.shown(QString());
            // Rows without a separator select nothing, not "None".
            popUp->setCurrentIndex(common.isEmpty() ? -1 : popUp->findData(common));
        }
        // No colour leaves the well's former one.
        well->setColor(any ? color.shown(QColor()) : QColor());
        // Without rows the box is unchecked, whatever the combiner holds.
        figurepopover::setCheckState(box, false, any && flag.shown(false, false));
    };
    showSeparator(m_rowSeparatorPopUp, m_rowSeparatorColorWell, m_rowSeparatorWideCheckbox, rowSeparator,
                  rowSeparatorColor, rowSeparatorWide);
    showSeparator(m_columnSeparatorPopUp, m_columnSeparatorColorWell, m_columnSeparatorTallCheckbox, columnSeparator,
                  columnSeparatorColor, columnSeparatorTall);
}

// Actions

void FigureCompositionPopoverController::takeRowColorWith(QObject* sender,
                                                          void (TXCompositionLayout::*set)(const QColor&, int),
                                                          const char* undoName)
{
    TXCompositionLayout* layout = firstLayout();
    const QList<int> rows = selectedRows();
    // Returning before nameUndoAction() matters: with no row changed, the name would go to a step
    // this method did not make.
    if (!layout || rows.isEmpty())
        return;
    // Read once before the loop, so every row gets the same colour. An invalid colour is passed on
    // as well, since that is how a colour is removed.
    const QColor color = colorOfWell(sender);
    for (int row : rows)
        (layout->*set)(color, row);
    nameUndoAction(undoName);
}

// Shared body of the four border thickness methods. `field` is the text field that belongs to the
// stepper, so that it can be updated when the stepper was the sender; `get` is used only for
// relative steps.
void FigureCompositionPopoverController::takeThicknessFrom(QObject* sender, controls::HVTextField* field,
                                                           int (TXCompositionLayout::*get)(int) const,
                                                           void (TXCompositionLayout::*set)(int, int),
                                                           const char* undoName)
{
    TXCompositionLayout* layout = firstLayout();
    const QList<int> rows = selectedRows();
    if (!layout || rows.isEmpty())
        return;
    auto* typed = qobject_cast<controls::HVTextField*>(sender);
    auto* stepper = qobject_cast<QSpinBox*>(sender);
    // Stays empty when the sender is neither field nor stepper, or when the typed text gives no
    // finite number; the method then leaves rows and undo name alone.
    std::optional<int> value;
    if (typed) {
        // Text that reads as no number is left alone, as an empty field is.
        if (!hvcore::containsText(typed->stringValue()))
            return;
        // The conversion drops the fraction, so 2.9 is stored as 2.
        if (const std::optional<double> number = figurepopover::finiteNumberOfField(typed))
            value = int(*number);
    } else if (stepper) {
        value = stepper->value();
    }
    if (!value)
        return;
    // Typed numbers are absolute even while the stepper is in step mode, because only a stepper as
    // sender can be relative.
    const bool relative = stepper && figurepopover::isInStepMode(stepper);
    // Ends as the thickness given to the last row. For an absolute value all rows get the same, so
    // it can be shown in the field afterwards.
    int last = *value;
    // With a step of -1, rows of 3 and 0 become 2 and 0: each row starts from its own thickness
    // and is held at 0 separately. An absolute 4 makes both rows 4.
    for (int row : rows) {
        // A step down stops at no border.
        last = std::max(0, relative ? (layout->*get)(row) + *value : *value);
        (layout->*set)(last, row);
    }
    // Puts the stepper back to 0, so the next click is again a single step. Left at 1, a second
    // click would read 2 and add 2.
    if (relative)
        figurepopover::setStepperValue(stepper, 0);
    nameUndoAction(undoName);
    // Only an absolute stepper value has to be copied to the field. A typed value is already
    // there, and after a relative step the rows may still differ, so no single number would fit.
    if (!relative && !typed)
        figurepopover::setFieldNumber(field, double(last));
}

// Like the other colour methods below, this one only picks the setter and the undo name; the work
// is done in takeRowColorWith().
void FigureCompositionPopoverController::takeRowColorFrom(QObject* sender)
{
    takeRowColorWith(sender, &TXCompositionLayout::setRowColorOfRowIndex, "Set Row Color");
}

void FigureCompositionPopoverController::takeRowTopBorderColorFrom(QObject* sender)
{
    takeRowColorWith(sender, &TXCompositionLayout::setRowTopBorderColorOfRowIndex, "Set Row Top Border Color");
}

// Passes its own field along with the getter and setter, so a click on the stepper updates the
// number beside it.
void FigureCompositionPopoverController::takeRowTopBorderThicknessFrom(QObject* sender)
{
    takeThicknessFrom(sender, m_rowTopBorderThicknessField, &TXCompositionLayout::rowTopBorderThicknessOfRowIndex,
                      &TXCompositionLayout::setRowTopBorderThicknessOfRowIndex, "Set Row Top Border Thickness");
}

void FigureCompositionPopoverController::takeRowBottomBorderColorFrom(QObject* sender)
{
    takeRowColorWith(sender, &TXCompositionLayout::setRowBottomBorderColorOfRowIndex,
                     "Set Row Bottom Border Color");
}

void FigureCompositionPopoverController::takeRowBottomBorderThicknessFrom(QObject* sender)
{
    // Getter and setter must belong to the same side. A relative step reads through one and writes
    // through the other, so a mismatch would carry one border's thickness over to another.
    takeThicknessFrom(sender, m_rowBottomBorderThicknessField,
                      &TXCompositionLayout::rowBottomBorderThicknessOfRowIndex,
                      &TXCompositionLayout::setRowBottomBorderThicknessOfRowIndex, "Set Row Bottom Border Thickness");
}

void FigureCompositionPopoverController::takeRowLeftBorderColorFrom(QObject* sender)
{
    takeRowColorWith(sender, &TXCompositionLayout::setRowLeftBorderColorOfRowIndex, "Set Row Left Border Color");
}

void FigureCompositionPopoverController::takeRowLeftBorderThicknessFrom(QObject* sender)
{
    takeThicknessFrom(sender, m_rowLeftBorderThicknessField, &TXCompositionLayout::rowLeftBorderThicknessOfRowIndex,
                      &TXCompositionLayout::setRowLeftBorderThicknessOfRowIndex, "Set Row Left Border Thickness");
}

void FigureCompositionPopoverController::takeRowRightBorderColorFrom(QObject* sender)
{
    takeRowColorWith(sender, &TXCompositionLayout::setRowRightBorderColorOfRowIndex, "Set Row Right Border Color");
}

void FigureCompositionPopoverController::takeRowRightBorderThicknessFrom(QObject* sender)
{
    takeThicknessFrom(sender, m_rowRightBorderThicknessField,
                      &TXCompositionLayout::rowRightBorderThicknessOfRowIndex,
                      &TXCompositionLayout::setRowRightBorderThicknessOfRowIndex, "Set Row Right Border Thickness");
}

// Writes the chosen pattern to every selected row. Unlike the check box methods, it does nothing
// when the sender is of another type, because there would be no pattern to read.
void FigureCompositionPopoverController::takeRowSeparatorFrom(QObject* sender)
{
    TXCompositionLayout* layout = firstLayout();
    const QList<int> rows = selectedRows();
    auto* popUp = qobject_cast<QComboBox*>(sender);
    if (!layout || rows.isEmpty() || !popUp)
        return;
    // "None" carries no pattern.
    const QString pattern = popUp->currentData().toString();
    // An empty pattern is written like any other, which is how choosing "None" removes the
    // separator. A pop-up without a current item gives the same empty string.
    for (int row : rows)
        layout->setRowSeparatorOfRowIndex(pattern, row);
    nameUndoAction("Set Row Separator");
}

void FigureCompositionPopoverController::takeRowSeparatorColorFrom(QObject* sender)
{
    takeRowColorWith(sender, &TXCompositionLayout::setRowSeparatorColorOfRowIndex, "Set Row Separator Color");
}

void FigureCompositionPopoverController::takeSeparatorWideFrom(QObject* sender)
{
    TXCompositionLayout* layout = firstLayout();
    const QList<int> rows = selectedRows();
    if (!layout || rows.isEmpty())
        return;
    auto* box = qobject_cast<QCheckBox*>(sender);
    // A sender that is no check box counts as unchecked, so the flag is then turned off for the
    // rows.
    const bool wide = box && box->isChecked();
    for (int row : rows)
        layout->setRowSeparatorWideOfRowIndex(wide, row);
    nameUndoAction("Set Row Separator Wide");
}

// Column separators are a property of the row they appear in, so the pattern is set per selected
// row, as for row separators.
void FigureCompositionPopoverController::takeColumnSeparatorFrom(QObject* sender)
{
    TXCompositionLayout* layout = firstLayout();
    const QList<int> rows = selectedRows();
    auto* popUp = qobject_cast<QComboBox*>(sender);
    if (!layout || rows.isEmpty() || !popUp)
        return;
    // "None" gives an empty string here too, since both pop-ups are filled with the same items.
    const QString pattern = popUp->currentData().toString();
    for (int row : rows)
        layout->setColumnSeparatorOfRowIndex(pattern, row);
    nameUndoAction("Set Column Separator");
}

void FigureCompositionPopoverController::takeColumnSeparatorColorFrom(QObject* sender)
{
    takeRowColorWith(sender, &TXCompositionLayout::setColumnSeparatorColorOfRowIndex, "Set Column Separator Color");
}

// Sets the tall flag on all selected rows to the box's state. Rows that differed before agree
// afterwards.
void FigureCompositionPopoverController::takeSeparatorTallFrom(QObject* sender)
{
    TXCompositionLayout* layout = firstLayout();
    const QList<int> rows = selectedRows();
    if (!layout || rows.isEmpty())
        return;
    auto* box = qobject_cast<QCheckBox*>(sender);
    const bool tall = box && box->isChecked();
    for (int row : rows)
        layout->setColumnSeparatorTallOfRowIndex(tall, row);
    nameUndoAction("Set Column Separator Tall");
}

// Copies from exactly one row, since several rows may have several styles. validateMenuItem()
// applies the same test, but it is repeated here so the method holds when called directly.
void FigureCompositionPopoverController::copyRowStyling(QObject*)
{
    const TXCompositionLayout* layout = firstLayout();
    const QList<int> rows = selectedRows();
    if (!layout || rows.size() != 1)
        return;
    // The style is turned into data before the pasteboard is touched, so a failure that leaves it
    // empty keeps what was copied earlier.
    const QByteArray data = tavlocore::compositionrowstyle::pasteboardData(layout->styleOfRowIndex(rows.front()));
    if (data.isEmpty())
        return;
    platform::NamedPasteboard& pasteboard = rowStylingPasteboard();
    // The type is declared first and then given its data, both under the constant that pasting
    // asks for.
    pasteboard.declareTypes({kCompositionRowStyleInfoType});
    pasteboard.setDataForType(data, kCompositionRowStyleInfoType);
}

void FigureCompositionPopoverController::pasteRowStyling(QObject*)
{
    // The pasteboard is read and its record checked before the selection is looked at; if either
    // step fails, no row changes and no undo name is set.
    const std::optional<QByteArray> data = rowStylingPasteboard().dataForType(kCompositionRowStyleInfoType);
    if (!data)
        return;
    // Only a record of the row styles' own shape pastes.
    const std::optional<QVariantMap> record = tavlocore::compositionrowstyle::recordFromPasteboardData(*data);
    if (!record)
        return;
    TXCompositionLayout* layout = firstLayout();
    const QList<int> rows = selectedRows();
    if (!layout || rows.isEmpty())
        return;
    // Each selected row receives the same complete record, so the method needs only one row copied
    // but accepts many as targets.
    for (int row : rows)
        layout->setStyleOfRowIndex(*record, row);
    nameUndoAction("Set Row Style");
}

void FigureCompositionPopoverController::clearRowStyling(QObject*)
{
    TXCompositionLayout* layout = firstLayout();
    const QList<int> rows = selectedRows();
    // Without a row nothing changes, and no earlier step is renamed.
    if (!layout || rows.isEmpty())
        return;
    // Uses the same setter as pasting, but with an invalid QVariant in place of a record, which
    // stands for no style.
    for (int row : rows)
        layout->setStyleOfRowIndex(QVariant(), row);
    nameUndoAction("Clear Row Style");
}

bool FigureCompositionPopoverController::validateMenuItem(platform::MenuItem* item)
{
    if (!item)
        return false;
    // Compared with the strings given to the menu items in setupRowControls(), including the
    // trailing colon.
    const QString action = item->action();
    if (action == QLatin1String("copyRowStyling:"))
        return selectedRows().size() == 1;
    // Only the presence of data under the type is tested here. Whether it is a proper record is
    // decided in pasteRowStyling(), which returns without a change if it is not.
    if (action == QLatin1String("pasteRowStyling:"))
        return rowStylingPasteboard().dataForType(kCompositionRowStyleInfoType).has_value()
            && !selectedRows().isEmpty();
    // Stays enabled even without a selected row; clearRowStyling() tests for rows itself and then
    // changes nothing.
    if (action == QLatin1String("clearRowStyling:"))
        return true;
    // Actions other than the three row actions are left to the base class, so its own menu items
    // keep their validation.
    return InspectorPopoverController::validateMenuItem(item);
}

} // namespace inspector
