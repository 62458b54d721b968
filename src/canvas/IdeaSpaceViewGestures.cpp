// The wheel with modifiers, pinches, smart magnify and swipes on the canvas.
#include "canvas/IdeaSpaceView.h"

#include "controls/EventSender.h"
#include "controls/HVZoomScrollView.h"
#include "hvcore/Geometry.h"
#include "platform/ActionDispatch.h"
#include "platform/Responder.h"
#include "platform/UserDefaults.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXBaseShape.h"

#include <QNativeGestureEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace canvas {

using namespace tavlocore;

namespace {

// A wheel notch is 120 eighths of a degree; with Ctrl alone it counts as a
// pinch of a tenth.
constexpr double kWheelNotch = 120.0;
constexpr double kMagnificationPerWheelNotch = 0.1;
// Smart magnify: the square around the pointer, the margin around the
// target, and the least factor that is not zoom to fit.
constexpr double kSmartMagnifyPointSquare = 100.0;
constexpr double kSmartMagnifyMargin = 20.0;
constexpr double kSmartMagnifySmallestFactor = 0.1;

const platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

bool boolDefault(const char* key, bool fallback)
{
    return defaults().boolForKeyWithDefault(QString::fromLatin1(key), fallback);
}

double doubleDefault(const char* key, double fallback)
{
    return defaults().doubleForKeyWithDefault(QString::fromLatin1(key), fallback);
}

// 0, and values that are no positive number, mean the default.
double positiveDefault(const char* key, double fallback)
{
    const double value = doubleDefault(key, fallback);
    return std::isfinite(value) && value > 0 ? value : fallback;
}

// X11 turns the wheel sideways while Alt is held; that movement is the
// wheel's.
int verticalWheelDelta(const QWheelEvent& event)
{
    const QPoint delta = event.angleDelta();
    // Only an event without vertical movement is read sideways: with Alt held, (120, 0) gives 120,
    // while without Alt it gives 0.
    if (delta.y() == 0 && event.modifiers().testFlag(Qt::AltModifier))
        return delta.x();
    return delta.y();
}

// Towards zooming in: up, or down on a device whose direction is inverted.
double zoomingWheelDelta(const QWheelEvent& event)
{
    const int delta = verticalWheelDelta(event);
    return event.inverted() ? -delta : delta;
}

// Qt gives a swipe as its angle: 180 degrees for a system delta x of 1, 0
// for -1, 90 for a delta y of 1 and 270 for -1.
QPoint swipeDeltas(double angle)
{
    // Adding 360 makes negative angles positive, and the last modulo folds a rounded 4 back to 0.
    // So -90 becomes 270 and quarter 3, and 359 rounds to 4 and ends as quarter 0.
    const int quarter = int(std::lround(std::fmod(std::fmod(angle, 360.0) + 360.0, 360.0) / 90.0)) % 4;
    switch (quarter) {
    case 0:
        return QPoint(-1, 0);
    case 1:
        return QPoint(0, 1);
    case 2:
        return QPoint(1, 0);
    default:
        return QPoint(0, -1);
    }
}

// The command of a swipe for the handler; empty for none.
QString swipeAction(qint64 handler, const QPoint& delta, bool option)
{
    const QString back = QStringLiteral("goBackwardInHistory:");
    const QString forward = QStringLiteral("goForwardInHistory:");
    const QString previous = QStringLiteral("selectPreviousOrganizerItem:");
    const QString next = QStringLiteral("selectNextOrganizerItem:");
    // Handlers 0 and 1 use only horizontal swipes and mirror each other: what one does plainly,
    // the other does with Alt. Handler 2 ignores Alt and gives history to horizontal swipes and
    // the organizer to vertical ones.
    switch (handler) {
    case 0:
        if (delta.x() == 1)
            return option ? back : previous;
        if (delta.x() == -1)
            return option ? forward : next;
        return {};
    case 1:
        if (delta.x() == 1)
            return option ? previous : back;
        if (delta.x() == -1)
            return option ? next : forward;
        return {};
    case 2:
        if (delta.x() == 1)
            return back;
        if (delta.x() == -1)
            return forward;
        if (delta.y() == 1)
            return previous;
        if (delta.y() == -1)
            return next;
        return {};
    default:
        return {};
    }
}

// Matches only a rect of no size at the origin. An empty rect elsewhere doesn't count as zero, so
// smart magnify doesn't look for another target after it but stops at its size test.
bool isZeroRect(const QRectF& rect)
{
    return rect == QRectF();
}

} // namespace

