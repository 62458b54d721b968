/*
 * Builds the layers table with its insert and delete buttons and keeps it in step with the drawing
 * of the active canvas view. Data runs from the drawing through reloadLayerItems into
 * m_layerItems, whose index is the table row, then through reloadTable into the cells, and
 * syncTableSelectionFromModel marks the rows last. User clicks go the other way:
 * tableViewSelectionDidChange changes the canvas view's active or selectable layers, then sets the
 * table selection from them again. m_suppressSelectionChangeDepth separates the two directions, so
 * a selection set by code is not taken for a click. Layer notices are queued on the run loop and
 * end in drawingLayersChangedWorker.
 */
#include "inspector/LayersDetailsPopoverController.h"

#include "canvas/IdeaSpaceView.h"
#include "controls/lists/HVTableView.h"
#include "controls/lists/TableColumn.h"
#include "controls/text/CurrentEvent.h"
#include "hvcore/TintedImages.h"
#include "inspector/InspectorModuleController.h"
#include "inspector/LayersCellView.h"
#include "inspector/LayersController.h"
#include "platform/Localization.h"
#include "platform/NotificationCenter.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace inspector {

namespace {

// The key under which the delayed reload is both queued and cancelled; the two calls must use the
// same string.
const QString kWorkerSelector = QStringLiteral("drawingLayersChangedWorker");
constexpr int kRowHeight = 22;

// The layers table: clicks run with their own modifiers (Ctrl-click adds
// layers), and a name is edited by a double click only, so that a click on
// a selected row's name still makes its layer the active one.
class LayersTableView : public controls::HVTableView {
public:
    using controls::HVTableView::HVTableView;

    // Whether the selection now changing comes from the mouse.
    bool isHandlingClick() const { return m_handlingClick; }

    // Refusing a row's title field keeps a press there with the table, where it counts as a row
    // click; other widgets get the base class's answer.
    bool validateProposedFirstResponderForEvent(QWidget* responder, const QMouseEvent* event) override
    {
        if (controls::isRowTitleField(responder))
            return false;
        return controls::HVTableView::validateProposedFirstResponderForEvent(responder, event);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        // Must be made before the base call, because the selection callback can run inside it and
        // reads both the modifiers and the click flag.
        const Click click(*this, *event);
        controls::HVTableView::mousePressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        const Click click(*this, *event);
        controls::HVTableView::mouseReleaseEvent(event);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        const Click click(*this, *event);
        controls::HVTableView::mouseDoubleClickEvent(event);
    }

private:
    // Marks the table as handling a mouse event for as long as the object lives, and puts the
    // event's modifiers in force for currentEventModifiers(). It restores the former flag instead
    // of clearing it, so when one handler runs inside another the inner one leaves the flag true
    // for the outer.
    struct Click {
        Click(LayersTableView& table, const QMouseEvent& event)
            : modifiers(event.modifiers()), table(table), was(table.m_handlingClick)
        {
            table.m_handlingClick = true;
        }
        ~Click() { table.m_handlingClick = was; }
        controls::CurrentEventModifiersScope modifiers;
        LayersTableView& table;
        bool was;
    };
    bool m_handlingClick = false;
};

// A template image in the label colour (off) and in the highlight colour (on).
LayersDetailsPopoverController::ButtonImages buttonImages(const QImage& off, const QImage& on)
{
    const QPalette palette = QApplication::palette();
    auto icon = [](const QImage& image) { return QIcon(QPixmap::fromImage(image)); };
    // The order matters: index 0 is the off image and index 1 the on image, as ButtonImages
    // defines.
    return {icon(hvcore::tintedImageWithColor(off, palette.color(QPalette::ButtonText))),
            icon(hvcore::tintedImageWithColor(on, palette.color(QPalette::Highlight)))};
}

// Takes a button's icon back as an image that can be tinted. It asks for twice the icon size and
// marks the result with ratio 2, so a 16 by 16 icon asks for 32 by 32 pixels and is still drawn 16
// wide.
QImage imageOfButton(const QToolButton* button)
{
    QImage image = button->icon().pixmap(button->iconSize() * 2).toImage();
    image.setDevicePixelRatio(2);
    return image;
}

// The parent owns the button. The tool tip text is the key given to localizedString, so it must
// stay the same as the key in the translations. The tint is taken from the palette at the time of
// the call.
QToolButton* makeBarButton(QWidget* parent, const QString& objectName, const QString& imageName,
                           const char* toolTip)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setAutoRaise(true);
    const QImage image = LayersCellView::buttonTemplateImage(imageName);
    button->setIcon(QIcon(QPixmap::fromImage(
        hvcore::tintedImageWithColor(image, QApplication::palette().color(QPalette::ButtonText)))));
    button->setIconSize(QSize(LayersCellView::kImageSide, LayersCellView::kImageSide));
    button->setToolTip(platform::localizedString(toolTip));
    return button;
}

} // namespace

