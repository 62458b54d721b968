/*
 * Prints one image, shrunk to a page or spread over several. Centring, pagination and orientation
 * are set before the operation starts; the view then derives scale, page grid and offset from the
 * print info in force. Page count, page rectangles and drawing each work out that layout anew
 * instead of storing it, so they agree with one another when the operation's settings change.
 */
#include "canvas/transfer/SelectionPrinting.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace canvas {

using Pagination = platform::PrintInfo::Pagination;

platform::PrintInfo printInfoForSelectionImage(platform::PrintInfo info, const QSizeF& imageSize, bool fitToPage,
                                               bool autoRotate)
{
    info.horizontallyCentered = true;
    info.verticallyCentered = true;
    info.horizontalPagination = info.verticalPagination = fitToPage ? Pagination::Fit : Pagination::Automatic;
    const double printableWidth = info.paperSize.width() - info.leftMargin - info.rightMargin;
    // Turns the paper only for an image that is wider than the printable width and also wider than
    // tall. With 451 points printable, 600 × 400 turns, while 400 × 300 and 600 × 800 stay
    // upright.
    const bool landscape =
        autoRotate && imageSize.width() > printableWidth && imageSize.width() > imageSize.height();
    info.setOrientation(landscape ? 1 : 0);
    return info;
}

SelectionImagePrintView::SelectionImagePrintView(const QImage& image, const QSizeF& size,
                                                 const platform::PrintInfo& printInfo)
    : m_image(image)
    , m_size(size)
    , m_printInfo(printInfo)
{
}

platform::PrintInfo SelectionImagePrintView::currentPrintInfo() const
{
    const platform::PrintOperation* operation = platform::PrintOperation::currentOperation();
    // The running operation's info counts only while it prints this very view; otherwise the one
    // given at construction is used.
    return operation && &operation->view() == this ? operation->printInfo() : m_printInfo;
}

SelectionImagePrintView::Layout SelectionImagePrintView::layoutForPrintInfo(const platform::PrintInfo& info) const
{
    Layout layout;
    // Kept to at least one point each way, so margins that use up the paper cannot lead to a
    // division by zero below.
    layout.printable = info.printableSize().expandedTo(QSizeF(1, 1));
    if (m_size.isEmpty())
        return layout;
    // Fitting only ever shrinks, by one factor for both axes.
    if (info.horizontalPagination == Pagination::Fit && m_size.width() > layout.printable.width())
        layout.scale = std::min(layout.scale, layout.printable.width() / m_size.width());
    // The smaller factor wins: 900 × 1000 on a page of 450 × 800 gives 0.5 by width and 0.8 by
    // height, so 0.5 is used.
    if (info.verticalPagination == Pagination::Fit && m_size.height() > layout.printable.height())
        layout.scale = std::min(layout.scale, layout.printable.height() / m_size.height());
    const QSizeF scaled = m_size * layout.scale;
    const auto pagesAlong = [](Pagination pagination, double length, double page) -> qint64 {
        if (pagination != Pagination::Automatic)
            return 1;
        // A hair over a page is rounding, not another page.
        return std::max<qint64>(1, qint64(std::ceil(length / page - 1e-6)));
    };
    // Counted on the scaled size: a width of 1000 on pages of 450 gives 2.22 and so takes three
    // columns.
    layout.columns = pagesAlong(info.horizontalPagination, scaled.width(), layout.printable.width());
    layout.rows = pagesAlong(info.verticalPagination, scaled.height(), layout.printable.height());
    // Centring applies only along an axis that fits on one page; over several pages the image
    // starts at the edge, so the tiles join up.
    if (info.horizontallyCentered && layout.columns == 1 && scaled.width() < layout.printable.width())
        layout.offset.setX((layout.printable.width() - scaled.width()) / 2);
    if (info.verticallyCentered && layout.rows == 1 && scaled.height() < layout.printable.height())
        layout.offset.setY((layout.printable.height() - scaled.height()) / 2);
    return layout;
}

bool SelectionImagePrintView::knowsPageRange(qint64* first, qint64* count)
{
    if (m_image.isNull() || m_size.isEmpty())
        return false;
    const Layout layout = layoutForPrintInfo(currentPrintInfo());
    *first = 1;
    *count = layout.columns * layout.rows;
    return true;
}

QRectF SelectionImagePrintView::rectForPage(qint64 page)
{
    const Layout layout = layoutForPrintInfo(currentPrintInfo());
    // Pages count from 1 and run along a row before the next begins: with three columns, page 5
    // has index 4 and lies in column 1, row 1.
    const qint64 index = std::max<qint64>(0, page - 1);
    const qint64 column = index % layout.columns;
    const qint64 row = index / layout.columns;
    // The offset moves the page, not the image: 250 points on a page of 450 give an offset of 100,
    // so the page starts at -100 and the image appears centred.
    return QRectF(QPointF(column * layout.printable.width(), row * layout.printable.height()) - layout.offset,
                  layout.printable);
}

void SelectionImagePrintView::drawRect(QPainter& painter, const QRectF&)
{
    const Layout layout = layoutForPrintInfo(currentPrintInfo());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Draws the whole image from the origin for every page; the rectangle from rectForPage
    // determines which part belongs to it.
    painter.drawImage(QRectF(QPointF(0, 0), m_size * layout.scale), m_image);
}

} // namespace canvas
