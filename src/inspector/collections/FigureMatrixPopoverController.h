/*
 * Shows the common values of the selected matrices in a set of controls and writes edits back
 * through invokable actions. refresh carries values from the matrices to the controls, and the
 * take methods carry them the other way. Each count or gap has a field and a stepper whose actions
 * end in the one private takeValueFrom. The selection isn't stored here: collections() and items()
 * fetch it anew for each refresh and action.
 */
#pragma once

#include "inspector/InspectorPopoverController.h"
#include "inspector/collections/FigureCollectionInspectorController.h"

#include "controls/text/HVTextField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>

namespace tavlocore {
class TXMatrixLayout;
}

namespace inspector {

// Edits the matrix collections of the Matrix module's share of the
// selection: title, counts of columns and rows, gaps, column widths, the
// alignment of the selected items in their cells and the default text style.
class FigureMatrixPopoverController : public InspectorPopoverController {
    Q_OBJECT
public:
    FigureMatrixPopoverController();
    ~FigureMatrixPopoverController() override;

    // Builds the view if needed, so it may be called before the popover has been shown.
    void refresh() override;

    // This and the accessors below return null until loadView has run and again after the view is
    // destroyed.
    QCheckBox* titleVisibilityCheckbox() const { return m_titleVisibilityCheckbox; }
    controls::HVTextField* columnsField() const { return m_columnsField; }
    QSpinBox* columnsStepper() const { return m_columnsStepper; }
    controls::HVTextField* rowsField() const { return m_rowsField; }
    QSpinBox* rowsStepper() const { return m_rowsStepper; }
    controls::HVTextField* rowVerticalGapField() const { return m_rowVerticalGapField; }
    QSpinBox* rowVerticalGapStepper() const { return m_rowVerticalGapStepper; }
    controls::HVTextField* columnHorizontalGapField() const { return m_columnHorizontalGapField; }
    QSpinBox* columnHorizontalGapStepper() const { return m_columnHorizontalGapStepper; }
    QPushButton* columnDistributeButton() const { return m_columnDistributeButton; }
    QComboBox* cellHorizontalAlignmentPopUp() const { return m_cellHorizontalAlignmentPopUp; }
    QComboBox* cellVerticalAlignmentPopUp() const { return m_cellVerticalAlignmentPopUp; }
    QPushButton* setDefaultTextStyleButton() const { return m_setDefaultTextStyleButton; }
    QPushButton* spreadTextStyleButton() const { return m_spreadTextStyleButton; }

    // loadView refers to these methods by strings such as "columnDistribute:", so renaming one
    // means changing its string too; the compiler doesn't check that they match.
    Q_INVOKABLE void takeTitleVisibilityFrom(QObject* sender);
    Q_INVOKABLE void takeNumberOfColumnsFrom(QObject* sender);
    Q_INVOKABLE void takeNumberOfRowsFrom(QObject* sender);
    Q_INVOKABLE void takeRowVerticalGapFrom(QObject* sender);
    Q_INVOKABLE void takeColumnHorizontalGapFrom(QObject* sender);
    // The sender is ignored, as the selection alone decides which columns change.
    Q_INVOKABLE void columnDistribute(QObject* sender);
    Q_INVOKABLE void takeCellHorizontalAlignmentFrom(QObject* sender);
    Q_INVOKABLE void takeCellVerticalAlignmentFrom(QObject* sender);
    Q_INVOKABLE void storeStyleAsPlaceholder(QObject* sender);
    Q_INVOKABLE void copyStyleToTextFigures(QObject* sender);

protected:
    QWidget* loadView() override;

private:
    // The counts and gaps the fields and steppers take.
    static constexpr int kMaximumCount = 100;
    // The lower limits, 1 for a count and 0 for a gap, are not kept here but in takeValueFrom and
    // refreshCollection, which have to agree.
    static constexpr int kMaximumGap = 1000;
    // takeValueFrom switches over this twice without a default, once for the undo name and field
    // and once per matrix to read, with a third switch to write. A new enumerator needs a case in
    // each.
    enum class Value { Columns, Rows, RowGap, ColumnGap };

    SharedCollectionFigureList collections() const;
    SharedFigureList items() const;
    void refreshCollection();
    void refreshItems();
    // The four count and gap commands.
    void takeValueFrom(Value value, QObject* sender);
    // True sets the vertical alignment, false the horizontal one.
    void takeCellAlignmentFrom(bool vertical, QObject* sender);

    // The view owns the widgets; these guarded pointers just watch them and turn null when they
    // are deleted.
    QPointer<QCheckBox> m_titleVisibilityCheckbox;
    QPointer<controls::HVTextField> m_columnsField;
    QPointer<QSpinBox> m_columnsStepper;
    QPointer<controls::HVTextField> m_rowsField;
    QPointer<QSpinBox> m_rowsStepper;
    QPointer<controls::HVTextField> m_rowVerticalGapField;
    QPointer<QSpinBox> m_rowVerticalGapStepper;
    QPointer<controls::HVTextField> m_columnHorizontalGapField;
    QPointer<QSpinBox> m_columnHorizontalGapStepper;
    QPointer<QPushButton> m_columnDistributeButton;
    QPointer<QComboBox> m_cellHorizontalAlignmentPopUp;
    QPointer<QComboBox> m_cellVerticalAlignmentPopUp;
    QPointer<QPushButton> m_setDefaultTextStyleButton;
    QPointer<QPushButton> m_spreadTextStyleButton;
};

// The matrix layout of a collection, none for other kinds.
tavlocore::TXMatrixLayout* matrixLayoutOf(const tavlocore::TXCollectionFigure* collection);

} // namespace inspector
