#pragma once

#include "controls/Control.h"
#include "controls/colour/GradientEditorCell.h"

namespace controls {

// A control that edits a colour gradient: a horizontal bar with one round
// knob per stop. Dragging a knob moves its stop; letting go of it above or
// below the control deletes it (while three or more stops remain); a double
// click on a knob recolours its stop in the shared colour panel, a double
// click on the bar away from the knobs adds a stop there.
//
// The cell does all the work. The action goes to the target with the cell as
// sender; the target reads `gradient()` from it (or from the view).
class GradientEditorView : public Control {
    Q_OBJECT
public:
    explicit GradientEditorView(QWidget* parent = nullptr);

    GradientEditorCell* cell() const { return m_cell; }

    const QGradientStops& gradient() const { return m_cell->gradient(); }
    void setGradient(const QGradientStops& gradient) { m_cell->setGradient(gradient); }

    bool startTrackingAt(const QPointF& point) override;
    bool continueTrackingAt(const QPointF& lastPoint, const QPointF& currentPoint) override;
    void stopTrackingAt(const QPointF& lastPoint, const QPointF& stopPoint, bool mouseIsUp) override;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    GradientEditorCell* m_cell;
};

} // namespace controls
