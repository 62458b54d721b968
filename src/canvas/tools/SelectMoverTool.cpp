#include "canvas/tools/SelectMoverTool.h"

#include "tavlocore/view/TXBaseDrawingView.h"

#include "platform/Localization.h"

#include <QSet>

#include <cmath>

namespace canvas {

using namespace tavlocore;

TXFigureList SelectMoverTool::figuresToMove() const
{
    TXFigureList result;
    if (!view())
        return result;
    const TXFigureList movable = view()->selectedMovableFigures();
    QSet<const TXBaseFigure*> moving;
    for (const auto& figure : movable)
        moving.insert(figure.get());
    for (const auto& figure : movable) {
        // A collection's layout places its items; moving them is a drop.
        if (figure->containingCollection())
            continue;
        bool carried = false;
        for (auto container = figure->containingFigure(); container; container = container->containingFigure()) {
            if (moving.contains(container.get())) {
                carried = true;
                break;
            }
        }
        if (!carried)
            result.push_back(figure);
    }
    return result;
}

void SelectMoverTool::mouseDownEventAtLocalPoint(const TXEvent&, const QPointF& point)
{
    m_startPoint = point;
    m_appliedOffset = QPointF();
    m_pressed = true;
    m_reallyMoving = false;
    m_figures.clear();
}

void SelectMoverTool::mouseDragEventAtLocalPoint(const TXEvent&, const QPointF& point)
{
    if (!m_pressed || !view())
        return;
    const QPointF offset = point - m_startPoint;
    if (!m_reallyMoving) {
        if (std::abs(offset.x()) <= kMoveThreshold && std::abs(offset.y()) <= kMoveThreshold)
            return;
        const TXFigureList figures = figuresToMove();
        if (figures.empty())
            return;
        for (const auto& figure : figures)
            m_figures.push_back(figure);
        m_reallyMoving = true;
        m_undoGroup.begin(undoManager());
    }
    const QPointF step = offset - m_appliedOffset;
    if (step.isNull())
        return;
    for (const auto& weak : m_figures) {
        if (auto figure = weak.lock()) {
            view()->setNeedsDisplayInRect(figure->drawingBounds());
            figure->moveByDeltaXDeltaY(step.x(), step.y());
            view()->setNeedsDisplayInRect(figure->drawingBounds());
        }
    }
    m_appliedOffset = offset;
    view()->refreshAccessories();
}

void SelectMoverTool::mouseUpEventAtLocalPoint(const TXEvent&, const QPointF&)
{
    finishMove();
}

void SelectMoverTool::deactivate()
{
    finishMove();
}

void SelectMoverTool::finishMove()
{
    if (m_undoGroup.isOpen())
        m_undoGroup.end(platform::localizedString("Move"));
    m_pressed = false;
    m_figures.clear();
}

} // namespace canvas