LayersDetailsPopoverController::LayersDetailsPopoverController()
    : InspectorPopoverController(QStringLiteral("LayersDetailsPopoverController"))
{
}

LayersDetailsPopoverController::~LayersDetailsPopoverController()
{
    // Passing null only removes the observer; its callback captures this and must not outlive the
    // controller.
    observeDrawing(nullptr);
    // A queued reload also captures this, so it is dropped before the members go.
    platform::RunLoop::main().cancelPreviousPerformRequestsWithTarget(this);
    // The QPointer is null once the table has been destroyed; a table that still exists must not
    // go on calling this object.
    if (m_layersTableView) {
        m_layersTableView->setDelegate(nullptr);
        m_layersTableView->setDataSource(nullptr);
    }
}

QWidget* LayersDetailsPopoverController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("LayersDetailsPopover"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);

    // tableViewSelectionDidChange casts the table to LayersTableView without a check, so no other
    // class may be made here.
    m_layersTableView = new LayersTableView(view);
    m_layersTableView->setObjectName(QStringLiteral("layersTableView"));
    m_layersTableView->setHeaderHidden(true);
    m_layersTableView->setRowHeight(kRowHeight);
    m_layersTableView->setAllowsMultipleSelection(true);
    // A click beside the rows leaves the layers as they are, and shows them so.
    m_layersTableView->setAllowsEmptySelection(false);
    // Room for at least six rows: 6 times 22 is 132 pixels.
    m_layersTableView->setMinimumSize(280, kRowHeight * 6);
    auto* column = new controls::TableColumn(LayersCellView::kIdentifier);
    column->setWidth(280);
    m_layersTableView->addTableColumn(column);
    m_layersTableView->registerViewFactoryForIdentifier([] { return new LayersCellView; }, LayersCellView::kIdentifier);
    layout->addWidget(m_layersTableView, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(2);
    m_insertAboveButton = makeBarButton(view, QStringLiteral("insertLayerAboveButton"),
                                        QStringLiteral("InspectorLayersInsertAboveTemplate"), "Insert Layer Above");
    connect(m_insertAboveButton, &QToolButton::clicked, this, [this] { insertLayerAboveActiveLayer(m_insertAboveButton); });
    m_insertBelowButton = makeBarButton(view, QStringLiteral("insertLayerBelowButton"),
                                        QStringLiteral("InspectorLayersInsertBelowTemplate"), "Insert Layer Below");
    connect(m_insertBelowButton, &QToolButton::clicked, this, [this] { insertLayerBelowActiveLayer(m_insertBelowButton); });
    m_deleteButton = makeBarButton(view, QStringLiteral("deleteLayerButton"),
                                   QStringLiteral("InspectorLayersDeleteTemplate"), "Delete Layer");
    connect(m_deleteButton, &QToolButton::clicked, this, [this] { deleteActiveLayer(m_deleteButton); });
    buttons->addWidget(m_insertAboveButton);
    buttons->addWidget(m_insertBelowButton);
    buttons->addWidget(m_deleteButton);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    m_infoField = new QLabel(view);
    m_infoField->setObjectName(QStringLiteral("layersInfoField"));
    m_infoField->setWordWrap(true);
    layout->addWidget(m_infoField);

    // Comes after the widgets are made, since it sets up the table through m_layersTableView.
    viewDidLoad();
    return view;
}

