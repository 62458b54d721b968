#include "controls/colour/ColorWell.h"

// Being written.
namespace controls {
ColorWell::ColorWell(QWidget* parent) : QWidget(parent) {}
ColorWell::~ColorWell() = default;
void ColorWell::setColor(const QColor& color) { if (color.isValid()) m_color = color; update(); }
void ColorWell::activate(bool) { m_active = true; }
void ColorWell::deactivate() { m_active = false; }
void ColorWell::takeColorFromPanel(const QColor& color) { setColor(color); sendAction(); }
bool ColorWell::sendActionTo(const QString& action, QObject* target) { emit colorChanged(m_color); TargetAction t; t.setAction(action); t.setTarget(target); return t.sendActionFrom(this); }
QSize ColorWell::sizeHint() const { return {44, 23}; }
void ColorWell::mouseDown(QMouseEvent* event) { standardMouseDown(event); }
void ColorWell::drawStandardWell(QPainter&) const {}
void ColorWell::paintEvent(QPaintEvent*) {}
void ColorWell::mousePressEvent(QMouseEvent* event) { mouseDown(event); }
void ColorWell::mouseReleaseEvent(QMouseEvent*) {}
void ColorWell::keyPressEvent(QKeyEvent* event) { QWidget::keyPressEvent(event); }
void ColorWell::changeEvent(QEvent* event) { QWidget::changeEvent(event); }
void ColorWell::standardMouseDown(QMouseEvent*) { toggleActivation(); }
void ColorWell::toggleActivation() { if (m_active) deactivate(); else activate(true); }
} // namespace controls
