/*
 * Paints the visible sections of a QHeaderView in place of the header's own painting. Once
 * installOn has put the object as an event filter on the header's viewport, eventFilter takes that
 * viewport's paint events and calls drawWithFrame for each visible section. The text is placed by
 * titleRectForBounds, which measures with the same drawingFont that draws it.
 */
#include "project/MasterHeaderCell.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <QPalette>

#include <cmath>

namespace project {

namespace {

// The text keeps off the column's edge as a header's own padding does.
constexpr int kTextInset = 4;

} // namespace

MasterHeaderCell::MasterHeaderCell(const QString& string, QObject* parent) : QObject(parent), m_string(string) {}

QFont MasterHeaderCell::drawingFont() const
{
    return m_font ? *m_font : QApplication::font();
}

QRect MasterHeaderCell::titleRectForBounds(const QRect& frame) const
{
    const int height = QFontMetrics(drawingFont()).height();
    // Floor keeps the rounding upward on both sides of zero: height 25 with a 16 pixel font gives
    // 4.5 and so 4, height 14 with a 17 pixel font gives -1.5 and so -2, where a plain cast would
    // give -1.
    const int y = frame.y() + int(std::floor((frame.height() - height) * 0.5));
    return QRect(frame.x(), y, frame.width(), height);
}

void MasterHeaderCell::drawWithFrame(QPainter& painter, const QRect& frame, const QPalette& palette) const
{
    painter.save();
    // The clear fill: what lies behind the header shows through.
    painter.fillRect(frame, Qt::transparent);
    painter.setFont(drawingFont());
    painter.setPen(palette.color(QPalette::Disabled, QPalette::WindowText));
    const QRect title = titleRectForBounds(frame).adjusted(kTextInset, 0, 0, 0);
    painter.drawText(title, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_string);
    painter.restore();
}

// Moves the filter from the previous header to this one; null only detaches. A header destroyed
// meanwhile reads as null in m_header and is skipped.
void MasterHeaderCell::installOn(QHeaderView* header)
{
    if (m_header)
        m_header->viewport()->removeEventFilter(this);
    m_header = header;
    if (!header)
        return;
    header->setAutoFillBackground(false);
    header->viewport()->setAutoFillBackground(false);
    header->viewport()->installEventFilter(this);
    header->viewport()->update();
}

bool MasterHeaderCell::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && m_header && watched == m_header->viewport()) {
        QPainter painter(m_header->viewport());
        for (int section = 0; section < m_header->count(); ++section) {
            if (m_header->isSectionHidden(section))
                continue;
            const QRect frame(m_header->sectionViewportPosition(section), 0, m_header->sectionSize(section),
                              m_header->viewport()->height());
            drawWithFrame(painter, frame, m_header->palette());
        }
        // True ends the event here, otherwise the header would paint its own sections over these.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace project