void LayersDetailsPopoverController::viewDidLoad()
{
    // Rows move within this table only.
    m_layersTableView->setDraggingSourceOperationMaskForLocal(Qt::MoveAction, true);
    m_layersTableView->setDraggingSourceOperationMaskForLocal(Qt::IgnoreAction, false);
    m_layersTableView->setAcceptDrops(true);
    m_layersTableView->setDoubleAction(QStringLiteral("layersHandleDoubleClick:"));
    m_layersTableView->setTarget(this);
    // The rows start empty before the table gets its data source; refresh fills them once there is
    // a drawing.
    m_layerItems.clear();
    m_layersTableView->setDataSource(static_cast<controls::HVTableDataSource*>(this));
    m_layersTableView->setDelegate(static_cast<controls::HVTableViewDelegate*>(this));

    // A cell made only to lend its button icons as templates; it is destroyed when this function
    // returns, and the tinted copies stay in the members. The locked pair is made from two
    // different images, the other pairs from one image in two colours.
    const LayersCellView prototype;
    m_visibleImages = buttonImages(imageOfButton(prototype.visibleButton()), imageOfButton(prototype.visibleButton()));
    m_lockedImages = buttonImages(LayersCellView::buttonTemplateImage(QStringLiteral("InspectorLayersLockedTemplate")),
                                  imageOfButton(prototype.lockedButton()));
    m_printImages = buttonImages(imageOfButton(prototype.printButton()), imageOfButton(prototype.printButton()));
    m_exportImages = buttonImages(imageOfButton(prototype.exportButton()), imageOfButton(prototype.exportButton()));
    m_presentImages = buttonImages(imageOfButton(prototype.presentButton()), imageOfButton(prototype.presentButton()));
    m_activeImage = hvcore::tintedImageWithColor(
        LayersCellView::buttonTemplateImage(QStringLiteral("InspectorLayersActiveTemplate")),
        QApplication::palette().color(QPalette::Highlight));
}

// Returns the first canvas view among the filtered objects, or null when there is none, so callers
// check the result before use. The metatype test skips values that hold no QObject pointer.
canvas::IdeaSpaceView* LayersDetailsPopoverController::ideaSpaceView() const
{
    // The module's one filtered object is the active canvas view.
    for (const QVariant& object : filteredObjects())
        if (object.metaType().flags().testFlag(QMetaType::PointerToQObject))
            if (auto* shown = qobject_cast<canvas::IdeaSpaceView*>(object.value<QObject*>()))
                return shown;
    return nullptr;
}

// False without a canvas view, without a drawing, or for a read-only drawing. Drags and drops ask
// this as well as the buttons.
bool LayersDetailsPopoverController::canEditLayers() const
{
    canvas::IdeaSpaceView* shown = ideaSpaceView();
    const auto drawing = shown ? shown->drawing() : nullptr;
    return drawing && !drawing->isReadOnly();
}

// Refresh

void LayersDetailsPopoverController::observeDrawing(const std::shared_ptr<tavlocore::TXBaseDrawing>& drawing)
{
    // The old drawing's observer goes before the pointer is replaced, because removal needs that
    // drawing's own notification center. Holding the drawing by shared_ptr keeps it alive until
    // then.
    if (m_lastActiveDrawing)
        m_lastActiveDrawing->notificationCenter()->removeObserver(this, tavlocore::kTXDrawingLayersChanged,
                                                                 m_lastActiveDrawing.get());
    m_lastActiveDrawing = drawing;
    if (m_lastActiveDrawing)
        m_lastActiveDrawing->notificationCenter()->addObserver(
            this, tavlocore::kTXDrawingLayersChanged, m_lastActiveDrawing.get(),
            [this](const platform::Notification&) { drawingLayersChanged(); });
}

void LayersDetailsPopoverController::refresh()
{
    // Called for its effect, not its result: the steps below need the table and buttons that
    // loadView makes.
    view();
    canvas::IdeaSpaceView* shown = ideaSpaceView();
    const auto drawing = shown ? shown->drawing() : nullptr;
    // The layers are read again only for another drawing, or for none; changes within the same
    // drawing arrive through its notice.
    if (m_lastActiveDrawing != drawing) {
        observeDrawing(drawing);
        reloadLayerItems();
    }
    // A name being typed keeps its field.
    QWidget* focused = QApplication::focusWidget();
    // Only a text field inside this popover counts; typing elsewhere in the application does not
    // hold back the table.
    const bool editing = focused && view()->isAncestorOf(focused)
        && (qobject_cast<QLineEdit*>(focused) || qobject_cast<QTextEdit*>(focused));
    if (!editing) {
        // The rows must be up to date before the selection, which is set by row index.
        reloadTable();
        syncTableSelectionFromModel();
    }
    updateButtons();
}

