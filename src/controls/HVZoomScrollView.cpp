/*
 * Turns zoom requests into a magnification and origin on the clip view and keeps the scroll bars
 * and rulers in step. setScaleFactorForce carries out a request, and refreshScale repeats a fit or
 * width request after a size, window or screen change. The clip view's bounds signal updates the
 * scroll bars, while the user's scrolling travels the other way through scrollContentsBy;
 * m_syncingScrollBars keeps the two from feeding each other. Two optional places carry the scroll
 * position across a fit and back.
 */
#include "controls/HVZoomScrollView.h"

#include "controls/ClipView.h"
#include "controls/HVClipView.h"
#include "controls/HVRulerView.h"
#include "hvcore/Geometry.h"
#include "platform/UserDefaults.h"

#include <QCursor>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTextEdit>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace controls {

namespace {

const QString kZoomAtCursorKey = QStringLiteral("Zoom At Cursor");
// A re-fit can change whether scroll bars show, which changes the visible
// area and asks for another fit; this bounds the rounds.
constexpr int kMaxRefitRounds = 4;

bool isTextView(const QWidget* view)
{
    return qobject_cast<const QTextEdit*>(view) || qobject_cast<const QPlainTextEdit*>(view);
}

} // namespace

HVZoomScrollView::HVZoomScrollView(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    attachClipView(new ClipView);
    // Has no effect yet: the view is in no window.
    setScaleFactor(1.0);
}

HVZoomScrollView::~HVZoomScrollView()
{
    if (m_observedWindow)
        m_observedWindow->removeEventFilter(this);
}

ClipView* HVZoomScrollView::contentView() const
{
    return qobject_cast<ClipView*>(viewport());
}

void HVZoomScrollView::setContentView(ClipView* clipView)
{
    if (!clipView || clipView == contentView())
        return;
    ClipView* old = contentView();
    QPointer<QWidget> document = old ? old->documentView() : nullptr;
    const QSizeF frameSize = old ? old->documentFrame().size() : QSizeF(0, 0);
    // Replacing the viewport deletes the old clip view, and a document that is still its child
    // would go with it. So the document is detached first, and its size is read before that.
    if (old && document)
        old->setDocumentView(nullptr);
    attachClipView(clipView);
    if (document)
        clipView->setDocumentView(document, frameSize);
}

void HVZoomScrollView::attachClipView(ClipView* clipView)
{
    setViewport(clipView);
    connect(clipView, &ClipView::boundsDidChange, this, [this] {
        updateScrollBars();
        // The rulers' labels follow the visible area.
        for (HVRulerView* ruler : {m_horizontalRuler, m_verticalRuler}) {
            if (ruler && ruler->isVisible())
                ruler->update();
        }
    });
    connect(clipView, &ClipView::documentFrameDidChange, this, [this] { refreshScale(); });
    updateScrollBars();
}

QWidget* HVZoomScrollView::documentView() const
{
    return contentView() ? contentView()->documentView() : nullptr;
}

void HVZoomScrollView::setDocumentView(QWidget* view, const QSizeF& frameSize)
{
    if (ClipView* clip = contentView())
        clip->setDocumentView(view, frameSize);
}

QSizeF HVZoomScrollView::documentFrameSize() const
{
    return contentView() ? contentView()->documentFrame().size() : QSizeF(0, 0);
}

void HVZoomScrollView::setDocumentFrameSize(const QSizeF& size)
{
    if (ClipView* clip = contentView())
        clip->setDocumentFrameSize(size);
}

QRectF HVZoomScrollView::documentVisibleRect() const
{
    return contentView() ? contentView()->documentVisibleRect() : QRectF();
}

double HVZoomScrollView::magnification() const
{
    return contentView() ? contentView()->magnification() : 1.0;
}

void HVZoomScrollView::setMagnificationCenteredAtPoint(double magnification, const QPointF& documentPoint)
{
    ClipView* clip = contentView();
    if (!clip || std::isnan(magnification))
        return;
    // std::clamp needs a lower limit that is not above the upper one. With a minimum of 4 and a
    // maximum of 2, both limits become 4.
    const double clamped = std::clamp(magnification, m_minMagnification, std::max(m_minMagnification, m_maxMagnification));
    const double old = clip->magnification();
    // The point stays where it is on screen.
    const QPointF onScreen = clip->convertPointFromDocument(documentPoint);
    const QPointF inBounds = documentPoint + clip->documentFrame().topLeft();
    // A point at 100 in bounds coordinates that shows at 50 gets the origin 100 - 50 / 2 = 75 for
    // magnification 2, and (100 - 75) * 2 is 50 again.
    clip->setMagnificationAndBoundsOrigin(clamped, inBounds - onScreen / clamped);
    if (clip->magnification() != old)
        emit magnificationChanged(clip->magnification());
}

