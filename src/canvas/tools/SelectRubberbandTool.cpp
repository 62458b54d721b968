/*
 * Turns a press, drag and release into a rectangular selection of figures, a scribble region, or
 * both, depending on the mode. The press records the start point and, for a toggling press, a
 * snapshot of the selection; each drag step rebuilds the selection from that snapshot and the
 * current band. The release settles the scribble region and undoes the view state switched on when
 * the drag began. Deactivating in mid-gesture goes through the same release path, so fast
 * rendering, glow and inspector suppression are ended there too.
 */
#include "canvas/tools/SelectRubberbandTool.h"

#include "canvas/IdeaSpaceView.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/drawing/TXBaseScribble.h"
#include "tavlocore/view/TXBaseDrawingView.h"

#include "platform/UserDefaults.h"

#include <QPainter>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace canvas {

using namespace tavlocore;

namespace {

bool fastRenderWhenRubberbanding()
{
    return platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(
        QStringLiteral("Fast Render When Rubberbanding"), true);
}

QRectF rectFromPoints(const QPointF& a, const QPointF& b)
{
    // Normalizing keeps width and height non-negative whichever way the drag goes: (50,40) to
    // (10,20) gives x 10 to 50 and y 20 to 40. The comparisons in touches() rely on this.
    return QRectF(a, b).normalized();
}

bool touches(const QRectF& band, const QRectF& bounds)
{
    // A line's bounds can be flat; touching counts on the closed rectangles.
    return bounds.left() <= band.right() && bounds.right() >= band.left() && bounds.top() <= band.bottom() &&
           bounds.bottom() >= band.top();
}

} // namespace

TXFigureList SelectRubberbandTool::figuresTouchedByRect(const QRectF& rect) const
{
    TXFigureList found;
    if (!view())
        return found;
    // With an active collection only its visible items, at every depth, are candidates; figures on
    // the layers are not considered.
    if (const auto collection = activeCollectionFigure()) {
        for (const auto& item : collection->allVisibleChildrenRecursively()) {
            if (touches(rect, item->realizedBounds()))
                found.push_back(item);
        }
        return found;
    }
    const auto drawing = view()->drawing();
    if (!drawing)
        return found;
    const TXLayerSet layers = view()->effectiveSelectableLayers();
    for (const auto& layer : drawing->layers()) {
        if (!layers.count(layer))
            continue;
        for (const auto& figure : layer->figures()) {
            if (touches(rect, figure->realizedBounds()))
                found.push_back(figure);
        }
    }
    return found;
}

void SelectRubberbandTool::setIgnoreInspectorRefreshRequests(bool ignore)
{
    // The cast yields null for a missing view or one of another class, and the request is then
    // dropped.
    auto* canvas = qobject_cast<IdeaSpaceView*>(view());
    if (canvas && canvas->host())
        canvas->host()->setIgnoreInspectorRefreshRequests(ignore);
}

void SelectRubberbandTool::mouseDownEventAtLocalPoint(const TXEvent& event, const QPointF& point)
{
    auto* canvas = view();
    m_startPoint = point;
    m_reallyMoving = false;
    m_rubberbandRect = QRectF();
    m_initiallySelected.clear();
    m_pressed = true;
    if (!canvas)
        return;
    // Option overrides Command and Shift, so a press with Option held starts a fresh selection.
    const bool toggles = (event.isCommandKeyDown() || event.isShiftKeyDown()) && !event.isOptionKeyDown();
    if (toggles) {
        for (const auto& figure : canvas->selectedFigures())
            m_initiallySelected.push_back(figure);
    } else {
        // A collection made active before this press stays so only if it allows rubberbanding on
        // its background; otherwise the band selects from the layers.
        const auto collection = activeCollectionFigure();
        if (!collection || !collection->allowRubberbandSelectionOnBackground())
            m_activeCollection.reset();
    }
    if (toggles && !activeCollectionFigure()) {
        auto collection = canvas->selectedCollectionFigureViaSelectedItem();
        if (!collection)
            collection = canvas->selectedCollectionFigure();
        m_activeCollection = collection;
    }
    // A toggle inside a collection works on its items, never on itself.
    if (const auto collection = activeCollectionFigure()) {
        std::erase_if(m_initiallySelected, [&](const auto& weak) { return weak.lock() == collection; });
    }
    // Cleared on the press itself, so a plain click also drops an earlier scribble region.
    canvas->setSelectedScribbleRect(QRectF());
}

QRectF SelectRubberbandTool::selectedScribbleRect() const
{
    const auto* canvas = view();
    return canvas ? canvas->selectedScribbleRect() : QRectF();
}

void SelectRubberbandTool::invalidateBand()
{
    // The extra point on each side covers the edge of the band. A null band has nothing to
    // repaint, so callers must invalidate before resetting it.
    if (view() && !m_rubberbandRect.isNull())
        view()->setNeedsDisplayInRect(m_rubberbandRect.adjusted(-1, -1, 1, 1));
}

