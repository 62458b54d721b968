#pragma once

#include "controls/lists/HVTableViewProtocols.h"
#include "inspector/ProjectSettingsSection.h"
#include "tavlocore/meta/TXReferenceType.h"

#include <QList>
#include <QPointer>
#include <QStringList>

#include <optional>

#include "controls/lists/HVTableView.h"

#include <QComboBox>
#include <QPushButton>

namespace tavlocore {
class TXRepositoryReferenceTypes;
}

namespace inspector {

// The reference types of the project and of every project, in one table
// whose scope pop-up chooses which are listed. Changes are saved at once
// by the managers; none is undone from here.
class ProjectReferenceTypesSettings : public ProjectSettingsSection,
                                      public controls::HVTableDataSource,
                                      public controls::HVTableViewDelegate {
    Q_OBJECT
public:
    // The counter of the colours given to new reference types, in turn.
    static inline const QString kReferenceTypeColorIndexKey = QStringLiteral("Reference Type Color Index");
    static const QStringList& referenceTypeColorPalette();

    explicit ProjectReferenceTypesSettings(ProjectPopoverController& popover);
    ~ProjectReferenceTypesSettings() override;

    // refreshReferences.
    void refresh() override;
    void fillReferenceTypes();
    // What the table lists, in its order; none before the first fill.
    const std::optional<QList<tavlocore::TXReferenceType>>& referenceTypes() const { return m_referenceTypes; }

    Q_INVOKABLE void takeReferenceTypesScope(QObject* sender);
    Q_INVOKABLE void addReferenceType(QObject* sender);
    Q_INVOKABLE void deleteReferenceType(QObject* sender);
    Q_INVOKABLE void takeReferenceVisibleFrom(QObject* sender);
    Q_INVOKABLE void takeReferenceNameFrom(QObject* sender);
    Q_INVOKABLE void takeReferenceColorFrom(QObject* sender);

    // The row it now has as the only selected one, scrolled into view; -1
    // (nothing selected) when it is not listed.
    int selectReferenceType(const tavlocore::TXReferenceType& type);
    int selectReferenceTypeWithUUID(const QString& uuid);
    // Selects it and starts editing its name with the text selected.
    void editReferenceTypeWithUUID(const QString& uuid);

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

    controls::HVTableView* referencesTableView() const { return m_referencesTableView; }
    QPushButton* addReferenceButton() const { return m_addReferenceButton; }
    QPushButton* deleteReferenceButton() const { return m_deleteReferenceButton; }
    QComboBox* referenceTypeScope() const { return m_referenceTypeScope; }

protected:
    QWidget* loadView() override;

private:
    int scopeTag() const;
    bool isScopeEditable() const;
    // The personal repository's store; null without one.
    static tavlocore::TXRepositoryReferenceTypes* personalStore();
    bool isHidden(const tavlocore::TXReferenceType& type) const;
    void saveManagerOfType(const tavlocore::TXReferenceType& type);
    void saveScopeManager();
    // The listed type whose cell holds the widget; none for a row that is gone.
    std::optional<tavlocore::TXReferenceType> typeForCellWidget(QWidget* widget) const;
    void refreshButtons();

    QPointer<controls::HVTableView> m_referencesTableView;
    QPointer<QPushButton> m_addReferenceButton;
    QPointer<QPushButton> m_deleteReferenceButton;
    QPointer<QComboBox> m_referenceTypeScope;
    std::optional<QList<tavlocore::TXReferenceType>> m_referenceTypes;
};

} // namespace inspector
