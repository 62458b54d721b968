/*
 * Joins one drawing to its figure index and passes painting, hit testing and lookups on to
 * TXFigureRenderer and TXFigureIndex. renderOptionsOf turns the view's options into the
 * renderer's, adding the index and the dimming rule, for both drawDrawing and drawingSteps. The
 * first draws a rectangle in one go; the second hands out an object that draws it over several
 * calls, in the form TXTileCache takes. Until a drawing is set there is no index, and index
 * lookups answer with empty results.
 */
#include "tavlocore/view/TXViewRenderer.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/query/TXQuery.h"
#include "tavlocore/render/TXFigureIndex.h"
#include "tavlocore/render/TXFigureRenderer.h"

#include <QElapsedTimer>
#include <QPainter>

#include <algorithm>

namespace tavlocore {

// Defined here, where TXFigureIndex is a complete type, as m_index needs that to destroy it.
TXViewRenderer::TXViewRenderer() = default;
TXViewRenderer::~TXViewRenderer() = default;

void TXViewRenderer::setDrawing(const std::shared_ptr<TXBaseDrawing>& drawing)
{
    // The index belongs to one drawing, so it goes before the drawing changes. A null drawing
    // leaves the renderer without one.
    m_index.reset();
    m_drawing = drawing;
    if (drawing)
        m_index = std::make_unique<TXFigureIndex>(drawing);
}

// Needs a drawing: m_drawing is used unchecked, and both callers test it first.
TXRenderOptions TXViewRenderer::renderOptionsOf(const Options& options) const
{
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
    // Borrowed from m_index, which setDrawing replaces; the options do not keep the index alive.
    renderOptions.index = m_index.get();
    std::shared_ptr<TXQuery> query;
    if (const std::shared_ptr<TXProject> project = m_drawing->project())
        query = project->activeSearchQuery();
    // The dimming function keeps this plain pointer. In DrawingSteps the shared drawing held
    // beside the options keeps it valid.
    const TXBaseDrawing* drawing = m_drawing.get();
    const bool focused = drawing->isFocusActive();
    if (query || focused) {
        // Either reason is enough: with a search during focus, a figure in focus that does not
        // match is dimmed, and so is a match out of focus. Whether focus is active is read once,
        // when the options are made.
        renderOptions.dimmedFigure = [query = std::move(query), drawing, focused](const TXBaseFigure& figure) {
            return (focused && !drawing->isFigureInFocus(figure)) || (query && !query->matchesFigure(figure));
        };
    }
    return renderOptions;
}

void TXViewRenderer::drawDrawing(QPainter& painter, const QRectF& dirtyRect, const Options& options) const
{
    if (!m_drawing)
        return;
    TXFigureRenderer::drawDrawing(painter, *m_drawing, dirtyRect, renderOptionsOf(options));
}

namespace {

// What TXFigureRenderer::drawDrawing draws of a rectangle, a few figures a call.
class DrawingSteps final : public TXTileCache::Steps {
public:
    // The figures are chosen before the first call and the list stays as it is, so m_next marks
    // the same place from one call to the next.
    DrawingSteps(std::shared_ptr<TXBaseDrawing> drawing, TXRenderOptions options, const QRectF& area,
                 TXFigureList figures)
        : m_drawing(std::move(drawing)), m_options(std::move(options)), m_area(area), m_figures(std::move(figures))
    {
    }

    bool drawOn(QPainter& painter, const QElapsedTimer& clock, double untilMilliseconds) override
    {
        painter.save();
        // Narrows the clip the caller set instead of replacing it, and the restore at the end
        // gives it back.
        painter.setClipRect(m_area, Qt::IntersectClip);
        // Drawn in the first call and not again: a second ground would cover the figures of
        // earlier calls.
        if (!m_groundDrawn) {
            TXFigureRenderer::drawGroundOfDrawing(painter, *m_drawing, m_area, m_options);
            m_groundDrawn = true;
        }
        bool whole = true;
        // A frame with no time to spare still draws a few: the picture comes.
        constexpr int kLeastFiguresACall = 16;
        int drawn = 0;
        while (m_next < m_figures.size()) {
            TXFigureRenderer::drawFigure(painter, *m_figures[m_next++], m_options);
            // The clock is read after a figure is drawn, from the sixteenth on, and only while
            // more remain. With 40 figures and no time at all, three calls draw 16, 16 and 8. The
            // call that draws the last figure finishes the pass even if it is late.
            if (m_next < m_figures.size() && ++drawn >= kLeastFiguresACall
                && double(clock.nsecsElapsed()) / 1e6 >= untilMilliseconds) {
                whole = false;
                break;
            }
        }
        // Ink lies over the figures, so it waits for the call that draws the last of them. An
        // empty list gets ground and ink in one call.
        if (whole)
            TXFigureRenderer::drawInkOfDrawing(painter, *m_drawing, m_area, m_options);
        painter.restore();
        return whole;
    }

private:
    std::shared_ptr<TXBaseDrawing> m_drawing;
    TXRenderOptions m_options;
    QRectF m_area;
    TXFigureList m_figures;
    size_t m_next = 0;
    bool m_groundDrawn = false;
};

} // namespace

std::unique_ptr<TXTileCache::Steps> TXViewRenderer::drawingSteps(const QRectF& dirtyRect, const Options& options) const
{
    // Null tells the tile cache to render in pieces through its render function instead.
    if (!m_drawing || dirtyRect.isEmpty())
        return nullptr;
    TXRenderOptions renderOptions = renderOptionsOf(options);
    TXFigureList figures = TXFigureRenderer::figuresToDrawInRect(*m_drawing, dirtyRect, renderOptions);
    // drawOn can stop between figures but not inside one, and a collection would be a single
    // drawFigure call however much it holds.
    if (std::any_of(figures.begin(), figures.end(),
                    [](const auto& figure) { return figure->kind() == TXFigureKind::Collection; }))
        return nullptr;
    return std::make_unique<DrawingSteps>(m_drawing, std::move(renderOptions), dirtyRect, std::move(figures));
}

// --- drawing tiles ---
void TXViewRenderer::drawSelection(QPainter& painter, const QRectF& dirtyRect, const Options& options) const
{
    // A paint not meant for the screen shows no selection, even when the options ask for one.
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
    // Without an index this answers false and leaves `figures` as it was.
    return m_index && m_index->collectionFiguresNearRect(collection, rect, figures);
}

QRectF TXViewRenderer::changedRectForFigureUUID(const QString& uuid)
{
    // Without an index the rectangle is empty, and TXTileCache::invalidateRectInDrawing marks
    // nothing for an empty one.
    return m_index ? m_index->changedRectForFigureUUID(uuid) : QRectF();
}

void TXViewRenderer::invalidate()
{
    // Reaches the index alone. Squares held by a tile cache need their own invalidation.
    if (m_index)
        m_index->invalidate();
}

double TXViewRenderer::handleSize()
{
    return TXFigureRenderer::kHandleSize;
}

} // namespace tavlocore
