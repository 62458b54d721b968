/*
 * Declares the popover controller that is also data source and delegate of its own two arrowhead
 * tables, which share one set of callbacks and are told apart by pointer. The widgets and row
 * lists are filled in by loadView, so they are null or empty before it has run. refresh then
 * writes the common head and tail values that the table cells read when they are drawn.
 */
#pragma once

#include "inspector/ArrowheadItem.h"
#include "inspector/InspectorPopoverController.h"

#include "controls/SegmentedControl.h"
#include "controls/lists/HVTableView.h"
#include "controls/lists/HVTableViewProtocols.h"
#include "controls/text/HVSlider.h"
#include "controls/text/HVTextField.h"

#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

#include <memory>
#include <vector>

namespace tavlocore {
// The alias Lines holds shared pointers, for which a declaration is enough here; the source file
// includes the full class.
class TXLineFigure;
}

namespace inspector {

// The Line popover: the type, arrowheads and arrowhead size the selected
// lines share, and commands that add a midpoint or a label to each or swap
// its end decorations, each one named undo step. The bar popover, the
// torn-off "Line" panel and the shelf each have an instance.
class FigureLinePopoverController : public InspectorPopoverController,
                                   public controls::HVTableDataSource,
                                   public controls::HVTableViewDelegate {
    Q_OBJECT
public:
    FigureLinePopoverController();
    ~FigureLinePopoverController() override;

    void refresh() override;

    // The controls name these methods as text with a trailing colon, such as "takeLineTypeFrom:",
    // so a rename here has to be carried over to the strings in makeLinePage.
    Q_INVOKABLE void takeLineTypeFrom(QObject* sender);
    Q_INVOKABLE void takeArrowheadScaleFrom(QObject* sender);
    Q_INVOKABLE void takeHeadArrowheadFrom(QObject* sender);
    Q_INVOKABLE void takeTailArrowheadFrom(QObject* sender);
    Q_INVOKABLE void addLineMidpoint(QObject* sender);
    Q_INVOKABLE void addLineLabel(QObject* sender);
    Q_INVOKABLE void swapEndpoints(QObject* sender);

    // The arrowhead tables.
    int numberOfRowsInTableView(controls::TableView* tableView) override;
    QWidget* tableViewViewForTableColumnRow(controls::TableView* tableView, controls::TableColumn* column,
                                            int row) override;
    bool respondsToTableViewSelectionDidChange() const override { return true; }
    void tableViewSelectionDidChange(controls::TableView* tableView) override;

    // The widget accessors return null before loadView has run and again after Qt has deleted the
    // widget.
    QTabWidget* mainTabView() const { return m_mainTabView; }
    controls::SegmentedControl* lineTypeSegments() const { return m_lineTypeSegments; }
    QPushButton* addLineMidpointButton() const { return m_addLineMidpoint; }
    QPushButton* addLineLabelButton() const { return m_addLineLabel; }
    QPushButton* swapEndpointsButton() const { return m_swapEndpoints; }
    controls::HVSlider* arrowheadScaleSlider() const { return m_arrowheadScaleSlider; }
    controls::HVTextField* arrowheadScaleField() const { return m_arrowheadScaleField; }
    controls::HVTableView* arrowheadHeadTableView() const { return m_arrowheadHeadTableView; }
    controls::HVTableView* arrowheadTailTableView() const { return m_arrowheadTailTableView; }
    // The references point into this controller and must not outlive it.
    const std::vector<ArrowheadItem>& headArrowheadItems() const { return m_headArrowheadItems; }
    const std::vector<ArrowheadItem>& tailArrowheadItems() const { return m_tailArrowheadItems; }

protected:
    QWidget* loadView() override;

private:
    using Lines = std::vector<std::shared_ptr<tavlocore::TXLineFigure>>;
    // The line figures among the module's objects, in order.
    Lines lines() const;
    // Returns null for a table that is neither of the two. Callers also compare the result with
    // the address of m_headArrowheadItems to learn which end they have.
    const std::vector<ArrowheadItem>* itemsOfTable(const controls::TableView* tableView) const;
    // The rows' cells asked for again; the rows themselves stay.
    static void reloadRows(controls::HVTableView* table);
    void takeArrowheadFrom(QObject* sender, bool head);
    QWidget* makeLinePage();
    controls::HVTableView* makeArrowheadTable(QWidget* parent, const char* objectName);

    // The widgets belong to their Qt parents, not to this class. QPointer turns null when one is
    // deleted, which the destructor relies on.
    QPointer<QTabWidget> m_mainTabView;
    QPointer<controls::SegmentedControl> m_lineTypeSegments;
    QPointer<QPushButton> m_addLineMidpoint;
    QPointer<QPushButton> m_addLineLabel;
    QPointer<QPushButton> m_swapEndpoints;
    QPointer<controls::HVSlider> m_arrowheadScaleSlider;
    QPointer<controls::HVTextField> m_arrowheadScaleField;
    QPointer<controls::HVTableView> m_arrowheadHeadTableView;
    QPointer<controls::HVTableView> m_arrowheadTailTableView;
    // A row number is an index into this vector, so its order is the order shown.
    std::vector<ArrowheadItem> m_headArrowheadItems;
    // Empty both when no line has a head decoration and when the decorations differ;
    // m_headClassMixed tells the two apart.
    QString m_commonHeadClassName;
    // Taken from the first line whose head decoration can be filled, and false if there is none.
    bool m_commonHeadIsFilled = false;
    std::vector<ArrowheadItem> m_tailArrowheadItems;
    QString m_commonTailClassName;
    bool m_commonTailIsFilled = false;
    // Set when two lines have different, non-empty head decorations. A line without one does not
    // set it.
    bool m_headClassMixed = false;
    bool m_tailClassMixed = false;
};

} // namespace inspector