bool HVZoomScrollView::isInWindow() const
{
    return window() != this || windowHandle() != nullptr;
}

void HVZoomScrollView::setScaleFactor(double factor)
{
    setScaleFactorForce(factor, false);
}

void HVZoomScrollView::zoomToFit()
{
    setScaleFactor(zoomToFitScaleFactor());
}

void HVZoomScrollView::zoomToWidth()
{
    setScaleFactor(zoomToWidthScaleFactor());
}

void HVZoomScrollView::zoomToActualSize()
{
    setScaleFactor(zoomToActualSizeScaleFactor());
}

// Picks the document point that a zoom holds still: the cursor's if it lies in the visible part,
// otherwise the middle of that part. The caller must have checked that there is a clip view.
QPointF HVZoomScrollView::zoomCentre() const
{
    ClipView* clip = contentView();
    const QRectF visible = clip->documentVisibleRect();
    QPointF centre = hvcore::integralPoint(hvcore::centerOfRect(visible));
    if (platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(kZoomAtCursorKey, true)) {
        const QPointF cursor = clip->convertPointToDocument(QPointF(clip->mapFromGlobal(QCursor::pos())));
        if (visible.contains(cursor))
            centre = cursor;
    }
    return centre;
}

// The request is stored only after every early return, so one made without a window, a document or
// a usable scale is not remembered.
void HVZoomScrollView::setScaleFactorForce(double factor, bool force)
{
    if (!isInWindow())
        return;
    // refreshScale passes force because an unchanged fit request gives a different magnification
    // once a size has changed.
    if (!force && m_requestedScaleFactor == factor)
        return;
    ClipView* clip = contentView();
    QWidget* document = documentView();
    if (!clip || !document || isTextView(document))
        return;
    const QSizeF documentSize = clip->documentFrame().size();
    const QSizeF clipSize = clip->size();
    const QPointF centre = zoomCentre();

    double effective = factor;
    // For an 800 x 600 document in a 400 x 150 area, fit takes the smaller of 0.5 and 0.25, so all
    // of it shows, while width takes 0.5.
    if (factor == zoomToFitScaleFactor())
        effective = std::min(clipSize.width() / documentSize.width(), clipSize.height() / documentSize.height());
    else if (factor == zoomToWidthScaleFactor())
        effective = clipSize.width() / documentSize.width();
    // Written as a negation so that NaN is refused too, which 0 / 0 gives when the area and the
    // document both have no width.
    if (!(effective > 0))
        return;

    const bool fits = factor == zoomToFitScaleFactor() || factor == zoomToWidthScaleFactor();
    // This asks about the previous request, so it has to run before m_requestedScaleFactor is
    // overwritten.
    const bool fitted = isZoomToFit() || isZoomToWidth();
    // Going from fit to width, or repeating a fit, keeps the place recorded when the first of them
    // began.
    if (fits && !fitted)
        m_placeBeforeFit = Place{magnification(), clip->bounds().topLeft(), clip->size()};
    std::optional<Place> placeBack;
    if (!fits) {
        // If a fit began at magnification 1.5, asking for 1.5 returns to the old place, while
        // asking for 2.0 zooms about the centre point. Both use up the record.
        if (m_placeBeforeFit && std::abs(m_placeBeforeFit->magnification - effective) <= 0.0001)
            placeBack = m_placeBeforeFit;
        m_placeBeforeFit.reset();
    }
    m_requestedScaleFactor = factor;
    // A new request replaces a place that was still waiting for its scroll bars.
    m_placeAwaitingScrollBars.reset();
    if (placeBack) {
        const double old = clip->magnification();
        clip->setMagnificationAndBoundsOrigin(placeBack->magnification, placeBack->boundsOrigin);
        // The visible area is larger until the scroll bars come back, which
        // holds the origin in.
        if (clip->size() != placeBack->visibleSize)
            m_placeAwaitingScrollBars = placeBack;
        if (auto* centring = qobject_cast<HVClipView*>(clip))
            centring->viewBoundsChanged(platform::Notification{QStringLiteral("Nothing"), nullptr, {}});
        if (clip->magnification() != old)
            emit magnificationChanged(clip->magnification());
    } else if (std::abs(magnification() - effective) > 0.0001) {
        // Skipped when the magnification is already within 0.0001, so repeating a fit at the same
        // scale leaves the scroll position alone.
        setMagnificationCenteredAtPoint(effective, centre);
        if (auto* centring = qobject_cast<HVClipView*>(clip))
            centring->viewBoundsChanged(platform::Notification{QStringLiteral("Nothing"), nullptr, {}});
    }
}

