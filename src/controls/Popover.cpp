/*
 * Shows a frameless tool window beside a rectangle of another widget and keeps it on that widget's
 * screen. Showing records the anchor, tells the delegate, sizes and places the window, and only
 * then makes it visible. A transient popover also filters the application's events while it shows,
 * and a mouse press outside leads to close(). Both showing and closing end by bringing that filter
 * in line with the new visibility through followBehavior().
 */
#include "controls/Popover.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace controls {

namespace {

// The room between the rectangle and the popover.
constexpr int kPopoverGap = 6;

} // namespace

// The window has no parent widget; the unique pointer alone owns it, and it is tied to an anchor
// window each time it is shown.
Popover::Popover(QObject* parent)
    : QObject(parent)
    , m_window(std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::FramelessWindowHint))
{
    m_window->setObjectName(QStringLiteral("Popover"));
    m_window->setAttribute(Qt::WA_ShowWithoutActivating, true);
    auto* layout = new QVBoxLayout(m_window.get());
    layout->setContentsMargins(8, 8, 8, 8);
}

Popover::~Popover()
{
    // The application object may already be gone when a long-lived popover is destroyed.
    if (m_watchingClicks && qApp)
        qApp->removeEventFilter(this);
}

// --- popover behavior ---

void Popover::setBehavior(Behavior behavior)
{
    m_behavior = behavior;
    followBehavior();
}

// Clicks are watched only while a transient popover shows.
void Popover::followBehavior()
{
    const bool watch = m_behavior == Behavior::Transient && isShown() && qApp;
    // The flag keeps the filter installed at most once, however often the popover is moved or its
    // behavior set while shown.
    if (watch == m_watchingClicks)
        return;
    m_watchingClicks = watch;
    if (watch)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool Popover::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sees every event of the application's objects, so the ones of no interest leave
    // here first.
    if (event->type() != QEvent::MouseButtonPress || m_behavior != Behavior::Transient || !isShown())
        return QObject::eventFilter(watched, event);
    // Qt also delivers presses to window objects that are not widgets; these have no parent
    // widgets to check and are passed over.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return QObject::eventFilter(watched, event);
    // Inside: the popover and what it opened (its menus have it as an ancestor).
    for (QWidget* ancestor = widget; ancestor; ancestor = ancestor->parentWidget())
        if (ancestor == m_window.get() || ancestor == m_positioningView)
            return QObject::eventFilter(watched, event);
    close();
    // The press is not swallowed, so the click that closes the popover also acts on whatever it
    // hit.
    return QObject::eventFilter(watched, event);
}

// --- end of popover behavior ---

QWidget* Popover::window() const
{
    return m_window.get();
}

void Popover::setContentView(QWidget* view)
{
    // Without this check, setting the same view again would delete it and then add the dead
    // pointer to the layout.
    if (view == m_contentView)
        return;
    // Deleting the old view also takes it out of the layout. A null view leaves the popover empty.
    delete m_contentView.data();
    m_contentView = view;
    if (view)
        m_window->layout()->addWidget(view);
}

void Popover::showBelowButtonOrAtPointerInWindow(QWidget* button, QWidget* window)
{
    if (button && button->isVisible()) {
        showRelativeToRectOfViewPreferredEdge(QRectF(button->rect()), button, Qt::BottomEdge);
        return;
    }
    if (!window)
        return;
    QPoint point = window->mapFromGlobal(QCursor::pos());
    // In a window 400 wide, a pointer at x 450 is brought to 399. The inner maximum keeps the
    // upper bound from falling below 0 for a window of no size, which clamp does not allow.
    point.setX(std::clamp(point.x(), 0, std::max(0, window->width() - 1)));
    point.setY(std::clamp(point.y(), 0, std::max(0, window->height() - 1)));
    showRelativeToRectOfViewPreferredEdge(QRectF(point, QSizeF(1.0, 1.0)), window, Qt::BottomEdge);
}

