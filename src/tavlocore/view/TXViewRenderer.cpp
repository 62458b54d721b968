#include "tavlocore/view/TXViewRenderer.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/query/TXQuery.h"
#include "tavlocore/render/TXFigureIndex.h"
#include "tavlocore/render/TXFigureRenderer.h"

#include <QPainter>

namespace tavlocore {

TXViewRenderer::TXViewRenderer() = default;
TXViewRenderer::~TXViewRenderer() = default;

void TXViewRenderer::setDrawing(const std::shared_ptr<TXBaseDrawing>& drawing)
{
    m_index.reset();
    m_drawing = drawing;
    if (drawing)
        m_index = std::make_unique<TXFigureIndex>(drawing);
}

void TXViewRenderer::drawDrawing(QPainter& painter, const QRectF& dirtyRect, const Options& options) const
{
    if (!m_drawing)
        return;
    TXRenderOptions renderOptions;
    renderOptions.scaleFactor = options.scaleFactor;
    renderOptions.fastRender = options.fastRender;
    renderOptions.drawSelection = options.drawSelection;
    renderOptions.selectedFigureUUIDs = options.selectedFigureUUIDs;
    renderOptions.hiddenFigureUUIDs = options.hiddenFigureUUIDs;
    renderOptions.selectionColor = options.selectionColor;
    renderOptions.drawGrid = options.drawGrid;
    renderOptions.drawFlags = options.drawFlags;
    renderOptions.pdfPagesInBackground = options.pdfPagesInBackground;
    renderOptions.imagesInBackground = options.imagesInBackground;
    renderOptions.omittedRestrictions = options.omittedRestrictions;
    renderOptions.drawingToScreen = options.drawingToScreen;
    renderOptions.drawBackground = options.drawBackground;
    renderOptions.isDrawingPermitted = options.isDrawingPermitted;
    renderOptions.levelOfDetail = options.levelOfDetail;
    renderOptions.index = m_index.get();
    std::shared_ptr<TXQuery> query;
    if (const std::shared_ptr<TXProject> project = m_drawing->project())
        query = project->activeSearchQuery();
    const TXBaseDrawing* drawing = m_drawing.get();
    const bool focused = drawing->isFocusActive();
    if (query || focused) {
        renderOptions.dimmedFigure = [query = std::move(query), drawing, focused](const TXBaseFigure& figure) {
            return (focused && !drawing->isFigureInFocus(figure)) || (query && !query->matchesFigure(figure));
        };
    }
    TXFigureRenderer::drawDrawing(painter, *m_drawing, dirtyRect, renderOptions);
}

// --- drawing tiles ---
void TXViewRenderer::drawSelection(QPainter& painter, const QRectF& dirtyRect, const Options& options) const
{
    if (!m_drawing || !options.drawSelection || !options.drawingToScreen)
        return;
    TXFigureRenderer::drawSelectionOfDrawing(painter, *m_drawing, dirtyRect, options.selectedFigureUUIDs,
                                             options.hiddenFigureUUIDs, options.scaleFactor, options.selectionColor);
}
// --- end drawing tiles ---

QRectF TXViewRenderer::drawingBoundsOfFigure(const TXBaseFigure& figure) const
{
    return TXFigureRenderer::drawingBoundsOfFigure(figure);
}

QPainterPath TXViewRenderer::hitShapeOfFigure(const TXBaseFigure& figure, double tolerance) const
{
    return TXFigureRenderer::hitShapeOfFigure(figure, tolerance);
}

bool TXViewRenderer::figureContainsPoint(const TXBaseFigure& figure, QPointF point, double tolerance) const
{
    return TXFigureRenderer::figureContainsPoint(figure, point, tolerance);
}

QVector<QRectF> TXViewRenderer::handleRectsOfFigure(const TXBaseFigure& figure, double scaleFactor) const
{
    return TXFigureRenderer::handleRectsOfFigure(figure, scaleFactor);
}

TXFigureList TXViewRenderer::figuresIntersectingRect(const QRectF& rect) const
{
    return m_index ? m_index->figuresIntersectingRect(rect) : TXFigureList();
}

TXFigureList TXViewRenderer::figuresIntersectingRects(const std::vector<QRectF>& rects) const
{
    return m_index ? m_index->figuresIntersectingRects(rects) : TXFigureList();
}

TXFigureList TXViewRenderer::figuresExceptLinesIntersectingRects(const std::vector<QRectF>& rects) const
{
    return m_index ? m_index->figuresExceptLinesIntersectingRects(rects) : TXFigureList();
}

bool TXViewRenderer::collectionFiguresNearRect(const TXCollectionFigure& collection, const QRectF& rect,
                                               TXFigureList& figures) const
{
    return m_index && m_index->collectionFiguresNearRect(collection, rect, figures);
}

QRectF TXViewRenderer::changedRectForFigureUUID(const QString& uuid)
{
    return m_index ? m_index->changedRectForFigureUUID(uuid) : QRectF();
}

void TXViewRenderer::invalidate()
{
    if (m_index)
        m_index->invalidate();
}

double TXViewRenderer::handleSize()
{
    return TXFigureRenderer::kHandleSize;
}

} // namespace tavlocore
