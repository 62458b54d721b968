/*
 * Lays styled text out in a document paginated to the printable area, which the print operation
 * then draws page by page. The pages are stacked downwards in one coordinate space, so a page is a
 * rectangle at a multiple of the page height. The layout is checked again before pages are counted
 * or located, because the running job's paper may differ from the settings given at construction.
 */
#include "controls/text/AttributedStringPrinting.h"

#include "controls/text/AttributedTextConverter.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>

#include <algorithm>

namespace controls {

AttributedStringPrintView::AttributedStringPrintView(const tavlocore::TXAttributedString& text,
                                                     const platform::PrintInfo& printInfo)
    : m_printInfo(printInfo)
{
    setAttributedString(&m_document, text);
    m_document.setDocumentMargin(0);
    layOutForCurrentJob();
}

void AttributedStringPrintView::layOutForCurrentJob()
{
    const platform::PrintOperation* operation = platform::PrintOperation::currentOperation();
    // The running operation may belong to another view; then the stored settings count.
    const platform::PrintInfo& info = operation && &operation->view() == this ? operation->printInfo() : m_printInfo;
    const QSizeF page = info.printableSize().expandedTo(QSizeF(1, 1));
    if (m_document.pageSize() != page)
        m_document.setPageSize(page);
}

bool AttributedStringPrintView::knowsPageRange(qint64* first, qint64* count)
{
    layOutForCurrentJob();
    *first = 1;
    *count = std::max(1, m_document.pageCount());
    return true;
}

QRectF AttributedStringPrintView::rectForPage(qint64 page)
{
    layOutForCurrentJob();
    const QSizeF size = m_document.pageSize();
    // Pages count from 1: with a height of 700, page 3 begins at y 1400.
    return QRectF(QPointF(0, double(std::max<qint64>(0, page - 1)) * size.height()), size);
}

void AttributedStringPrintView::drawRect(QPainter& painter, const QRectF& rect)
{
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = rect;
    // Fixed to black, so text without a colour of its own does not take a light one from a dark
    // application palette.
    context.palette.setColor(QPalette::Text, Qt::black);
    m_document.documentLayout()->draw(&painter, context);
}

bool printAttributedString(const tavlocore::TXAttributedString& text, bool silently, QWidget* window)
{
    const platform::PrintInfo info = platform::PrintInfo::sharedPrintInfo();
    AttributedStringPrintView view(text, info);
    platform::PrintOperation operation(view, info);
    operation.setShowsPrintPanel(!silently);
    bool printed = false;
    operation.runOperationModalForWindow(window, [&printed](platform::PrintOperation&, bool success) {
        printed = success;
    });
    return printed;
}

} // namespace controls
