/*
 * Draws a palette as round swatches inside menus and turns mouse and key input into a highlight or
 * a choice. The action holds the colours and both indexes, while a row holds just a guarded
 * pointer to it, so a change made through one row repaints the rows in other menus too. A choice
 * runs from the row to choose(), which closes the menus and then emits swatchChosen; PaletteMenu
 * connects that signal to its handler.
 */
#include "controls/menus/PaletteMenu.h"

#include "platform/Menus.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace controls {

ColorSwatchRow::ColorSwatchRow(PaletteAction* action, QWidget* parent)
    : QWidget(parent)
    , m_action(action)
{
    // Without tracking, Qt sends move events only while a button is held, and hovering would
    // highlight nothing.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
}

QRect ColorSwatchRow::swatchRect(int index) const
{
    if (!m_action || index < 0 || index >= m_action->count())
        return {};
    const int top = (height() - kSwatchSide) / 2;
    // Index 2 starts at 10 + 2 * (16 + 6) = 54. In a row lower than a swatch, qMax keeps the top
    // edge visible.
    return QRect(kMargin + index * (kSwatchSide + kSpacing), qMax(0, top), kSwatchSide, kSwatchSide);
}

int ColorSwatchRow::swatchAt(const QPoint& point) const
{
    const int count = m_action ? m_action->count() : 0;
    for (int index = 0; index < count; ++index) {
        // The gaps belong to the swatch on their left, so the highlight
        // does not flicker between swatches.
        QRect area = swatchRect(index).adjusted(-kSpacing / 2, -kSpacing / 2, kSpacing / 2, kSpacing / 2);
        // Growing by 3 on each side makes neighbours meet without overlapping: index 0 covers x 7
        // to 28, index 1 covers 29 to 50.
        if (area.contains(point))
            return index;
    }
    return -1;
}

QSize ColorSwatchRow::sizeHint() const
{
    const int count = m_action ? m_action->count() : 0;
    // Three swatches need 20 + 48 + 12 = 80. For an empty palette qMax prevents a negative gap,
    // leaving the two margins.
    const int width = 2 * kMargin + count * kSwatchSide + qMax(0, count - 1) * kSpacing;
    return QSize(width, kSwatchSide + 2 * kSpacing);
}

