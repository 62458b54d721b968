/*
 * Declares the popover controller that shows tabloid settings on two tab pages and writes the
 * user's changes back. The refresh methods carry values from the layout into the controls; the
 * take...From methods go the other way, reading the control passed as sender and writing to the
 * layout. The Rows page works out its layout and rows from the selection afresh on every call, so
 * nothing about the selection is cached in the members. Controls reach their methods through name
 * strings such as "takeRowColorFrom:", so renaming a method here also means changing the string
 * that connects it.
 */
#pragma once

#include "inspector/InspectorPopoverController.h"
#include "inspector/collections/FigureCollectionInspectorController.h"

#include "controls/SegmentedControl.h"
#include "controls/colour/HVColorWell.h"
#include "controls/text/HVTextField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineF>
#include <QPen>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QStringList>

#include <functional>
#include <memory>

class QMenu;
class QTabWidget;

namespace platform {
class MenuItem;
class NamedPasteboard;
}

namespace tavlocore {
class TXCompositionLayout;
struct TXCellPosition;
}

namespace inspector {

// The pasteboard copied row styling goes to; it never leaves the program.
inline const QString kCompositionRowStylingPasteboardName = QStringLiteral("CompositionRowStyling");
// Copying declares this type and stores its data under it, while pasting and menu validation look
// for the same constant. A change to the string therefore has to stay in this one place.
inline const QString kCompositionRowStyleInfoType = QStringLiteral("com.quenfar.tavlo.CompositionRowStyleInfo");

// Edits the tabloids of the Tabloid module's share of the selection: on the
// Layout page the title and gaps of every tabloid, the width of the
// selected items' row-columns and their alignment; on the Rows page the
// styling of the rows that hold the selected items. Columns, items and rows
// are those of the first tabloid.
class FigureCompositionPopoverController : public InspectorPopoverController {
    Q_OBJECT
public:
    FigureCompositionPopoverController();
    ~FigureCompositionPopoverController() override;

    void refresh() override;
    void refreshCollection();
    void refreshColumns();
    // Fills the Rows page from the selected rows. It uses the page's controls without testing them
    // for null, so the page must have been built first.
    void refreshRows();
    void refreshItems();
    // Decides whether a row action is offered: copying needs exactly one selected row, pasting
    // needs row styling on the pasteboard and at least one row, and clearing is offered
    // regardless. Other actions go to the base class.
    Q_INVOKABLE bool validateMenuItem(platform::MenuItem* item);

    Q_INVOKABLE void takeMainTabSwitchFrom(QObject* sender);
    void selectMainTabSegment(int segment);
    QString selectedTabLabel() const;

    // Layout
    Q_INVOKABLE void takeTitleVisibilityFrom(QObject* sender);
    Q_INVOKABLE void takeRowVerticalGapFrom(QObject* sender);
    Q_INVOKABLE void takeColumnHorizontalGapFrom(QObject* sender);
    Q_INVOKABLE void takeColumnVerticalFigureGapFrom(QObject* sender);
    Q_INVOKABLE void takeColumnWidthFrom(QObject* sender);
    Q_INVOKABLE void makeColumnWidthAuto(QObject* sender);
    Q_INVOKABLE void makeColumnWidthFixedToCurrent(QObject* sender);
    Q_INVOKABLE void takeCellHorizontalAlignmentFrom(QObject* sender);

