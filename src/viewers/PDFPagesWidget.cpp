/*
 * Draws the pages of a Poppler document where layOut places them and turns mouse drags into a
 * selection that may span pages. setDocument reads the page sizes in points; layOut has to follow,
 * because until then the page rectangles are empty, nothing is drawn and a click finds no page.
 * Texts and pictures are made when first needed and then kept: a new document drops both, a new
 * scale only the pictures. Painting and copying both take a page's share of the selection from
 * selectionOnPage.
 */
#include "viewers/PDFPagesWidget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <poppler-qt6.h>

#include <algorithm>
#include <cmath>

namespace viewers {

namespace {

// Pictures kept for pages out of view, so that scrolling back is quick.
constexpr int kKeptPictures = 12;
// No picture of a page is larger on either side; closer zooms are scaled.
constexpr int kLargestPictureSide = 4096;
// A page without a usable size is shown as large as a letter page.
const QSizeF kFallbackPageSize(612, 792);

} // namespace

PDFPagesWidget::PDFPagesWidget(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::IBeamCursor);
    // Qt no longer clears the background, so paintEvent has to fill the whole exposed area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

PDFPagesWidget::~PDFPagesWidget() = default;

void PDFPagesWidget::setDocument(std::unique_ptr<Poppler::Document> document)
{
    m_document = std::move(document);
    m_pageSizes.clear();
    m_pageRects.clear();
    m_texts.clear();
    m_images.clear();
    m_imageOrder.clear();
    m_selectionStart = m_selectionEnd = Caret();
    if (!m_document)
        return;
    const int pages = m_document->numPages();
    m_pageSizes.reserve(pages);
    for (int i = 0; i < pages; ++i) {
        const std::unique_ptr<Poppler::Page> page = m_document->page(i);
        const QSizeF size = page ? page->pageSizeF() : QSizeF();
        // imageOfPage divides by the width, so a zero, negative or infinite size must not get into
        // the list.
        const bool usable = size.width() > 0 && size.height() > 0 && std::isfinite(size.width())
                            && std::isfinite(size.height());
        m_pageSizes.append(usable ? size : kFallbackPageSize);
    }
    m_pageRects = QList<QRect>(pages);
}

QSizeF PDFPagesWidget::pageSize(int index) const
{
    return m_pageSizes.value(index);
}

// Width and height may come from different spreads: single pages of 612 x 792 and 792 x 612 give
// 792 x 792. Margins and gaps are in pixels and are not counted here.
QSizeF PDFPagesWidget::largestSpread(bool twoUp) const
{
    QSizeF largest;
    const int step = twoUp ? 2 : 1;
    for (int first = 0; first < pageCount(); first += step) {
        QSizeF spread = m_pageSizes.at(first);
        if (twoUp && first + 1 < pageCount()) {
            const QSizeF second = m_pageSizes.at(first + 1);
            spread = QSizeF(spread.width() + second.width(), std::max(spread.height(), second.height()));
        }
        largest = largest.expandedTo(spread);
    }
    return largest;
}

void PDFPagesWidget::layOut(double scale, bool continuous, bool twoUp, int shownPage, const QSize& minimumArea)
{
    // Pictures depend on the scale; the texts are in points and stay valid.
    if (scale != m_scale) {
        m_images.clear();
        m_imageOrder.clear();
    }
    m_scale = scale;
    const int pages = pageCount();
    m_pageRects = QList<QRect>(pages);
    const int step = twoUp ? 2 : 1;
    int firstShown = 0;
    int lastShown = pages - 1;
    if (!continuous && pages > 0) {
        // Integer division finds the first page of the spread: two up, page 5 gives 5 / 2 * 2 = 4,
        // so pages 4 and 5 show. A last page without a partner shows alone.
        firstShown = std::clamp(shownPage, 0, pages - 1) / step * step;
        lastShown = std::min(pages - 1, firstShown + step - 1);
    }
    // At least one pixel a side, since an empty rectangle means that the page is not laid out.
    auto pixels = [scale](const QSizeF& points) {
        return QSize(std::max(1, int(std::lround(points.width() * scale))),
                     std::max(1, int(std::lround(points.height() * scale))));
    };
    // Spreads one below the other, each centred across the widest.
    QList<std::pair<int, int>> spreads;
    int widest = 0;
    for (int first = firstShown; first <= lastShown; first += step) {
        const int last = std::min(lastShown, first + step - 1);
        int width = 0;
        for (int i = first; i <= last; ++i)
            width += pixels(m_pageSizes.at(i)).width() + (i > first ? kSpacing : 0);
        widest = std::max(widest, width);
        spreads.append({first, last});
    }
    // Two pages 612 pixels wide make a spread of 612 + 10 + 612 = 1234, and with both margins an
    // area of 1254 unless the minimum is wider.
    const int areaWidth = std::max(widest + 2 * kMargin, minimumArea.width());
    int y = kMargin;
    for (const auto& [first, last] : spreads) {
        int width = 0;
        int height = 0;
        for (int i = first; i <= last; ++i) {
            const QSize size = pixels(m_pageSizes.at(i));
            width += size.width() + (i > first ? kSpacing : 0);
            height = std::max(height, size.height());
        }
        int x = (areaWidth - width) / 2;
        for (int i = first; i <= last; ++i) {
            const QSize size = pixels(m_pageSizes.at(i));
            m_pageRects[i] = QRect(QPoint(x, y), size);
            x += size.width() + kSpacing;
        }
        y += height + kSpacing;
    }
    // The loop leaves one gap too many below the last spread, which is taken off before the bottom
    // margin is added. One page 792 high leaves y at 10 + 792 + 10 = 812, and the area is 812
    // high.
    const int areaHeight = std::max(y - kSpacing + kMargin, minimumArea.height());
    resize(areaWidth, areaHeight);
    update();
}

QRect PDFPagesWidget::rectOfPage(int index) const
{
    return m_pageRects.value(index);
}

// Reads the text on first use and keeps it, even when it is empty because the page could not be
// loaded. The reference points into the hash, so a call that inserts another page's text may
// invalidate it.
const PDFPageText& PDFPagesWidget::textOfPage(int index)
{
    auto found = m_texts.find(index);
    if (found != m_texts.end())
        return *found;
    PDFPageText text;
    if (m_document) {
        if (const std::unique_ptr<Poppler::Page> page = m_document->page(index))
            text = PDFPageText::fromPage(*page);
    }
    return *m_texts.insert(index, std::move(text));
}

// Keeps start <= end, comparing the page before the index, which selectionOnPage relies on. An
// unchanged selection neither repaints nor emits, so small mouse moves within one character cost
// little.
void PDFPagesWidget::setSelection(Caret start, Caret end)
{
    if (end < start)
        std::swap(start, end);
    if (start == m_selectionStart && end == m_selectionEnd)
        return;
    m_selectionStart = start;
    m_selectionEnd = end;
    update();
    emit selectionChanged();
}

void PDFPagesWidget::clearSelection()
{
    setSelection(Caret(), Caret());
}

// With a selection from page 1, index 30, to page 3, index 5, page 1 gives 30 to its end, page 2
// its whole text and page 3 [0, 5). Indexes past the text are cut to its length, and the end never
// falls before the start.
std::pair<int, int> PDFPagesWidget::selectionOnPage(int index)
{
    if (!hasSelection() || index < m_selectionStart.page || index > m_selectionEnd.page)
        return {0, 0};
    const int length = int(textOfPage(index).text().size());
    const int start = index == m_selectionStart.page ? std::min(m_selectionStart.index, length) : 0;
    const int end = index == m_selectionEnd.page ? std::min(m_selectionEnd.index, length) : length;
    return {start, std::max(start, end)};
}

QString PDFPagesWidget::selectedText()
{
    if (!hasSelection())
        return {};
    QStringList parts;
    for (int page = m_selectionStart.page; page <= m_selectionEnd.page; ++page) {
        const auto [start, end] = selectionOnPage(page);
        parts.append(textOfPage(page).text().mid(start, end - start));
    }
    return parts.join(QLatin1Char('\n'));
}

// Only the picture is dropped; the page's text and the selection on it stay.
void PDFPagesWidget::pageChanged(int index)
{
    m_images.remove(index);
    m_imageOrder.removeAll(index);
    update(rectOfPage(index));
}

const QImage& PDFPagesWidget::imageOfPage(int index, const QSize& pixelSize)
{
    auto found = m_images.find(index);
    // A kept picture is used only at exactly the size asked for, so a change of the screen's pixel
    // ratio renders the page again. A hit moves the page to the end of the order, making it the
    // last to be dropped.
    if (found != m_images.end() && found->size() == pixelSize) {
        m_imageOrder.removeAll(index);
        m_imageOrder.append(index);
        return *found;
    }
    QImage image;
    if (const std::unique_ptr<Poppler::Page> page = m_document ? m_document->page(index) : nullptr) {
        const QSizeF points = pageSize(index);
        // A point is 1/72 inch: a page 612 points wide wanted at 1224 pixels is rendered at 144
        // dpi.
        const double resolution = 72.0 * pixelSize.width() / points.width();
        image = page->renderToImage(resolution, resolution);
    }
    // A page that does not render is kept as a white sheet, so it is not tried again on every
    // repaint.
    if (image.isNull()) {
        image = QImage(pixelSize, QImage::Format_RGB32);
        image.fill(Qt::white);
    }
    m_imageOrder.removeAll(index);
    m_imageOrder.append(index);
    // The page itself is already at the end of the order, so the oldest others go and not the one
    // about to be inserted.
    while (m_imageOrder.size() > kKeptPictures)
        m_images.remove(m_imageOrder.takeFirst());
    return *m_images.insert(index, image);
}

void PDFPagesWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Dark));
    const double ratio = devicePixelRatioF();
    for (int index = 0; index < pageCount(); ++index) {
        const QRect rect = m_pageRects.at(index);
        if (rect.isEmpty() || !rect.intersects(event->rect()))
            continue;
        painter.fillRect(rect.translated(2, 2), palette().color(QPalette::Shadow));
        // Rendered in device pixels to stay sharp: 612 x 792 at a ratio of 2 becomes 1224 x 1584.
        // A page of 4896 x 6336 is limited to 3165 x 4096, and drawImage stretches it over the
        // same rectangle.
        QSize pixels(int(std::lround(rect.width() * ratio)), int(std::lround(rect.height() * ratio)));
        if (std::max(pixels.width(), pixels.height()) > kLargestPictureSide)
            pixels.scale(kLargestPictureSide, kLargestPictureSide, Qt::KeepAspectRatio);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect, imageOfPage(index, pixels));

        const auto [start, end] = selectionOnPage(index);
        if (start < end) {
            QColor tint = palette().color(QPalette::Highlight);
            // Half transparent, because the tint is painted over the finished picture and the text
            // must show through.
            tint.setAlpha(90);
            const double scale = m_scale;
            for (const QRectF& line : textOfPage(index).lineBoxesOfRange(start, end)) {
                const QRectF box(line.x() * scale, line.y() * scale, line.width() * scale, line.height() * scale);
                painter.fillRect(box.translated(rect.topLeft()), tint);
            }
        }
    }
}