void LayersDetailsPopoverController::updateButtons()
{
    canvas::IdeaSpaceView* shown = ideaSpaceView();
    const auto drawing = shown ? shown->drawing() : nullptr;
    const LayerItem* active = shown ? itemForLayer(shown->activeLayer()) : nullptr;
    const bool editable = canEditLayers();
    // Two layers are needed so that one remains after a delete. An active layer inherited from the
    // master template cannot be deleted; when the active layer has no item, only the count and the
    // editing right decide.
    m_deleteButton->setEnabled(editable && drawing && drawing->layers().size() >= 2
                               && !(active && active->isInheritedFromMasterTemplate()));
    m_insertAboveButton->setEnabled(editable);
    m_insertBelowButton->setEnabled(editable);
}

// Rebuilds the row items from the drawing, frontmost first, and leaves them empty without one. The
// table is not touched, so callers follow with reloadTable. Pointers got from itemForLayer are
// invalid afterwards.
void LayersDetailsPopoverController::reloadLayerItems()
{
    ++m_reloadCount;
    m_layerItems.clear();
    canvas::IdeaSpaceView* shown = ideaSpaceView();
    const auto drawing = shown ? shown->drawing() : nullptr;
    if (!drawing)
        return;
    const QString master = drawing->masterTemplateAssetUUID();
    for (const auto& layer : drawing->layersFrontToBack()) {
        LayerItem item = LayerItem::itemWithLayer(layer);
        item.setInheritedFromMasterTemplate(isLayerInheritedFromMasterAssetUUID(layer, master));
        m_layerItems.push_back(std::move(item));
    }
}

void LayersDetailsPopoverController::reloadTable()
{
    // Filling or reloading the table may report a selection change, which must not alter the
    // active layer.
    ++m_suppressSelectionChangeDepth;
    // Only the number of rows is compared. When five layers are put in another order there are
    // still five rows, and the cells are refilled from the new items.
    if (m_layersTableView->numberOfRows() == int(m_layerItems.size())) {
        // The same rows: their cells are filled again where they stand, so
        // a click being handled keeps the widget under the pointer.
        // A name being typed is left as it is.
        const auto [first, last] = m_layersTableView->visibleRowRange();
        for (int row = first; row <= last; ++row) {
            // The false asks for no new cell, so a row without one gives null and is skipped.
            auto* cell = qobject_cast<LayersCellView*>(m_layersTableView->viewAtColumnRowMakeIfNecessary(0, row, false));
            if (cell && !cell->textField()->hasFocus())
                fillCell(*cell, m_layerItems[std::size_t(row)]);
        }
        m_layersTableView->tile();
        m_layersTableView->viewport()->update();
    } else {
        m_layersTableView->reloadData();
    }
    --m_suppressSelectionChangeDepth;
}

// Compares layer pointers, not identifiers. The result points into m_layerItems and lasts only
// until the next reloadLayerItems; null means the layer has no row.
const LayerItem* LayersDetailsPopoverController::itemForLayer(const std::shared_ptr<tavlocore::TXBaseLayer>& layer) const
{
    for (const LayerItem& item : m_layerItems)
        if (item.layer() == layer)
            return &item;
    return nullptr;
}

// A layer counts as inherited when the master drawing has a layer with the same identifier. An
// empty UUID, or a library, organizer, asset or master drawing that cannot be had, gives false.
bool LayersDetailsPopoverController::isLayerInheritedFromMasterAssetUUID(
    const std::shared_ptr<tavlocore::TXBaseLayer>& layer, const QString& masterAssetUUID) const
{
    if (!layer || masterAssetUUID.isEmpty())
        return false;
    const auto library = assetLibrary();
    tavlocore::TXOrganizerItemManager* organizer = organizerItemManager();
    if (!library || !organizer)
        return false;
    const auto asset = library->assetWithUUID(masterAssetUUID);
    const auto master = asset ? organizer->weakDrawingWithAsset(asset) : nullptr;
    return master && master->layerWithIdentifier(layer->identifier());
}

std::shared_ptr<tavlocore::TXBaseLayer> LayersDetailsPopoverController::layerAtRow(int row) const
{
    // With five items, rows 0 to 4 give a layer; -1, as well as 5 and above, gives null.
    return row >= 0 && row < int(m_layerItems.size()) ? m_layerItems[std::size_t(row)].layer() : nullptr;
}

// Selection

