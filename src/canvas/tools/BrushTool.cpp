/*
 * Draws freehand strokes into the drawing's scribble. activate puts the view into scribble mode,
 * reads the settings and starts listening for brush changes and pen proximity; deactivate ends a
 * running stroke and undoes that setup. In between, mouse down starts a stroke, drags filter the
 * samples and add lines, and mouse up closes the stroke inside an undo group. m_stroking ties the
 * three together, while m_startPoint and m_oldPressure hold the last sample that was taken into
 * account. Pressure passes through tweakPressure before it sets line width or cursor size.
 */
#include "canvas/tools/BrushTool.h"

#include "canvas/tools/GestureUndoGroup.h"

#include "tavlocore/brushes/TXBaseBrush.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseScribble.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/view/TXBaseDrawingView.h"

#include "hvcore/Cursors.h"
#include "hvcore/Geometry.h"
#include "platform/Log.h"
#include "platform/MouseCoalescing.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"

#include <QCoreApplication>
#include <QTabletEvent>

#include <cmath>

namespace canvas {

using namespace tavlocore;

namespace {

const QString kFastRenderWhenScribblingKey = QStringLiteral("Fast Render When Scribbling");

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

bool fastRendersWhenScribbling()
{
    return defaults().boolForKeyWithDefault(kFastRenderWhenScribblingKey, true);
}

} // namespace

BrushTool::BrushTool()
{
    setBrush(TXBaseBrush::loadWithInternalName(QStringLiteral("Pencil")));
}

// Repeats part of deactivate, because the observer's callback captures this and must not outlive
// the tool. The application object may already be gone at this point.
BrushTool::~BrushTool()
{
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

void BrushTool::setBrush(const std::shared_ptr<TXBaseBrush>& brush)
{
    m_brush = brush;
    if (m_brush)
        m_brush->setEraserTipIsBeingUsed(false);
}

// Null without a view or a drawing, so callers test the result before use.
std::shared_ptr<TXBaseScribble> BrushTool::scribble() const
{
    const auto drawing = view() ? view()->drawing() : nullptr;
    return drawing ? drawing->scribble() : nullptr;
}

void BrushTool::log(const QString& line) const
{
    if (m_brushLogLevel != 0)
        platform::logLine(QStringLiteral("Brush"), line);
}

// Scales the pen pressure and keeps it between a minimum and a maximum from the settings. With the
// defaults 5.0, 0.2 and 1.0, a pressure of 0.1 gives about 0.5, 0.03 is raised to 0.2 and 0.3 is
// cut to 1.0. Full pressure returns before the settings are read.
double BrushTool::tweakPressure(const TXEvent& event)
{
    const float pressure = float(event.pressure);
    if (pressure >= 1.0f)
        return 1.0;
    const double value = defaults().doubleForKeyWithDefault(QStringLiteral("Scribble Pressure Multiplier"), 5.0) * pressure;
    const double minimum = defaults().doubleForKeyWithDefault(QStringLiteral("Scribble Pressure Min"), 0.2);
    if (minimum > value)
        return minimum;
    const double maximum = defaults().doubleForKeyWithDefault(QStringLiteral("Scribble Pressure Max"), 1.0);
    if (value > maximum)
        return maximum;
    return value;
}

// The size is the brush width rounded up, so 2.3 gives 3, and without a brush it is 1. The eraser
// is tested before the crosshair, so a small eraser keeps its square.
BrushTool::CursorShape BrushTool::cursorShapeForPressure(float pressure, int* size) const
{
    const double width = m_brush ? m_brush->sizeBasedOnPressure(pressure) : 1.0;
    const int side = int(std::ceil(width));
    if (size)
        *size = side;
    if (m_brush && m_brush->isBrushAnEraser())
        return CursorShape::Square;
    if (!m_brush || (m_useCrosshairForSmallBrush && m_crosshairAtSize >= quint32(qMax(0, side))))
        return CursorShape::Crosshair;
    return CursorShape::Circle;
}

QCursor BrushTool::brushCursorForPressure(float pressure) const
{
    int size = 0;
    switch (cursorShapeForPressure(pressure, &size)) {
    case CursorShape::Square:
        return hvcore::rectangleCursorWithSize(size);
    case CursorShape::Circle:
        return hvcore::circleCursorWithSize(size);
    default:
        return QCursor(Qt::CrossCursor);
    }
}

void BrushTool::updateCursorWithPressure(float pressure)
{
    if (!view())
        return;
    // The view's present cursor is compared along with the remembered shape and size. If something
    // else has replaced it, the brush cursor is set again although the remembered pair still
    // matches.
    int side = 0;
    const CursorShape shape = cursorShapeForPressure(pressure, &side);
    // A stroke changes pressure at every sample; the cursor only when its look does.
    if (m_shownCursor && m_shownCursor->first == shape && m_shownCursor->second == side &&
        view()->cursor().shape() == (shape == CursorShape::Crosshair ? Qt::CrossCursor : Qt::BitmapCursor))
        return;
    m_shownCursor = std::make_pair(shape, side);
    view()->setCursor(brushCursorForPressure(pressure));
}

void BrushTool::brushChanged()
{
    updateCursorWithPressure(1.0f);
}

bool BrushTool::shouldCoalesceMouseEvents() const
{
    // Values 1 and 2 both leave coalescing on; the default 0 and other values turn it off while a
    // stroke is drawn.
    const qint64 setting = defaults().integerForKeyWithDefault(kTXPreferencesScribbleCoalesceMouseEvents, 0);
    return setting == 1 || setting == 2;
}

TXInspectableObject BrushTool::inspectableObject() const
{
    if (auto shown = scribble())
        return shown;
    return {};
}

// What is switched on here has its counterpart in deactivate: paused previews, scribble mode, fast
// rendering, the observer and the event filter. A new step that lasts beyond this call needs one
// there too.
void BrushTool::activate()
{
    m_useCrosshairForSmallBrush = defaults().boolForKey(kTXPreferencesScribbleUseCrosshairForSmallBrush);
    const double crosshair = defaults().doubleForKey(kTXPreferencesScribbleUseCrosshairAtSize);
    // Keeps the conversion to an unsigned integer in range: 12.7 becomes 12, values above a
    // million are cut, and negative or non-finite ones become 0.
    m_crosshairAtSize = std::isfinite(crosshair) && crosshair > 0 ? quint32(qMin(crosshair, 1.0e6)) : 0;
    auto* canvas = view();
    if (canvas) {
        // The preview waits for the sketch instead of following each stroke.
        canvas->setPreviewUpdatesPaused(true);
        canvas->setScribbleModeActivated(true);
        // The flag records that fast rendering was begun. deactivate goes by the flag and not by
        // the setting, so begin and end stay paired even if the setting changes meanwhile.
        if (fastRendersWhenScribbling() && !m_fastRendering) {
            canvas->beginFastRender();
            m_fastRendering = true;
        }
    }
    m_brushLogLevel = defaults().integerForKeyWithDefault(QStringLiteral("Brush Log Level"), 0);
    log(QStringLiteral("brush: activate"));
    if (canvas)
        canvas->clearSelection();
    if (auto shown = scribble())
        shown->setBrush(m_brush);
    if (m_brush)
        m_brush->setEraserTipIsBeingUsed(false);
    // Forgets the cursor of the last activation, so the next update compares against nothing and
    // sets it anew.
    m_shownCursor.reset();
    setActivationCursor(brushCursorForPressure(1.0f));
    platform::NotificationCenter::defaultCenter().addObserver(
        this, kTXBrushChanged, nullptr, [this](const platform::Notification&) { brushChanged(); });
    // Qt sends tablet proximity events to the application object, so they can be seen only through
    // a filter installed there.
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);
}

void BrushTool::deactivate()
{
    // A stroke still being drawn is kept.
    if (m_stroking)
        mouseUpEventAtLocalPoint(TXEvent(), m_startPoint);
    log(QStringLiteral("brush: deactivate"));
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
    if (m_brush)
        m_brush->setEraserTipIsBeingUsed(false);
    if (!shouldCoalesceMouseEvents())
        platform::setMouseCoalescingEnabled(true);
    auto* canvas = view();
    if (canvas && m_fastRendering)
        canvas->endFastRender();
    m_fastRendering = false;
    // The pause from activate is lifted before the preview is updated, once for the whole sketch.
    if (canvas) {
        canvas->setScribbleModeActivated(false);
        canvas->drawingDidChange();
        canvas->setPreviewUpdatesPaused(false);
        canvas->updatePreviewImage();
    }
    TXBaseBrush::saveAll();
}

// Without a scribble or a brush no stroke begins, and since m_stroking stays false, the drags that
// follow do nothing either.
void BrushTool::mouseDownEventAtLocalPoint(const TXEvent& event, const QPointF& point)
{
    const auto shown = scribble();
    if (!shown || !m_brush)
        return;
    markPreviewForRegeneration();
    const float pressure = float(tweakPressure(event));
    log(QStringLiteral("mouseDownEvent: %1 with pressure %2 (original=%3)")
            .arg(hvcore::descriptionForPoint(point))
            .arg(pressure)
            .arg(event.pressure));
    // Set again for each stroke because setBrush changes only the tool, and the brush may have
    // been replaced since activation.
    shown->setBrush(m_brush);
    shown->moveToPoint(point);
    m_stroking = true;
    m_startPoint = point;
    m_oldPressure = pressure;
    invalidateSegment(point, point, m_brush->sizeBasedOnPressure(1.0));
    // Coalescing merges mouse moves and would cost the stroke samples. Mouse up turns it on again.
    if (!shouldCoalesceMouseEvents())
        platform::setMouseCoalescingEnabled(false);
}

void BrushTool::markPreviewForRegeneration()
{
    const auto drawing = view() ? view()->drawing() : nullptr;
    const auto project = drawing ? drawing->project() : nullptr;
    const auto library = project ? project->assetLibrary() : nullptr;
    // A library can only have been found through a drawing, so the drawing is not null when its
    // UUID is read.
    if (const auto asset = library ? library->assetWithUUID(drawing->assetUUID()) : nullptr)
        asset->setForcePreviewNeedsUpdating(true);
}

void BrushTool::mouseDragEventAtLocalPoint(const TXEvent& event, const QPointF& point)
{
    const auto shown = scribble();
    if (!m_stroking || !shown || !m_brush)
        return;
    const float pressure = float(tweakPressure(event));
    const QPointF last = m_startPoint;
    // A sample is dropped only if it is close on both axes. m_startPoint stays put, so slow
    // movement adds up until it counts.
    if (std::abs(point.x() - last.x()) < kMinimumSampleDistance && std::abs(point.y() - last.y()) < kMinimumSampleDistance)
        return;
    // With Shift held, the first clear movement picks the axis, and the choice lasts until a
    // sample arrives without Shift or the stroke ends.
    if (!event.isShiftKeyDown()) {
        m_constrainedHorizontally = false;
        m_constrainedVertically = false;
    } else if (!m_constrainedHorizontally && !m_constrainedVertically) {
        const double dx = std::abs(last.x() - point.x());
        const double dy = std::abs(last.y() - point.y());
        // Too short to tell a direction; the start point is kept so that the distance can grow.
        // Later, a move of 8 across and 3 down would lock the line horizontally, and equal
        // distances lock it vertically.
        if (dx < kShiftLockDistance && dy < kShiftLockDistance)
            return;
        if (dx > dy)
            m_constrainedHorizontally = true;
        else
            m_constrainedVertically = true;
    }
    // When a thick brush is being lifted, falling pressure over a short distance adds no line. The
    // sample still becomes the new reference for distance and pressure.
    const double size = m_brush->sizeBasedOnPressure(pressure);
    if (m_oldPressure > pressure && size > kThinningBrushSize && std::abs(point.x() - last.x()) <= kThinningDistance &&
        std::abs(point.y() - last.y()) <= kThinningDistance) {
        m_startPoint = point;
        m_oldPressure = pressure;
        return;
    }
    QPointF target = point;
    if (m_constrainedHorizontally)
        target.setY(last.y());
    else if (m_constrainedVertically)
        target.setX(last.x());
    log(QStringLiteral("mouseDragEvent: %1 (original=%2) with pressure %3 (original=%4)")
            .arg(hvcore::descriptionForPoint(target), hvcore::descriptionForPoint(point))
            .arg(pressure)
            .arg(event.pressure));
    // The redraw starts at the stroke's last stored point. m_startPoint may have moved on over
    // samples that added no line, and starting there would leave part of the new segment undrawn.
    const QPointF from = shown->currentStroke().points.isEmpty() ? last : shown->currentStroke().points.last();
    m_startPoint = target;
    m_oldPressure = pressure;
    updateCursorWithPressure(pressure);
    shown->lineToPointWithPressure(target, pressure);
    invalidateSegment(from, target, m_brush->sizeBasedOnPressure(1.0));
}

// The point is only logged and adds nothing to the stroke, which is why deactivate can pass an
// empty event and the last start point.
void BrushTool::mouseUpEventAtLocalPoint(const TXEvent&, const QPointF& point)
{
    m_constrainedHorizontally = false;
    m_constrainedVertically = false;
    log(QStringLiteral("mouseUpEvent: %1").arg(hvcore::descriptionForPoint(point)));
    if (!shouldCoalesceMouseEvents())
        platform::setMouseCoalescingEnabled(true);
    finishStroke();
}

void BrushTool::finishStroke()
{
    if (!m_stroking)
        return;
    // Cleared before the work, so a second call for the same stroke returns at once.
    m_stroking = false;
    const auto shown = scribble();
    if (!shown)
        return;
    // Opened around doneDrawing so that what it registers with the undo manager falls into one
    // group.
    GestureUndoGroup stroke;
    stroke.begin(undoManager());
    shown->doneDrawing();
    stroke.end();
}

void BrushTool::tabletProximityEvent(const TXEvent& event)
{
    // The flag is set only when the eraser end comes near; the pen tip arriving, or either end
    // leaving, clears it.
    if (m_brush)
        m_brush->setEraserTipIsBeingUsed(event.enteringProximity && event.pointingDeviceType == kTXPointingDeviceEraser);
    updateCursorWithPressure(1.0f);
}

bool BrushTool::eventFilter(QObject* watched, QEvent* qtEvent)
{
    if (watched == QCoreApplication::instance() &&
        (qtEvent->type() == QEvent::TabletEnterProximity || qtEvent->type() == QEvent::TabletLeaveProximity)) {
        tabletProximityEvent(TXEvent::fromTabletEvent(*static_cast<QTabletEvent*>(qtEvent),
                                                       TXEventType::TabletProximity));
    }
    // Proximity events are passed on as well, so the base class decides whether an event is
    // consumed.
    return TXBaseTool::eventFilter(watched, qtEvent);
}

void BrushTool::invalidateSegment(const QPointF& from, const QPointF& to, double width)
{
    if (!view())
        return;
    // Half the width plus a margin of 2 on each side: a width of 10 reaches 7 out, so a single
    // point redraws a 14 by 14 square. The rectangle is normalized because a stroke going left or
    // up would give it a negative size.
    const double reach = width / 2 + 2;
    view()->setNeedsDisplayInRect(QRectF(from, to).normalized().adjusted(-reach, -reach, reach, reach));
}

} // namespace canvas