void ColorSwatchRow::paintEvent(QPaintEvent*)
{
    if (!m_action)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ring = palette().color(QPalette::Text);
    for (int index = 0; index < m_action->count(); ++index) {
        // The inset leaves room for the highlight ring, which is drawn on the full swatch
        // rectangle.
        const QRectF swatch = QRectF(swatchRect(index)).adjusted(1.5, 1.5, -1.5, -1.5);
        painter.setPen(QPen(m_action->colorAt(index).darker(130), 1));
        painter.setBrush(m_action->colorAt(index));
        painter.drawEllipse(swatch);
        if (index == m_action->highlightedIndex()) {
            painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(swatch.adjusted(-1.5, -1.5, 1.5, 1.5));
        }
        if (index == m_action->checkedIndex()) {
            // A check mark in the swatch, in the text colour.
            QPainterPath check;
            const QPointF centre = swatch.center();
            check.moveTo(centre + QPointF(-3.5, 0));
            check.lineTo(centre + QPointF(-1, 2.5));
            check.lineTo(centre + QPointF(3.5, -3));
            painter.setPen(QPen(ring, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(check);
        }
    }
}

void ColorSwatchRow::mouseMoveEvent(QMouseEvent* event)
{
    if (m_action)
        m_action->setHighlightedIndex(swatchAt(event->position().toPoint()));
    event->accept();
}

void ColorSwatchRow::mouseReleaseEvent(QMouseEvent* event)
{
    // Accepted first, because choose() closes the open menus and nothing here touches the row
    // after it.
    event->accept();
    if (event->button() != Qt::LeftButton || !m_action)
        return;
    const int index = swatchAt(event->position().toPoint());
    if (index >= 0)
        m_action->choose(index);
}

void ColorSwatchRow::leaveEvent(QEvent* event)
{
    if (m_action)
        m_action->setHighlightedIndex(-1);
    QWidget::leaveEvent(event);
}

void ColorSwatchRow::keyPressEvent(QKeyEvent* event)
{
    if (!m_action || m_action->count() == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    const int current = m_action->highlightedIndex();
    switch (event->key()) {
    case Qt::Key_Left:
        // The highlight stops at both ends instead of wrapping; with none yet, either arrow starts
        // at the first swatch.
        m_action->setHighlightedIndex(current <= 0 ? 0 : current - 1);
        event->accept();
        return;
    case Qt::Key_Right:
        m_action->setHighlightedIndex(current < 0 ? 0 : qMin(current + 1, m_action->count() - 1));
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Return without a highlight is still consumed, but chooses nothing.
        event->accept();
        if (current >= 0)
            m_action->choose(current);
        return;
    default:
        // Up, Down and Escape stay the menu's.
        event->ignore();
        return;
    }
}

void ColorSwatchRow::focusInEvent(QFocusEvent* event)
{
    // Gives the arrow keys a starting point, the checked swatch if there is one; a highlight
    // already set by the mouse stays.
    if (m_action && m_action->highlightedIndex() < 0)
        m_action->setHighlightedIndex(m_action->checkedIndex() >= 0 ? m_action->checkedIndex() : 0);
    QWidget::focusInEvent(event);
}

PaletteAction::PaletteAction(const QList<QColor>& colors, const QStringList& titles, QObject* parent)
    : QWidgetAction(parent)
    , m_colors(colors)
    , m_titles(titles)
{
    while (m_titles.size() < m_colors.size())
        m_titles.append(QString());
}

void PaletteAction::setCheckedIndex(int index)
{
    // An index out of range unchecks: 4 in a palette of four becomes -1.
    m_checked = index >= 0 && index < count() ? index : -1;
    repaintRows();
}

void PaletteAction::setHighlightedIndex(int index)
{
    const int highlighted = index >= 0 && index < count() ? index : -1;
    // Mouse moves within one swatch end here, so swatchHighlighted is emitted for real changes
    // only.
    if (highlighted == m_highlighted)
        return;
    m_highlighted = highlighted;
    repaintRows();
    emit swatchHighlighted(m_highlighted);
}

void PaletteAction::choose(int index)
{
    if (index < 0 || index >= count())
        return;
    // Closing the menus can run code that deletes this action; the pointer is then null and the
    // signal is skipped.
    QPointer<PaletteAction> guard(this);
    // As a chosen menu item does, the choice ends the whole menu first.
    platform::closeOpenMenus();
    if (guard)
        emit swatchChosen(index);
}

// QWidgetAction calls this for each menu that shows the action and keeps track of the result,
// which is how repaintRows() finds the rows.
QWidget* PaletteAction::createWidget(QWidget* parent)
{
    return new ColorSwatchRow(this, parent);
}

void PaletteAction::repaintRows()
{
    for (QWidget* row : createdWidgets())
        row->update();
}

PaletteMenu::PaletteMenu(const QList<QColor>& colors, const QStringList& titles, SelectionHandler handler,
                         QWidget* parent)
    : QMenu(parent)
    , m_action(new PaletteAction(colors, titles, this))
    , m_handler(std::move(handler))
{
    addAction(m_action);
    connect(m_action, &PaletteAction::swatchChosen, this, [this](int index) {
        if (m_handler)
            m_handler(this, index);
    });
}

void PaletteMenu::addInline(QMenu* menu)
{
    if (!menu)
        return;
    // Passing the flags keeps this a pop-up window, as setParent without them would reset them.
    // The action stays a child of this menu, so the handler still works and both are deleted with
    // the new parent.
    setParent(menu, windowFlags());
    menu->addAction(m_action);
}

} // namespace controls