// Finds the page with the smallest sum of sideways and vertical distance, which is 0 inside a
// page. A point in a gap or beyond the edge thus still gives a caret, and a drag can go on there.
// With no page laid out the result is the start of the document.
PDFPagesWidget::Caret PDFPagesWidget::caretAt(const QPoint& point)
{
    int nearest = -1;
    int nearestDistance = 0;
    for (int index = 0; index < pageCount(); ++index) {
        const QRect rect = m_pageRects.at(index);
        if (rect.isEmpty())
            continue;
        const int dx = point.x() < rect.left() ? rect.left() - point.x() : std::max(0, point.x() - rect.right());
        const int dy = point.y() < rect.top() ? rect.top() - point.y() : std::max(0, point.y() - rect.bottom());
        const int distance = dx + dy;
        if (nearest < 0 || distance < nearestDistance) {
            nearest = index;
            nearestDistance = distance;
        }
    }
    if (nearest < 0)
        return {};
    const QRect rect = m_pageRects.at(nearest);
    // Back from pixels to points, the unit of the character boxes.
    const QPointF onPage = QPointF(point - rect.topLeft()) / m_scale;
    return {nearest, textOfPage(nearest).caretAtPoint(onPage)};
}

void PDFPagesWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    const Caret caret = caretAt(event->position().toPoint());
    // With Shift and a selection, its start stays fixed and the click sets the other end.
    // Otherwise the click is both ends, which clears the selection until the mouse moves.
    m_anchor = event->modifiers() & Qt::ShiftModifier && hasSelection() ? m_selectionStart : caret;
    setSelection(m_anchor, caret);
    m_dragging = true;
}

void PDFPagesWidget::mouseMoveEvent(QMouseEvent* event)
{
    // The button is checked as well as the flag, in case its release was not delivered here.
    if (!m_dragging || !(event->buttons() & Qt::LeftButton)) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    // Measured from the anchor and not from the selection's start, because setSelection swaps the
    // two when the drag goes backwards.
    setSelection(m_anchor, caretAt(event->position().toPoint()));
    emit draggedTo(event->position().toPoint());
}

void PDFPagesWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}

bool PDFPagesWidget::event(QEvent* event)
{
    // Copy the selection here before a menu's shortcut takes the keys.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Copy) && hasSelection()) {
            // Accepting the override makes Qt send the keys on as an ordinary key press, which
            // keyPressEvent turns into copyRequested. Without a selection the menu's shortcut gets
            // them.
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void PDFPagesWidget::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy) && hasSelection()) {
        emit copyRequested();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace viewers
