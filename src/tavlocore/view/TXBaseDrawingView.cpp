/*
 * The view paints a drawing through a renderer and a cache of tiles, and passes mouse and key
 * events to the active tool. Change notifications from the drawing mark tiles as outdated, and the
 * next paint renders those again. Selection handles and the tool's own marks are drawn over the
 * tiles in each paint, so they can change without rendering figures anew. Figures, tools and
 * rectangles use view units, while the widget works in units multiplied by the clip view's
 * magnification. Observers and delayed calls hold a plain pointer to the view, so they must be
 * removed before it goes.
 */
#include "tavlocore/view/TXBaseDrawingView.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/render/TXImageCache.h"
#include "tavlocore/render/TXPDFPageCache.h"
#include "tavlocore/view/TXTileCache.h"
#include "tavlocore/view/TXViewRenderer.h"

#include "controls/ClipView.h"
#include "controls/HVZoomScrollView.h"
#include "controls/text/CurrentEvent.h"
#include "platform/RunLoop.h"
#include "platform/UserDefaults.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace tavlocore {

namespace {

bool isModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta
        || key == Qt::Key_AltGr || key == Qt::Key_CapsLock;
}

// These names tell the view's two delayed calls apart in the run loop, so that rescheduling one
// leaves the other pending.
const QString kAutoEndFastRenderSelector = QStringLiteral("endAutoFastRender");
const QString kRenderRemainingTilesSelector = QStringLiteral("renderRemainingTiles");

} // namespace

TXBaseDrawingView::TXBaseDrawingView(QWidget* parent)
    : QWidget(parent)
    , m_renderer(std::make_unique<TXViewRenderer>())
    , m_tiles(std::make_unique<TXTileCache>())
{
    // Without tracking, Qt sends move events only while a button is down, and tools would get no
    // plain mouse moves.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Qt does not clear the widget before painting, so paintEvent has to fill the whole exposed
    // area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Pages rendered in the background take the place of their blanks.
    connect(&TXPDFPageCache::shared(), &TXPDFPageCache::pageImageAvailable, this, [this] {
        if (m_drawing)
            invalidateDrawingTiles();
    });
    // Pictures decoded in the background take the place of their grounds.
    connect(&TXImageCache::shared(), &TXImageCache::imageAvailable, this, [this] {
        if (m_drawing)
            invalidateDrawingTiles();
    });
    // Kept squares show pictures the cache no longer holds.
    connect(&TXImageCache::shared(), &TXImageCache::cleared, this, [this] {
        if (m_drawing)
            invalidateDrawingTiles();
    });
    // --- tag display ---
    // Flags and texts are drawn by these options, wherever they are changed.
    connect(&platform::UserDefaults::standardUserDefaults(), &platform::UserDefaults::valueChanged, this,
            [this](const QString& key) {
                // Built once and shared by all views; a change to any other preference leaves the
                // tiles alone.
                static const QStringList keys = {kTXPreferencesShowTagCapsulesIfNoColor,
                                                 kTXPreferencesUppercaseTagCapsules, kTXPreferencesFlagsShowInlineTags,
                                                 kTXPreferencesHideInlineMeta};
                if (m_drawing && keys.contains(key))
                    invalidateDrawingTiles();
            });
    // --- end of tag display ---
}

TXBaseDrawingView::~TXBaseDrawingView()
{
    // The delayed calls capture this view and would run on a destroyed object if they were left
    // pending.
    platform::RunLoop::main().cancelPreviousPerformRequestsWithTarget(this);
    stopViewingAllFigures(); // live viewers
    // The tool was given a plain pointer to this view and may outlive it through other owners, so
    // it is switched off while the view can still be used.
    if (m_activeTool) {
        m_activeTool->deactivate();
        m_activeTool->setActive(false);
    }
    stopObservingDrawing();
}

void TXBaseDrawingView::setDrawing(const std::shared_ptr<TXBaseDrawing>& drawing)
{
    if (drawing == m_drawing)
        return;
    // These three calls come before the new drawing is stored, because they end work on the old
    // one; stopObservingDrawing reads m_drawing to find the centres to leave.
    stopViewingAllFigures(); // live viewers
    stopEditingFigure();
    stopObservingDrawing();
    // Remembered here and reported at the end, so listeners find the new drawing and the empty
    // selection already in place.
    const bool hadSelection = !m_selection.empty();
    m_selection.clear();
    m_selectedSet.clear();
    m_accessories.clear();
    m_activeLayer.reset();
    m_selectableLayers.reset();
    // The renderer must have the new drawing before the tiles are dropped and painted again.
    m_drawing = drawing;
    m_renderer->setDrawing(drawing);
    observeDrawing();
    updateFrameSize();
    invalidateDrawingTiles();
    if (hadSelection)
        postSelectionChanged();
}

