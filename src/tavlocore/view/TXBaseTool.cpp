/*
 * Supplies defaults that do nothing, so a tool overrides just the events it cares about. The view
 * is held by a QPointer, which turns null when the view is destroyed, and the code here checks it
 * before each use.
 */
#include "tavlocore/view/TXBaseTool.h"

#include "tavlocore/view/TXBaseDrawingView.h"

namespace tavlocore {

TXBaseTool::TXBaseTool() = default;
TXBaseTool::~TXBaseTool() = default;

TXBaseDrawingView* TXBaseTool::view() const
{
    return m_view.data();
}

void TXBaseTool::setView(TXBaseDrawingView* view)
{
    m_view = view;
}

platform::UndoManager* TXBaseTool::undoManager() const
{
    return m_view ? m_view->undoManager() : nullptr;
}

void TXBaseTool::mouseDownEventAtLocalPoint(const TXEvent&, const QPointF&) {}
void TXBaseTool::mouseDragEventAtLocalPoint(const TXEvent&, const QPointF&) {}
void TXBaseTool::mouseUpEventAtLocalPoint(const TXEvent&, const QPointF&) {}
void TXBaseTool::mouseMoveEventAtLocalPoint(const TXEvent&, const QPointF&) {}

bool TXBaseTool::keyDownEvent(const TXEvent&)
{
    return false;
}

void TXBaseTool::flagsChanged(const TXEvent&) {}
void TXBaseTool::drawRect(QPainter&, const QRectF&) {}
void TXBaseTool::tabletProximityEvent(const TXEvent&) {}

std::shared_ptr<TXBaseAccessory> TXBaseTool::appropriateResizeAccessoryForFigure(const std::shared_ptr<TXBaseFigure>&)
{
    return nullptr;
}

// The cursor is stored in either case but reaches the view at once only while the tool is active;
// an inactive tool just offers it through activationCursor.
void TXBaseTool::setActivationCursor(const QCursor& cursor)
{
    m_cursor = cursor;
    if (m_active && m_view)
        m_view->setCursor(cursor);
}

} // namespace tavlocore
