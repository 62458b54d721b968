/*
 * Arranges child widgets in a column by setting their geometry directly, without a layout. The
 * order of the child list is the stacking order, and separators are ordinary children in it.
 * stackSubview appends below the last child, while compress walks the list again to close up or
 * open out after heights change. The size hints report the resulting height to whatever encloses
 * the stack.
 */
#include "controls/HVStackingView.h"

#include "controls/StackSeparator.h"

#include <QAbstractScrollArea>
#include <QMutexLocker>
#include <QResizeEvent>


namespace controls {

HVStackingView::HVStackingView(QWidget* parent)
    : QWidget(parent)
{
    // Starts empty: the first stacked view gives the width.
    resize(0, 0);
}

QColor HVStackingView::separatorColor() const
{
    QMutexLocker locker(&m_colorMutex);
    return m_separatorColor;
}

void HVStackingView::setSeparatorColor(const QColor& color)
{
    // Stores the colour for separators created later; existing ones are not touched.
    QMutexLocker locker(&m_colorMutex);
    m_separatorColor = color;
}

QList<QWidget*> HVStackingView::stackedSubviews() const
{
    QList<QWidget*> views;
    // Child order is what counts, so raise() or lower() on a stacked view changes its place.
    // Windows parented here, such as dialogs, are left out.
    for (QObject* child : children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && !widget->isWindow())
            views.append(widget);
    }
    return views;
}

qreal HVStackingView::stackBottom() const
{
    const QList<QWidget*> views = stackedSubviews();
    return views.isEmpty() ? 0.0 : views.last()->geometry().bottom() + 1;
}

void HVStackingView::stackSubview(QWidget* view)
{
    if (!view)
        return;
    const int stackWidth = width();
    qreal top = 0;
    if (!stackedSubviews().isEmpty()) {
        // The bottom is read before the separator is created, because the separator becomes the
        // last child at once. With gaps of 4 and 6, a first view 30 high fills 6 to 36, and the
        // separator starts at 40.
        const qreal separatorTop = stackBottom() + m_gapBeforeSeparator;
        auto* separator = new StackSeparator(separatorColor(), this);
        separator->setGeometry(0, static_cast<int>(separatorTop), stackWidth,
                               static_cast<int>(separator->separatorHeight()));
        separator->show();
        top = separator->geometry().bottom() + 1;
    }
    const int viewWidth = stackWidth == 0 ? view->width() : stackWidth;
    view->setGeometry(0, static_cast<int>(top + m_gapAfterSeparator), viewWidth, view->height());
    resize(viewWidth, view->geometry().bottom() + 1);
    // Parenting after the separator keeps the child order right. setParent hides the widget, hence
    // the show() that follows.
    view->setParent(this);
    view->show();
    updateGeometry();
}

QSize HVStackingView::sizeHint() const
{
    int widest = width();
    if (widest == 0)
        for (const QWidget* view : stackedSubviews())
            widest = qMax(widest, view->width());
    return QSize(widest, static_cast<int>(stackBottom()));
}

QSize HVStackingView::minimumSizeHint() const
{
    return QSize(0, static_cast<int>(stackBottom()));
}

void HVStackingView::compress()
{
    const QList<QWidget*> views = stackedSubviews();
    if (views.isEmpty())
        return;
    int bottom = 0;
    for (QWidget* view : views) {
        // Height, not type, picks the gap: anything taller than 2 pixels gets the gap for views,
        // the rest the one for separators.
        const quint32 gap = view->height() > 2 ? m_gapAfterSeparator : m_gapBeforeSeparator;
        view->move(view->x(), bottom + static_cast<int>(gap));
        bottom = view->geometry().bottom() + 1;
    }
    resize(width() == 0 ? views.first()->width() : width(), bottom);
    updateGeometry();
    // The enclosing scroll view takes the new size as it tiles.
    for (QWidget* ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        if (auto* scrollView = qobject_cast<QAbstractScrollArea*>(ancestor)) {
            scrollView->updateGeometry();
            break;
        }
    }
    update();
}

void HVStackingView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Separators follow the stack's width, and so do views that ask to
    // widen, down to the least their own layout needs.
    for (QWidget* view : stackedSubviews()) {
        // Only widths change here; a view whose height changes needs compress() to move those
        // below it.
        if (qobject_cast<StackSeparator*>(view))
            view->resize(width(), view->height());
        else if (view->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag)
            view->resize(qMax(width(), view->minimumSizeHint().width()), view->height());
    }
}

} // namespace controls
