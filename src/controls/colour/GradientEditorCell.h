#pragma once

#include <QColor>
#include <QGradientStops>
#include <QObject>
#include <QPointer>
#include <QPointF>
#include <QRectF>

class QMouseEvent;
class QPainter;
class QWidget;

namespace controls {

// The state and behaviour of a gradient editor: it holds the gradient and
// draws, hit-tests, tracks and edits it inside its control view.
//
// The gradient is a list of stops in ascending order of location (0.0 to
// 1.0); a knob's index is its stop's index. Every edit builds a new stop
// list and hands it to setGradient, never changing stops in place.
//
// After every change the cell sends the control view's action with the cell
// as sender (performAction); the target reads `gradient()` from it. The
// action goes out at every tracking step of a knob drag, after a stop is
// added or deleted and after each colour change from the colour panel.
//
// Recolouring goes through the shared colour panel: a double click on a knob
// (or a newly added stop) makes it the edited knob and calls
// showColorPanelWithColor, which makes the cell the shared colour panel's
// target: the panel calls changeKnobColor with itself as sender for every
// colour it makes, and its closing reaches closeColorPanelNotification.
class GradientEditorCell : public QObject {
    Q_OBJECT
public:
    // Pixels between the bounds' sides and the bar.
    static constexpr double kBarInset = 9.0;
    static constexpr double kBarCornerRadius = 3.0;
    static constexpr double kKnobDiameter = 16.0;
    static constexpr double kKnobInnerDiameter = 8.0;
    // Squared distance from a knob centre that still hits the knob.
    static constexpr double kHitDistanceSquared = 256.0;
    // How far a moved stop is pushed past another stop it lands on exactly.
    static constexpr double kLocationNudge = 0.01;
    // A gradient keeps at least two stops.
    static constexpr int kFewestStopsForDeletion = 3;

    explicit GradientEditorCell(QObject* parent = nullptr);
    ~GradientEditorCell() override;

    // The widget the cell draws in and takes its bounds from.
    QWidget* controlView() const { return m_controlView; }
    void setControlView(QWidget* view) { m_controlView = view; }

    const QGradientStops& gradient() const { return m_gradient; }
    // Stores the stops and redraws the control view.
    void setGradient(const QGradientStops& gradient);

    // The standard starting gradient: light grey at 0.2, grey at 0.8.
    static QGradientStops defaultGradient();
    // The colour of the gradient at a location, mixed in RGB between the
    // stops around it; the end colours beyond the first and last stop.
    static QColor interpolatedColorAtLocation(const QGradientStops& gradient, double location);

    // Drawing, in the control view's coordinates (y down).
    void drawWithFrame(QPainter* painter);
    void drawKnobForColorAtPoint(QPainter* painter, const QColor& color, const QPointF& center, bool selected,
                                 bool editing) const;

    // Tracking of a single click and drag.
    bool startTrackingAt(const QPointF& point);
    bool continueTracking(const QPointF& lastPoint, const QPointF& point);
    void stopTracking(const QPointF& lastPoint, const QPointF& point, bool mouseIsUp);
    bool isPointInDeletionZone(const QPointF& point) const;
    // Ends a drag without deleting anything (the control went away or was
    // disabled before the mouse came up): the pushed cursor is popped.
    void cancelTracking();

    // A double click: recolours the knob under it, or adds a stop there.
    void addColorStopWithEvent(const QMouseEvent* event);

    // The shared colour panel's side.
    void showColorPanelWithColor(const QColor& color);
    // `sender` is the panel; its "color" property is the picked colour.
    Q_INVOKABLE void changeKnobColor(QObject* sender);
    Q_INVOKABLE void closeColorPanelNotification(QObject* panel);

    // Sends the control view's action with the cell as sender.
    void performAction();

    // Geometry; without a control view the bounds are empty.
    QRectF gradientBounds() const;
    QPointF viewPointFromGradientLocation(double location) const;
    double gradientLocationFromViewPoint(const QPointF& point) const;
    // The knob hit at a point: the highest index in reach, -1 for none.
    int knobIndexAtPoint(const QPointF& point) const;

    int draggingKnobAtIndex() const { return m_draggingKnobAtIndex; }
    void setDraggingKnobAtIndex(int index) { m_draggingKnobAtIndex = index; }
    int editingKnobAtIndex() const { return m_editingKnobAtIndex; }
    void setEditingKnobAtIndex(int index) { m_editingKnobAtIndex = index; }
    bool pushedCursorDuringDrag() const { return m_pushedCursorDuringDrag; }
    void setPushedCursorDuringDrag(bool pushed) { m_pushedCursorDuringDrag = pushed; }

private:
    void addColorAtLocation(double location);
    void setLocationForKnobAtIndex(double location, int index);
    void setColorForKnobAtIndex(const QColor& color, int index);
    void deleteColorAtIndex(int index);
    void editKnobsAtPoint(const QPointF& point);
    void dropIndicesOutOfRange();
    void updateControlView() const;
    QRectF bounds() const;

    bool m_pushedCursorDuringDrag = false;
    QGradientStops m_gradient;
    int m_draggingKnobAtIndex = -1;
    int m_editingKnobAtIndex = -1;
    QPointer<QWidget> m_controlView;
};

} // namespace controls
