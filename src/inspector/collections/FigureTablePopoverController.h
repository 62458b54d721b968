/*
 * Declares the popover's control pointers, the actions those controls call and the private methods
 * behind them. The actions take the control that sent them, while the private methods take a Lines
 * value or a cell type, so that one body can serve rows and columns or several regions. The
 * selection is not kept in a field: collections() and items() hand it out on request. What the
 * class does hold is the page labels and weak pointers to its controls.
 */
#pragma once

#include "inspector/InspectorPopoverController.h"
#include "inspector/collections/FigureCollectionInspectorController.h"

#include "controls/SegmentedControl.h"
#include "controls/colour/HVColorWell.h"
#include "controls/text/HVTextField.h"

#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QStringList>

class QTabWidget;

namespace inspector {

// Edits the tables of the Table module's share of the selection on three
// pages: body size and row and column sizes, header and footer lines, and
// the regions' cell styles with the alternating row colour. Where cells are
// selected, the sizes are those of the rows and columns holding them.
class FigureTablePopoverController : public InspectorPopoverController {
    Q_OBJECT
public:
    // The counts and sizes the fields and steppers take.
    static constexpr int kMaximumCount = 10000;
    static constexpr int kMaximumSize = 100000;

    FigureTablePopoverController();
    ~FigureTablePopoverController() override;

    void refresh() override;

    // Q_INVOKABLE puts these actions in the meta-object, where they can be called by the text of
    // their name. The compiler does not check such a text, so renaming an action means searching
    // for its name in strings too.
    Q_INVOKABLE void takeMainTabSwitchFrom(QObject* sender);
    // A count or size has both a text field and a stepper. The sender tells the action which of
    // the two the user changed, and so which one holds the new number.
    Q_INVOKABLE void takeBodyRowsFrom(QObject* sender);
    Q_INVOKABLE void takeBodyColumnsFrom(QObject* sender);
    Q_INVOKABLE void takeRowHeightFrom(QObject* sender);
    Q_INVOKABLE void takeColumnWidthFrom(QObject* sender);
    Q_INVOKABLE void rowFit(QObject* sender);
    Q_INVOKABLE void columnFit(QObject* sender);
    Q_INVOKABLE void rowDistribute(QObject* sender);
    Q_INVOKABLE void columnDistribute(QObject* sender);
    Q_INVOKABLE void takeAutoRowHeightsFrom(QObject* sender);
    // The four toggles cover the header and footer lines. Body cells have no toggle, because a
    // table's body is not an optional region; they appear only among the style actions below.
    Q_INVOKABLE void toggleRowHeader(QObject* sender);
    Q_INVOKABLE void toggleRowFooter(QObject* sender);
    Q_INVOKABLE void toggleColumnHeader(QObject* sender);
    Q_INVOKABLE void toggleColumnFooter(QObject* sender);
    Q_INVOKABLE void storeStyleAsBodyCells(QObject* sender);
    Q_INVOKABLE void storeStyleAsRowHeaderCells(QObject* sender);
    Q_INVOKABLE void storeStyleAsRowFooterCells(QObject* sender);
    Q_INVOKABLE void storeStyleAsColumnHeaderCells(QObject* sender);
    Q_INVOKABLE void storeStyleAsColumnFooterCells(QObject* sender);
    Q_INVOKABLE void toggleAlternatingRowColorEnabled(QObject* sender);
    Q_INVOKABLE void takeAlternatingRowColor(QObject* sender);

    // The page whose label is the segment's; an index without one changes nothing.
    void selectMainTabSegment(int segment);
    QString selectedTabLabel() const;