platform::UndoManager* TXBaseDrawingView::undoManager() const
{
    return m_drawing ? m_drawing->undoManager() : nullptr;
}

void TXBaseDrawingView::observeDrawing()
{
    if (!m_drawing)
        return;
    platform::NotificationCenter* centre = m_drawing->notificationCenter();
    // The view's address is the observer's key, and stopObservingDrawing must pass the same
    // address to remove these entries.
    const void* observer = static_cast<const void*>(this);
    centre->addObserver(observer, kTXDrawingChanged, m_drawing.get(),
                        [this](const platform::Notification& notification) { drawingChanged(notification); });
    centre->addObserver(observer, kTXDrawingLayersChanged, m_drawing.get(),
                        [this](const platform::Notification& notification) { layersChanged(notification); });
    // A new search dims other figures.
    if (const std::shared_ptr<TXProject> project = m_drawing->project()) {
        centre->addObserver(observer, kTXProjectActiveSearchQueryChanged, project.get(),
                            [this](const platform::Notification&) { invalidateDrawingTiles(); });
        // A figure of this drawing whose jump flags changed meaning.
        project->notificationCenter()->addObserver(observer, kTXBaseFigureRedrawFlags, nullptr,
                                                   [this](const platform::Notification& note) {
            // Registered for no particular object, so figures of other drawings in the project
            // arrive too and are filtered out here.
            const auto* figure = note.objectAs<const TXBaseFigure>();
            if (figure && m_drawing && figure->drawing() == m_drawing)
                invalidateDrawingTiles();
        });
    }
}

void TXBaseDrawingView::stopObservingDrawing()
{
    if (!m_drawing)
        return;
    // This removes the view's entries at the drawing's centre, including the one for the search
    // query. The flag observer was added at the project's centre and needs its own removal.
    m_drawing->notificationCenter()->removeObserver(static_cast<const void*>(this));
    if (const std::shared_ptr<TXProject> project = m_drawing->project())
        project->notificationCenter()->removeObserver(static_cast<const void*>(this), kTXBaseFigureRedrawFlags, nullptr);
}

void TXBaseDrawingView::updateFrameSize()
{
    const QSizeF size = m_drawing ? m_drawing->size() : QSizeF(0, 0);
    // Kept so that drawingChanged can tell a resized drawing from other changes.
    m_frameSize = size;
    // Inside a scroll view the document frame is set in unscaled units. With neither a matching
    // scroll view nor a clip view, the scale is 1 and the widget takes the drawing's size
    // directly. In a clip view alone, the size is left to others.
    if (auto* scrollView = enclosingScrollView(); scrollView && scrollView->documentView() == this)
        scrollView->setDocumentFrameSize(size);
    else if (!clipView())
        resize(size.toSize());
}

// MARK: Geometry

controls::ClipView* TXBaseDrawingView::clipView() const
{
    return qobject_cast<controls::ClipView*>(parentWidget());
}

controls::HVZoomScrollView* TXBaseDrawingView::enclosingScrollView() const
{
    // Climbs past the direct parent, because a clip view may sit between this view and the scroll
    // view.
    for (QWidget* widget = parentWidget(); widget; widget = widget->parentWidget()) {
        if (auto* scrollView = qobject_cast<controls::HVZoomScrollView*>(widget))
            return scrollView;
    }
    return nullptr;
}

double TXBaseDrawingView::scaleFactor() const
{
    const controls::ClipView* clip = clipView();
    // A view outside a clip view is drawn at its natural size, so the conversions below change
    // nothing.
    return clip ? clip->magnification() : 1.0;
}

QRectF TXBaseDrawingView::visibleRect() const
{
    const controls::ClipView* clip = clipView();
    // An empty rectangle means there is no clip view; finishRendering then uses the whole widget
    // instead.
    return clip ? clip->documentVisibleRect() : QRectF();
}

QPointF TXBaseDrawingView::convertPointFromWidget(const QPointF& widgetPoint) const
{
    // At scale 2, the widget point (300, 100) is the view point (150, 50).
    return widgetPoint / scaleFactor();
}

QPointF TXBaseDrawingView::convertPointToWidget(const QPointF& viewPoint) const
{
    return viewPoint * scaleFactor();
}

QRectF TXBaseDrawingView::convertRectFromWidget(const QRectF& widgetRect) const
{
    const double scale = scaleFactor();
    return QRectF(widgetRect.topLeft() / scale, widgetRect.size() / scale);
}