void HVZoomScrollView::refreshScale(const platform::Notification&)
{
    if (!isZoomToFit() && !isZoomToWidth())
        return;
    // Applying a scale can lead back here, as new scroll bar ranges may resize the viewport. The
    // inner call only leaves a note, and the loop below runs another round.
    if (m_applying) {
        m_refreshPending = true;
        return;
    }
    m_applying = true;
    int rounds = 0;
    do {
        m_refreshPending = false;
        setScaleFactorForce(m_requestedScaleFactor, true);
    } while (m_refreshPending && ++rounds < kMaxRefitRounds);
    // The first pass counts as a round, so at most four run. A request left after the fourth is
    // dropped, which ends a fit whose scroll bars keep coming and going.
    m_refreshPending = false;
    m_applying = false;
}

void HVZoomScrollView::updateScrollBars()
{
    ClipView* clip = contentView();
    if (!clip)
        return;
    const double scale = clip->magnification();
    const QRectF bounds = clip->bounds();
    const QRectF document = clip->documentFrame();
    // Setting a range or value below can call scrollContentsBy. Without the flag, the bar's
    // rounded whole number would be written back as the clip view's origin.
    m_syncingScrollBars = true;
    auto sync = [scale](QScrollBar* bar, double documentExtent, int viewExtent, double offset) {
        // The 0.01 absorbs floating-point error. A fitted width of 400.0000001 would otherwise
        // round up to 401 and leave a 400 wide view a range of 1, enough to bring up a scroll bar.
        const double content = std::ceil(documentExtent * scale - 0.01);
        // The limits are applied while the number is still a double, so a huge document cannot
        // overflow the int.
        const int range = static_cast<int>(std::clamp(content - viewExtent, 0.0, static_cast<double>(QWIDGETSIZE_MAX)));
        bar->setRange(0, range);
        bar->setPageStep(std::max(viewExtent, 1));
        bar->setSingleStep(std::max(viewExtent / 20, 1));
        // Comes after setRange, because the bar holds its value within the range it has at that
        // moment.
        bar->setValue(static_cast<int>(std::lround(std::clamp(offset * scale, 0.0, static_cast<double>(range)))));
    };
    sync(horizontalScrollBar(), document.width(), clip->width(), bounds.left() - document.left());
    sync(verticalScrollBar(), document.height(), clip->height(), bounds.top() - document.top());
    m_syncingScrollBars = false;
}

void HVZoomScrollView::pageUp(QObject*)
{
    verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepSub);
}

void HVZoomScrollView::pageDown(QObject*)
{
    verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
}

void HVZoomScrollView::scrollContentsBy(int, int)
{
    if (m_syncingScrollBars)
        return;
    // The user scrolled: that is the place now.
    m_placeAwaitingScrollBars.reset();
    ClipView* clip = contentView();
    if (!clip)
        return;
    const double scale = clip->magnification();
    const QRectF bounds = clip->bounds();
    const QRectF document = clip->documentFrame();
    QPointF origin = bounds.topLeft();
    // An axis without a scroll range keeps its origin; its bar's value of 0 would move it to the
    // document's edge. Otherwise a value of 150 at scale 1.5 means 100 document units past that
    // edge.
    if (horizontalScrollBar()->maximum() > 0)
        origin.setX(document.left() + horizontalScrollBar()->value() / scale);
    if (verticalScrollBar()->maximum() > 0)
        origin.setY(document.top() + verticalScrollBar()->value() / scale);
    clip->setBoundsOrigin(origin);
}

bool HVZoomScrollView::viewportEvent(QEvent* event)
{
    const bool handled = QAbstractScrollArea::viewportEvent(event);
    // The visible area changed size, also when a scroll bar came or went.
    // The scroll area takes the viewport's resize events, so the clip view
    // is told here.
    if (event->type() == QEvent::Resize) {
        if (ClipView* clip = contentView()) {
            if (m_placeAwaitingScrollBars && clip->size() == m_placeAwaitingScrollBars->visibleSize) {
                clip->setBoundsOrigin(m_placeAwaitingScrollBars->boundsOrigin);
                m_placeAwaitingScrollBars.reset();
            } else {
                // The origin is unchanged, but this call is how the clip view hears of its new
                // size.
                clip->setBoundsOrigin(clip->bounds().topLeft());
            }
        }
        layOutRulers();
        refreshScale();
    }
    return handled;
}

bool HVZoomScrollView::event(QEvent* event)
{
    const bool handled = QAbstractScrollArea::event(event);
    switch (event->type()) {
    case QEvent::ParentChange:
    case QEvent::Show:
        // A new parent can mean another window, and showing can create the window's handle, so
        // both are checked again.
        observeWindow();
        break;
    case QEvent::Resize:
        layOutRulers();
        refreshScale();
        break;
    default:
        break;
    }
    return handled;
}

