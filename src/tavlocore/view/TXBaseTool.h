#pragma once

#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/render/TXBaseFlag.h"
#include "tavlocore/view/TXEvent.h"

#include <QCursor>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QVariant>

#include <memory>
#include <variant>

class QPainter;

namespace platform {
class UndoManager;
} // namespace platform

namespace tavlocore {

class TXBaseAccessory;
class TXBaseDrawing;
class TXBaseDrawingView;
class TXBaseFigure;
class TXBaseScribble;

// What the inspector shows for a tool when nothing is selected.
using TXInspectableObject = std::variant<std::monostate, std::shared_ptr<TXBaseFigure>,
                                         std::shared_ptr<TXBaseDrawing>, std::shared_ptr<TXBaseScribble>>;

// Base of the canvas tools. The view calls the active tool with points in
// its own (drawing) coordinates; a composite tool passes the same calls on to
// a helper tool or an accessory. Tools are shared: the window keeps them, a
// composite holds its helpers, the view holds the active one.
class TXBaseTool : public QObject, public std::enable_shared_from_this<TXBaseTool> {
    Q_OBJECT
public:
    TXBaseTool();
    ~TXBaseTool() override;

    TXBaseDrawingView* view() const;
    virtual void setView(TXBaseDrawingView* view);
    // The view's undo manager (null without a view).
    platform::UndoManager* undoManager() const;

    // Around the view's setActiveTool: the outgoing tool is deactivated
    // first; it must end or abandon a gesture in progress.
    virtual void activate() {}
    virtual void deactivate() {}
    bool isActive() const { return m_active; }

    // An event may be null (TXEvent()) when a tool ends a gesture itself.
    virtual void mouseDownEventAtLocalPoint(const TXEvent& event, const QPointF& point);
    virtual void mouseDragEventAtLocalPoint(const TXEvent& event, const QPointF& point);
    virtual void mouseUpEventAtLocalPoint(const TXEvent& event, const QPointF& point);
    virtual void mouseMoveEventAtLocalPoint(const TXEvent& event, const QPointF& point);
    // True when the tool consumed the key.
    virtual bool keyDownEvent(const TXEvent& event);
    virtual void flagsChanged(const TXEvent& event);
    // Overlay drawing over the figures; the painter is in view coordinates.
    virtual void drawRect(QPainter& painter, const QRectF& rect);
    virtual void tabletProximityEvent(const TXEvent& event);

    virtual TXInspectableObject inspectableObject() const { return {}; }
    virtual bool shouldCoalesceMouseEvents() const { return true; }
    // A tool that draws with pen pressure takes a tablet's events itself;
    // for the others the pen acts as a mouse.
    virtual bool usesTabletPressure() const { return false; }
    virtual std::shared_ptr<TXBaseAccessory> appropriateResizeAccessoryForFigure(
        const std::shared_ptr<TXBaseFigure>& figure);
    virtual bool hideAccessoriesWhenDragged() const { return true; }
    // The select tool answers true (right clicks and clicks into viewers
    // select only while it is active).
    virtual bool isSelectionTool() const { return false; }
    // The view asks when an in-place edit ends: a tool that made an empty
    // text figure removes it here.
    virtual void checkForAutoRemoval() {}

    // Shown over the canvas while the tool is active.
    QCursor activationCursor() const { return m_cursor; }
    void setActivationCursor(const QCursor& cursor);

    // Called by the view only.
    void setActive(bool active) { m_active = active; }

private:
    QPointer<TXBaseDrawingView> m_view;
    QCursor m_cursor = QCursor(Qt::ArrowCursor);
    bool m_active = false;
};

// Handle locations around a figure's bounds.
enum TXAccessoryLocation : int {
    kTXAccessoryLocationNone = 0,
    kTXAccessoryLocationTopLeft = 1,
    kTXAccessoryLocationTop = 2,
    kTXAccessoryLocationTopRight = 4,
    kTXAccessoryLocationLeft = 8,
    kTXAccessoryLocationRight = 16,
    kTXAccessoryLocationBottomRight = 32,
    kTXAccessoryLocationBottom = 64,
    kTXAccessoryLocationBottomLeft = 128,
    kTXAccessoryLocationLinePoint = 256,
};

// Answers of handleClickEvent.
enum TXAccessoryClickResult : int {
    kTXAccessoryClickDrive = 0, // the caller drives the gesture through the mouse calls
    kTXAccessoryClickHandled = 1,
    kTXAccessoryClickRowDrag = 100,
    kTXAccessoryClickColumnDrag = 101,
    // A placeholder's badge: the file is to be swapped.
    kTXAccessoryClickSwapFile = 100,
};

// A handle of a selected figure. It answers the tool's mouse calls, so a
// tool can make it its helper for the rest of a gesture.
class TXBaseAccessory : public TXBaseTool {
    Q_OBJECT
public:
    TXBaseAccessory(const std::shared_ptr<TXBaseFigure>& figure, int location, const QRectF& bounds);

    std::shared_ptr<TXBaseFigure> figure() const { return m_figure.lock(); }
    int location() const { return m_location; }
    // The handle's area in view coordinates.
    QRectF bounds() const { return m_bounds; }
    void setBounds(const QRectF& bounds) { m_bounds = bounds; }
    // The line point the handle moves; -1 for a bounds handle.
    virtual int pointIndex() const { return -1; }

    virtual int handleClickEvent(const TXEvent& event);

private:
    std::weak_ptr<TXBaseFigure> m_figure;
    int m_location;
    QRectF m_bounds;
};

// Resizes its figure by dragging one edge or corner; the opposite side stays.
// Points go through the view's constrainPoint. Undo is the caller's
// gesture grouping.
class TXBaseResizeAccessory : public TXBaseAccessory {
    Q_OBJECT
public:
    using TXBaseAccessory::TXBaseAccessory;

    void mouseDownEventAtLocalPoint(const TXEvent& event, const QPointF& point) override;
    void mouseDragEventAtLocalPoint(const TXEvent& event, const QPointF& point) override;
    void mouseUpEventAtLocalPoint(const TXEvent& event, const QPointF& point) override;

    // The bounds that a drag of the handle to `point` gives `bounds`.
    static QRectF resizedBounds(const QRectF& bounds, int location, const QPointF& point);

private:
    QRectF m_startBounds;
    bool m_dragging = false;
};

// The badge of a selected placeholder figure, which asks for its file to be
// swapped instead of driving a gesture.
class TXPlaceholderAccessory : public TXBaseAccessory {
    Q_OBJECT
public:
    using TXBaseAccessory::TXBaseAccessory;
    int handleClickEvent(const TXEvent& event) override;
};

// Moves one point of a line figure.
class TXLinePointAccessory : public TXBaseAccessory {
    Q_OBJECT
public:
    TXLinePointAccessory(const std::shared_ptr<TXBaseFigure>& figure, int pointIndex, const QRectF& bounds);

    int pointIndex() const override { return m_pointIndex; }
    void mouseDragEventAtLocalPoint(const TXEvent& event, const QPointF& point) override;

private:
    int m_pointIndex;
};

} // namespace tavlocore
