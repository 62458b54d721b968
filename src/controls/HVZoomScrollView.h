#pragma once

#include "platform/NotificationCenter.h"

#include <QAbstractScrollArea>
#include <QPointer>

#include <optional>

class QWindow;
class QScreen;

namespace controls {

class ClipView;
class HVRulerView;

// The scroll view of the zoomable panes. A requested scale factor becomes
// the magnification; zoom to fit (0.0) and zoom to width (0.001) are kept as
// requests and re-applied whenever the view, its window, its screen or the
// document changes size. Leaving a fit or width for the magnification it
// replaced shows the place shown before it.
class HVZoomScrollView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit HVZoomScrollView(QWidget* parent = nullptr);
    ~HVZoomScrollView() override;

    static double zoomToActualSizeScaleFactor() { return 1.0; }
    static double zoomToFitScaleFactor() { return 0.0; }
    static double zoomToWidthScaleFactor() { return 0.001; }

    // The clip view; a plain ClipView unless replaced (for example by an
    // HVClipView). The scroll view owns it.
    ClipView* contentView() const;
    void setContentView(ClipView* clipView);

    QWidget* documentView() const;
    // The document's frame size is in document coordinates (unmagnified).
    void setDocumentView(QWidget* view, const QSizeF& frameSize);
    QSizeF documentFrameSize() const;
    void setDocumentFrameSize(const QSizeF& size);
    QRectF documentVisibleRect() const;

    double magnification() const;
    double minMagnification() const { return m_minMagnification; }
    void setMinMagnification(double minimum) { m_minMagnification = minimum; }
    double maxMagnification() const { return m_maxMagnification; }
    void setMaxMagnification(double maximum) { m_maxMagnification = maximum; }
    // Clamped to the limits; the document point keeps its place on screen.
    void setMagnificationCenteredAtPoint(double magnification, const QPointF& documentPoint);

    double scaleFactor() const { return magnification(); }
    void setScaleFactor(double factor);
    // A factor or one of the sentinels; does nothing while the view is in no
    // window or shows a text view.
    void setScaleFactorForce(double factor, bool force);
    void zoomToFit();
    void zoomToWidth();
    void zoomToActualSize();
    bool isZoomToFit() const { return m_requestedScaleFactor == zoomToFitScaleFactor(); }
    bool isZoomToWidth() const { return m_requestedScaleFactor == zoomToWidthScaleFactor(); }
    bool isActualSize() const { return m_requestedScaleFactor == zoomToActualSizeScaleFactor(); }
    double requestedScaleFactor() const { return m_requestedScaleFactor; }
    void setRequestedScaleFactor(double factor) { m_requestedScaleFactor = factor; }

    // One visible height up or down, as the scroll bar's page step goes.
    Q_INVOKABLE void pageUp(QObject* sender);
    Q_INVOKABLE void pageDown(QObject* sender);

    // Re-applies a fit or width request; other requests stay as they are.
    void refreshScale(const platform::Notification& notification = {});

    // Whether the view sits in a window (a parent window, or its own once shown).
    bool isInWindow() const;

    // Rulers in the margins above and left of the visible area. A ruler is
    // made the first time it is wanted and kept from then on, so it keeps
    // its units and lines while it is away. Each setter re-tiles.
    bool hasHorizontalRuler() const { return m_hasHorizontalRuler; }
    void setHasHorizontalRuler(bool has);
    bool hasVerticalRuler() const { return m_hasVerticalRuler; }
    void setHasVerticalRuler(bool has);
    bool rulersVisible() const { return m_rulersVisible; }
    void setRulersVisible(bool visible);
    // Null until first wanted.
    HVRulerView* horizontalRulerView() const { return m_horizontalRuler; }
    HVRulerView* verticalRulerView() const { return m_verticalRuler; }
    // Gives the visible area the margins that the shown rulers need and lays
    // the rulers out beside it.
    void tile();
    // Those margins: left the vertical ruler, top the horizontal one.
    QMargins contentInsets() const { return viewportMargins(); }

signals:
    void magnificationChanged(double magnification);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void attachClipView(ClipView* clipView);
    void observeWindow();
    void observeScreen(QScreen* screen);
    QPointF zoomCentre() const;
    void updateScrollBars();
    void layOutRulers();

    double m_requestedScaleFactor = 1.0;
    // What a fit or width request replaced, so that going back to that
    // magnification shows the same place again.
    struct Place {
        double magnification = 1.0;
        QPointF boundsOrigin;
        QSize visibleSize;
    };
    std::optional<Place> m_placeBeforeFit;
    // A place shown again before the scroll bars the fit hid are back: its
    // origin is set once the visible area has its old size again.
    std::optional<Place> m_placeAwaitingScrollBars;
    double m_minMagnification = 0.1;
    double m_maxMagnification = 8.0;
    QPointer<QWidget> m_observedWindow;
    QPointer<QWindow> m_observedWindowHandle;
    QMetaObject::Connection m_screenConnection;
    QMetaObject::Connection m_dpiConnection;
    bool m_applying = false;
    bool m_refreshPending = false;
    bool m_syncingScrollBars = false;
    HVRulerView* m_horizontalRuler = nullptr;
    HVRulerView* m_verticalRuler = nullptr;
    bool m_hasHorizontalRuler = false;
    bool m_hasVerticalRuler = false;
    bool m_rulersVisible = false;
};

} // namespace controls