    // The accessors give plain pointers without passing on ownership. Each returns null while its
    // control has not been made and again after it was destroyed, so callers have to check.
    controls::SegmentedControl* mainTabSegments() const { return m_mainTabSegments; }
    QTabWidget* mainTabView() const { return m_mainTabView; }
    controls::HVTextField* bodyRowsField() const { return m_bodyRowsField; }
    QSpinBox* bodyRowsStepper() const { return m_bodyRowsStepper; }
    controls::HVTextField* bodyColumnsField() const { return m_bodyColumnsField; }
    QSpinBox* bodyColumnsStepper() const { return m_bodyColumnsStepper; }
    controls::HVTextField* rowHeightField() const { return m_rowHeightField; }
    QSpinBox* rowHeightStepper() const { return m_rowHeightStepper; }
    QPushButton* rowFitButton() const { return m_rowFitButton; }
    QPushButton* rowDistributeButton() const { return m_rowDistributeButton; }
    controls::HVTextField* columnWidthField() const { return m_columnWidthField; }
    QSpinBox* columnWidthStepper() const { return m_columnWidthStepper; }
    QPushButton* columnFitButton() const { return m_columnFitButton; }
    QPushButton* columnDistributeButton() const { return m_columnDistributeButton; }
    QCheckBox* autoRowHeightsCheckbox() const { return m_autoRowHeightsCheckbox; }
    QCheckBox* alternatingRowColorEnabledCheckbox() const { return m_alternatingRowColorEnabledCheckbox; }
    controls::HVColorWell* alternatingRowColorColorWell() const { return m_alternatingRowColorColorWell; }
    QCheckBox* rowHeaderCheckbox() const { return m_rowHeaderCheckbox; }
    QCheckBox* rowFooterCheckbox() const { return m_rowFooterCheckbox; }
    QCheckBox* columnHeaderCheckbox() const { return m_columnHeaderCheckbox; }
    QCheckBox* columnFooterCheckbox() const { return m_columnFooterCheckbox; }
    QPushButton* storeStyleAsBodyCellsButton() const { return m_storeStyleAsBodyCellsButton; }
    QPushButton* storeStyleAsRowHeaderCellsButton() const { return m_storeStyleAsRowHeaderCellsButton; }
    QPushButton* storeStyleAsRowFooterCellsButton() const { return m_storeStyleAsRowFooterCellsButton; }
    QPushButton* storeStyleAsColumnHeaderCellsButton() const { return m_storeStyleAsColumnHeaderCellsButton; }
    QPushButton* storeStyleAsColumnFooterCellsButton() const { return m_storeStyleAsColumnFooterCellsButton; }

protected:
    QWidget* loadView() override;

private:
    // Chooses the direction for the methods that work alike on both. A call with Lines::Rows
    // concerns row counts or heights, one with Lines::Columns column counts or widths.
    enum class Lines { Rows, Columns };

    // Both lists are returned by value and have no field here, so an action should fetch its list
    // once and work on that copy throughout.
    SharedCollectionFigureList collections() const;
    SharedFigureList items() const;
    QWidget* makeSizePage(QWidget* parent);
    QWidget* makeHeadersPage(QWidget* parent);
    QWidget* makeStylesPage(QWidget* parent);
    // FigureTablePopoverActions.cpp
    void takeBodyCountFrom(Lines lines, QObject* sender);
    void takeSizeFrom(Lines lines, QObject* sender);
    // Fitting and distributing take no sender, since there is no number to read from a control;
    // the direction is all they need.
    void fitSizes(Lines lines);
    void distributeSizes(Lines lines);
    // The cell type is a plain int, so the compiler accepts any number here. Callers have to pass
    // one of the table's cell types.
    void takeHeaderCountFrom(int cellType, QObject* sender);
    void storeStyleAs(int cellType);
    void refreshCanvasSelection() const;

    // Indexed by segment, counting from 0. With three labels the last segment is 2, and an index
    // of 3 has no label and so selects no page.
    QStringList m_mainTabLabels;
    // The controls belong to their Qt parents. QPointer turns null by itself when a control is
    // destroyed with its view, so none of these fields is left dangling and none may be used to
    // delete a control.
    QPointer<controls::SegmentedControl> m_mainTabSegments;
    QPointer<QTabWidget> m_mainTabView;
    QPointer<controls::HVTextField> m_bodyRowsField;
    QPointer<QSpinBox> m_bodyRowsStepper;
    QPointer<controls::HVTextField> m_bodyColumnsField;
    QPointer<QSpinBox> m_bodyColumnsStepper;
    QPointer<controls::HVTextField> m_rowHeightField;
    QPointer<QSpinBox> m_rowHeightStepper;
    QPointer<QPushButton> m_rowFitButton;
    QPointer<QPushButton> m_rowDistributeButton;
    QPointer<controls::HVTextField> m_columnWidthField;
    QPointer<QSpinBox> m_columnWidthStepper;
    QPointer<QPushButton> m_columnFitButton;
    QPointer<QPushButton> m_columnDistributeButton;
    QPointer<QCheckBox> m_autoRowHeightsCheckbox;
    QPointer<QCheckBox> m_alternatingRowColorEnabledCheckbox;
    QPointer<controls::HVColorWell> m_alternatingRowColorColorWell;
    QPointer<QCheckBox> m_rowHeaderCheckbox;
    QPointer<QCheckBox> m_rowFooterCheckbox;
    QPointer<QCheckBox> m_columnHeaderCheckbox;
    QPointer<QCheckBox> m_columnFooterCheckbox;
    // There are five style buttons but four region check boxes, the body being the one region with
    // a button alone.
    QPointer<QPushButton> m_storeStyleAsBodyCellsButton;
    QPointer<QPushButton> m_storeStyleAsRowHeaderCellsButton;
    QPointer<QPushButton> m_storeStyleAsRowFooterCellsButton;
    QPointer<QPushButton> m_storeStyleAsColumnHeaderCellsButton;
    QPointer<QPushButton> m_storeStyleAsColumnFooterCellsButton;
};

} // namespace inspector
