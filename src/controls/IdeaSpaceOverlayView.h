#pragma once

#include <QPainterPath>
#include <QVariant>
#include <QWidget>

namespace controls {

// Highlights one shape over a window: everything outside the mask is dimmed
// and the mask's outline glows yellow. Clicks pass through it.
class IdeaSpaceOverlayView : public QWidget {
    Q_OBJECT
public:
    // With a parent window the overlay is a child of it, shown above its
    // content, moving with it and deleted with it. Without one it is a
    // window of its own at the rectangle (screen coordinates), not yet
    // shown, owned by the caller. Either way the view is the overlay's
    // window: hide or delete it to order it out.
    static IdeaSpaceOverlayView* overlayViewWithParentRectWithMask(QWidget* parent, const QRectF& rect,
                                                                   const QPainterPath& mask);

    explicit IdeaSpaceOverlayView(QWidget* parent = nullptr);

    // In the view's coordinates.
    QPainterPath maskPath() const { return m_maskPath; }
    void setMaskPath(const QPainterPath& path);
    // Slots the owner keeps here; the view does not use them.
    QVariant maskLayer() const { return m_maskLayer; }
    void setMaskLayer(const QVariant& layer) { m_maskLayer = layer; }
    QVariant boxLayer() const { return m_boxLayer; }
    void setBoxLayer(const QVariant& layer) { m_boxLayer = layer; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPainterPath m_maskPath;
    QVariant m_maskLayer;
    QVariant m_boxLayer;
};

} // namespace controls
