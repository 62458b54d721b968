#include "canvas/IdeaSpaceView.h"

#include "controls/HVZoomScrollView.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"

#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/UndoManager.h"

namespace canvas {

using namespace tavlocore;

std::shared_ptr<TXBaseLayer> IdeaSpaceView::layerOfSender(QObject* sender) const
{
    const auto* item = qobject_cast<platform::MenuItem*>(sender);
    if (!item || !drawing())
        return nullptr;
    auto layer = item->representedObject().value<std::shared_ptr<TXBaseLayer>>();
    // A menu kept open while the layer went away must not reach it.
    if (!layer || drawing()->indexOfLayer(layer) < 0)
        return nullptr;
    return layer;
}

void IdeaSpaceView::moveSelectedFiguresToLayer(QObject* sender)
{
    const auto layer = layerOfSender(sender);
    if (!layer || isReadOnly())
        return;
    const bool stay = static_cast<platform::MenuItem*>(sender)->tag() == 1;
    const auto previous = activeLayer();
    stopEditingFigure();
    const TXFigureList figures = outermostFigures(selectedUnlockedFiguresBackToFront());
    if (figures.empty())
        return;
    // The model's own move: the figures keep their identities, and there is
    // no paste that could fail halfway with the originals already gone.
    platform::UndoManager* undo = undoManager();
    if (undo)
        undo->beginUndoGrouping();
    // First, so that undo selects last, when the figures are back.
    undoableSelectFigures(figures);
    for (const auto& figure : figures) {
        const QPointF origin = figure->bounds().topLeft();
        layer->addFigure(figure);
        // An item leaving its collection stays where its layout had put it.
        figure->moveToPoint(origin);
    }
    setActiveLayer(layer);
    addFiguresAsOnlySelection(figures);
    if (undo) {
        undo->setActionName(platform::localizedString("Move To Layer"));
        undo->endUndoGrouping();
    }
    if (stay)
        setActiveLayer(previous);
}

void IdeaSpaceView::switchToLayer(QObject* sender)
{
    if (const auto layer = layerOfSender(sender))
        setActiveLayer(layer);
}

void IdeaSpaceView::activeLayerChanged(const platform::Notification&)
{
    setMouseDownPointInView(kHugePoint);
    if (m_host)
        m_host->validateControls();
    refreshInspector();
    update();
}

void IdeaSpaceView::scrollToBeginningOfDocument(QObject*)
{
    scrollPointToOrigin(QPointF(0, 0));
}

void IdeaSpaceView::scrollToEndOfDocument(QObject*)
{
    // The clip view clamps the origin to the farthest it can go.
    scrollPointToOrigin(kHugePoint);
}

void IdeaSpaceView::scrollPageUp(QObject* sender)
{
    if (auto* scrollView = enclosingScrollView())
        scrollView->pageUp(sender);
}

void IdeaSpaceView::scrollPageDown(QObject* sender)
{
    if (auto* scrollView = enclosingScrollView())
        scrollView->pageDown(sender);
}

} // namespace canvas
