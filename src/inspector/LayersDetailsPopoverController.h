#pragma once

#include "inspector/InspectorPopoverController.h"
#include "inspector/LayerItem.h"

#include "controls/lists/HVTableView.h"
#include "controls/lists/HVTableViewProtocols.h"
#include "platform/RunLoop.h"

#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QToolButton>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace canvas {
class IdeaSpaceView;
}

namespace tavlocore {
class TXBaseDrawing;
class TXBaseLayer;
} // namespace tavlocore

namespace inspector {

class LayersCellView;

// The drag type of a layer row within the table: {"row": n} as JSON.
inline const QString kLayersTableInfoType = QStringLiteral("application/x-private.table-info");

// The layers popover of the bar's layers module: the layers of the idea
// space in the active canvas pane, frontmost first. A click makes a layer
// active, Ctrl-click adds or removes layers across which figures are
// selected; rows are renamed, inserted, deleted, dragged into another
// order, and shown, locked or kept from printing, export and presenting by
// their buttons, each change one named undo step. It follows the drawing's
// layer notices, gathered into one reload per turn of the run loop.
class LayersDetailsPopoverController : public InspectorPopoverController,
                                       public controls::HVTableDataSource,
                                       public controls::HVTableViewDelegate {
    Q_OBJECT
public:
    // The restriction bits of a layer.
    static constexpr quint32 kDoesNotPrint = 1;
    static constexpr quint32 kDoesNotExport = 2;
    static constexpr quint32 kDoesNotPresent = 4;
    static constexpr quint32 kLocked = 8;

    // The two states of a row button: index 0 off, index 1 on (tinted).
    using ButtonImages = std::array<QIcon, 2>;

    LayersDetailsPopoverController();
    ~LayersDetailsPopoverController() override;

    void refresh() override;
    void syncTableSelectionFromModel();
    void updateInfoField();
    void reloadLayerItems();
    void drawingLayersChanged();
    void drawingLayersChangedWorker();

    // Table data source and delegate; they answer for the layers table only.
    int numberOfRowsInTableView(controls::TableView* tableView) override;
    QWidget* tableViewViewForTableColumnRow(controls::TableView* tableView, controls::TableColumn* column,
                                            int row) override;
    bool respondsToTableViewRowViewForRow() const override { return true; }
    controls::TableRowView* tableViewRowViewForRow(controls::TableView* tableView, int row) override;
    bool respondsToTableViewSelectionDidChange() const override { return true; }
    void tableViewSelectionDidChange(controls::TableView* tableView) override;
    bool respondsToTableViewPasteboardWriterForRow() const override { return true; }
    QMimeData* tableViewPasteboardWriterForRow(controls::TableView* tableView, int row) override;
    bool respondsToTableViewValidateDropProposedRowProposedDropOperation() const override { return true; }
    Qt::DropAction tableViewValidateDropProposedRowProposedDropOperation(
        controls::TableView* tableView, const controls::DraggingInfo& info, int row,
        controls::TableViewDropOperation operation) override;
    bool respondsToTableViewAcceptDropRowDropOperation() const override { return true; }
    bool tableViewAcceptDropRowDropOperation(controls::TableView* tableView, const controls::DraggingInfo& info,
                                             int row, controls::TableViewDropOperation operation) override;
    // The row actions: "Delete" in each row's context menu.
    bool respondsToTableViewContextMenuForClickedRow() const override { return true; }
    QMenu* tableViewContextMenuForClickedRow(controls::TableView* tableView, int row) override;
    bool respondsToTableViewShouldAutoSelectOnRightMouseDownOnRow() const override { return true; }
    bool tableViewShouldAutoSelectOnRightMouseDownOnRow(controls::TableView*, unsigned) override { return false; }
    Q_INVOKABLE void deleteLayerOfRowItem(QObject* sender);
    Q_INVOKABLE bool validateMenuItem(platform::MenuItem* item);

    Q_INVOKABLE void takeLayerTextFrom(QObject* sender);
    Q_INVOKABLE void layersHandleDoubleClick(QObject* sender);
    Q_INVOKABLE void insertLayerAboveActiveLayer(QObject* sender);
    Q_INVOKABLE void insertLayerBelowActiveLayer(QObject* sender);
    // The name the user gives a new layer; none when cancelled.
    std::optional<QString> askForLayerName();
    Q_INVOKABLE void deleteActiveLayer(QObject* sender);
    void deleteLayer(const std::shared_ptr<tavlocore::TXBaseLayer>& layer);
    Q_INVOKABLE void toggleVisibility(QObject* sender);
    Q_INVOKABLE void toggleLockedRestriction(QObject* sender);
    Q_INVOKABLE void togglePrintRestriction(QObject* sender);
    Q_INVOKABLE void toggleExportRestriction(QObject* sender);
    Q_INVOKABLE void togglePresentRestriction(QObject* sender);

    const LayerItem* itemForLayer(const std::shared_ptr<tavlocore::TXBaseLayer>& layer) const;
    bool isLayerInheritedFromMasterAssetUUID(const std::shared_ptr<tavlocore::TXBaseLayer>& layer,
                                             const QString& masterAssetUUID) const;

    controls::HVTableView* layersTableView() const { return m_layersTableView; }
    QToolButton* insertAboveButton() const { return m_insertAboveButton; }
    QToolButton* insertBelowButton() const { return m_insertBelowButton; }
    QToolButton* deleteButton() const { return m_deleteButton; }
    QLabel* infoField() const { return m_infoField; }
    const std::vector<LayerItem>& layerItems() const { return m_layerItems; }
    std::shared_ptr<tavlocore::TXBaseDrawing> lastActiveDrawing() const { return m_lastActiveDrawing; }
    // The cell of a row, made when the row has none yet.
    LayersCellView* cellAtRow(int row) const;
    // How many times the rows were read again from the drawing.
    int reloadCount() const { return m_reloadCount; }
    const ButtonImages& visibleImages() const { return m_visibleImages; }
    const ButtonImages& lockedImages() const { return m_lockedImages; }

protected:
    QWidget* loadView() override;

private:
    void viewDidLoad();
    canvas::IdeaSpaceView* ideaSpaceView() const;
    bool canEditLayers() const;
    void observeDrawing(const std::shared_ptr<tavlocore::TXBaseDrawing>& drawing);
    void reloadTable();
    void updateButtons();
    void fillCell(LayersCellView& cell, const LayerItem& item) const;
    // The layer of the row holding the view; null for a row out of range.
    std::shared_ptr<tavlocore::TXBaseLayer> layerOfRowHoldingView(QObject* view) const;
    std::shared_ptr<tavlocore::TXBaseLayer> layerAtRow(int row) const;
    void insertLayerAbove(bool above);
    void toggleRestriction(QObject* sender, quint32 restriction, const char* setName, const char* clearName);

    QPointer<controls::HVTableView> m_layersTableView;
    QPointer<QToolButton> m_insertAboveButton;
    QPointer<QToolButton> m_insertBelowButton;
    QPointer<QToolButton> m_deleteButton;
    QPointer<QLabel> m_infoField;
    std::shared_ptr<tavlocore::TXBaseDrawing> m_lastActiveDrawing;
    std::vector<LayerItem> m_layerItems;
    unsigned m_suppressSelectionChangeDepth = 0;
    ButtonImages m_visibleImages;
    ButtonImages m_lockedImages;
    ButtonImages m_printImages;
    ButtonImages m_exportImages;
    ButtonImages m_presentImages;
    QImage m_activeImage;
    int m_reloadCount = 0;
};

} // namespace inspector