QRectF TXBaseDrawingView::convertRectToWidget(const QRectF& viewRect) const
{
    const double scale = scaleFactor();
    return QRectF(viewRect.topLeft() * scale, viewRect.size() * scale);
}

QPointF TXBaseDrawingView::convertPointFromWindow(const QPointF& windowPoint) const
{
    // Window coordinates pass through widget coordinates, as only those are scaled;
    // convertPointToWindow takes the same two steps backwards.
    return convertPointFromWidget(mapFrom(window(), windowPoint));
}

QPointF TXBaseDrawingView::convertPointToWindow(const QPointF& viewPoint) const
{
    return mapTo(window(), convertPointToWidget(viewPoint));
}

void TXBaseDrawingView::scrollRectToVisible(const QRectF& rect)
{
    controls::ClipView* clip = clipView();
    if (!clip || rect.isNull())
        return;
    const QRectF visible = clip->documentVisibleRect();
    QPointF origin = visible.topLeft();
    // Scrolls as little as needed, each axis by itself. A rectangle wider than the visible area
    // shows its left part. If 100 to 500 is visible and the rectangle spans 520 to 560, the origin
    // becomes 560 - 400 = 160, and the visible part then ends at 560. A rectangle already in view
    // leaves the origin as it is.
    if (rect.width() > visible.width() || rect.left() < visible.left())
        origin.setX(rect.left());
    else if (rect.right() > visible.right())
        origin.setX(rect.right() - visible.width());
    if (rect.height() > visible.height() || rect.top() < visible.top())
        origin.setY(rect.top());
    else if (rect.bottom() > visible.bottom())
        origin.setY(rect.bottom() - visible.height());
    scrollPointToOrigin(origin);
}

void TXBaseDrawingView::scrollPointToOrigin(const QPointF& point)
{
    // The clip view counts its origin from its own corner, so the place of the document within it
    // is added to the view point.
    if (controls::ClipView* clip = clipView())
        clip->setBoundsOrigin(point + clip->documentFrame().topLeft());
}

// MARK: Tool

void TXBaseDrawingView::setActiveTool(const std::shared_ptr<TXBaseTool>& tool)
{
    // Setting the same tool again must not deactivate and activate it, which could end what it is
    // doing.
    if (tool == m_activeTool)
        return;
    // Held here so a tool that changes the active tool from its own
    // deactivate/activate stays alive through the call.
    const std::shared_ptr<TXBaseTool> old = m_activeTool;
    // --- scribble inspector ---
    // The brushes offer the scribble to the inspector: what it shows
    // changes as such a tool comes and goes.
    const auto offersScribble = [](const std::shared_ptr<TXBaseTool>& candidate) {
        return candidate && std::holds_alternative<std::shared_ptr<TXBaseScribble>>(candidate->inspectableObject());
    };
    // Asked before the old tool is deactivated, as that may change what it offers; the answer
    // decides at the end whether the inspector has to be refreshed.
    const bool offersObject = offersScribble(old);
    // --- end of scribble inspector ---
    m_activeTool = tool;
    if (old) {
        // The new tool is already stored at this point, so a call back into the view from here
        // finds the new one active.
        old->deactivate();
        old->setActive(false);
    }
    if (tool) {
        // The view is set first, so the tool can reach it while it is being activated.
        tool->setView(this);
        tool->setActive(true);
        tool->activate();
        setCursor(tool->activationCursor());
    } else {
        unsetCursor();
    }
    update();
    // --- scribble inspector ---
    if (offersObject || offersScribble(tool))
        refreshInspector();
    // --- end of scribble inspector ---
}

// MARK: Refreshing

void TXBaseDrawingView::refreshSelection()
{
    refreshAccessories();
    refreshInspectorImmediately(false);
}

void TXBaseDrawingView::refreshView()
{
    // Drops what the renderer has recorded of the drawing along with handles and tiles, so nothing
    // from before the call is reused.
    m_renderer->invalidate();
    m_accessories.clear();
    layOutEditor();
    invalidateDrawingTiles();
}

void TXBaseDrawingView::refreshAccessories()
{
    // Handles are kept by figure UUID; emptying the store discards their old positions, and the
    // selection area is marked to show the new ones.
    m_accessories.clear();
    invalidateSelectionArea();
}

void TXBaseDrawingView::refreshFlags()
{
    // Flags are drawn with the figures, not over them.
    setNeedsDisplayInRect(selectionAreaRect());
}