// Returns true, with the event accepted, for the gesture types handled here. Others are left
// unaccepted for the caller to pass on. A type counts as handled even if a default makes its
// method ignore it.
bool IdeaSpaceView::nativeGestureEvent(QNativeGestureEvent& gesture)
{
    switch (gesture.gestureType()) {
    case Qt::ZoomNativeGesture:
        magnifyWithEvent(gesture);
        break;
    case Qt::SmartZoomNativeGesture:
        smartMagnifyWithEvent(gesture);
        break;
    case Qt::SwipeNativeGesture:
        swipeWithEvent(gesture);
        break;
    case Qt::BeginNativeGesture:
    case Qt::EndNativeGesture:
        // Taken, so the steps between come here.
        break;
    default:
        return false;
    }
    gesture.accept();
    return true;
}

void IdeaSpaceView::wheelEvent(QWheelEvent* event)
{
    scrollWheel(event);
}

void IdeaSpaceView::scrollWheel(QWheelEvent* event)
{
    removeSharedTooltip();
    const QPointF point = convertPointFromWidget(event->position());
    // This comes before the modifiers are looked at, so over a web page the wheel neither zooms
    // nor restacks, even with Ctrl or Alt. Other child widgets fall through to the cases below.
    if (childAt(event->position().toPoint())) {
        // A web page scrolls by itself.
        const auto figure = findFigureUnderPointOptions(point, kTXFindFigureExactShape | kTXFindFigureInsideCollections);
        const QWidget* viewer = figure ? viewerForFigure(figure) : nullptr;
        if (viewer && viewer->inherits("QWebEngineView")) {
            event->accept();
            return;
        }
    }
    const bool command = event->modifiers().testFlag(Qt::ControlModifier);
    const bool option = event->modifiers().testFlag(Qt::AltModifier);
    if (option && !command) {
        restackFiguresWithWheelEvent(*event, point);
        event->accept();
        return;
    }
    if (option && command) {
        zoomWithWheelEvent(*event);
        event->accept();
        return;
    }
    if (command) {
        // One notch up gives 120 / 120 * 0.1 = 0.1. A fine step of 3 gives 0.0025, which is under
        // the default threshold of 0.003 and doesn't zoom.
        const double magnification = zoomingWheelDelta(*event) / kWheelNotch * kMagnificationPerWheelNotch;
        // The pinch is handed straight to magnifyWithEvent() and not posted, so the wheel with
        // Ctrl obeys the same ignore default and threshold as a real pinch.
        const QNativeGestureEvent pinch(Qt::ZoomNativeGesture, event->pointingDevice(), 2, event->position(),
                                        event->scenePosition(), event->globalPosition(), magnification, QPointF());
        magnifyWithEvent(pinch);
        event->accept();
        return;
    }
    // The call must name the base class: a plain wheelEvent() would come back here through
    // scrollWheel() without end.
    TXBaseDrawingView::wheelEvent(event);
}

