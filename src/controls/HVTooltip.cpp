/*
 * Shows one shared text label near the pointer. The label is created at the first non-empty text
 * and afterwards only hidden and refilled, so later calls reuse the same window.
 */
#include "controls/HVTooltip.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace controls {

namespace {

// Clear of the pointer's arrow.
const QPoint kOffsetFromPointer(12, 18);

} // namespace

HVTooltip& HVTooltip::sharedTooltip()
{
    static HVTooltip tooltip;
    return tooltip;
}

void HVTooltip::setStringAtGlobalPoint(const QString& text, const QPoint& globalPoint)
{
    if (text.isEmpty()) {
        remove();
        return;
    }
    if (!m_label) {
        // Having no parent makes it a window of its own. The flags and attributes keep it from
        // taking focus or mouse events from the widget beneath, and plain text shows markup
        // literally.
        m_label = new QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
        m_label->setAttribute(Qt::WA_ShowWithoutActivating);
        m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_label->setTextFormat(Qt::PlainText);
        m_label->setMargin(4);
        m_label->setForegroundRole(QPalette::ToolTipText);
        m_label->setBackgroundRole(QPalette::ToolTipBase);
        m_label->setAutoFillBackground(true);
    }
    m_label->setText(text);
    // Must precede placeAt, which uses the label's size.
    m_label->adjustSize();
    placeAt(globalPoint);
    m_label->show();
    m_label->raise();
}

void HVTooltip::setPositionWithGlobalPointIfNeeded(const QPoint& globalPoint)
{
    if (isShown())
        placeAt(globalPoint);
}

void HVTooltip::remove()
{
    HVTooltip& shared = sharedTooltip();
    if (shared.m_label)
        shared.m_label->hide();
}

bool HVTooltip::isShown() const
{
    return m_label && m_label->isVisible();
}

QString HVTooltip::string() const
{
    // A hidden label keeps its last text, so visibility decides.
    return isShown() ? m_label->text() : QString();
}

void HVTooltip::placeAt(const QPoint& globalPoint)
{
    QPoint origin = globalPoint + kOffsetFromPointer;
    // Kept on the pointer's screen.
    if (const QScreen* screen = QGuiApplication::screenAt(globalPoint)) {
        // With a right edge of 1919, a label 200 wide and the pointer at 1800, x becomes min(1812,
        // 1719) = 1719. Off any screen, the plain offset is used.
        const QRect area = screen->availableGeometry();
        origin.setX(qMin(origin.x(), area.right() - m_label->width()));
        origin.setY(qMin(origin.y(), area.bottom() - m_label->height()));
    }
    m_label->move(origin);
}

} // namespace controls