void TXBaseDrawingView::refreshTextFigures()
{
    if (!m_drawing)
        return;
    m_renderer->invalidate();
    invalidateDrawingTiles();
    layOutEditor();
}

// Does nothing here, although refreshSelection and mouseUp call it.
void TXBaseDrawingView::refreshInspectorImmediately(bool) {}

void TXBaseDrawingView::updatePreviewImage()
{
    // Nothing happens while updates are paused, without a drawing, or when no updater has been
    // set.
    if (!m_previewUpdatesPaused && m_drawing && m_previewImageUpdater)
        m_previewImageUpdater();
}

void TXBaseDrawingView::beginFastRender()
{
    // Calls nest: after two begins and one end the depth is 1, and rendering stays fast.
    ++m_fastRenderDepth;
}

void TXBaseDrawingView::endFastRender()
{
    // An end without a begin is ignored, so the depth cannot fall below zero and cancel out a
    // later begin.
    if (m_fastRenderDepth == 0)
        return;
    // The full repaint waits until the automatic mode is over too; whichever of the two ends last
    // asks for it.
    if (--m_fastRenderDepth == 0 && !m_autoFastRender)
        update();
}

void TXBaseDrawingView::beginFastRenderWithAutoEndAfterDelay(double seconds)
{
    m_autoFastRender = true;
    // Each call replaces the pending end, so the delay counts from the latest call. If a begin is
    // still open when it runs out, the repaint is left to endFastRender.
    platform::RunLoop::main().cancelAndPerformSelector(this, kAutoEndFastRenderSelector, seconds, [this]() {
        m_autoFastRender = false;
        if (m_fastRenderDepth == 0)
            update();
    });
}

void TXBaseDrawingView::setNeedsDisplayInRect(const QRectF& viewRect)
{
    if (viewRect.isEmpty())
        return;
    // Both steps are needed: the first makes the cached tiles outdated, the second makes Qt paint
    // the area. With only the second, the old tiles would be shown again.
    m_tiles->invalidateRectInDrawing(viewRect);
    setNeedsDisplayOfOverlayInRect(viewRect);
}

void TXBaseDrawingView::setNeedsDisplayOfOverlayInRect(const QRectF& viewRect)
{
    if (viewRect.isEmpty())
        return;
    // Rounded outwards with one more unit on each side for soft edges. At scale 2, a span from
    // 10.2 to 20.4 becomes 20.4 to 40.8, then 20 to 41, and finally 19 to 42. The tiles stay
    // valid, which suits handles and other marks drawn over them.
    update(convertRectToWidget(viewRect).toAlignedRect().adjusted(-1, -1, 1, 1));
}

void TXBaseDrawingView::invalidateDrawingTiles()
{
    m_tiles->invalidateAll();
    update();
}

void TXBaseDrawingView::didChange()
{
    m_renderer->invalidate();
    invalidateDrawingTiles();
}

void TXBaseDrawingView::drawingChanged(const platform::Notification& notification)
{
    const QString uuid = notification.userInfo.value(kTXDrawingChangedFigureUUIDKey).toString();
    if (m_drawing && m_drawing->size() != m_frameSize)
        updateFrameSize();
    // A change that names no figure may concern the whole drawing, so everything is redone. The
    // null rectangle records that no single area was marked.
    if (uuid.isEmpty()) {
        m_lastInvalidatedRect = QRectF();
        removeFromSelectionFiguresNotInDrawing();
        m_accessories.clear();
        invalidateDrawingTiles();
        layOutEditor();
        return;
    }
    // Only the handles of the changed figure are out of date; those of other figures are kept.
    m_accessories.erase(uuid);
    QRectF changed = m_renderer->changedRectForFigureUUID(uuid);
    const auto figure = m_drawing ? m_drawing->findFigureWithUUID(uuid) : nullptr;
    // A collection moved as a whole tells its own change only: the handles
    // and the editor of its items go along with it.
    bool holdsEditedFigure = figure && figure == m_editedFigure;
    if (figure && figure->isCollection()) {
        m_accessories.clear();
        // The edited figure may lie several containers deep, so the whole chain is searched for
        // the collection that changed.
        for (auto container = m_editedFigure ? m_editedFigure->containingFigure() : nullptr; container;
             container = container->containingFigure())
            holdsEditedFigure = holdsEditedFigure || container == figure;
    }
    if (!figure || !figure->isInDrawing())
        removeFromSelectionFiguresNotInDrawing();
    if (changed.isNull()) {
        // The index had no record (a figure it has not seen yet, or one it
        // is about to rebuild for): repaint what the figure's outermost
        // container covers now, or everything when the figure is gone.
        std::shared_ptr<TXBaseFigure> outermost = figure;
        // A contained figure can affect how its container is painted, so the area of the topmost
        // one is used.
        while (outermost && outermost->containingFigure())
            outermost = outermost->containingFigure();
        if (!outermost || !outermost->isInDrawing()) {
            m_lastInvalidatedRect = QRectF();
            invalidateDrawingTiles();
            return;
        }
        changed = m_renderer->drawingBoundsOfFigure(*outermost);
    }
    // The handles reach out of the painted area by half their screen size.
    const double margin = TXViewRenderer::handleSize() / scaleFactor();
    // The margin is the whole handle size brought into view units, which covers the half that
    // sticks out. A handle of 8 at scale 2 would give 4 units on each side.
    m_lastInvalidatedRect = changed.adjusted(-margin, -margin, margin, margin);
    setNeedsDisplayInRect(m_lastInvalidatedRect);
    if (holdsEditedFigure)
        layOutEditor();
}

