#pragma once

#include "controls/SegmentedControl.h"
#include "controls/lists/HVTableView.h"
#include "controls/lists/HVTableViewProtocols.h"
#include "platform/NotificationCenter.h"
#include "tavlocore/library/TXAsset.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QLineEdit;
class QMimeData;

namespace platform {
class MenuItem;
class Pasteboard;
} // namespace platform

namespace tavlocore {
class TXAssetLibrary;
class TXBaseDrawing;
class TXOrganizerItemManager;
class TXProject;
} // namespace tavlocore

namespace project {

class ContentController;
class ProjectController;

// Pasteboard type of a dragged or copied master row: a property list
// {"row": n}.
inline const QString kMastersTableInfoPboardType = QStringLiteral("private.table-info");

// The masters panel that takes the organizer's place in the sidebar: the
// project's master idea spaces and master stencils, one list per tab, with
// adding, copying, reordering, renaming, deleting and saving them to a
// tagged set of the personal templates. Selecting a master opens it.
class MastersController : public QObject,
                          public controls::HVTableDataSource,
                          public controls::HVTableViewDelegate {
    Q_OBJECT
public:
    explicit MastersController(QObject* parent = nullptr);
    ~MastersController() override;

    static MastersController* defaultViewController(QObject* parent = nullptr);
    QWidget* view();

    virtual void projectOpening(ProjectController* controller);
    virtual void projectClosing();
    ProjectController* projectController() const { return m_projectController; }
    void validateControls() {}
    void viewWillAppear();
    void themeChanged();

    // Tabs: 0 master idea spaces, 1 master stencils.
    void showMasterIdeaSpaces();
    void showMasterStencils();
    int selectedSegment() const;
    Q_INVOKABLE void takeMastersTabSelectionFrom(QObject* sender);

    // Selects the master (deselecting for none or one not listed) and
    // makes the list the first responder; opening follows the selection.
    void selectAsset(const tavlocore::TXAssetPointer& asset);
    // The tab and the row of a master the window opened by itself: shown
    // without opening anything.
    void reflectTab(int segment);
    void reflectAsset(const tavlocore::TXAssetPointer& asset);
    tavlocore::TXAssetPointer selectedAsset() const;
    tavlocore::TXAssetPointer masterAsset() const;
    bool isShowingTemplates() const;
    void reloadResults();
    const tavlocore::TXAssetList& resultingMasterAssets() const { return m_resultingMasterAssets; }

    Q_INVOKABLE void done(QObject* sender);

    // Commands of the menu, the context menu and the keys.
    Q_INVOKABLE void copy(QObject* sender);
    Q_INVOKABLE void paste(QObject* sender);
    Q_INVOKABLE void duplicate(QObject* sender);
    Q_INVOKABLE void delete_(QObject* sender);
    Q_INVOKABLE void rename(QObject* sender);
    Q_INVOKABLE void takeTitleFrom(QObject* sender);
    Q_INVOKABLE void handleDoubleClick(QObject* sender);
    Q_INVOKABLE void editMasterOfSelected(QObject* sender = nullptr);
    Q_INVOKABLE void saveToTheme(QObject* sender);
    void openSelectedMasterAsset();
    void openSelectedMasterAssetInPrimaryView();
    void openSelectedMasterAssetInSecondaryView();
    void openSelectedMasterAssetInPrimaryView(bool primary);
    Q_INVOKABLE bool validateMenuItem(platform::MenuItem* item);

    // Adding masters, also asked by the Add popover and the gallery page.
    Q_INVOKABLE void addIdeaSpace(QObject* sender);
    std::shared_ptr<tavlocore::TXBaseDrawing> addIdeaSpaceAndSelect(bool select);
    Q_INVOKABLE void addIdeaSpaceWithCurrentStyle(QObject* sender);
    Q_INVOKABLE bool addIdeaSpaceWithIdeaSpaceTemplateAsset(tavlocore::TXAssetPointer templateAsset);
    Q_INVOKABLE void addIdeaSpaceViaGallery(QObject* sender);

    // The view's parts.
    controls::HVTableView* mastersTableView() const { return m_mastersTableView; }
    controls::SegmentedControl* masterTabSegments() const { return m_masterTabSegments; }
    QWidget* headerView() const { return m_headerView; }
    QLabel* headerTitle() const { return m_headerTitle; }
    QPushButton* doneButton() const { return m_doneButton; }

    // The image a row shows: the preview, with the linked-master badge when
    // the master follows another master.
    QImage rowImageForAssetOfSize(const tavlocore::TXAssetPointer& asset, const QSize& size);
    // The master the asset's drawing follows, when it exists in the project.
    tavlocore::TXAssetPointer masterTemplateOfAsset(const tavlocore::TXAssetPointer& asset);

    // Table data source and delegate; each answers only for the masters table.
    int numberOfRowsInTableView(controls::TableView* tableView) override;
    QWidget* tableViewViewForTableColumnRow(controls::TableView* tableView, controls::TableColumn* column,
                                            int row) override;
    bool respondsToTableViewSelectionDidChange() const override { return true; }
    void tableViewSelectionDidChange(controls::TableView* tableView) override;
    bool respondsToTableViewContextMenuForClickedRow() const override { return true; }
    QMenu* tableViewContextMenuForClickedRow(controls::TableView* tableView, int row) override;
    bool respondsToTableViewShouldDeleteRows() const override { return true; }
    bool tableViewShouldDeleteRows(controls::TableView* tableView, const QList<int>& rows) override;
    bool respondsToTableViewRemoveRows() const override { return true; }
    void tableViewRemoveRows(controls::TableView* tableView, const QList<int>& rows) override;
    bool respondsToCreateItemForTableView() const override { return true; }
    void createItemForTableView(controls::TableView* tableView) override;
    bool respondsToTableViewPasteboardWriterForRow() const override { return true; }
    QMimeData* tableViewPasteboardWriterForRow(controls::TableView* tableView, int row) override;
    bool respondsToTableViewValidateDropProposedRowProposedDropOperation() const override { return true; }
    Qt::DropAction tableViewValidateDropProposedRowProposedDropOperation(
        controls::TableView* tableView, const controls::DraggingInfo& info, int row,
        controls::TableViewDropOperation operation) override;
    bool respondsToTableViewAcceptDropRowDropOperation() const override { return true; }
    bool tableViewAcceptDropRowDropOperation(controls::TableView* tableView, const controls::DraggingInfo& info,
                                             int row, controls::TableViewDropOperation operation) override;
    // Whether a master package on the pasteboard was brought in at the row.
    bool tableViewPasteItemsToRowFromPasteboard(controls::TableView* tableView, int row,
                                                const QMimeData* pasteboard);

    // Asset notices of the project.
    void assetAdded(const platform::Notification& notification);
    void assetRemoved(const platform::Notification& notification);
    void assetModified(const platform::Notification& notification);
    void assetLibraryRefreshed(const platform::Notification& notification);
    // How many times the rows were read, for the coalescing to be seen.
    int reloadCount() const { return m_reloadCount; }

private:
    void viewDidLoad();
    std::shared_ptr<tavlocore::TXProject> project() const;
    tavlocore::TXOrganizerItemManager* organizerItemManager() const;
    std::shared_ptr<tavlocore::TXAssetLibrary> assetLibrary() const;
    ContentController* contentController() const;
    platform::Pasteboard& generalPasteboard() const;
    tavlocore::TXAssetPointer assetAtRow(int row) const;
    int rowOfAsset(const tavlocore::TXAssetPointer& asset) const;
    void selectRowsIgnoringSelectionChange(const QList<int>& rows);
    void showTab(int segment);
    tavlocore::TXAssetPointer rootOfTab(int segment) const;
    void delayedReloadResults();
    // The asset and its direct children of each row, for a package.
    tavlocore::TXAssetList packedAssetsOfRows(const QList<int>& rows) const;
    void reorderDraggedRowsToRow(const controls::DraggingInfo& info, int row);
    bool isMastersTable(const controls::TableView* tableView) const;

    bool m_ignoreSelectionDidChange = false;
    QPointer<QWidget> m_view;
    QPointer<QWidget> m_headerView;
    QPointer<QLabel> m_headerTitle;
    QPointer<controls::HVTableView> m_mastersTableView;
    QPointer<controls::SegmentedControl> m_masterTabSegments;
    QPointer<QPushButton> m_doneButton;
    QPointer<QMenu> m_contextMenu;
    // The window owns the panel, so it outlives the panel's use of it.
    ProjectController* m_projectController = nullptr;
    std::shared_ptr<tavlocore::TXProject> m_observedProject;
    tavlocore::TXAssetList m_resultingMasterAssets;
    int m_reloadCount = 0;
};

} // namespace project
