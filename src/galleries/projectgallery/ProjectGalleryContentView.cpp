#include "galleries/projectgallery/ProjectGalleryContentView.h"

// --- gallery window includes ---
#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include <algorithm>
// --- end of gallery window includes ---

namespace galleries {

ProjectGalleryContentView::ProjectGalleryContentView(QWidget* parent)
    : QWidget(parent)
{
}

ProjectGalleryContentView::~ProjectGalleryContentView() = default;

// --- gallery window ---
namespace {

constexpr int kGripSize = 16;

} // namespace

QRect ProjectGalleryContentView::resizeRect() const
{
    return QRect(width() - kGripSize, height() - kGripSize, kGripSize, kGripSize);
}

QRect ProjectGalleryContentView::resizedFrame(const QRect& start, const QPoint& delta, const QSize& minSize,
                                              const QSize& maxSize)
{
    // Qt measures from the top left, so keeping the top edge keeps the origin.
    const int width = std::clamp(start.width() + delta.x(), minSize.width(), std::max(minSize.width(), maxSize.width()));
    const int height =
        std::clamp(start.height() + delta.y(), minSize.height(), std::max(minSize.height(), maxSize.height()));
    return QRect(start.topLeft(), QSize(width, height));
}

void ProjectGalleryContentView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const bool inGrip = resizeRect().contains(event->position().toPoint());
    // The window manager moves and resizes where it can; elsewhere (offscreen,
    // some X11 setups) the view follows the mouse itself.
    if (QWindow* handle = window()->windowHandle()) {
        const bool started = inGrip ? handle->startSystemResize(Qt::BottomEdge | Qt::RightEdge)
                                    : handle->startSystemMove();
        if (started) {
            event->accept();
            return;
        }
    }
    m_drag = inGrip ? Drag::Resize : Drag::Move;
    m_dragStart = event->globalPosition().toPoint();
    m_startFrame = window()->geometry();
    event->accept();
}

void ProjectGalleryContentView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_drag == Drag::None || !(event->buttons() & Qt::LeftButton)) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    const QPoint delta = event->globalPosition().toPoint() - m_dragStart;
    QWidget* shown = window();
    if (m_drag == Drag::Move)
        shown->move(m_startFrame.topLeft() + delta - (shown->geometry().topLeft() - shown->pos()));
    else
        shown->setGeometry(resizedFrame(m_startFrame, delta, shown->minimumSize(), shown->maximumSize()));
    event->accept();
}

void ProjectGalleryContentView::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_drag != Drag::None && event->button() == Qt::LeftButton) {
        m_drag = Drag::None;
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void ProjectGalleryContentView::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(128, 128, 128), 1));
    // Three diagonals in the grip square inset by 3 points, from its lower left up to the right.
    const QRect grip = resizeRect().adjusted(3, 3, -3, -3);
    const QPointF anchor(grip.left(), grip.bottom() + 1);
    auto line = [&](QPointF from, QPointF to) { painter.drawLine(anchor + from, anchor + to); };
    line({0, 0}, {10, -10});
    line({4, 0}, {10, -6});
    line({8, 0}, {10, -2});
}

void ProjectGalleryContentView::closeEvent(QCloseEvent* event)
{
    if (m_shouldClose && !m_shouldClose()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
// --- end of gallery window ---

} // namespace galleries
