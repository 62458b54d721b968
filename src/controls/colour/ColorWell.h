#pragma once

#include "controls/Control.h"

#include <QColor>
#include <QString>
#include <QWidget>

class QMouseEvent;

namespace controls {

// The standard colour well: a swatch in a bezel. A click activates the well,
// which binds the shared colour panel to it alone (any other well lets go)
// and brings the panel up with the well's colour; a click on an active well
// lets go of the panel. While active, each colour the user makes in the
// panel becomes the well's and the well sends its action. setColor is quiet.
// Space does what a click does. Main thread.
class ColorWell : public QWidget, public TargetAction {
    Q_OBJECT
    Q_PROPERTY(QColor color READ color)
public:
    explicit ColorWell(QWidget* parent = nullptr);
    ~ColorWell() override;

    QColor color() const { return m_color; }
    // An invalid colour is ignored; the panel follows while the well is active.
    virtual void setColor(const QColor& color);

    bool isActive() const { return m_active; }
    // Binds the shared panel (exclusive: the other wells deactivate), shows
    // it in front with the well's colour.
    virtual void activate(bool exclusive);
    // Lets go of the panel, which stays up.
    virtual void deactivate();

    // The panel's colour for the active well: the well takes it and sends
    // its action.
    void takeColorFromPanel(const QColor& color);

    // Every action the well sends passes here; emits colorChanged first.
    virtual bool sendActionTo(const QString& action, QObject* target);
    bool sendAction() { return sendActionTo(action(), target()); }

    QSize sizeHint() const override;

signals:
    // The user gave the well a colour; the action follows.
    void colorChanged(const QColor& color);

protected:
    // The press of a click; the standard behaviour tracks it to the release.
    virtual void mouseDown(QMouseEvent* event);
    // The standard drawing: bezel, frame and swatch.
    void drawStandardWell(QPainter& painter) const;

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

    // The standard press: the release inside toggles activation.
    void standardMouseDown(QMouseEvent* event);

private:
    void toggleActivation();

    QColor m_color = Qt::black;
    bool m_active = false;
    bool m_trackingStandardClick = false;
};

} // namespace controls
