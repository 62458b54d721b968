#pragma once

#include "canvas/CanvasHost.h"
#include "tavlocore/view/TXBaseDrawingView.h"

#include "platform/NotificationCenter.h"

#include <QCursor>
#include <QPointer>
#include <QVariantList>

#include <limits>
#include <optional>

namespace controls {
class ProgressController;
struct DraggingInfo;
} // namespace controls

namespace platform {
class MenuItem;
} // namespace platform

class QNativeGestureEvent;
class QWheelEvent;

namespace tavlocore {
class TXAssetFigure;
class TXCollectionFigure;
class TXProject;
} // namespace tavlocore

namespace canvas {

// Posted by the application object (object: the QMouseEvent / QKeyEvent).
inline const QString kApplicationLeftMouseDownNotification = QStringLiteral("Application NSEventTypeLeftMouseDown");
inline const QString kApplicationKeyDownNotification = QStringLiteral("Application NSEventTypeKeyDown");
// Posted by the theme manager; no object the canvas reads.
inline const QString kThemeChangedNotification = QStringLiteral("Theme Changed");
// Posted by the project window when the ruler units change.
inline const QString kIdeaspaceUpdateRulersNotification = QStringLiteral("Ideaspace Update Rulers");
// Posted by a window controller when its window stops being main (object: the top-level widget).
inline const QString kWindowDidResignMainNotification = QStringLiteral("NSWindowDidResignMainNotification");

// The marker for "no point".
inline const QPointF kHVHugePoint = QPointF(std::numeric_limits<double>::max(), std::numeric_limits<double>::max());

// Cursor modes of the space bar and the zoom keys.
enum IdeaSpaceCursorMode : quint32 {
    kCursorModeNone = 0,
    kCursorModeArmed = 1,
    kCursorModeHand = 2,
    kCursorModeZoomIn = 3,
    kCursorModeZoomOut = 4,
};

// The canvas of one idea space.
class IdeaSpaceView : public tavlocore::TXBaseDrawingView {
    Q_OBJECT
public:
    explicit IdeaSpaceView(QWidget* parent = nullptr);
    ~IdeaSpaceView() override;

    // The window; null means "not in a window". Not owned.
    CanvasHost* host() const { return m_host; }
    void setHost(CanvasHost* host) { m_host = host; }

    // Derived accessors (null along a missing link).
    std::shared_ptr<tavlocore::TXProject> project() const;
    bool isReadOnly() const;

    void setDrawing(const std::shared_ptr<tavlocore::TXBaseDrawing>& drawing) override;
    void themeChanged();
    // The inspector's objects: figures, the edited figure, the tool's object or the drawing.
    QVariantList inspectableObjects() const;
    // The same, typed.
    std::vector<tavlocore::TXInspectableObject> inspectableObjectList() const;

    void refreshInspectorImmediately(bool immediately) override;
    void displayStatusBarMessage(const QString& message);
    void refreshSelection() override;
    void refreshView() override;
    void refreshDueToInspectorRefresh();
    void refreshDueToInspectorRefreshMaybe();
    void refreshDueToInspectorRefreshNow();
    void refreshMarkedPreview();
    void refreshMarkedPreviewNow();
    // The text streamed to the previewer; the canvas commands supply it.
    void setMarkedTextProvider(std::function<QString(int exportOptions)> provider) { m_markedTextProvider = std::move(provider); }
    // The export option bits the stream uses (8 meta, 16 note).
    static int markedPreviewExportOptions();

    void applicationLeftMouseDown(const platform::Notification& notification);
    void applicationKeyDown(const platform::Notification& notification);
    void windowDidResignMain(const platform::Notification& notification);
    void activeLayerChanged(const platform::Notification& notification);
    void updateRulers();
    void playPause();

    bool startEditingFigureWithEvent(const std::shared_ptr<tavlocore::TXBaseFigure>& figure,
                                     const tavlocore::TXEvent& event) override;
    virtual bool startPlayingVideoFigure(const std::shared_ptr<tavlocore::TXBaseFigure>& figure);
    virtual bool startViewingFigure(const std::shared_ptr<tavlocore::TXBaseFigure>& figure);
    // The embedded viewer of a figure (web page, PDF), or null.
    QWidget* viewerForFigure(const std::shared_ptr<tavlocore::TXBaseFigure>& figure) const;

