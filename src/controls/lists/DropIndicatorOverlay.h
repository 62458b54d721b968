#pragma once

#include <QWidget>

#include <functional>

class QPainter;

namespace controls {

// A transparent layer over a list's viewport that draws its drop target above
// the rows or items, drawn by the view that owns it.
class DropIndicatorOverlay : public QWidget {
public:
    DropIndicatorOverlay(QWidget* viewport, std::function<void(QPainter&)> paint);

    void setShown(bool shown);
    // After the view laid out its cells, so the indicator stays above them.
    void keepOnTop();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void(QPainter&)> m_paint;
};

} // namespace controls
