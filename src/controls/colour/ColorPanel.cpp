#include "controls/colour/ColorPanel.h"

#include "controls/colour/ColorWell.h"

// Being written.
namespace controls {
ColorPanel* ColorPanel::sharedColorPanel() { static auto* panel = new ColorPanel; return panel; }
bool ColorPanel::sharedColorPanelExists() { return false; }
ColorPanel::ColorPanel() {}
void ColorPanel::setColor(const QColor& color) { m_color = color; }
void ColorPanel::setShowsAlpha(bool shows) { m_showsAlpha = shows; }
void ColorPanel::bindColorWell(ColorWell* well) { m_activeWell = well; }
void ColorPanel::releaseColorWell(ColorWell*) { m_activeWell = nullptr; }
void ColorPanel::orderFrontColorPanel(QObject*) { orderFront(); }
void ColorPanel::orderFront() { show(); }
void ColorPanel::pickScreenColor(QObject*) {}
void ColorPanel::closeEvent(QCloseEvent* event) { QWidget::closeEvent(event); }
void ColorPanel::hideEvent(QHideEvent* event) { QWidget::hideEvent(event); }
bool ColorPanel::eventFilter(QObject* watched, QEvent* event) { return QWidget::eventFilter(watched, event); }
void ColorPanel::userMadeColor(const QColor&) {}
void ColorPanel::sendColor() {}
void ColorPanel::updateEyedropper() {}
void ColorPanel::rememberWindow(QWidget*) {}
} // namespace controls
