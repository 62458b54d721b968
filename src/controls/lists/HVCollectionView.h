#pragma once

#include "controls/lists/CollectionView.h"

#include <QPointer>
#include <QSizeF>
#include <QSlider>

#include <memory>

class QNativeGestureEvent;

namespace controls {

class ClickGestureRecognizer;
class HVCollectionViewClickDelegate;
class HVCollectionViewDelegate;

// The grid of the application's galleries. A double click on a selected
// item and a Control-click menu come through two click recognizers; the
// context menu first selects the item under the pointer; an
// HVCollectionViewDelegate sees keys and menus first; a slider, a pinch or
// the Command-Option wheel zoom the item size; in a popover a
// single-selection grid ignores clicks on empty space.
//
// The zoom slider counts in hundredths of the factor (Qt's sliders hold
// whole numbers).
class HVCollectionView : public CollectionView {
    Q_OBJECT
public:
    explicit HVCollectionView(QWidget* parent = nullptr);
    ~HVCollectionView() override;

    static bool isCompatibleWithResponsiveScrolling() { return true; }

    // Once per view.
    void installClickGestureRecognizers();
    ClickGestureRecognizer* doubleClickRecognizer() const { return m_doubleClickRecognizer; }
    ClickGestureRecognizer* controlClickRecognizer() const { return m_controlClickRecognizer; }
    HVCollectionViewClickDelegate* clickDelegate() const { return m_clickDelegate.get(); }
    void handleDoubleClick(ClickGestureRecognizer* recognizer);
    void handleControlClick(ClickGestureRecognizer* recognizer);

    QWidget* hitTest(const QPoint& point) override;
    QMenu* menuForEvent(const QMouseEvent& event) override;

    QSlider* zoomSlider() const { return m_zoomSlider; }
    void setZoomSlider(QSlider* slider);
    Q_INVOKABLE void takeZoomFrom(QObject* sender);
    // The getters fix unset (0) values on first read.
    double zoomFactor();
    // Applied as given, without the bounds.
    void setZoomFactor(double factor);
    double minZoomFactor();
    void setMinZoomFactor(double factor);
    double maxZoomFactor();
    void setMaxZoomFactor(double factor);
    void magnifyWithEvent(const QNativeGestureEvent& event);
    void scrollWheel(QWheelEvent* event);

    QSizeF defaultItemSize() const { return m_defaultItemSize; }
    void setDefaultItemSize(const QSizeF& size) { m_defaultItemSize = size; }
    bool supportsZooming() const { return m_supportsZooming; }
    void setSupportsZooming(bool supports) { m_supportsZooming = supports; }

protected:
    void keyDown(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    HVCollectionViewDelegate* conformingDelegate() const;
    void showFactorOnSlider();

    bool m_withinHitTest = false;
    ClickGestureRecognizer* m_doubleClickRecognizer = nullptr;
    ClickGestureRecognizer* m_controlClickRecognizer = nullptr;
    std::unique_ptr<HVCollectionViewClickDelegate> m_clickDelegate;
    bool m_supportsZooming = false;
    double m_minZoomFactor = 0;
    double m_maxZoomFactor = 0;
    double m_zoomFactor = 0;
    QPointer<QSlider> m_zoomSlider;
    QMetaObject::Connection m_sliderConnection;
    bool m_updatingSlider = false;
    QSizeF m_defaultItemSize;
};

} // namespace controls
