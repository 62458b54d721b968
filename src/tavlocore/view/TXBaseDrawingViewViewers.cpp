/*
 * Lays live widgets over figures of the drawing and keeps them in step with it. Starting a viewer
 * adds an entry to m_liveViewers; the first entry also registers for scroll, zoom and drawing
 * changes, and removing the last one ends that. Each such change leads to placeLiveViewers, and a
 * drawing change first stops the viewers whose figure or widget is gone. Notifications go out in
 * the middle of a stop, so observers can re-enter these methods and change the list.
 */
#include "tavlocore/view/TXBaseDrawingView.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXAssetFigure.h"

#include "controls/ClipView.h"

#include <QApplication>

#include <algorithm>

namespace tavlocore {

// --- live viewers ---

namespace {

// Serves as a key and is not read through here. The one-byte offset makes it differ from the
// view's address, yet it can be computed again for the removal instead of being stored.
const void* liveViewerObserver(const TXBaseDrawingView* view)
{
    // Apart from the view's own registrations, which setDrawing ends.
    return reinterpret_cast<const char*>(view) + 1;
}

} // namespace

QWidget* TXBaseDrawingView::viewerForFigure(const std::shared_ptr<TXBaseFigure>& figure) const
{
    if (!figure)
        return nullptr;
    for (const LiveViewer& viewer : m_liveViewers) {
        if (viewer.figure == figure)
            return viewer.widget.data();
    }
    return nullptr;
}

TXFigureList TXBaseDrawingView::viewedFigures() const
{
    TXFigureList figures;
    for (const LiveViewer& viewer : m_liveViewers)
        figures.push_back(viewer.figure);
    return figures;
}

QRectF TXBaseDrawingView::liveViewerRectForFigure(const std::shared_ptr<TXBaseFigure>& figure) const
{
    if (!figure)
        return QRectF();
    QRectF rect = figure->bounds();
    // A caption keeps its strip below the viewer.
    if (const auto asset = std::dynamic_pointer_cast<TXAssetFigure>(figure);
        asset && asset->isDisplayingAsPreviewWithCaptions()) {
        // With bounds from y 0 to 100 and a caption top of 80, the viewer gets 0 to 80. A caption
        // that starts at or above the top, or at or below the bottom, leaves the rect whole.
        const QRectF caption = asset->captionBounds();
        if (caption.top() > rect.top() && caption.top() < rect.bottom())
            rect.setBottom(caption.top());
    }
    return rect;
}

// Takes over the viewer whatever the answer: on success it becomes a child of the view, on refusal
// it is deleted. The caller must not use the pointer after false.
bool TXBaseDrawingView::startViewingFigureWithViewer(const std::shared_ptr<TXBaseFigure>& figure, QWidget* viewer)
{
    if (!viewer)
        return false;
    if (!figure || !m_drawing || !figure->isInDrawing() || figure->drawing() != m_drawing
        || viewerForFigure(figure)) {
        delete viewer;
        return false;
    }
    // Read before the entry is added, because the observers are shared by the viewers and are
    // registered with the first one.
    const bool first = m_liveViewers.empty();
    viewer->setParent(this);
    m_liveViewers.push_back({figure, viewer});
    if (first)
        observeForLiveViewers();
    viewer->setGeometry(convertRectToWidget(liveViewerRectForFigure(figure)).toAlignedRect());
    // setParent hides a widget, so it has to be shown explicitly; raise then puts it above its
    // siblings, earlier viewers included.
    viewer->show();
    viewer->raise();
    platform::NotificationCenter::defaultCenter().postNotificationName(kBaseDrawingViewStartViewingFigure,
                                                                        figure.get());
    refreshInspector();
    return true;
}

void TXBaseDrawingView::stopViewingFigure(const std::shared_ptr<TXBaseFigure>& figure)
{
    const auto found = std::find_if(m_liveViewers.begin(), m_liveViewers.end(),
                                    [&](const LiveViewer& viewer) { return viewer.figure == figure; });
    if (!figure || found == m_liveViewers.end())
        return;
    // Observers still reach the viewer, to keep what it changed.
    platform::NotificationCenter::defaultCenter().postNotificationName(kBaseDrawingViewWillStopViewingFigure,
                                                                        figure.get());
    // Looked up again because an observer may have changed the list, which can invalidate the
    // earlier iterator. If a nested call already stopped this figure, the entry is gone and the
    // rest has been done there.
    const auto again = std::find_if(m_liveViewers.begin(), m_liveViewers.end(),
                                    [&](const LiveViewer& viewer) { return viewer.figure == figure; });
    if (again == m_liveViewers.end())
        return;
    QPointer<QWidget> widget = again->widget;
    // The entry goes before the widget is hidden, so code that runs from the hide or the focus
    // change no longer finds it.
    m_liveViewers.erase(again);
    if (widget) {
        // Must be asked before hide, which takes the focus away. isAncestorOf does not count the
        // widget itself, hence the second test.
        const bool hadFocus = widget->isAncestorOf(QApplication::focusWidget()) || widget->hasFocus();
        widget->hide();
        // A web engine view may be inside its own call now.
        widget->deleteLater();
        if (hadFocus)
            setFocus(Qt::OtherFocusReason);
    }
    if (m_liveViewers.empty())
        stopObservingForLiveViewers();
    platform::NotificationCenter::defaultCenter().postNotificationName(kBaseDrawingViewStopViewingFigure,
                                                                        figure.get());
    refreshInspector();
}

// Takes the front entry anew each round instead of iterating over a list that changes. The limit
// of 1000 rounds ends the loop even if observers keep starting viewers.
void TXBaseDrawingView::stopViewingAllFigures()
{
    // Each stop may start or stop others through its observers.
    for (int guard = 0; !m_liveViewers.empty() && guard < 1000; ++guard)
        stopViewingFigure(m_liveViewers.front().figure);
}

void TXBaseDrawingView::placeLiveViewers()
{
    for (const LiveViewer& viewer : m_liveViewers) {
        if (!viewer.widget)
            continue;
        // toAlignedRect rounds outwards, so the widget covers the whole figure: an edge pair of
        // 10.2 and 20.6 becomes 10 and 21.
        const QRect geometry = convertRectToWidget(liveViewerRectForFigure(viewer.figure)).toAlignedRect();
        if (viewer.widget->geometry() != geometry)
            viewer.widget->setGeometry(geometry);
        // A hidden layer hides its figures' viewers too.
        const bool hidden = viewer.figure->isHidden();
        // isHidden reports the widget's own hidden state and not that of its parents, so the
        // comparison also holds while the window is not shown.
        if (viewer.widget->isHidden() != hidden)
            viewer.widget->setVisible(!hidden);
    }
}

void TXBaseDrawingView::observeForLiveViewers()
{
    // Dropping earlier registrations first keeps a repeated call from registering the callbacks
    // twice.
    stopObservingForLiveViewers();
    // Scrolls move the viewers along with the view; zooms resize them.
    if (controls::ClipView* clip = clipView())
        m_liveViewerBoundsConnection =
            connect(clip, &controls::ClipView::boundsDidChange, this, [this] { placeLiveViewers(); });
    if (!m_drawing)
        return;
    platform::NotificationCenter* centre = m_drawing->notificationCenter();
    const auto changed = [this](const platform::Notification&) { liveViewedDrawingChanged(); };
    centre->addObserver(liveViewerObserver(this), kTXDrawingChanged, m_drawing.get(), changed);
    centre->addObserver(liveViewerObserver(this), kTXDrawingLayersChanged, m_drawing.get(), changed);
}

// Removes through the current m_drawing, so it has to run before m_drawing is replaced; later the
// call would go to the new drawing's centre.
void TXBaseDrawingView::stopObservingForLiveViewers()
{
    disconnect(m_liveViewerBoundsConnection);
    m_liveViewerBoundsConnection = {};
    if (m_drawing)
        m_drawing->notificationCenter()->removeObserver(liveViewerObserver(this));
}

void TXBaseDrawingView::liveViewedDrawingChanged()
{
    // Collected first and stopped afterwards, since stopViewingFigure erases from the list that
    // this loop walks.
    TXFigureList gone;
    for (const LiveViewer& viewer : m_liveViewers) {
        if (!viewer.widget || !viewer.figure->isInDrawing() || viewer.figure->drawing() != m_drawing
            || !canKeepViewingFigure(viewer.figure))
            gone.push_back(viewer.figure);
    }
    for (const auto& figure : gone)
        stopViewingFigure(figure);
    placeLiveViewers();
}

// --- end of live viewers ---

} // namespace tavlocore
