#pragma once

#include "controls/lists/TableView.h"

namespace controls {

class HVTableDataSource;
class HVTableViewDelegate;

// The table of the application's lists. A double click on a selected,
// editable cell edits it; Return asks the data source for a new item and
// Delete for removing the selected rows; the delegate sees keys first and
// may take over the context menu and the selection a right click makes.
// The added hooks are those of an HVTableDataSource and HVTableViewDelegate.
class HVTableView : public TableView {
    Q_OBJECT
public:
    explicit HVTableView(QWidget* parent = nullptr);

    // An empty action restores editing on double click.
    void setDoubleAction(const QString& action) override;
    bool sendActionTo(const QString& action, QObject* target) override;

    Q_INVOKABLE void editDoubleClickedCell(QObject* sender);
    Q_INVOKABLE void createNewItem(QObject* sender);
    Q_INVOKABLE void deleteBackward(QObject* sender);

    bool validateProposedFirstResponderForEvent(QWidget* responder, const QMouseEvent* event) override;
    QMenu* menuForEvent(const QMouseEvent& event) override;

protected:
    void rightMouseDown(QMouseEvent* event) override;
    void keyDown(QKeyEvent* event) override;
    void keyUp(QKeyEvent* event) override;

private:
    HVTableDataSource* hvDataSource() const;
    HVTableViewDelegate* hvDelegate() const;
};

} // namespace controls