void LayersDetailsPopoverController::syncTableSelectionFromModel()
{
    canvas::IdeaSpaceView* shown = ideaSpaceView();
    QList<int> rows;
    if (shown) {
        const tavlocore::TXLayerSet selectable = shown->effectiveSelectableLayers();
        for (std::size_t row = 0; row < m_layerItems.size(); ++row)
            if (selectable.count(m_layerItems[row].layer()))
                rows.append(int(row));
    }
    // A depth, not a flag: called from tableViewSelectionDidChange it goes from 1 to 2 and back to
    // 1, so the caller's suppression still holds.
    ++m_suppressSelectionChangeDepth;
    // The false replaces the table's selection instead of adding to it, so rows no longer
    // selectable lose their mark.
    m_layersTableView->selectRowIndexesByExtendingSelection(rows, false);
    --m_suppressSelectionChangeDepth;
    updateInfoField();
}

void LayersDetailsPopoverController::updateInfoField()
{
    if (!m_infoField)
        return;
    canvas::IdeaSpaceView* shown = ideaSpaceView();
    const std::size_t count = shown ? shown->effectiveSelectableLayers().size() : 0;
    QPalette palette = m_infoField->palette();
    // With no or one selectable layer the field shows the hint in the placeholder colour; with
    // three it reads "Selecting figures across 3 layers." in the highlight colour.
    if (count < 2) {
        m_infoField->setText(platform::localizedString("Ctrl-click layers to select figures across multiple layers."));
        palette.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::PlaceholderText));
    } else {
        m_infoField->setText(filledLayersFormat("Selecting figures across %lu layers.", {QString::number(count)}));
        palette.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::Highlight));
    }
    m_infoField->setPalette(palette);
}

void LayersDetailsPopoverController::tableViewSelectionDidChange(controls::TableView* tableView)
{
    if (m_suppressSelectionChangeDepth > 0 || tableView != m_layersTableView)
        return;
    auto* table = static_cast<LayersTableView*>(m_layersTableView.data());
    // With several rows selected, selectedRow() need not be the row just clicked, so a mouse click
    // uses clickedRow(). A change without the mouse, or a click with no row, falls back to
    // selectedRow().
    const int row = table->isHandlingClick() && table->clickedRow() >= 0 ? table->clickedRow() : table->selectedRow();
    const auto layer = layerAtRow(row);
    canvas::IdeaSpaceView* shown = ideaSpaceView();
    if (!layer || !shown)
        return;
    if (!controls::currentEventModifiers().testFlag(Qt::ControlModifier)) {
        shown->setActiveLayer(layer);
    } else {
        const auto active = shown->activeLayer();
        // Without an explicit set, the active layer alone is the start. With A active, Ctrl-click
        // on B gives {A, B}, and a second one gives {A}. Ctrl-click on A itself hands the active
        // role to another layer of the set, and does nothing when A is the only one.
        tavlocore::TXLayerSet selectable = shown->selectableLayers().value_or(tavlocore::TXLayerSet{active});
        if (!selectable.count(layer)) {
            selectable.insert(layer);
            shown->setSelectableLayers(selectable);
        } else if (layer != active) {
            selectable.erase(layer);
            shown->setSelectableLayers(selectable);
        } else {
            const auto other = std::find_if(selectable.begin(), selectable.end(),
                                            [&](const auto& each) { return each != active; });
            if (other != selectable.end())
                shown->setActiveLayer(*other);
        }
    }
    // The table has already made its own selection for the click, which may differ from the view's
    // layers, so it is set again from them. Suppression stays on through the module's refresh,
    // which can reach the table again.
    ++m_suppressSelectionChangeDepth;
    syncTableSelectionFromModel();
    if (InspectorModuleController* module = inspectorModuleController())
        module->refresh();
    --m_suppressSelectionChangeDepth;
}

// Layer notices

void LayersDetailsPopoverController::drawingLayersChanged()
{
    // Every notice of one turn comes to one reload.
    platform::RunLoop::main().cancelAndPerformSelector(this, kWorkerSelector, 0,
                                                       [this] { drawingLayersChangedWorker(); });
}

void LayersDetailsPopoverController::drawingLayersChangedWorker()
{
    // Drops a reload still queued, so that a direct call does not lead to a second one for the
    // same change.
    platform::RunLoop::main().cancelPreviousPerformRequestsWithTargetSelectorObject(this, kWorkerSelector, {});
    // The order is fixed: the cells are filled from the new items, and the selection is looked up
    // by their row numbers.
    reloadLayerItems();
    reloadTable();
    syncTableSelectionFromModel();
    // The active layer may have gone with the change.
    updateButtons();
}

} // namespace inspector
