#pragma once

#include <QWidget>

namespace controls {

// A thin bar with a light grey gradient and a one-point frame.
class BrowserMiniBarView : public QWidget {
    Q_OBJECT
public:
    explicit BrowserMiniBarView(QWidget* parent = nullptr);

    void redraw();

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace controls
