#pragma once

#include "inspector/collections/FigureCollectionInspectorController.h"

#include <utility>

class QEvent;

namespace inspector {

// The table module, with buttons that insert and remove rows and columns
// around the selected cells through the canvas's table commands. Alt turns
// the insert buttons to below and after; Shift only shows that the table
// will grow, since the commands read it themselves.
class FigureTableInspectorController : public FigureCollectionInspectorController {
    Q_OBJECT
public:
    FigureTableInspectorController();
    ~FigureTableInspectorController() override;

    Q_INVOKABLE void showTablePopover(QObject* sender) { showPopover(sender); }
    // Alt at the click decides, whatever the button shows.
    Q_INVOKABLE void insertRow(QObject* sender);
    Q_INVOKABLE void insertColumn(QObject* sender);
    Q_INVOKABLE void removeRow(QObject* sender);
    Q_INVOKABLE void removeColumn(QObject* sender);
    // The flags-changed event, or none (Alt and Shift then count as released).
    void applicationKeyFlagsChanged(const QEvent* event);

    // Against the first inspected table: nothing goes above a header row,
    // below a footer row, before a header column or after a footer column.
    bool canInsertRowAbove() const;
    bool canInsertRowBelow() const;
    bool canInsertColumnBefore() const;
    bool canInsertColumnAfter() const;

    QPushButton* insertRowButton() const { return m_insertRowButton; }
    QPushButton* insertColumnButton() const { return m_insertColumnButton; }
    QPushButton* removeRowButton() const { return m_removeRowButton; }
    QPushButton* removeColumnButton() const { return m_removeColumnButton; }

protected:
    void addOwnControls(QWidget* view, int x) override;
    void refreshOwnControls() override;

private:
    enum class Side { Before, After };
    bool canInsertRow(Side side) const;
    bool canInsertColumn(Side side) const;
    // The row and the column rule at once, from one look at the selection.
    std::pair<bool, bool> canInsert(Side rowSide, Side columnSide) const;
    void showInsertButtons(bool alt, bool shift);

    QPointer<QPushButton> m_insertRowButton;
    QPointer<QPushButton> m_insertColumnButton;
    QPointer<QPushButton> m_removeRowButton;
    QPointer<QPushButton> m_removeColumnButton;
    // Alt as 2 plus Shift as 1, as the insert buttons show it; -1 before.
    int m_shownKeysState = -1;
};

} // namespace inspector
