#pragma once

#include "controls/lists/HVTableViewProtocols.h"
#include "inspector/ProjectSettingsSection.h"
#include "tavlocore/meta/TXCustomVariable.h"

#include <QList>
#include <QPointer>
#include <QUrl>

#include <optional>

#include "controls/lists/HVTableView.h"

#include <QComboBox>
#include <QPushButton>

namespace tavlocore {
class TXRepositoryCustomVariables;
}

namespace inspector {

// The custom variables of the project and of every project, in one table
// whose scope pop-up chooses which are listed, with a CSV import. Changes
// are saved at once by the managers; none is undone from here.
class ProjectCustomVariablesSettings : public ProjectSettingsSection,
                                       public controls::HVTableDataSource,
                                       public controls::HVTableViewDelegate {
    Q_OBJECT
public:
    // The string-encoding number CSV files are read in; 0 is Mac OS Roman.
    static inline const QString kCSVImportEncodingKey = QStringLiteral("CSV Import Encoding");

    explicit ProjectCustomVariablesSettings(ProjectPopoverController& popover);
    ~ProjectCustomVariablesSettings() override;

    // refreshCustomVariables.
    void refresh() override;
    void fillCustomVariables();
    const std::optional<QList<tavlocore::TXCustomVariable>>& customVariables() const { return m_customVariables; }

    Q_INVOKABLE void takeCustomVariablesScope(QObject* sender);
    Q_INVOKABLE void addCustomVariable(QObject* sender);
    Q_INVOKABLE void deleteCustomVariable(QObject* sender);
    Q_INVOKABLE void takeCustomVariableNameFrom(QObject* sender);
    Q_INVOKABLE void takeCustomVariableValueFrom(QObject* sender);
    // Asks for a CSV file in a sheet on the project window.
    Q_INVOKABLE void importCustomVariables(QObject* sender);
    // Each row of exactly a name and a value sets that variable of the
    // scope's manager, or adds it; other rows are skipped. A file that is too
    // large or cannot be read in the chosen encoding imports nothing.
    void importCustomVariablesFromURL(const QUrl& url);

    int selectCustomVariable(const tavlocore::TXCustomVariable& variable);
    int selectCustomVariableWithUUID(const QString& uuid);
    void editCustomVariableWithUUID(const QString& uuid);

    // Table data source and delegate.
    int numberOfRowsInTableView(controls::TableView* tableView) override;
    QWidget* tableViewViewForTableColumnRow(controls::TableView* tableView, controls::TableColumn* column,
                                            int row) override;
    bool respondsToTableViewSelectionDidChange() const override { return true; }
    void tableViewSelectionDidChange(controls::TableView* tableView) override;
    bool respondsToTableViewShouldDeleteRows() const override { return true; }
    bool tableViewShouldDeleteRows(controls::TableView* tableView, const QList<int>& rows) override;
    bool respondsToTableViewRemoveRows() const override { return true; }
    void tableViewRemoveRows(controls::TableView* tableView, const QList<int>& rows) override;

    controls::HVTableView* customVariablesTableView() const { return m_customVariablesTableView; }
    QPushButton* addCustomVariableButton() const { return m_addCustomVariableButton; }
    QPushButton* deleteCustomVariableButton() const { return m_deleteCustomVariableButton; }
    QPushButton* importCustomVariablesButton() const { return m_importCustomVariablesButton; }
    QComboBox* customVariableScope() const { return m_customVariableScope; }

protected:
    QWidget* loadView() override;

private:
    int scopeTag() const;
    bool isScopeEditable() const;
    static tavlocore::TXRepositoryCustomVariables* personalStore();
    void saveManagerOfVariable(const tavlocore::TXCustomVariable& variable);
    void saveScopeManager();
    // The row of the listed variable whose cell holds the widget; -1 for a
    // row that is gone.
    int rowForCellWidget(QWidget* widget) const;
    void refreshButtons();
    void refreshFiguresWithVariables();

    QPointer<controls::HVTableView> m_customVariablesTableView;
    QPointer<QPushButton> m_addCustomVariableButton;
    QPointer<QPushButton> m_deleteCustomVariableButton;
    QPointer<QPushButton> m_importCustomVariablesButton;
    QPointer<QComboBox> m_customVariableScope;
    std::optional<QList<tavlocore::TXCustomVariable>> m_customVariables;
};

} // namespace inspector
