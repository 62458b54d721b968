#include "canvas/IdeaSpaceView.h"

#include "canvas/commands/LayoutCommandSupport.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXBaseShape.h"

namespace canvas {

using namespace tavlocore;

namespace {

enum class Edge { Left, Right, Top, Bottom, VerticalCenters, HorizontalCenters };

bool movesAlongX(Edge edge)
{
    return edge == Edge::Left || edge == Edge::Right || edge == Edge::VerticalCenters;
}

double valueOfEdge(const QRectF& rect, Edge edge)
{
    switch (edge) {
    case Edge::Left: return rect.left();
    case Edge::Right: return rect.left() + rect.width();
    case Edge::Top: return rect.top();
    case Edge::Bottom: return rect.top() + rect.height();
    case Edge::VerticalCenters: return rect.left() + rect.width() * 0.5;
    case Edge::HorizontalCenters: return rect.top() + rect.height() * 0.5;
    }
    return 0;
}

void alignSelection(IdeaSpaceView& view, Edge edge)
{
    const auto drawing = view.drawing();
    const TXFigureList figures = view.selectedUnlockedFigures();
    if (!drawing || figures.empty())
        return;
    QRectF reference = TXBaseShape::realizedBoundsForShapes(figures);
    if (figures.size() == 1) {
        const auto pinboard = selectionPinboard(view);
        reference = pinboard ? pinboard->bounds() : drawing->bounds();
    }
    const double target = valueOfEdge(reference, edge);
    changeFiguresAsOneStep(view, figures, "Align", [&] {
        for (const auto& figure : figures) {
            const double delta = target - valueOfEdge(figure->realizedBounds(), edge);
            if (movesAlongX(edge))
                figure->moveByDeltaXDeltaY(delta, 0);
            else
                figure->moveByDeltaXDeltaY(0, delta);
        }
    });
}

} // namespace

void IdeaSpaceView::alignLeftEdges(QObject*)
{
    alignSelection(*this, Edge::Left);
}

void IdeaSpaceView::alignRightEdges(QObject*)
{
    alignSelection(*this, Edge::Right);
}

void IdeaSpaceView::alignTopEdges(QObject*)
{
    alignSelection(*this, Edge::Top);
}

void IdeaSpaceView::alignBottomEdges(QObject*)
{
    alignSelection(*this, Edge::Bottom);
}

void IdeaSpaceView::alignVerticalCenters(QObject*)
{
    alignSelection(*this, Edge::VerticalCenters);
}

void IdeaSpaceView::alignHorizontalCenters(QObject*)
{
    alignSelection(*this, Edge::HorizontalCenters);
}

} // namespace canvas