void IdeaSpaceView::restackFiguresWithWheelEvent(const QWheelEvent& event, const QPointF& point)
{
    // Qt gives milliseconds; the interval default is compared in seconds.
    const double timestamp = event.timestamp() / 1000.0;
    // Events that come too soon are dropped without moving the stored time. After one at 5.00, one
    // at 5.08 is dropped but one at 5.12 counts, as it is measured from 5.00.
    if (timestamp - m_lastStackScrollTimestamp <= positiveDefault("Stack Scroll Speed", 0.1))
        return;
    if (m_host)
        m_host->activatePane();
    const std::shared_ptr<TXBaseLayer> layer = activeLayer();
    const std::shared_ptr<TXBaseDrawing> shown = drawing();
    if (layer && shown) {
        const QRectF spot(hvcore::integralPoint(point), QSizeF(1, 1));
        const TXFigureList underPointer = shown->findFiguresWithinRectInLayer(spot, layer);
        // The second search covers the bounds of the figures found under the pointer, so the stack
        // can also hold figures that the pointer itself doesn't touch.
        const TXFigureList stack = shown->findFiguresWithinRectInLayer(
            TXBaseShape::realizedBoundsForShapes(underPointer), layer);
        if (std::any_of(stack.begin(), stack.end(), [this](const auto& figure) { return isFigureSelected(figure); }))
            clearSelection();
        // Front to back: down sends the front one to the back, up brings
        // the back one to the front.
        const int delta = verticalWheelDelta(event);
        // The delta is taken as it comes, without the turn that zooming makes for inverted
        // devices.
        if (!stack.empty() && delta < 0)
            layer->sendFiguresToBackAsGroup({stack.front()}, false);
        else if (!stack.empty() && delta > 0)
            layer->bringFiguresToFrontAsGroup({stack.back()}, false);
    }
    m_lastStackScrollTimestamp = timestamp;
}

void IdeaSpaceView::zoomWithWheelEvent(const QWheelEvent& event)
{
    const double delta = zoomingWheelDelta(event);
    // Alt is held here, so sideways movement has been counted already; 0 means no movement on
    // either axis, and the pane isn't activated for it.
    if (delta == 0)
        return;
    if (m_host)
        m_host->activatePane();
    if (boolDefault("Fast Render When Scroll Zooming", true))
        beginFastRenderWithAutoEndAfterDelay(doubleDefault("Fast Render When Scroll Zooming Delay", 1.0));
    if (!m_host)
        return;
    controls::EventSender sender(controls::EventSender::Type::ScrollWheel);
    if (delta > 0)
        m_host->zoomIn(&sender);
    else
        m_host->zoomOut(&sender);
}

void IdeaSpaceView::magnifyWithEvent(const QNativeGestureEvent& event)
{
    if (boolDefault("Idea Space Ignore Magnify Gesture", false))
        return;
    const double magnification = event.value();
    // Written as a negated comparison so that NaN is turned away too. As the threshold is
    // positive, a value that passes is never 0, and the sign alone can choose the direction below.
    if (!(std::abs(magnification) >= positiveDefault("Idea Space Magnify Gesture Minimum Sensitivity", 0.003)))
        return;
    if (boolDefault("Fast Render When Pinching", true))
        beginFastRenderWithAutoEndAfterDelay(doubleDefault("Fast Render When Pinching Delay", 1.0));
    if (!m_host)
        return;
    // One step per event that passes the threshold.
    controls::EventSender sender(controls::EventSender::Type::Magnify, magnification);
    if (magnification > 0)
        m_host->zoomIn(&sender);
    else
        m_host->zoomOut(&sender);
}