    // Rows
    Q_INVOKABLE void showRowActionsMenu(QObject* sender);
    // The row colour methods expect a colour well as sender. A fully transparent colour, or a
    // sender that is no colour well, is written to the rows as an invalid QColor, meaning no
    // colour.
    Q_INVOKABLE void takeRowColorFrom(QObject* sender);
    Q_INVOKABLE void takeRowTopBorderColorFrom(QObject* sender);
    // A thickness method serves both a text field and a stepper and tells them apart by the
    // sender's type. A typed number is absolute; a stepper's value is absolute or, in step mode, a
    // change added to each row's own thickness.
    Q_INVOKABLE void takeRowTopBorderThicknessFrom(QObject* sender);
    Q_INVOKABLE void takeRowBottomBorderColorFrom(QObject* sender);
    Q_INVOKABLE void takeRowBottomBorderThicknessFrom(QObject* sender);
    Q_INVOKABLE void takeRowLeftBorderColorFrom(QObject* sender);
    Q_INVOKABLE void takeRowLeftBorderThicknessFrom(QObject* sender);
    Q_INVOKABLE void takeRowRightBorderColorFrom(QObject* sender);
    Q_INVOKABLE void takeRowRightBorderThicknessFrom(QObject* sender);
    // Takes the pattern from the user data of the pop-up's current item, not from its text, which
    // is empty for the pattern items.
    Q_INVOKABLE void takeRowSeparatorFrom(QObject* sender);
    Q_INVOKABLE void takeRowSeparatorColorFrom(QObject* sender);
    // Wide is a flag of the row separator and tall a flag of the column separators; both are
    // stored per row.
    Q_INVOKABLE void takeSeparatorWideFrom(QObject* sender);
    Q_INVOKABLE void takeColumnSeparatorFrom(QObject* sender);
    Q_INVOKABLE void takeColumnSeparatorColorFrom(QObject* sender);
    Q_INVOKABLE void takeSeparatorTallFrom(QObject* sender);
    Q_INVOKABLE void copyRowStyling(QObject* sender);
    // Replaces the style of every selected row with the copied one, so a single copied row can
    // style many.
    Q_INVOKABLE void pasteRowStyling(QObject* sender);
    Q_INVOKABLE void clearRowStyling(QObject* sender);

    // The patterns both separator pop-ups offer after "None", in order.
    static QStringList separatorPatterns();
    // How a pattern's pop-up item previews it in an image of `size`: the
    // renderer's separator pen with round caps, and the line it strokes.
    struct SeparatorPreview {
        // Black as separatorPreview() returns it; separatorPreviewImage() recolours it before
        // drawing.
        QPen pen;
        // Starts on half points so that a thin stroke stays sharp. Its length is the one left by
        // the renderer's pen function, which receives the width by pointer and can change it.
        QLineF line;
    };
    // Static, like the pattern list and the image, so a preview can be worked out without a
    // popover or its widgets.
    static SeparatorPreview separatorPreview(const QString& pattern, const QSizeF& size);
    // The 300 by 10 preview, drawn in `color`.
    static QImage separatorPreviewImage(const QString& pattern, const QColor& color);
    // Looked up by name on each call instead of being held, so every popover reaches the
    // pasteboard through the same name.
    static platform::NamedPasteboard& rowStylingPasteboard();