bool HVZoomScrollView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_observedWindow && event->type() == QEvent::Resize)
        refreshScale();
    return QAbstractScrollArea::eventFilter(watched, event);
}

void HVZoomScrollView::observeWindow()
{
    QWidget* current = window();
    if (current != m_observedWindow) {
        if (m_observedWindow)
            m_observedWindow->removeEventFilter(this);
        // When this view is its own window no filter is needed, since event() already sees its
        // resizes.
        m_observedWindow = current != this ? current : nullptr;
        if (m_observedWindow)
            m_observedWindow->installEventFilter(this);
    }
    // Followed apart from the widget, because a window widget has no QWindow until its native
    // window is made. The same widget can therefore bring a new handle later.
    QWindow* handle = current->windowHandle();
    if (handle == m_observedWindowHandle)
        return;
    disconnect(m_screenConnection);
    m_observedWindowHandle = handle;
    if (!handle)
        return;
    m_screenConnection = connect(handle, &QWindow::screenChanged, this, [this](QScreen* screen) {
        // The DPI connection belongs to one screen, so it has to move to the new one before the
        // scale is refreshed.
        observeScreen(screen);
        refreshScale();
    });
    observeScreen(handle->screen());
}

void HVZoomScrollView::observeScreen(QScreen* screen)
{
    // The member holds a single connection; overwriting it first would leave the old screen
    // connected.
    disconnect(m_dpiConnection);
    // A change of the screen's scale changes the backing of the window.
    if (screen)
        m_dpiConnection = connect(screen, &QScreen::logicalDotsPerInchChanged, this, [this] { refreshScale(); });
}

void HVZoomScrollView::setHasHorizontalRuler(bool has)
{
    if (has && !m_horizontalRuler)
        m_horizontalRuler = new HVRulerView(this, HVRulerView::Orientation::Horizontal);
    m_hasHorizontalRuler = has;
    tile();
}

void HVZoomScrollView::setHasVerticalRuler(bool has)
{
    if (has && !m_verticalRuler)
        m_verticalRuler = new HVRulerView(this, HVRulerView::Orientation::Vertical);
    m_hasVerticalRuler = has;
    tile();
}

void HVZoomScrollView::setRulersVisible(bool visible)
{
    m_rulersVisible = visible;
    tile();
}

void HVZoomScrollView::tile()
{
    const bool horizontal = m_rulersVisible && m_hasHorizontalRuler && m_horizontalRuler;
    const bool vertical = m_rulersVisible && m_hasVerticalRuler && m_verticalRuler;
    const int top = horizontal ? m_horizontalRuler->requiredThickness() : 0;
    const int left = vertical ? m_verticalRuler->requiredThickness() : 0;
    // New margins resize the viewport, which lays out the rulers and refreshes a fit through
    // viewportEvent, so equal margins are not set again.
    if (viewportMargins() != QMargins(left, top, 0, 0))
        setViewportMargins(left, top, 0, 0);
    if (m_horizontalRuler)
        m_horizontalRuler->setVisible(horizontal);
    if (m_verticalRuler)
        m_verticalRuler->setVisible(vertical);
    // Needed after the visibility changes too: layOutRulers skips hidden rulers, so one shown just
    // now got no geometry from the resize.
    layOutRulers();
}

void HVZoomScrollView::layOutRulers()
{
    const QRect visibleArea = viewport() ? viewport()->geometry() : QRect();
    // isVisibleTo ignores whether the scroll view itself is on screen, so rulers are also placed
    // before the window is shown.
    if (m_horizontalRuler && m_horizontalRuler->isVisibleTo(this)) {
        // Over the corner too, so the theme fills it.
        const int corner = visibleArea.left() - contentsRect().left();
        // With a left margin of 20, the ruler starts 20 left of the visible area and is 20 wider,
        // and the offset of 20 tells it so.
        m_horizontalRuler->setOriginOffset(corner);
        m_horizontalRuler->setGeometry(contentsRect().left(), contentsRect().top(), visibleArea.width() + corner,
                                       m_horizontalRuler->requiredThickness());
    }
    if (m_verticalRuler && m_verticalRuler->isVisibleTo(this)) {
        // This ruler starts level with the top of the visible area, so it needs no offset.
        m_verticalRuler->setOriginOffset(0);
        m_verticalRuler->setGeometry(contentsRect().left(), visibleArea.top(), m_verticalRuler->requiredThickness(),
                                     visibleArea.height());
    }
}

} // namespace controls
