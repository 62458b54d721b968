#include "canvas/IdeaSpaceView.h"

#include "canvas/IdeaSpaceViewShortcuts.h"
#include "canvas/menus/MenuValidationSnapshot.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"

#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/UndoManager.h"

namespace canvas {

using namespace tavlocore;

void IdeaSpaceView::deleteSelectedFigures()
{
    stopEditingFigure();
    const TXFigureList figures = outermostFigures(selectedUnlockedFiguresBackToFront());
    if (figures.empty())
        return;
    // Registered first so that it runs last on undo, when the figures are back.
    if (platform::UndoManager* undo = undoManager())
        undo->registerUndoWithTarget(this, [this, figures]() { addFiguresAsOnlySelection(figures); });
    clearSelection();
    for (const auto& figure : figures)
        TXBaseFigure::removeFromCurrentPlace(figure);
}

void IdeaSpaceView::delete_(QObject*)
{
    if (isReadOnly() || isNothingUnlockedSelected())
        return;
    platform::UndoManager* undo = undoManager();
    if (undo)
        undo->beginUndoGrouping();
    deleteSelectedFigures();
    if (undo) {
        undo->setActionName(platform::localizedString("Delete"));
        undo->endUndoGrouping();
    }
}

void IdeaSpaceView::selectAll(QObject*)
{
    if (m_host)
        m_host->activateSelectionTool(-1);
    const auto layer = activeLayer();
    if (!layer)
        return;
    addFiguresAsOnlySelection(layer->figures());
}

bool IdeaSpaceView::validateMenuItem(platform::MenuItem* item)
{
    if (item && item->action() == QLatin1String("toggleStickyLines:"))
        return validateStickyLinesItem(item);
    if (const std::optional<bool> snap = validateSnapSwitchItem(item))
        return *snap;
    const auto layer = activeLayer();
    if (!item || !drawing() || !layer || layer->isHidden())
        return false;
    if (const std::optional<bool> move = validateLayerMenuItem(item))
        return *move;
    if (const std::optional<bool> ruler = validateRulerMenuItem(item))
        return *ruler;
    const QString action = item->action();
    if (action == QLatin1String("selectAll:"))
        return !layer->figures().empty();
    if (const std::optional<bool> navigation = validateNavigationMenuItem(item))
        return *navigation;
    if (isReadOnly())
        return false;
    if (const std::optional<bool> editing = validateEditingMenuItem(item, MenuValidationSnapshot::take(*this)))
        return *editing;
    if (const std::optional<bool> meta = validateMetaMenuItem(item))
        return *meta;
    return true;
}

} // namespace canvas