void SelectRubberbandTool::mouseDragEventAtLocalPoint(const TXEvent&, const QPointF& point)
{
    auto* canvas = view();
    if (!m_pressed || !canvas)
        return;
    if (!m_reallyMoving) {
        const QPointF distance = point - m_startPoint;
        // Leaving the threshold on either axis is enough. From then on the gesture stays a drag,
        // even if the pointer returns to its start.
        if (std::abs(distance.x()) <= kDragThreshold && std::abs(distance.y()) <= kDragThreshold)
            return;
        m_reallyMoving = true;
        if (fastRenderWhenRubberbanding()) {
            canvas->beginFastRender();
            // Remembers that fast rendering was begun, so the release ends it only in that case,
            // even if the preference changes during the drag.
            m_fastRendering = true;
        }
        setIgnoreInspectorRefreshRequests(true);
        QColor glow = QColor::fromRgbF(0.699f, 0.844f, 1.0f, 1.0f);
        glow.setAlphaF(0.7f);
        canvas->setGlowColor(glow);
    }
    // Invalidates the old band; the call at the end of this method covers the new one, so a
    // shrinking band leaves no trace.
    invalidateBand();
    m_rubberbandRect = rectFromPoints(m_startPoint, point);
    if (m_mode == 0 || m_mode == 1) {
        TXFigureList found = figuresTouchedByRect(m_rubberbandRect);
        QSet<const TXBaseFigure*> foundSet;
        for (const auto& figure : found)
            foundSet.insert(figure.get());
        // Touched figures that were selected at the press drop out, and untouched ones stay. With
        // A and B selected and a band over B and C, B is toggled off, A is appended, and C and A
        // end up selected. Working from the snapshot lets B come back once the band leaves it.
        QSet<const TXBaseFigure*> toggledOff;
        for (const auto& weak : m_initiallySelected) {
            const auto figure = weak.lock();
            if (!figure)
                continue;
            if (foundSet.contains(figure.get()))
                toggledOff.insert(figure.get());
            else
                found.push_back(figure);
        }
        if (!toggledOff.isEmpty())
            std::erase_if(found, [&](const auto& figure) { return toggledOff.contains(figure.get()); });
        canvas->addFiguresAsOnlySelection(found);
    }
    invalidateBand();
}

void SelectRubberbandTool::mouseUpEventAtLocalPoint(const TXEvent&, const QPointF& point)
{
    auto* canvas = view();
    if (m_fastRendering && canvas)
        canvas->endFastRender();
    m_fastRendering = false;
    const bool wasPressed = m_pressed;
    m_pressed = false;
    // A release that arrives after deactivate() has ended the gesture finds no press and stops
    // here.
    if (!canvas || !wasPressed) {
        m_activeCollection.reset();
        return;
    }
    // A click without a drag on the background of such a collection selects the collection itself.
    // This has to run before the active collection is reset below.
    if (!m_reallyMoving) {
        const auto collection = activeCollectionFigure();
        if (collection && collection->allowRubberbandSelectionOnBackground() && !canvas->isFigureSelected(collection))
            canvas->addFigureAsOnlySelection(collection);
    }
    m_initiallySelected.clear();
    m_activeCollection.reset();
    if (!m_reallyMoving)
        return;

    canvas->setGlowColor(QColor());
    invalidateBand();
    // Mode 0 selects figures and scribble, 1 figures only, 2 scribble only.
    if (m_mode == 0 || m_mode == 2) {
        const QRectF region = rectFromPoints(m_startPoint, point);
        const auto drawing = canvas->drawing();
        const auto scribble = drawing ? drawing->scribble() : nullptr;
        // One long side is enough, so a thin strip can still count as a region.
        const bool large = region.width() > kMinimumScribbleRegion || region.height() > kMinimumScribbleRegion;
        canvas->setSelectedScribbleRect(large && scribble && !scribble->isEmptyRect(region) ? region : QRectF());
    }
    m_rubberbandRect = QRectF();
    m_reallyMoving = false;
    canvas->refreshSelection();
    // Suppression is lifted only after the selection refresh, and must be lifted before the
    // explicit inspector refresh that follows.
    setIgnoreInspectorRefreshRequests(false);
    canvas->refreshInspector();
}

void SelectRubberbandTool::deactivate()
{
    // Passing the start point gives a region of zero size, while the figures selected by the last
    // drag step stay selected.
    if (m_pressed)
        mouseUpEventAtLocalPoint(TXEvent(), m_startPoint);
}

void SelectRubberbandTool::drawRect(QPainter& painter, const QRectF& rect)
{
    if (m_rubberbandRect.isNull() || !m_rubberbandRect.intersects(rect))
        return;
    painter.save();
    // Intersecting narrows the clip already set on the painter instead of replacing it; restore()
    // brings that one back.
    painter.setClipRect(m_rubberbandRect, Qt::IntersectClip);
    painter.fillRect(m_rubberbandRect, QColor::fromRgbF(0.827451f, 0.901961f, 0.988235f, 0.4f));
    painter.setPen(QPen(QColor(Qt::darkGray), 1.0));
    painter.setBrush(Qt::NoBrush);
    // Half a point in, so the clip keeps all four sides of the outline.
    painter.drawRect(m_rubberbandRect.adjusted(0.5, 0.5, -0.5, -0.5));
    painter.restore();
}

} // namespace canvas