void TXBaseDrawingView::layersChanged(const platform::Notification&)
{
    m_renderer->invalidate();
    removeFromSelectionFiguresNotInDrawing();
    // An active layer that has been taken out of the drawing must not stay active; an index below
    // zero means that it is no longer there.
    if (auto layer = m_activeLayer.lock(); layer && m_drawing && m_drawing->indexOfLayer(layer) < 0)
        setActiveLayer(nullptr);
    m_lastInvalidatedRect = QRectF();
    invalidateDrawingTiles();
}

// MARK: Drawing

void TXBaseDrawingView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRectF dirty = convertRectFromWidget(QRectF(event->rect()));
    const double scale = scaleFactor();
    // Filled in widget units before the painter is scaled; everything after this is drawn in view
    // units.
    painter.fillRect(event->rect(), groundColor());
    painter.scale(scale, scale);
    painter.setClipRect(dirty);
    // Tells a real paint from other callers of drawDrawingInRect. Only while it is set may
    // pictures arrive later and the tiles be used.
    m_paintingEvent = true;
    drawDrawingInRect(painter, dirty);
    m_paintingEvent = false;
}

QColor TXBaseDrawingView::groundColor() const
{
    // An idea space without a fill shows the view's own ground through it.
    return m_drawing && m_drawing->fillColor().isValid() ? m_drawing->fillColor() : palette().window().color();
}

void TXBaseDrawingView::drawDrawingInRect(QPainter& painter, const QRectF& rect)
{
    if (m_drawing) {
        TXViewRenderer::Options options;
        options.scaleFactor = scaleFactor();
        options.fastRender = isFastRendering();
        options.drawSelection = m_accessoriesVisible && m_userAccessoriesVisible;
        // The handles are left out for as long as the button is down with such a tool; mouseDown
        // and mouseUp mark the area so that they go and come back.
        if (m_activeTool && m_leftButtonDown && m_activeTool->hideAccessoriesWhenDragged())
            options.drawSelection = false;
        for (const auto& figure : m_selection)
            options.selectedFigureUUIDs.insert(figure->uuid());
        // The visible editor stands in for the figure, which would otherwise show through beneath
        // it.
        if (m_editedFigure && m_figureEditor && m_figureEditor->isVisible())
            options.hiddenFigureUUIDs.insert(m_editedFigure->uuid());
        // An invalid colour is passed when either glow switch is off.
        options.selectionColor = (m_glowVisible && m_userGlowVisible) ? m_glowColor : QColor();
        const bool screen = isDrawingToScreen();
        options.drawingToScreen = screen;
        options.drawGrid = isDrawingGrid();
        options.drawFlags = !m_previewGeneration && screen;
        options.drawBackground = isDrawingBackground();
        options.omittedRestrictions = restrictionsLeftOut();
        options.isDrawingPermitted = [this](const TXBaseFigure& figure) { return isDrawingPermittedForObject(figure); };
        // A preview, print or export is drawn once: its pages must be in.
        options.pdfPagesInBackground = !m_previewGeneration && screen;
        // A paint never waits for a picture; the view's images for copies
        // and exports are drawn whole.
        options.imagesInBackground = m_paintingEvent && !m_previewGeneration && screen;
        // Only what a paint puts on screen is simplified and kept in squares.
        options.levelOfDetail = m_paintingEvent && !m_previewGeneration && screen;
        if (options.levelOfDetail)
            drawDrawingThroughTiles(painter, rect, options);
        else
            m_renderer->drawDrawing(painter, rect, options);
    }
    // The tool draws last, over the figures and handles, even when the view has no drawing. Output
    // that is not meant for the screen leaves its marks out.
    if (m_activeTool && isDrawingToScreen())
        m_activeTool->drawRect(painter, rect);
}