    // These accessors return the plain pointer inside a QPointer: null until the control has been
    // assigned and null again once Qt has destroyed it. Callers do not become owners.
    controls::SegmentedControl* mainTabSegments() const { return m_mainTabSegments; }
    QTabWidget* mainTabView() const { return m_mainTabView; }
    QMenu* rowActionsMenu() const { return m_rowActionsMenu; }
    QPushButton* rowActionsButton() const { return m_rowActionsButton; }
    QCheckBox* titleVisibilityCheckbox() const { return m_titleVisibilityCheckbox; }
    controls::HVTextField* rowVerticalGapField() const { return m_rowVerticalGapField; }
    QSpinBox* rowVerticalGapStepper() const { return m_rowVerticalGapStepper; }
    controls::HVTextField* columnHorizontalGapField() const { return m_columnHorizontalGapField; }
    QSpinBox* columnHorizontalGapStepper() const { return m_columnHorizontalGapStepper; }
    controls::HVTextField* columnVerticalFigureGapField() const { return m_columnVerticalFigureGapField; }
    QSpinBox* columnVerticalFigureGapStepper() const { return m_columnVerticalFigureGapStepper; }
    controls::HVTextField* columnWidthField() const { return m_columnWidthField; }
    QSpinBox* columnWidthStepper() const { return m_columnWidthStepper; }
    QPushButton* columnWidthAutoButton() const { return m_columnWidthAutoButton; }
    QPushButton* columnWidthCurrentButton() const { return m_columnWidthCurrentButton; }
    QComboBox* rowSeparatorPopUp() const { return m_rowSeparatorPopUp; }
    controls::HVColorWell* rowSeparatorColorWell() const { return m_rowSeparatorColorWell; }
    QCheckBox* rowSeparatorWideCheckbox() const { return m_rowSeparatorWideCheckbox; }
    QComboBox* columnSeparatorPopUp() const { return m_columnSeparatorPopUp; }
    controls::HVColorWell* columnSeparatorColorWell() const { return m_columnSeparatorColorWell; }
    QCheckBox* columnSeparatorTallCheckbox() const { return m_columnSeparatorTallCheckbox; }
    controls::HVColorWell* rowColorWell() const { return m_rowColorWell; }
    controls::HVColorWell* rowTopBorderColorWell() const { return m_rowTopBorderColorWell; }
    controls::HVTextField* rowTopBorderThicknessField() const { return m_rowTopBorderThicknessField; }
    QSpinBox* rowTopBorderThicknessStepper() const { return m_rowTopBorderThicknessStepper; }
    controls::HVColorWell* rowBottomBorderColorWell() const { return m_rowBottomBorderColorWell; }
    controls::HVTextField* rowBottomBorderThicknessField() const { return m_rowBottomBorderThicknessField; }
    QSpinBox* rowBottomBorderThicknessStepper() const { return m_rowBottomBorderThicknessStepper; }
    controls::HVColorWell* rowLeftBorderColorWell() const { return m_rowLeftBorderColorWell; }
    controls::HVTextField* rowLeftBorderThicknessField() const { return m_rowLeftBorderThicknessField; }
    QSpinBox* rowLeftBorderThicknessStepper() const { return m_rowLeftBorderThicknessStepper; }
    controls::HVColorWell* rowRightBorderColorWell() const { return m_rowRightBorderColorWell; }
    controls::HVTextField* rowRightBorderThicknessField() const { return m_rowRightBorderThicknessField; }
    QSpinBox* rowRightBorderThicknessStepper() const { return m_rowRightBorderThicknessStepper; }
    QComboBox* cellHorizontalAlignmentPopUp() const { return m_cellHorizontalAlignmentPopUp; }

protected:
    QWidget* loadView() override;

private:
    QWidget* makeLayoutPage(QWidget* parent);
    // Creates and connects the controls but leaves both separator pop-ups empty.
    // setupRowControls() fills them, so it has to run after this.
    QWidget* makeRowsPage(QWidget* parent);
    // The row actions menu and the separator pop-ups' items.
    void setupRowControls();
    // Appends one item made of a preview icon, no text and the pattern as user data. That data is
    // what the take methods read and what refreshRows() searches for.
    void addItemToPopUpForSeparator(QComboBox* popUp, const QString& pattern);

    // Evaluated on each call, so a result kept across a selection change would be out of date.
    CollectionFigureList currentCollections() const { return collectionsOfPopover(this); }
    tavlocore::TXFigureList currentItems() const { return collectionItemsOfPopover(this); }
    // The first tabloid's layout; null without one.
    tavlocore::TXCompositionLayout* firstLayout() const;
    // The rows of the first tabloid that hold selected items, ascending.
    QList<int> selectedRows() const;

