// The rows of the layers popover: their cells, their row views, the row's
// "Delete" item and the buttons that show, lock and restrict a layer.
#include "inspector/LayersDetailsPopoverController.h"

#include "canvas/IdeaSpaceView.h"
#include "controls/lists/HVTableView.h"
#include "controls/lists/TableColumn.h"
#include "controls/text/CurrentEvent.h"
#include "inspector/LayersCellView.h"
#include "inspector/LayersRowView.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/MenuValidation.h"
#include "platform/UndoManager.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"

#include <QLineEdit>
#include <QMenu>

namespace inspector {

// Row n stands for m_layerItems[n], so the row checks in the other methods compare with this same
// size.
int LayersDetailsPopoverController::numberOfRowsInTableView(controls::TableView* tableView)
{
    return tableView == m_layersTableView ? int(m_layerItems.size()) : 0;
}

// Reuse depends on the identifier here being the one that LayersRowView's constructor sets; change
// both together.
controls::TableRowView* LayersDetailsPopoverController::tableViewRowViewForRow(controls::TableView* tableView, int)
{
    if (tableView != m_layersTableView)
        return nullptr;
    if (controls::TableRowView* reused = tableView->makeRowViewWithIdentifier(QStringLiteral("LayersRowView")))
        return reused;
    return new LayersRowView;
}

// Supplies the cell for one row, wires its controls once and then fills it. Another table, another
// column or a row outside the items gets no view.
QWidget* LayersDetailsPopoverController::tableViewViewForTableColumnRow(controls::TableView* tableView,
                                                                       controls::TableColumn* column, int row)
{
    if (tableView != m_layersTableView || !column || column->identifier() != LayersCellView::kIdentifier
        || row < 0 || row >= int(m_layerItems.size()))
        return nullptr;
    auto* cell = qobject_cast<LayersCellView*>(tableView->makeViewWithIdentifier(LayersCellView::kIdentifier));
    if (!cell)
        return nullptr;
    // The property marks a cell that is already wired. Without it each reuse would add another set
    // of connections, and after two uses one click would toggle a layer twice and so change
    // nothing.
    if (!cell->property("layersConnected").toBool()) {
        // A cell is reused for other rows: its controls ask for their row when used.
        cell->setProperty("layersConnected", true);
        QLineEdit* field = cell->textField();
        connect(field, &QLineEdit::editingFinished, this, [this, field] { takeLayerTextFrom(field); });
        // Each button is paired with the method it triggers. The loop below passes the button
        // itself as the sender, from which layerOfRowHoldingView() finds the row at the time of
        // the click.
        const std::pair<QToolButton*, void (LayersDetailsPopoverController::*)(QObject*)> actions[] = {
            {cell->visibleButton(), &LayersDetailsPopoverController::toggleVisibility},
            {cell->lockedButton(), &LayersDetailsPopoverController::toggleLockedRestriction},
            {cell->printButton(), &LayersDetailsPopoverController::togglePrintRestriction},
            {cell->exportButton(), &LayersDetailsPopoverController::toggleExportRestriction},
            {cell->presentButton(), &LayersDetailsPopoverController::togglePresentRestriction},
        };
        for (const auto& [button, action] : actions)
            connect(button, &QToolButton::clicked, this, [this, button, action] { (this->*action)(button); });
    }
    // Done for new and reused cells alike, after the wiring, so a reused cell loses the state of
    // its former row.
    fillCell(*cell, m_layerItems[std::size_t(row)]);
    return cell;
}

// Sets each control in both directions, an image or an empty image, a tip or an empty tip, because
// the cell may still show another layer. A control added to the cell needs the same treatment
// here.
void LayersDetailsPopoverController::fillCell(LayersCellView& cell, const LayerItem& item) const
{
    canvas::IdeaSpaceView* shown = ideaSpaceView();
    const auto& layer = item.layer();
    const auto drawing = layer->drawing();
    const bool editable = canEditLayers();
    const bool active = shown && shown->activeLayer() == layer;
    cell.imageView()->setImage(active ? m_activeImage : QImage());
    cell.imageView()->setToolTip(active ? platform::localizedString("Active Layer") : QString());

    QLineEdit* field = cell.textField();
    const QString name = drawing ? drawing->nameForLayer(layer) : QString();
    field->setText(name.isEmpty() ? platform::localizedString("Unknown") : name);
    // Text set by the program must not count as typing: takeLayerTextFrom() ignores an unmodified
    // field, so a placeholder such as "Unknown" does not become the layer's name.
    field->setModified(false);
    // An inherited layer keeps its name fixed here, while the buttons further down depend on edit
    // rights alone.
    field->setReadOnly(item.isInheritedFromMasterTemplate() || !editable);
    // Shows a long name from its beginning rather than from its end.
    field->setCursorPosition(0);
    cell.inheritedImageView()->setVisible(item.isInheritedFromMasterTemplate());

    const bool hidden = layer->hidden();
    const auto restricted = [&](quint32 restriction) { return layer->isRestrictionEnabledIncludeInherited(restriction, false); };
    struct Look {
        QToolButton* button;
        bool off;
        const ButtonImages& images;
        const char* offTip;
        const char* onTip;
    };
    // A hidden layer counts as off for printing, exporting and presenting too. With hidden true
    // and no restriction set, those three buttons and the visibility button look off, while the
    // lock still shows its own state. Clicking print then changes the restriction, but the button
    // goes on looking off until the layer is shown.
    const Look looks[] = {
        {cell.lockedButton(), restricted(kLocked), m_lockedImages, "Layer is locked", "Layer is unlocked"},
        {cell.visibleButton(), hidden, m_visibleImages, "Layer is hidden", "Layer is visible"},
        {cell.printButton(), hidden || restricted(kDoesNotPrint), m_printImages, "Layer will not print",
         "Layer will print"},
        {cell.exportButton(), hidden || restricted(kDoesNotExport), m_exportImages, "Layer will not export",
         "Layer will export"},
        {cell.presentButton(), hidden || restricted(kDoesNotPresent), m_presentImages, "Layer will not present",
         "Layer will present"},
    };
    for (const Look& look : looks) {
        // Index 0 holds the image for off and 1 the one for on. For the lock, off means locked, so
        // a locked layer takes image 0 and has layerButtonOn set to false.
        look.button->setIcon(look.images[look.off ? 0 : 1]);
        look.button->setToolTip(platform::localizedString(look.off ? look.offTip : look.onTip));
        look.button->setProperty("layerButtonOn", !look.off);
        look.button->setEnabled(editable);
    }
}

// Asks the table to make the cell if there is none yet. The result is null without a table or when
// the view is not a LayersCellView, so callers have to check it.
LayersCellView* LayersDetailsPopoverController::cellAtRow(int row) const
{
    if (!m_layersTableView)
        return nullptr;
    return qobject_cast<LayersCellView*>(m_layersTableView->viewAtColumnRowMakeIfNecessary(0, row, true));
}

// Turns a control inside a cell back into the layer its row shows now. The row is looked up on
// each call because cells move between rows; an object that is not a widget gives null.
std::shared_ptr<tavlocore::TXBaseLayer> LayersDetailsPopoverController::layerOfRowHoldingView(QObject* view) const
{
    auto* widget = qobject_cast<QWidget*>(view);
    return widget && m_layersTableView ? layerAtRow(m_layersTableView->rowForView(widget)) : nullptr;
}

// The row's item

QMenu* LayersDetailsPopoverController::tableViewContextMenuForClickedRow(controls::TableView* tableView, int row)
{
    if (tableView != m_layersTableView || row < 0 || row >= int(m_layerItems.size()))
        return nullptr;
    auto* menu = new QMenu(tableView);
    menu->setObjectName(QStringLiteral("layerRowMenu"));
    // The menu deletes itself once closed, so a caller must not keep the pointer beyond that.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    auto* remove = new platform::MenuItem(menu);
    remove->setTitle(platform::localizedString("Delete"));
    remove->setObjectName(QStringLiteral("deleteLayerRowItem"));
    // This string links the item to its handler and is compared in validateMenuItem(); the two
    // must stay equal or the edit check is passed by.
    remove->setAction(QStringLiteral("deleteLayerOfRowItem:"));
    remove->setTarget(this);
    // Keeps the row number, not the layer; deleteLayerOfRowItem() reads it back and looks up the
    // layer then.
    remove->setRepresentedObject(row);
    menu->addAction(remove);
    connect(menu, &QMenu::aboutToShow, menu, [menu] { platform::updateMenu(menu); });
    // Validated once right away as well, so the item's state is already set before the menu is
    // first shown.
    platform::updateMenu(menu);
    return menu;
}

// Resolves the stored row to a layer only when the item is chosen. deleteLayer() then checks that
// the layer belongs to the shown drawing and asks the user, naming the layer that is about to go.
void LayersDetailsPopoverController::deleteLayerOfRowItem(QObject* sender)
{
    auto* item = qobject_cast<platform::MenuItem*>(sender);
    const int row = item ? item->representedObject().toInt() : -1;
    // The rows may have changed while the menu was open.
    if (m_layersTableView && row < m_layersTableView->numberOfRows())
        deleteLayer(layerAtRow(row));
}

// Judges only the row's own delete item and leaves other items to the base class.
bool LayersDetailsPopoverController::validateMenuItem(platform::MenuItem* item)
{
    if (item && item->action() == QLatin1String("deleteLayerOfRowItem:"))
        return canEditLayers();
    return InspectorPopoverController::validateMenuItem(item);
}

// Row buttons

void LayersDetailsPopoverController::toggleVisibility(QObject* sender)
{
    // A plain click flips this one layer. With Alt held, the click shows this layer and switches
    // all the others together.
    const auto layer = layerOfRowHoldingView(sender);
    canvas::IdeaSpaceView* shown = ideaSpaceView();
    const auto drawing = layer ? layer->drawing() : nullptr;
    if (!layer || !shown || !drawing || !canEditLayers())
        return;
    // Figures of a layer going out of sight do not stay selected.
    if (layer == shown->activeLayer())
        shown->selectNone(this);
    // With three layers, an Alt-click while one or both of the others are visible hides both; the
    // next Alt-click finds none visible and shows both again. The clicked layer ends up visible
    // each time.
    if (controls::currentEventModifiers().testFlag(Qt::AltModifier)) {
        layer->setHidden(false);
        const tavlocore::TXLayerList& layers = drawing->layers();
        // Worked out once before the loop. Asked again inside it, the answer could change as soon
        // as the first layers were hidden.
        const bool othersVisible = std::any_of(layers.begin(), layers.end(),
                                               [&](const auto& each) { return each != layer && !each->hidden(); });
        // Walks a copy of the list, so a change to the drawing's own list during setHidden()
        // cannot upset the iteration.
        for (const auto& each : tavlocore::TXLayerList(layers))
            if (each != layer)
                each->setHidden(othersVisible);
        nameUndoAction("Toggle Layers Visibility");
        return;
    }
    layer->setHidden(!layer->hidden());
    // Read after the flip, so the undo name tells what was just done.
    nameUndoAction(layer->hidden() ? "Hide Layer" : "Show Layer");
}

// Common path of the four restriction buttons: finds the sender's layer, flips one restriction and
// names the undo step with setName or clearName, according to the new state.
void LayersDetailsPopoverController::toggleRestriction(QObject* sender, quint32 restriction, const char* setName,
                                                       const char* clearName)
{
    const auto layer = layerOfRowHoldingView(sender);
    if (!layer || !canEditLayers())
        return;
    // Kept in a variable because the state changes in the next step, while the undo name still has
    // to match the direction taken.
    const bool set = !layer->isRestrictionEnabledIncludeInherited(restriction, false);
    if (set)
        layer->setRestriction(restriction);
    else
        layer->clearRestriction(restriction);
    nameUndoAction(set ? setName : clearName);
}

void LayersDetailsPopoverController::toggleLockedRestriction(QObject* sender)
{
    toggleRestriction(sender, kLocked, "Lock Layer", "Unlock Layer");
    // The layer is looked up again, as toggleRestriction() does not return it. Locking the active
    // layer affects what is selected on it, so the view refreshes its selection.
    const auto layer = layerOfRowHoldingView(sender);
    if (canvas::IdeaSpaceView* shown = ideaSpaceView(); shown && layer && layer == shown->activeLayer())
        shown->refreshSelection();
}

// Printing is permitted while the restriction is clear, so the first click on an unrestricted
// layer sets it and is named "Restrict Layer Printing".
void LayersDetailsPopoverController::togglePrintRestriction(QObject* sender)
{
    toggleRestriction(sender, kDoesNotPrint, "Restrict Layer Printing", "Permit Layer Printing");
}

void LayersDetailsPopoverController::toggleExportRestriction(QObject* sender)
{
    toggleRestriction(sender, kDoesNotExport, "Restrict Layer Exporting", "Permit Layer Exporting");
}

void LayersDetailsPopoverController::togglePresentRestriction(QObject* sender)
{
    toggleRestriction(sender, kDoesNotPresent, "Restrict Layer Presenting", "Permit Layer Presenting");
}

} // namespace inspector
