/*
 * Draws one PDF or picture for the print system, page by page. The constructor loads the file into
 * either m_pdf or m_image, and the later calls choose their path by which of the two is set. A
 * failed load leaves both empty, so pageCount answers 0 and drawRect draws nothing. rectForPage
 * has to run before drawRect for each page, because it stores the zero-based index that drawRect
 * reads.
 */
#include "output/DocumentPrintView.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPdfDocument>

#include <algorithm>
#include <cmath>

namespace output {

namespace {

// Dots per inch the PDF pages are rendered at for the printer.
constexpr double kPDFPrintResolution = 300;
// Larger renderings are not made.
constexpr int kMaximumRenderSide = 8192;

bool isPDFPath(const QString& path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0;
}

// A 1000 x 500 picture in a 500 x 700 area gets the scale 0.5 and lands as 500 x 250 at (0, 225).
// The empty check also keeps the divisions away from zero.
QRectF fitted(const QSizeF& content, const QSizeF& area)
{
    if (content.isEmpty() || area.isEmpty())
        return {};
    const double scale = std::min({1.0, area.width() / content.width(), area.height() / content.height()});
    const QSizeF size = content * scale;
    return QRectF(QPointF((area.width() - size.width()) / 2, (area.height() - size.height()) / 2), size);
}

} // namespace

DocumentPrintView::DocumentPrintView(const QString& path)
{
    if (isPDFPath(path)) {
        m_pdf = std::make_unique<QPdfDocument>();
        if (m_pdf->load(path) != QPdfDocument::Error::None)
            m_pdf.reset();
        return;
    }
    QImageReader reader(path);
    // Applies the orientation stored in the picture, and must be set before read().
    reader.setAutoTransform(true);
    m_image = reader.read();
}

DocumentPrintView::~DocumentPrintView() = default;

bool DocumentPrintView::isPrintableHere(const QString& path)
{
    return isPDFPath(path) || !QImageReader::imageFormat(path).isEmpty();
}

int DocumentPrintView::pageCount() const
{
    if (m_pdf)
        return m_pdf->pageCount();
    return m_image.isNull() ? 0 : 1;
}

QSizeF DocumentPrintView::printableSize() const
{
    if (const platform::PrintOperation* operation = platform::PrintOperation::currentOperation())
        return operation->printInfo().printableSize();
    return platform::PrintInfo::sharedPrintInfo().printableSize();
}

bool DocumentPrintView::knowsPageRange(qint64* first, qint64* count)
{
    *first = 1;
    *count = pageCount();
    return true;
}

QRectF DocumentPrintView::rectForPage(qint64 page)
{
    // Pages are counted from 1 outside and from 0 in m_page. The inner max keeps the upper bound
    // at 1 for an empty document, since std::clamp needs low <= high.
    m_page = int(std::clamp<qint64>(page, 1, std::max(1, pageCount()))) - 1;
    return QRectF(QPointF(0, 0), printableSize());
}

void DocumentPrintView::drawRect(QPainter& painter, const QRectF& rect)
{
    if (m_pdf) {
        const QSizeF points = m_pdf->pagePointSize(m_page);
        const QRectF target = fitted(points, rect.size());
        if (target.isEmpty())
            return;
        // A point is 1/72 inch, so the factor is about 4.17: a 595 x 842 point target is rendered
        // at 2479 x 3508 pixels and then drawn back into the target in points.
        const double factor = kPDFPrintResolution / 72.0;
        const QSize pixels = (target.size() * factor).toSize().boundedTo(QSize(kMaximumRenderSide, kMaximumRenderSide));
        const QImage rendered = m_pdf->render(m_page, pixels);
        painter.drawImage(target, rendered);
        return;
    }
    if (m_image.isNull())
        return;
    // A picture's pixels count as points.
    painter.drawImage(fitted(QSizeF(m_image.size()), rect.size()), m_image);
}

} // namespace output