    // Commands. Edit › Delete: the selected unlocked figures go, as one
    // "Delete" step.
    Q_INVOKABLE void delete_(QObject* sender);
    // The selection tool, and every figure of the active layer selected.
    Q_INVOKABLE void selectAll(QObject* sender);
    // Escape: one level of activity ends per press (the edit, another tool,
    // the collection item, the selection).
    Q_INVOKABLE void cancelOperation(QObject* sender);
    // Whether new lines start attached to the figure under the pointer.
    Q_INVOKABLE void toggleStickyLines(QObject* sender);
    // Nothing reaches a canvas without a drawing or on a hidden layer;
    // deleting needs an unlocked selection and a writable project.
    Q_INVOKABLE bool validateMenuItem(platform::MenuItem* item);
    // Meta values (IdeaSpaceViewMetaCommands.cpp), from the flags' menus and
    // Format › Meta: the menu item's tag becomes the rating or priority (0 to
    // 5), the percent complete (0 to 100, with the checkmark shown) or the
    // bookmark colour index of the selected unlocked figures, nested ones
    // included, as one undo step; a sender that is not a menu item, or a
    // tag of -1, does nothing.
    Q_INVOKABLE void takeFigureRatingFrom(QObject* sender);
    Q_INVOKABLE void takeFigurePriorityFrom(QObject* sender);
    Q_INVOKABLE void takeFigurePercentCompleteFrom(QObject* sender);
    Q_INVOKABLE void takeBookmarkFigureColorIndexFrom(QObject* sender);
    // The tag whose UUID is the item's represented object joins the
    // selected figures' tags (in a single-choice set, in place of the set's
    // other tag).
    Q_INVOKABLE void setTagFrom(QObject* sender);
    void setTagUUID(const QString& uuid);
    // The figures the meta commands change.
    tavlocore::TXFigureList metaWorkingSet() const;
    // The removal that delete and cut share: the selected unlocked
    // figures (those inside another selected one go with it), reselected
    // by undo. The caller names the undo step.
    void deleteSelectedFigures();

    // The tool first, then Escape; other keys go on to the window.
    void keyDown(const tavlocore::TXEvent& event) override;

    // Cursor modes, quick zoom and Quick Look (IdeaSpaceViewCursorModes.cpp).
    void startQuickZoomOut();
    void startQuickZoomIn();
    void activateQuickLook();
    void activateCursorScrollMode();

    // Arrow-key moves (IdeaSpaceViewNudge.cpp): false when nothing moved.
    bool nudgeSelectedFiguresByXUnitsYUnitsMode(double xUnits, double yUnits, int mode);

    // Selection moves (IdeaSpaceViewNavigation.cpp). Directions of
    // extendSelection: 0 left, 1 right, 2 up, 3 down.
    void selectLeftFigure();
    void selectRightFigure();
    void selectUpFigure();
    void selectDownFigure();
    void selectNextFigure();
    void selectPreviousFigure();
    void extendSelection(int direction);

    // Wheel and trackpad gestures (IdeaSpaceViewGestures.cpp). Alt with the
    // wheel restacks the figures under the pointer, Ctrl+Alt zooms a step,
    // Ctrl alone counts as a pinch; plain scrolling goes to the scroll view.
    void scrollWheel(QWheelEvent* event);
    void magnifyWithEvent(const QNativeGestureEvent& event);
    // Zooms to the selection, the figure or the spot under the pointer, and
    // the next one back.
    void smartMagnifyWithEvent(const QNativeGestureEvent& event);
    // History or organizer steps, as "Idea Space Swipe Handler" says.
    void swipeWithEvent(const QNativeGestureEvent& event);

    QRectF selectionAnchorRect() const;
    void undoableRefreshSelection();
    void undoableSelectFigures(const tavlocore::TXFigureList& figures);

    // Mouse entry.
    bool acceptsFirstMouse(const tavlocore::TXEvent& event) const;
    void mouseDown(const tavlocore::TXEvent& event) override;
    void mouseDragged(const tavlocore::TXEvent& event) override;
    void mouseUp(const tavlocore::TXEvent& event) override;
    void mouseMoved(const tavlocore::TXEvent& event) override;
    void mouseExited(const tavlocore::TXEvent& event) override;
    void rightMouseDown(const tavlocore::TXEvent& event) override;
    // Whether the active tool is the select tool; the tools layer tells the view.
    bool isSelectToolActive() const;
    void setSelectToolPredicate(std::function<bool(const tavlocore::TXBaseTool*)> predicate)
    {
        m_isSelectTool = std::move(predicate);
    }

