#pragma once

#include "controls/lists/OutlineView.h"

#include <limits>

namespace controls {

class HVOutlineViewDataSource;
class HVOutlineViewDelegate;

// The outline of the application's hierarchical lists. Return creates, Tab
// indents, Shift-Tab unindents, Space expands or collapses and Delete removes,
// each switched on by what the data source and delegate answer (an
// HVOutlineViewDataSource, an HVOutlineViewDelegate). Clicks start editing a
// row's title only as the user defaults allow; right and Control clicks
// select the row under the pointer; the cells can start further left.
class HVOutlineView : public OutlineView {
    Q_OBJECT
public:
    static constexpr int NotFound = std::numeric_limits<int>::max();

    explicit HVOutlineView(QWidget* parent = nullptr);
    ~HVOutlineView() override;

    // Both recompute the capability flags.
    void setDataSource(OutlineViewDataSource* dataSource) override;
    void setDelegate(OutlineViewDelegate* delegate) override;

    bool allowsDeletion() const { return m_allowsDeletion; }
    void setAllowsDeletion(bool allows) { m_allowsDeletion = allows; }
    // Kept for the owner; the outline does not read it.
    bool confirmsDeletion() const { return m_confirmsDeletion; }
    void setConfirmsDeletion(bool confirms) { m_confirmsDeletion = confirms; }
    bool allowsIndenting() const { return m_allowsIndenting; }
    void setAllowsIndenting(bool allows) { m_allowsIndenting = allows; }
    bool allowsCreationOfNewItems() const { return m_allowsCreationOfNewItems; }
    void setAllowsCreationOfNewItems(bool allows) { m_allowsCreationOfNewItems = allows; }
    // Points the cells and the triangles start further left.
    double cellInsetReduction() const { return m_cellInsetReduction; }
    void setCellInsetReduction(double reduction);

    // The first and last row whose item the delegate does not call a group
    // item; NotFound without such rows.
    int indexOfFirstNonGroupItem() const;
    int indexOfLastNonGroupItem() const;

    QRect frameOfCellAtColumnRow(int column, int row) const override;
    QRect frameOfOutlineCellAtRow(int row) const override;

    bool validateProposedFirstResponderForEvent(QWidget* responder, const QMouseEvent* event) override;
    QMenu* menuForEvent(const QMouseEvent& event) override;

    Q_INVOKABLE void createNewItem(QObject* sender);
    Q_INVOKABLE void indentSelectedItems(QObject* sender);
    Q_INVOKABLE void unindentSelectedItems(QObject* sender);
    Q_INVOKABLE void toggleExpandCollapseOnSelectedItems(QObject* sender);
    Q_INVOKABLE void deleteBackward(QObject* sender);

protected:
    void rightMouseDown(QMouseEvent* event) override;
    void keyDown(QKeyEvent* event) override;
    void keyUp(QKeyEvent* event) override;

private:
    HVOutlineViewDataSource* hvDataSource() const;
    HVOutlineViewDelegate* hvDelegate() const;
    int insetReduction() const;

    bool m_allowsDeletion = false;
    bool m_confirmsDeletion = false;
    bool m_allowsIndenting = false;
    bool m_allowsCreationOfNewItems = false;
    double m_cellInsetReduction = 0;
};

} // namespace controls
