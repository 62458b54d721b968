#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

namespace controls {

// A control's action and target: the action goes to the target, or along the
// responder chain when there is none.
class TargetAction {
public:
    QString action() const { return m_action; }
    void setAction(const QString& action) { m_action = action; }
    QObject* target() const { return m_target; }
    void setTarget(QObject* target) { m_target = target; }

    // Sends `action` (the control's own when empty) with `sender`; false
    // when there is no action or nobody takes it.
    bool sendActionFrom(QObject* sender, const QString& action = {}) const;

private:
    QString m_action;
    QPointer<QObject> m_target;
};

// The base of the small controls that draw themselves and hold their value
// (the control and its action cell in one).
class Control : public QWidget, public TargetAction {
    Q_OBJECT
public:
    explicit Control(QWidget* parent = nullptr);

    bool sendActionTo(const QString& action, QObject* target);
    // The control's own action to its target.
    bool sendAction();

    // The cell's tracking loop: a left press starts it, moves continue it, the
    // release stops it. Points are in the control's coordinates.
    virtual bool startTrackingAt(const QPointF& point);
    virtual bool continueTrackingAt(const QPointF& lastPoint, const QPointF& currentPoint);
    virtual void stopTrackingAt(const QPointF& lastPoint, const QPointF& stopPoint, bool mouseIsUp);

protected:
    // After a release has stopped tracking.
    virtual void trackingDidEnd() {}

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPointF m_lastTrackedPoint;
    bool m_tracking = false;
};

} // namespace controls
