#pragma once

#include "controls/lists/TableViewProtocols.h"
#include "project/EmbeddedGalleryController.h"

#include <QPointer>
#include <QStringList>

namespace controls {
class TableView;
}

namespace galleries {

// The Insert popover's Date and Time page: the moment it was set up in
// eight renderings, dates and times in the system formatter's styles, one a
// row. Choosing types the row's text, as it stands, where the canvas takes
// text; the remembered styles of Insert › Date and Insert › Time stay.
class InsertDateTimeController : public project::EmbeddedGalleryController,
                                 public controls::TableViewDataSource,
                                 public controls::TableViewDelegate {
    Q_OBJECT
public:
    explicit InsertDateTimeController(project::EmbeddedGalleryControllerDelegate* delegate,
                                      QObject* parent = nullptr);
    ~InsertDateTimeController() override;

    // The renderings of the moment, in row order.
    static QStringList dateTimeChoicesForMoment(const QDateTime& moment);

    QWidget* view() override;
    controls::TableView* dateTimeTableView() const { return m_dateTimeTableView; }
    const QStringList& dateTimeChoices() const { return m_dateTimeChoices; }
    void setDateTimeChoices(const QStringList& choices);

    void setupUI() override;
    void willShow() override;
    // Also the table's double-click action.
    Q_INVOKABLE void choose(QObject* sender) override;

    int numberOfRowsInTableView(controls::TableView* tableView) override;
    QWidget* tableViewViewForTableColumnRow(controls::TableView* tableView, controls::TableColumn* column,
                                            int row) override;
    bool respondsToTableViewSelectionDidChange() const override { return true; }
    void tableViewSelectionDidChange(controls::TableView* tableView) override;

private:
    QPointer<QWidget> m_view;
    QPointer<controls::TableView> m_dateTimeTableView;
    QStringList m_dateTimeChoices;
};

} // namespace galleries