    // A gap of every tabloid, absolute or relative.
    void takeGapFrom(QObject* sender, controls::HVTextField* field, double (tavlocore::TXCompositionLayout::*get)() const,
                     void (tavlocore::TXCompositionLayout::*set)(double), const char* undoName);
    // A border thickness of every selected row, absolute or relative.
    void takeThicknessFrom(QObject* sender, controls::HVTextField* field,
                           int (tavlocore::TXCompositionLayout::*get)(int) const,
                           void (tavlocore::TXCompositionLayout::*set)(int, int), const char* undoName);
    // Shared body of the row, border and separator colour methods. The setter receives the colour
    // first and the row index second, and one undo name covers all the rows.
    void takeRowColorWith(QObject* sender, void (tavlocore::TXCompositionLayout::*set)(const QColor&, int),
                          const char* undoName);
    // The callback gets the layout and a cell position and returns the width, so the width can
    // differ from cell to cell.
    void setColumnWidths(const std::function<int(tavlocore::TXCompositionLayout&, const tavlocore::TXCellPosition&)>&
                             widthOf);

    // The widgets belong to their Qt parents, not to these members. QPointer turns null when a
    // widget is destroyed, where a plain pointer would dangle.
    QPointer<controls::SegmentedControl> m_mainTabSegments;
    QPointer<QTabWidget> m_mainTabView;
    QStringList m_mainTabLabels;
    // Made and owned by the popover.
    QPointer<QMenu> m_rowActionsMenu;
    QPointer<QPushButton> m_rowActionsButton;
    QPointer<QCheckBox> m_titleVisibilityCheckbox;
    QPointer<controls::HVTextField> m_rowVerticalGapField;
    QPointer<QSpinBox> m_rowVerticalGapStepper;
    QPointer<controls::HVTextField> m_columnHorizontalGapField;
    QPointer<QSpinBox> m_columnHorizontalGapStepper;
    QPointer<controls::HVTextField> m_columnVerticalFigureGapField;
    QPointer<QSpinBox> m_columnVerticalFigureGapStepper;
    QPointer<controls::HVTextField> m_columnWidthField;
    QPointer<QSpinBox> m_columnWidthStepper;
    QPointer<QPushButton> m_columnWidthAutoButton;
    QPointer<QPushButton> m_columnWidthCurrentButton;
    // Item 0 is "None" without data; the patterns follow from index 1 in the order of
    // separatorPatterns().
    QPointer<QComboBox> m_rowSeparatorPopUp;
    QPointer<controls::HVColorWell> m_rowSeparatorColorWell;
    QPointer<QCheckBox> m_rowSeparatorWideCheckbox;
    QPointer<QComboBox> m_columnSeparatorPopUp;
    QPointer<controls::HVColorWell> m_columnSeparatorColorWell;
    QPointer<QCheckBox> m_columnSeparatorTallCheckbox;
    QPointer<controls::HVColorWell> m_rowColorWell;
    QPointer<controls::HVColorWell> m_rowTopBorderColorWell;
    // Each border's field and stepper show one thickness together: a common value appears in both,
    // while differing values empty the field and put the stepper in step mode.
    QPointer<controls::HVTextField> m_rowTopBorderThicknessField;
    QPointer<QSpinBox> m_rowTopBorderThicknessStepper;
    QPointer<controls::HVColorWell> m_rowBottomBorderColorWell;
    QPointer<controls::HVTextField> m_rowBottomBorderThicknessField;
    QPointer<QSpinBox> m_rowBottomBorderThicknessStepper;
    QPointer<controls::HVColorWell> m_rowLeftBorderColorWell;
    QPointer<controls::HVTextField> m_rowLeftBorderThicknessField;
    QPointer<QSpinBox> m_rowLeftBorderThicknessStepper;
    QPointer<controls::HVColorWell> m_rowRightBorderColorWell;
    QPointer<controls::HVTextField> m_rowRightBorderThicknessField;
    QPointer<QSpinBox> m_rowRightBorderThicknessStepper;
    QPointer<QComboBox> m_cellHorizontalAlignmentPopUp;
};

} // namespace inspector
