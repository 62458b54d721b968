#pragma once

#include <QScrollBar>

namespace controls {

// A scroller that takes no room: the scroll view still scrolls, by wheel
// and by its contents, but shows no bar.
class HVHiddenScroller : public QScrollBar {
    Q_OBJECT
public:
    explicit HVHiddenScroller(Qt::Orientation orientation, QWidget* parent = nullptr);

    static qreal scrollerWidthForControlSizeScrollerStyle(int controlSize, int scrollerStyle);
    static bool isCompatibleWithOverlayScrollers() { return true; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

} // namespace controls