// Works as a toggle: the first gesture saves the view and zooms to a target, the next one returns
// to the saved scale and rect without looking for a target.
void IdeaSpaceView::smartMagnifyWithEvent(const QNativeGestureEvent& event)
{
    if (boolDefault("Idea Space Ignore Smart Magnify", false))
        return;
    controls::HVZoomScrollView* scroll = enclosingScrollView();
    if (m_smartZoomEnabled) {
        // The scale goes back before the scroll, because the saved rect was the visible one at
        // that scale.
        m_smartZoomEnabled = false;
        if (scroll)
            scroll->setScaleFactor(m_smartZoomOriginalScaleFactor);
        scrollRectToVisible(m_smartZoomOriginalVisibleRect);
        return;
    }
    const QPointF point = convertPointFromWidget(event.position());
    // The candidates are tried in order while the rect is still zero: selection, figure under the
    // pointer, square around the pointer, whole drawing. The square is never zero, so the
    // drawing's bounds are reached only when the hover point default is off.
    QRectF target;
    if (boolDefault("Idea Space Smart Magnify Zoom To Selection", false) && !isNothingSelected())
        target = TXBaseShape::realizedBoundsForShapes(selectedFigures());
    if (isZeroRect(target) && boolDefault("Idea Space Smart Magnify Zoom To Hover Figure", true)) {
        if (const auto figure =
                findFigureUnderPointOptions(point, kTXFindFigureExactShape | kTXFindFigureInsideCollections))
            target = figure->realizedBounds();
    }
    if (isZeroRect(target) && boolDefault("Idea Space Smart Magnify Zoom To Hover Point", true)) {
        target = QRectF(0, 0, kSmartMagnifyPointSquare, kSmartMagnifyPointSquare);
        target.moveCenter(point);
    }
    if (isZeroRect(target) && drawing())
        target = drawing()->minimumDrawingBounds();
    // Leaving before the flag is set means the next gesture looks for a target again and doesn't
    // restore a view that was never saved.
    if (target.width() == 0 || target.height() == 0 || !scroll)
        return;

    // A pointer at (30, 200) gives a square from (-20, 150), which the margin widens to 140 by 140
    // from (-40, 130). The shift moves it to (0, 130) with its size kept, so the centre taken
    // afterwards is (70, 200).
    target.adjust(-kSmartMagnifyMargin, -kSmartMagnifyMargin, kSmartMagnifyMargin, kSmartMagnifyMargin);
    target.moveTo(std::max(target.x(), 0.0), std::max(target.y(), 0.0));
    const QPointF centre = target.center();
    m_smartZoomEnabled = true;
    // Rect and scale must be saved before anything below changes them, also for the zoom to fit
    // branch, which the next gesture undoes as well.
    m_smartZoomOriginalVisibleRect = visibleRect();
    m_smartZoomOriginalScaleFactor = scroll->scaleFactor();

    // The smaller ratio lets the whole target fit: 840 by 700 over a target of 140 by 140 gives
    // min(6, 5) = 5, which the default maximum then cuts to 2.0.
    const double factor = std::min(scroll->width() / target.width(), scroll->height() / target.height());
    // A target 10000 wide in a scroll view 800 wide gives at most 0.08 and ends here.
    if (factor < kSmartMagnifySmallestFactor) {
        if (m_host)
            m_host->zoomToFit(nullptr);
        return;
    }
    scroll->setScaleFactor(std::min(factor, positiveDefault("Idea Space Smart Magnify Zoom Max Factor", 2.0)));
    if (m_host)
        m_host->validateControls();
    // Read after the scale change, so the size is what the view shows at the new factor; the old
    // size would put the centre in the wrong place.
    QRectF destination(QPointF(), visibleRect().size());
    destination.moveCenter(centre);
    destination = QRectF(destination.toAlignedRect());
    destination.moveTo(std::max(destination.x(), 0.0), std::max(destination.y(), 0.0));
    scrollRectToVisible(destination);
}

void IdeaSpaceView::swipeWithEvent(const QNativeGestureEvent& event)
{
    if (boolDefault("Idea Space Ignore Swipe Gesture", false))
        return;
    const qint64 handler = defaults().integerForKeyWithDefault(QStringLiteral("Idea Space Swipe Handler"), 0);
    const QString action =
        swipeAction(handler, swipeDeltas(event.value()), event.modifiers().testFlag(Qt::AltModifier));
    QObject* window = platform::windowController(this->window());
    // An unknown handler or a direction without a command gives an empty action, and nothing is
    // sent.
    if (!action.isEmpty() && window)
        platform::sendAction(action, window, nullptr);
}

} // namespace canvas
