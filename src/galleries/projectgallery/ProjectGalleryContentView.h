#pragma once

#include <QWidget>

// --- gallery window includes ---
#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>
// --- end of gallery window includes ---

namespace galleries {

// The gallery window's content: dragging its background moves the window,
// dragging the grip at the lower right resizes it.
class ProjectGalleryContentView : public QWidget {
    Q_OBJECT
public:
    explicit ProjectGalleryContentView(QWidget* parent = nullptr);
    ~ProjectGalleryContentView() override;

    // --- gallery window ---
    // The grip: the 16-point square at the lower right, in the view's coordinates.
    QRect resizeRect() const;
    // The window's geometry (its content rectangle, origin at the top left)
    // after the grip was dragged by `delta` from `start`: the top edge stays,
    // the size is held to the limits.
    static QRect resizedFrame(const QRect& start, const QPoint& delta, const QSize& minSize, const QSize& maxSize);

    // The close button asks this; false keeps the window open.
    void setShouldCloseHandler(std::function<bool()> handler) { m_shouldClose = std::move(handler); }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    enum class Drag { None, Move, Resize };
    Drag m_drag = Drag::None;
    QPoint m_dragStart;
    QRect m_startFrame;
    std::function<bool()> m_shouldClose;
    // --- end of gallery window ---
};

} // namespace galleries