    // Fields.
    quint32 cursorMode() const { return m_cursorMode; }
    void setCursorMode(quint32 mode) { m_cursorMode = mode; }
    qint64 mouseEventNumber() const { return m_mouseEventNumber; }
    bool mouseIsBusy() const { return m_mouseIsBusy; }
    QPointF mouseMovePoint() const { return m_mouseMovePoint; }
    QPointF mouseDownPoint() const { return m_mouseDownPoint; }
    QPointF mouseDownPointInView() const { return m_mouseDownPointInView; }
    void setMouseDownPointInView(const QPointF& point) { m_mouseDownPointInView = point; }
    QPointF mouseDownOrigin() const { return m_mouseDownOrigin; }
    bool ignoreNextMouseDown() const { return m_ignoreNextMouseDown; }
    void setIgnoreNextMouseDown(bool ignore) { m_ignoreNextMouseDown = ignore; }
    bool quickZoomEnabled() const { return m_quickZoomEnabled; }
    void setQuickZoomEnabled(bool enabled) { m_quickZoomEnabled = enabled; }
    double quickZoomOriginalScaleFactor() const { return m_quickZoomOriginalScaleFactor; }
    void setQuickZoomOriginalScaleFactor(double factor) { m_quickZoomOriginalScaleFactor = factor; }
    QRectF quickZoomOriginalVisibleRect() const { return m_quickZoomOriginalVisibleRect; }
    void setQuickZoomOriginalVisibleRect(const QRectF& rect) { m_quickZoomOriginalVisibleRect = rect; }
    bool quickZoomMouseDidMove() const { return m_quickZoomMouseDidMove; }
    void setQuickZoomMouseDidMove(bool moved) { m_quickZoomMouseDidMove = moved; }
    bool smartZoomEnabled() const { return m_smartZoomEnabled; }
    void setSmartZoomEnabled(bool enabled) { m_smartZoomEnabled = enabled; }
    double smartZoomOriginalScaleFactor() const { return m_smartZoomOriginalScaleFactor; }
    void setSmartZoomOriginalScaleFactor(double factor) { m_smartZoomOriginalScaleFactor = factor; }
    QRectF smartZoomOriginalVisibleRect() const { return m_smartZoomOriginalVisibleRect; }
    void setSmartZoomOriginalVisibleRect(const QRectF& rect) { m_smartZoomOriginalVisibleRect = rect; }
    QCursor oldCursor() const { return m_oldCursor; }
    void setOldCursor(const QCursor& cursor) { m_oldCursor = cursor; }
    double lastStackScrollTimestamp() const { return m_lastStackScrollTimestamp; }
    void setLastStackScrollTimestamp(double timestamp) { m_lastStackScrollTimestamp = timestamp; }
    qint64 pasteSession() const { return m_pasteSession; }
    void setPasteSession(qint64 session) { m_pasteSession = session; }
    quint32 pasteCounter() const { return m_pasteCounter; }
    void setPasteCounter(quint32 counter) { m_pasteCounter = counter; }
    bool gridHorizontalSnapState() const { return m_gridHorizontalSnapState; }
    void setGridHorizontalSnapState(bool state) { m_gridHorizontalSnapState = state; }
    bool gridVerticalSnapState() const { return m_gridVerticalSnapState; }
    void setGridVerticalSnapState(bool state) { m_gridVerticalSnapState = state; }
    bool gridHorizontalDrawnState() const { return m_gridHorizontalDrawnState; }
    void setGridHorizontalDrawnState(bool state) { m_gridHorizontalDrawnState = state; }
    bool gridVerticalDrawnState() const { return m_gridVerticalDrawnState; }
    void setGridVerticalDrawnState(bool state) { m_gridVerticalDrawnState = state; }
    std::shared_ptr<tavlocore::TXCollectionFigure> dropCollectionFigure() const { return m_dropCollectionFigure; }
    void setDropCollectionFigure(const std::shared_ptr<tavlocore::TXCollectionFigure>& figure) { m_dropCollectionFigure = figure; }
    QRectF dropGuideRect() const { return m_dropGuideRect; }
    void setDropGuideRect(const QRectF& rect) { m_dropGuideRect = rect; }
    std::shared_ptr<tavlocore::TXAssetFigure> draggingOverPlaceholderFigure() const { return m_draggingOverPlaceholderFigure; }
    void setDraggingOverPlaceholderFigure(const std::shared_ptr<tavlocore::TXAssetFigure>& figure) { m_draggingOverPlaceholderFigure = figure; }
    bool temporarilyDisallowContinuitySupport() const { return m_temporarilyDisallowContinuitySupport; }
    void setTemporarilyDisallowContinuitySupport(bool disallow) { m_temporarilyDisallowContinuitySupport = disallow; }
    controls::ProgressController* webArchiveProgressController() const { return m_webArchiveProgressController; }
    void setWebArchiveProgressController(controls::ProgressController* controller) { m_webArchiveProgressController = controller; }
    bool didPrimeAppKitRulers() const { return m_didPrimeRulers; }
    void setDidPrimeAppKitRulers(bool primed) { m_didPrimeRulers = primed; }
    // The view's background (the theme's "fill.Content", white without one).
    QColor backgroundColor() const { return m_backgroundColor; }
    // Whether the view observes the default centre now (tests).
    bool isObservingNotifications() const { return m_observing; }