void TXBaseDrawingView::drawDrawingThroughTiles(QPainter& painter, const QRectF& rect,
                                                const TXViewRenderer::Options& options)
{
    m_tiles->setScale(options.scaleFactor, devicePixelRatioF());
    const QColor ground = groundColor();
    // Holds the options whose results are painted into the tiles. Selection is left out because it
    // is drawn separately, and scale because the cache is told of it above.
    TileState state{options.drawGrid, options.drawFlags, options.drawBackground, options.omittedRestrictions,
                    ground.rgba(), options.hiddenFigureUUIDs};
    if (state.grid != m_tileState.grid || state.flags != m_tileState.flags
        || state.background != m_tileState.background || state.omittedRestrictions != m_tileState.omittedRestrictions
        || state.ground != m_tileState.ground) {
        m_tiles->invalidateAll();
    } else if (state.hiddenFigureUUIDs != m_tileState.hiddenFigureUUIDs) {
        // The figure the editor covers comes and goes with the editor.
        const QSet<QString> changed = (state.hiddenFigureUUIDs - m_tileState.hiddenFigureUUIDs)
                                          .unite(m_tileState.hiddenFigureUUIDs - state.hiddenFigureUUIDs);
        // Holds the figures found in just one of the two sets. When editing moves from one figure
        // to another, the first must reappear and the second disappear, so both areas are marked.
        // A figure that can't be found has no known area, and then all tiles go.
        for (const QString& uuid : changed) {
            const auto figure = m_drawing->findFigureWithUUID(uuid);
            if (!figure) {
                m_tiles->invalidateAll();
                break;
            }
            m_tiles->invalidateRectInDrawing(m_renderer->drawingBoundsOfFigure(*figure));
        }
    }
    m_tileState = std::move(state);

    TXViewRenderer::Options layer = options;
    // Handles painted into tiles would stay there after the selection changed, so they are drawn
    // over the tiles below.
    layer.drawSelection = false;
    painter.save();
    // Tiles are laid out in widget units, so the view scale is taken off here and the rectangle
    // converted. The restore further down brings the scale back for drawSelection, which works in
    // view units.
    painter.resetTransform();
    const bool progressive =
        !m_renderingWhole && m_drawing->numberOfFigures() >= m_progressiveRenderingFigureCount;
    // A budget of -1 means no time limit, used for small drawings and by finishRendering. A
    // negative setting is raised to 0, so that it can't be mistaken for that. The first callback
    // paints an area in one go, and the second hands it out in steps that can be spread over
    // several paints.
    m_tiles->drawRect(
        painter, convertRectToWidget(rect), options.fastRender, ground,
        [&](QPainter& tilePainter, const QRectF& area) { m_renderer->drawDrawing(tilePainter, area, layer); },
        progressive ? std::max(0.0, m_frameRenderBudgetMilliseconds) : -1,
        [&](const QRectF& area) { return m_renderer->drawingSteps(area, layer); });
    painter.restore();
    m_renderer->drawSelection(painter, rect, options);
    // The rest comes in the next frames, after the events waiting now.
    if (progressive && !m_tiles->isComplete())
        platform::RunLoop::main().cancelAndPerformSelector(this, kRenderRemainingTilesSelector, 0, [this]() { update(); });
}

// --- progressive rendering ---
bool TXBaseDrawingView::isRenderingComplete() const
{
    return m_tiles->isComplete();
}

void TXBaseDrawingView::finishRendering()
{
    if (!m_drawing)
        return;
    // A paint of the visible area without a budget, into nothing: it fills
    // the squares (a paint of a small part since may have been whole while
    // the rest is not).
    QImage nowhere(1, 1, QImage::Format_ARGB32_Premultiplied);
    // The image only provides a painter; the result wanted is the filled cache. Scale and pixel
    // ratio are taken from the widget, so the tiles fit the next paint on screen.
    QPainter painter(&nowhere);
    const double scale = scaleFactor();
    painter.scale(scale, scale);
    const QRectF visible = visibleRect().isEmpty() ? convertRectFromWidget(QRectF(rect())) : visibleRect();
    // Both flags are needed: the first sends the drawing through the tiles, the second lifts the
    // time limit. They are cleared afterwards so that later drawing is not affected.
    m_paintingEvent = true;
    m_renderingWhole = true;
    drawDrawingInRect(painter, visible);
    m_renderingWhole = false;
    m_paintingEvent = false;
}
// --- end progressive rendering ---

// MARK: Events

