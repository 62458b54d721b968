// Renaming, inserting and deleting layers in the layers popover.
#include "inspector/LayersDetailsPopoverController.h"

#include "canvas/IdeaSpaceView.h"
#include "controls/lists/HVTableView.h"
#include "hvcore/TextHelpers.h"
#include "inspector/LayersController.h"
#include "platform/Alert.h"
#include "platform/Localization.h"
#include "platform/UndoManager.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"

#include <QLineEdit>

namespace inspector {

// Stores the text of a row's name field as the name of its layer. It is connected to
// editingFinished, which Qt emits on Return and can emit again when the field loses focus, so one
// edit may arrive here twice.
void LayersDetailsPopoverController::takeLayerTextFrom(QObject* sender)
{
    auto* field = qobject_cast<QLineEdit*>(sender);
    // A field left without typing keeps the name it shows, "Unknown" included.
    if (!field || !field->isModified() || field->isReadOnly() || !canEditLayers())
        return;
    // Cleared before the name is judged, so a second signal for the same edit stops at the check
    // above, even when the name is refused below.
    field->setModified(false);
    const auto layer = layerOfRowHoldingView(field);
    const QString name = field->text().trimmed();
    if (!layer || !hvcore::containsText(name) || name == layer->name())
        return;
    const auto drawing = layer->drawing();
    layer->setName(name);
    if (drawing)
        drawing->layersChanged();
    // Reached only after a real change: a blank name or the old one has returned by now without
    // naming an undo action.
    nameUndoAction("Rename Layer");
}

// Edits the name in the clicked row, or adds a layer when the click hit no row. With three items,
// row 1 opens the editor in column 0, row -1 inserts a layer below the active one, and row 3 does
// nothing.
void LayersDetailsPopoverController::layersHandleDoubleClick(QObject*)
{
    const int row = m_layersTableView->clickedRow();
    if (row >= 0 && row < int(m_layerItems.size())) {
        m_layersTableView->editColumnRowWithEventSelect(0, row, nullptr, true);
        return;
    }
    if (row < 0)
        insertLayerBelowActiveLayer(m_layersTableView);
}

// Returns nothing when the alert ends with any button but Insert, so callers can tell backing out
// from leaving the field blank.
std::optional<QString> LayersDetailsPopoverController::askForLayerName()
{
    canvas::IdeaSpaceView* shown = ideaSpaceView();
    const auto drawing = shown ? shown->drawing() : nullptr;
    const qsizetype count = drawing ? qsizetype(drawing->layers().size()) : 0;
    // The number comes from the count of layers, not from the names in use: three layers propose
    // "Layer 4", and no drawing proposes "Layer 1".
    const QString proposed = filledLayersFormat("Layer %ld", {QString::number(count + 1)});

    platform::Alert alert;
    alert.setMessageText(platform::localizedString("Insert Layer"));
    alert.setInformativeText(platform::localizedString("Please enter an optional name for the new layer."));
    const int insert = alert.addButtonWithTitle(platform::localizedString("Insert"));
    const int cancel = alert.addButtonWithTitle(platform::localizedString("Cancel"));
    alert.setKeyEquivalentForButton(insert, QKeySequence(Qt::Key_Return));
    alert.setKeyEquivalentForButton(cancel, QKeySequence(Qt::Key_Escape));
    auto* field = new QLineEdit(proposed);
    field->setObjectName(QStringLiteral("layerNameField"));
    field->setFixedSize(200, 24);
    alert.setAccessoryView(field);
    field->setFocus(Qt::OtherFocusReason);
    if (alert.runModal() != insert)
        return std::nullopt;
    // A field holding only spaces trims to nothing and falls back to the proposed name.
    const QString name = field->text().trimmed();
    return name.isEmpty() ? proposed : name;
}

void LayersDetailsPopoverController::insertLayerAbove(bool above)
{
    if (!canEditLayers())
        return;
    const std::optional<QString> name = askForLayerName();
    // The alert may have outlived the idea space.
    canvas::IdeaSpaceView* shown = ideaSpaceView();
    const auto drawing = shown ? shown->drawing() : nullptr;
    // The read-only state is asked again, since it may have changed while the alert ran after
    // canEditLayers() was checked.
    if (!name || !drawing || drawing->isReadOnly())
        return;
    // The fresh identifier sets the layer apart, so its name may equal that of another layer.
    const auto layer = tavlocore::TXBaseLayer::layerWithIdentifierName(tavlocore::TXBaseLayer::uniqueLayerIdentifier(),
                                                                       *name);
    // Read after the alert, so the new layer lands beside the layer that is active now, and before
    // setActiveLayer() below replaces it.
    const auto active = shown->activeLayer();
    if (above)
        drawing->insertLayerAboveLayer(layer, active);
    else
        drawing->insertLayerBelowLayer(layer, active);
    // The next insertion is then placed relative to this layer.
    shown->setActiveLayer(layer);
    nameUndoAction("Insert Layer");
}

void LayersDetailsPopoverController::insertLayerAboveActiveLayer(QObject*)
{
    insertLayerAbove(true);
}

void LayersDetailsPopoverController::insertLayerBelowActiveLayer(QObject*)
{
    insertLayerAbove(false);
}

void LayersDetailsPopoverController::deleteActiveLayer(QObject*)
{
    if (canvas::IdeaSpaceView* shown = ideaSpaceView())
        deleteLayer(shown->activeLayer());
}

// The active layer's action and the row's menu item both end here, so the checks on layer, drawing
// and edit rights are made here, before the user is asked.
void LayersDetailsPopoverController::deleteLayer(const std::shared_ptr<tavlocore::TXBaseLayer>& layer)
{
    canvas::IdeaSpaceView* shown = ideaSpaceView();
    const auto drawing = shown ? shown->drawing() : nullptr;
    // An idea space keeps one layer at least, for its figures to go to.
    if (!layer || !drawing || layer->drawing() != drawing || drawing->layers().size() < 2 || !canEditLayers())
        return;
    // Decides only whether the warning is added to the question. It stays false without a library
    // or an organizer manager.
    bool master = false;
    if (const auto library = assetLibrary(); library && organizerItemManager())
        master = organizerItemManager()->isMasterIdeaspace(library->assetWithUUID(drawing->assetUUID()));
    QString name = drawing->nameForLayer(layer);
    if (name.isEmpty())
        name = platform::localizedString("Unknown");
    const QString warning =
        master ? platform::localizedString(" THIS LAYER WILL BE REMOVED FROM ALL IDEA SPACES THAT INHERIT THIS TEMPLATE!")
               : QString();

    platform::Alert alert;
    alert.setAlertStyle(platform::AlertStyle::Critical);
    alert.setMessageText(platform::localizedString("Delete Layer"));
    // The warning fills the second placeholder directly after the question mark, which is why its
    // text begins with a space; for other drawings it is empty and adds nothing.
    alert.setInformativeText(filledLayersFormat("Are you sure you wish to delete the layer \"%@\"?%@", {name, warning}));
    const int cancel = alert.addButtonWithTitle(platform::localizedString("Cancel"));
    const int remove = alert.addButtonWithTitle(platform::localizedFormat("%@ Delete", {hvcore::warningEmoji()}));
    alert.setKeyEquivalentForButton(cancel, QKeySequence(Qt::Key_Escape));
    alert.setKeyEquivalentForButton(remove, QKeySequence(QStringLiteral("d")));
    alert.setButtonHasDestructiveAction(remove, true);
    if (alert.runModal() != remove || layer->drawing() != drawing || shown->drawing() != drawing)
        return;
    // Editing and playback are ended while the layer is still part of the drawing, before it is
    // removed.
    if (layer == shown->activeLayer()) {
        shown->stopEditingFigure();
        shown->stopPlayingVideoFigure();
    }
    drawing->removeLayer(layer);
    // The top layer becomes active whichever layer was deleted, the active one or another.
    shown->setActiveLayer(drawing->topLayer());
    nameUndoAction("Delete Layer");
}

} // namespace inspector
