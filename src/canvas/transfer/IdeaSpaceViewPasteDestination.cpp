/*
 * Forwards a paste's questions and requests to the canvas view for as long as that view exists.
 * The view is held through a QPointer, which turns null when the view is destroyed, so a later
 * call from an undo step gets a neutral value or does nothing. The undo target is a plain QObject
 * that belongs to both sides: the view is its Qt parent, and the destructor here deletes it too.
 */
#include "canvas/transfer/IdeaSpaceViewPasteDestination.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/transfer/TXPasteRequest.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/project/TXProject.h"

namespace canvas {

IdeaSpaceViewPasteDestination::IdeaSpaceViewPasteDestination(IdeaSpaceView& view)
    : m_view(&view)
    , m_undoTarget(new QObject(&view))
{
}

IdeaSpaceViewPasteDestination::~IdeaSpaceViewPasteDestination()
{
    // If the view went first it has deleted its child already and the QPointer is null; deleting
    // null does nothing, so the target is never freed twice.
    delete m_undoTarget.data();
}

std::shared_ptr<tavlocore::TXBaseDrawing> IdeaSpaceViewPasteDestination::drawing() const
{
    return m_view ? m_view->drawing() : nullptr;
}

std::shared_ptr<tavlocore::TXBaseLayer> IdeaSpaceViewPasteDestination::activeLayer() const
{
    return m_view ? m_view->activeLayer() : nullptr;
}

std::shared_ptr<tavlocore::TXProject> IdeaSpaceViewPasteDestination::project() const
{
    return m_view ? m_view->project() : nullptr;
}

QObject* IdeaSpaceViewPasteDestination::undoTarget() const
{
    // Null once the view has gone, even while this object lives on.
    return m_undoTarget.data();
}

QRectF IdeaSpaceViewPasteDestination::visibleRect() const
{
    return m_view ? m_view->visibleRect() : QRectF();
}

tavlocore::TXFigureList IdeaSpaceViewPasteDestination::selectedFigures() const
{
    return m_view ? m_view->selectedFigures() : tavlocore::TXFigureList();
}

std::shared_ptr<tavlocore::TXCollectionFigure>
IdeaSpaceViewPasteDestination::activeUnlockedCollectionFigureViaSelectedItem() const
{
    return m_view ? m_view->activeUnlockedCollectionFigureViaSelectedItem() : nullptr;
}

void IdeaSpaceViewPasteDestination::clearSelection()
{
    if (m_view)
        m_view->clearSelection();
}

void IdeaSpaceViewPasteDestination::addFiguresAsOnlySelection(const tavlocore::TXFigureList& figures)
{
    if (m_view)
        m_view->addFiguresAsOnlySelection(figures);
}

void IdeaSpaceViewPasteDestination::scrollRectToVisible(const QRectF& rect)
{
    if (m_view)
        m_view->scrollRectToVisible(rect);
}

QPointF IdeaSpaceViewPasteDestination::constrainPoint(const QPointF& point) const
{
    // Without a view the point comes back unchanged, not as the origin.
    return m_view ? m_view->constrainPoint(point) : point;
}

bool IdeaSpaceViewPasteDestination::isMouseButtonDown() const
{
    return m_view && m_view->mouseIsBusy();
}

QPointF IdeaSpaceViewPasteDestination::mouseDownPointInView() const
{
    // kHugePoint rather than (0, 0), which could be a real position in the view.
    return m_view ? m_view->mouseDownPointInView() : kHugePoint;
}

void IdeaSpaceViewPasteDestination::setMouseDownPointInView(const QPointF& point)
{
    if (m_view)
        m_view->setMouseDownPointInView(point);
}

quint32 IdeaSpaceViewPasteDestination::pasteCounter() const
{
    // The fallback is 1, not 0.
    return m_view ? m_view->pasteCounter() : 1;
}

} // namespace canvas