    // Drops: what a drag over the canvas would do. No drag that the select
    // tool started is ever taken, so its file never lands back on a canvas.
    Qt::DropAction dragOperationForDraggingInfo(const controls::DraggingInfo& info) const;

protected:
    bool event(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;

private:
    void setUp();
    void registerObservers();
    void removeObservers();
    void recordMouseDown(const tavlocore::TXEvent& event);
    // The event-number check of drags and ups: false drops the event.
    bool passesEventNumberCheck(const tavlocore::TXEvent& event) const;
    bool isPointInVisibleRect(const QPointF& viewPoint) const;
    void zoomAndCentreAtMouseDown(bool zoomIn);
    void removeSharedTooltip();
    void restackFiguresWithWheelEvent(const QWheelEvent& event, const QPointF& point);
    void zoomWithWheelEvent(const QWheelEvent& event);
    bool validateStickyLinesItem(platform::MenuItem* item) const;
    // Validation of the meta commands; null when the action is not one of them.
    std::optional<bool> validateMetaMenuItem(platform::MenuItem* item) const;

    CanvasHost* m_host = nullptr;
    std::function<bool(const tavlocore::TXBaseTool*)> m_isSelectTool;
    std::function<QString(int)> m_markedTextProvider;
    QPointer<QWidget> m_observedWindow;
    bool m_observing = false;
    QColor m_backgroundColor = Qt::white;

    controls::ProgressController* m_webArchiveProgressController = nullptr;
    bool m_didPrimeRulers = false;
    double m_lastStackScrollTimestamp = 0.0;
    qint64 m_pasteSession = 0;
    quint32 m_pasteCounter = 0;
    qint64 m_mouseEventNumber = 0;
    bool m_mouseIsBusy = false;
    QPointF m_mouseMovePoint;
    QPointF m_mouseDownPoint;
    QPointF m_mouseDownPointInView = kHVHugePoint;
    QPointF m_mouseDownOrigin;
    bool m_ignoreNextMouseDown = false;
    bool m_quickZoomEnabled = false;
    double m_quickZoomOriginalScaleFactor = 1.0;
    QRectF m_quickZoomOriginalVisibleRect;
    bool m_quickZoomMouseDidMove = false;
    bool m_smartZoomEnabled = false;
    double m_smartZoomOriginalScaleFactor = 1.0;
    QRectF m_smartZoomOriginalVisibleRect;
    quint32 m_cursorMode = kCursorModeNone;
    QCursor m_oldCursor;
    bool m_gridHorizontalSnapState = false;
    bool m_gridVerticalSnapState = false;
    bool m_gridHorizontalDrawnState = false;
    bool m_gridVerticalDrawnState = false;
    std::shared_ptr<tavlocore::TXCollectionFigure> m_dropCollectionFigure;
    QRectF m_dropGuideRect;
    std::shared_ptr<tavlocore::TXAssetFigure> m_draggingOverPlaceholderFigure;
    bool m_temporarilyDisallowContinuitySupport = false;
};

} // namespace canvas