TXEvent TXBaseDrawingView::eventInView(const TXEvent& event) const
{
    TXEvent converted = event;
    // The view position is worked out again from the window position, so an event handed in with
    // only the latter works too.
    converted.locationInView = convertPointFromWindow(event.locationInWindow);
    return converted;
}

TXEvent TXBaseDrawingView::makeMouseEvent(QMouseEvent* qtEvent, TXEventType type) const
{
    TXEvent event = TXEvent::mouseEvent(type, mapTo(window(), qtEvent->position()), qtEvent->modifiers());
    event.locationInView = convertPointFromWidget(qtEvent->position());
    event.button = qtEvent->button();
    event.buttons = qtEvent->buttons();
    // Qt counts milliseconds and the event seconds: 2500 becomes 2.5.
    event.timestamp = double(qtEvent->timestamp()) / 1000.0;
    // Pressure is read from a stylus only; other devices keep the event's own default.
    if (const QPointingDevice* device = qtEvent->pointingDevice();
        device && device->type() == QInputDevice::DeviceType::Stylus)
        event.pressure = qtEvent->points().isEmpty() ? 1.0 : qtEvent->points().first().pressure();
    return event;
}

void TXBaseDrawingView::mousePressEvent(QMouseEvent* qtEvent)
{
    if (qtEvent->button() == Qt::LeftButton) {
        // The press, its drags and its release carry the same number, so they can be matched. A
        // right press takes a number of its own and leaves the current one alone.
        m_currentMouseDownNumber = ++m_eventCounter;
        TXEvent event = makeMouseEvent(qtEvent, TXEventType::LeftMouseDown);
        event.eventNumber = m_currentMouseDownNumber;
        setFocus(Qt::MouseFocusReason);
        mouseDown(event);
    } else if (qtEvent->button() == Qt::RightButton) {
        TXEvent event = makeMouseEvent(qtEvent, TXEventType::RightMouseDown);
        event.eventNumber = ++m_eventCounter;
        rightMouseDown(event);
    }
    qtEvent->accept();
}

void TXBaseDrawingView::mouseDoubleClickEvent(QMouseEvent* qtEvent)
{
    // Qt reports the second press of a quick pair as a double click instead of a press. For other
    // buttons it is handled as an ordinary press, or a fast second right click would be lost.
    if (qtEvent->button() != Qt::LeftButton) {
        mousePressEvent(qtEvent);
        return;
    }
    m_currentMouseDownNumber = ++m_eventCounter;
    TXEvent event = makeMouseEvent(qtEvent, TXEventType::LeftMouseDown);
    event.clickCount = 2;
    event.eventNumber = m_currentMouseDownNumber;
    mouseDown(event);
    qtEvent->accept();
}

void TXBaseDrawingView::mouseMoveEvent(QMouseEvent* qtEvent)
{
    // A drag goes on when another button is pressed as well. Moves with only other buttons held
    // are neither drags nor plain moves, and no tool hears of them.
    if (qtEvent->buttons().testFlag(Qt::LeftButton)) {
        TXEvent event = makeMouseEvent(qtEvent, TXEventType::LeftMouseDragged);
        event.eventNumber = m_currentMouseDownNumber;
        mouseDragged(event);
    } else if (qtEvent->buttons() == Qt::NoButton) {
        mouseMoved(makeMouseEvent(qtEvent, TXEventType::MouseMoved));
    }
    qtEvent->accept();
}

void TXBaseDrawingView::mouseReleaseEvent(QMouseEvent* qtEvent)
{
    if (qtEvent->button() == Qt::LeftButton) {
        TXEvent event = makeMouseEvent(qtEvent, TXEventType::LeftMouseUp);
        event.eventNumber = m_currentMouseDownNumber;
        mouseUp(event);
    }
    qtEvent->accept();
}

void TXBaseDrawingView::leaveEvent(QEvent* qtEvent)
{
    QWidget::leaveEvent(qtEvent);
    // A leave event has no usable position in its base type, so the cursor's current place is
    // used.
    TXEvent event = TXEvent::mouseEvent(TXEventType::MouseExited, mapTo(window(), mapFromGlobal(QCursor::pos())));
    event.locationInView = convertPointFromWindow(event.locationInWindow);
    mouseExited(event);
}

