/*
 * Builds and paints an overlay that dims everything but a mask path and strokes the path's outline
 * in yellow. The factory makes either a child widget or a window of its own and hands the path to
 * setMaskPath, which stores it and asks for a repaint. paintEvent works from that stored path and
 * lays down the dimming, the glow and the outline in that order.
 */
#include "controls/IdeaSpaceOverlayView.h"

#include <QPaintEvent>
#include <QPainter>

namespace controls {

namespace {

const QColor kGlowColor = QColor::fromRgbF(1.0, 1.0, 0.0, 0.8);
const QColor kOutlineColor = QColor::fromRgbF(1.0, 1.0, 0.0, 0.6);
constexpr qreal kOutlineWidth = 5.0;
constexpr qreal kGlowRadius = 10.0;
constexpr int kGlowLayers = 5;

} // namespace

IdeaSpaceOverlayView* IdeaSpaceOverlayView::overlayViewWithParentRectWithMask(QWidget* parent, const QRectF& rect,
                                                                              const QPainterPath& mask)
{
    IdeaSpaceOverlayView* view = nullptr;
    if (parent) {
        // No global window levels everywhere (Wayland): a child widget
        // stays above the content and moves with the window.
        QWidget* window = parent->window();
        view = new IdeaSpaceOverlayView(window);
        // The rectangle is in screen coordinates here as well, so its corner is mapped into the
        // window. The mask is not mapped and must already be in the overlay's coordinates.
        view->setGeometry(QRect(window->mapFromGlobal(rect.topLeft().toPoint()), rect.size().toSize()));
    } else {
        view = new IdeaSpaceOverlayView;
        view->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                             | Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus
                             | Qt::NoDropShadowWindowHint);
        view->setAttribute(Qt::WA_TranslucentBackground);
        view->setAttribute(Qt::WA_ShowWithoutActivating);
        view->setGeometry(rect.toRect());
    }
    view->setMaskPath(mask);
    if (parent) {
        view->raise();
        view->show();
    }
    return view;
}

IdeaSpaceOverlayView::IdeaSpaceOverlayView(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void IdeaSpaceOverlayView::setMaskPath(const QPainterPath& path)
{
    m_maskPath = path;
    update();
}

void IdeaSpaceOverlayView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    QPainterPath dimmed;
    dimmed.addRect(QRectF(event->rect()));
    dimmed.addPath(m_maskPath);
    // A point inside the mask lies within both the rectangle and the path, an even count, so it
    // stays clear.
    dimmed.setFillRule(Qt::OddEvenFill);
    painter.fillPath(dimmed, QColor::fromRgbF(0.0, 0.0, 0.0, 0.25));

    // The glow: wider, fainter strokes under the outline stand in for a
    // blurred shadow.
    for (int layer = kGlowLayers; layer >= 1; --layer) {
        QColor glow = kGlowColor;
        // The widest stroke comes first: layer 5 is 25 wide with alpha about 0.07, layer 1 is 9
        // wide with about 0.33. Their overlap makes the glow strongest near the outline.
        glow.setAlphaF(kGlowColor.alphaF() * (1.0 - static_cast<qreal>(layer) / (kGlowLayers + 1)) / 2);
        const qreal width = kOutlineWidth + 2 * kGlowRadius * layer / kGlowLayers;
        painter.strokePath(m_maskPath, QPen(glow, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    painter.strokePath(m_maskPath, QPen(kOutlineColor, kOutlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

} // namespace controls