void Popover::showRelativeToRectOfViewPreferredEdge(const QRectF& rect, QWidget* view, Qt::Edge edge)
{
    if (!view)
        return;
    // Read before the window is shown, so the delegate hears of an opening but not of a move.
    const bool wasShown = isShown();
    m_positioningView = view;
    m_positioningRect = rect;
    m_preferredEdge = edge;
    if (!wasShown && m_delegate)
        m_delegate->popoverWillShow(*this);
    // Above the view's window, and gone with it.
    m_window->winId();
    // Asking for the window id above forces the native window into being; before that there may be
    // no handle to attach.
    if (QWindow* own = m_window->windowHandle()) {
        QWidget* anchorWindow = view->window();
        own->setTransientParent(anchorWindow ? anchorWindow->windowHandle() : nullptr);
    }
    // The size has to be settled first, since place() centres and clamps with it.
    m_window->adjustSize();
    place();
    m_window->setAttribute(Qt::WA_ShowWithoutActivating, !m_activatesOnShow);
    m_window->show();
    m_window->raise();
    if (m_activatesOnShow)
        m_window->activateWindow();
    // Comes after show(), because the filter is installed only when the popover is visible.
    followBehavior();
}

void Popover::place()
{
    const QSize size = m_window->size();
    const QRect anchor(m_positioningView->mapToGlobal(m_positioningRect.topLeft().toPoint()),
                       m_positioningRect.size().toSize());
    QPoint origin;
    switch (m_preferredEdge) {
    case Qt::RightEdge:
        origin = QPoint(anchor.right() + kPopoverGap, anchor.center().y() - size.height() / 2);
        break;
    case Qt::LeftEdge:
        origin = QPoint(anchor.left() - kPopoverGap - size.width(), anchor.center().y() - size.height() / 2);
        break;
    case Qt::TopEdge:
        origin = QPoint(anchor.center().x() - size.width() / 2, anchor.top() - kPopoverGap - size.height());
        break;
    case Qt::BottomEdge:
        // QRect::bottom() is the last row inside the rectangle. For a button at (50, 100) sized
        // 100 by 20 and a popover 200 wide, center().x() is 99 and bottom() is 119, so the origin
        // is (-1, 125). On a screen starting at x 0 the clamping below moves it to (0, 125).
        origin = QPoint(anchor.center().x() - size.width() / 2, anchor.bottom() + kPopoverGap);
        break;
    }
    if (const QScreen* screen = m_positioningView->screen()) {
        const QRect available = screen->availableGeometry();
        // A popover wider than the screen gets the left edge as both bounds, so its left side
        // stays visible; the same holds for height and top. The preferred edge is not switched for
        // lack of room, only the position shifts.
        const int right = std::max(available.left(), available.right() - size.width());
        const int bottom = std::max(available.top(), available.bottom() - size.height());
        origin.setX(std::clamp(origin.x(), available.left(), right));
        origin.setY(std::clamp(origin.y(), available.top(), bottom));
    }
    m_window->move(origin);
}

bool Popover::isShown() const
{
    return m_window->isVisible();
}

void Popover::close()
{
    if (!isShown())
        return;
    if (m_delegate)
        m_delegate->popoverWillClose(*this);
    // Asked before hiding, as a hidden window is no longer the active one. If the user has already
    // moved to another window, activation is left alone.
    const bool wasActive = m_window->isActiveWindow();
    m_window->hide();
    followBehavior();
    if (wasActive && m_positioningView) {
        if (QWidget* anchorWindow = m_positioningView->window()) {
            anchorWindow->activateWindow();
            // A button a click does not focus leaves the keys where they were.
            if (m_positioningView->focusPolicy() & Qt::ClickFocus)
                m_positioningView->setFocus(Qt::OtherFocusReason);
        }
    }
}

void Popover::performClose(QObject*)
{
    close();
}

} // namespace controls