void TXBaseDrawingView::keyPressEvent(QKeyEvent* qtEvent)
{
    // Modifier keys reach the tool as a change of flags and never as key presses.
    if (isModifierKey(qtEvent->key())) {
        const controls::CurrentEventModifiersScope modifiers(qtEvent->modifiers());
        flagsChanged(TXEvent::fromKeyEvent(*qtEvent, TXEventType::FlagsChanged));
        qtEvent->accept();
        return;
    }
    // Set by keyDown from the tool's answer. A key that was not used is ignored, which lets Qt
    // offer it to the parent widget.
    m_keyDownConsumed = false;
    // What the key sends may read the modifiers held with it.
    const controls::CurrentEventModifiersScope modifiers(qtEvent->modifiers());
    keyDown(TXEvent::fromKeyEvent(*qtEvent, TXEventType::KeyDown));
    if (m_keyDownConsumed)
        qtEvent->accept();
    else
        qtEvent->ignore();
}

void TXBaseDrawingView::keyReleaseEvent(QKeyEvent* qtEvent)
{
    const controls::CurrentEventModifiersScope modifiers(qtEvent->modifiers());
    if (isModifierKey(qtEvent->key())) {
        flagsChanged(TXEvent::fromKeyEvent(*qtEvent, TXEventType::FlagsChanged));
        qtEvent->accept();
        return;
    }
    // A held key sends release and press pairs while it repeats; taken
    // here, so that only the last release ends what the key started.
    if (qtEvent->isAutoRepeat()) {
        qtEvent->accept();
        return;
    }
    // The base keyUp sets this flag, and the release then goes on to the parent widget.
    m_keyUpPassedOn = false;
    keyUp(TXEvent::fromKeyEvent(*qtEvent, TXEventType::KeyUp));
    qtEvent->setAccepted(!m_keyUpPassedOn);
}

void TXBaseDrawingView::mouseDown(const TXEvent& event)
{
    // Set before the tool is called, so a repaint that the tool causes already leaves the handles
    // out.
    m_leftButtonDown = true;
    const TXEvent converted = eventInView(event);
    // A local owner keeps the tool alive if it makes another tool active while handling the event.
    if (const std::shared_ptr<TXBaseTool> tool = m_activeTool) {
        tool->mouseDownEventAtLocalPoint(converted, converted.locationInView);
        if (tool->hideAccessoriesWhenDragged())
            invalidateSelectionArea();
    }
}

void TXBaseDrawingView::mouseDragged(const TXEvent& event)
{
    const TXEvent converted = eventInView(event);
    if (const std::shared_ptr<TXBaseTool> tool = m_activeTool)
        tool->mouseDragEventAtLocalPoint(converted, converted.locationInView);
}

void TXBaseDrawingView::mouseUp(const TXEvent& event)
{
    const bool wasDown = m_leftButtonDown;
    // Cleared before the tool runs, so whatever it paints on release shows the handles again. The
    // earlier value limits the repaint to releases that followed a press.
    m_leftButtonDown = false;
    const TXEvent converted = eventInView(event);
    if (const std::shared_ptr<TXBaseTool> tool = m_activeTool)
        tool->mouseUpEventAtLocalPoint(converted, converted.locationInView);
    if (wasDown)
        invalidateSelectionArea();
    refreshInspectorImmediately(false);
}

void TXBaseDrawingView::mouseMoved(const TXEvent& event)
{
    const TXEvent converted = eventInView(event);
    if (const std::shared_ptr<TXBaseTool> tool = m_activeTool)
        tool->mouseMoveEventAtLocalPoint(converted, converted.locationInView);
}

void TXBaseDrawingView::mouseExited(const TXEvent&) {}

void TXBaseDrawingView::rightMouseDown(const TXEvent& event)
{
    const TXEvent converted = eventInView(event);
    QMenu* menu = menuForEvent(converted);
    if (!menu)
        return;
    // The menu deletes itself when closed, as popup returns at once and nothing here keeps the
    // pointer. A menu handed in must therefore be created with new for each call.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(mapToGlobal(convertPointToWidget(converted.locationInView).toPoint()));
}

void TXBaseDrawingView::keyDown(const TXEvent& event)
{
    // Every key starts unconsumed, also one handed over outside a key press.
    m_keyDownConsumed = false;
    if (const std::shared_ptr<TXBaseTool> tool = m_activeTool)
        m_keyDownConsumed = tool->keyDownEvent(event);
}

void TXBaseDrawingView::keyUp(const TXEvent&)
{
    m_keyUpPassedOn = true;
}

void TXBaseDrawingView::flagsChanged(const TXEvent& event)
{
    if (const std::shared_ptr<TXBaseTool> tool = m_activeTool)
        tool->flagsChanged(event);
}

QMenu* TXBaseDrawingView::menuForEvent(const TXEvent&)
{
    // A null menu makes rightMouseDown stop without showing anything.
    return nullptr;
}

} // namespace tavlocore
