#pragma once

#include "controls/lists/HVTableView.h"
#include "controls/lists/HVTableViewProtocols.h"
#include "project/EmbeddedGalleryController.h"

#include <QComboBox>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace galleries {

// The Insert popover's page of document templates: a pop-up of the
// repositories and the templates of the chosen one, by name. Choosing one
// asks the window's canvas for a new document made from it. Main thread
// only.
class InstantDocumentController : public project::EmbeddedGalleryController,
                                  public controls::HVTableDataSource,
                                  public controls::HVTableViewDelegate {
    Q_OBJECT
public:
    // The repository whose templates were listed last, kept across launches.
    static inline const QString kLastInstantDocumentRepositoryKey =
        QStringLiteral("Last Instant Document Repository");
    static inline const QString kMainCellIdentifier = QStringLiteral("MainCell");

    explicit InstantDocumentController(project::EmbeddedGalleryControllerDelegate* delegate,
                                       QObject* parent = nullptr);
    ~InstantDocumentController() override;

    QWidget* view() override;
    void setupUI() override;
    void willShow() override;
    void willClose() override;
    Q_INVOKABLE void choose(QObject* sender) override;
    // The pop-up's action: lists the templates of its selected repository.
    Q_INVOKABLE void takeRepositoryFrom(QObject* sender);

    QComboBox* repositoriesPopUp() const { return m_repositoriesPopUp; }
    controls::HVTableView* instantDocumentTableView() const { return m_instantDocumentTableView; }
    // The listed templates' full paths in display order; none before the
    // first listing and after the page closes.
    std::optional<QStringList> instantDocumentFilePaths() const { return m_instantDocumentFilePaths; }

    int numberOfRowsInTableView(controls::TableView* tableView) override;
    QWidget* tableViewViewForTableColumnRow(controls::TableView* tableView, controls::TableColumn* column,
                                            int row) override;
    bool respondsToTableViewSelectionDidChange() const override { return true; }
    void tableViewSelectionDidChange(controls::TableView* tableView) override;

private:
    QPointer<QWidget> m_view;
    QPointer<QComboBox> m_repositoriesPopUp;
    QPointer<controls::HVTableView> m_instantDocumentTableView;
    std::optional<QStringList> m_instantDocumentFilePaths;
};

} // namespace galleries
