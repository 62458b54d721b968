/*
 * Shows a PDF in a scroll area around one pages widget and turns scrolling, keys and calls into
 * page, scale and markup changes. The shared State remembers the mode, scale and current page,
 * while the pages widget holds the Poppler document and the selection. Opening a file, zooming,
 * resizing and changing the mode all pass through layOutPages, which works out the scale and keeps
 * the reader's place. Markup runs from the selection through applyMarkup into the document and
 * sets the dirty flag, which save clears once the file is written.
 */
#include "viewers/PDFDocumentView.h"

#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "tavlocore/render/TXPDFDocuments.h"
#include "viewers/PDFMarkup.h"
#include "viewers/PDFPagesWidget.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QSaveFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <poppler-qt6.h>

#include <algorithm>
#include <cmath>

namespace viewers {

namespace {

// These bounds hold for a scale set by hand and for one fitted to the view.
constexpr double kSmallestScale = 0.05;
constexpr double kLargestScale = 20.0;

// Poppler tells the terminal what it finds wrong with a file; the caller is
// told instead.
void dropPopplerMessage(const QString&, const QVariant&) {}

bool isContinuous(int mode)
{
    return mode == 1 || mode == 3;
}

bool isTwoUp(int mode)
{
    return mode == 2 || mode == 3;
}

} // namespace

// Owned by the view and deleted in its destructor; the two widgets it points to belong to their Qt
// parents.
struct PDFDocumentView::State {
    QString path;
    QScrollArea* scrollArea = nullptr;
    PDFPagesWidget* pages = nullptr;
    int displayMode = 1;
    bool autoScales = true;
    // The scale set by hand. While autoScales is on, layOutPages fits another one, so the scale in
    // use is read from the pages widget.
    double scale = 1.0;
    // Zero-based. With two pages side by side it may be either page of the spread, so eventFilter
    // rounds it down to the spread's first page.
    int currentPage = 0;
    bool dirty = false;
    // True while code here lays out pages or scrolls to one, so that updateCurrentPage does not
    // take the movement for the user's scrolling.
    bool layingOut = false;
    // Wheel turns gathered in a view of one page (or spread) at a time.
    int wheelTurn = 0;

    int pageStep() const { return isTwoUp(displayMode) ? 2 : 1; }
};

PDFDocumentView::PDFDocumentView(QWidget* parent)
    : QWidget(parent)
    , m_state(new State)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_state->scrollArea = new QScrollArea(this);
    m_state->scrollArea->setFrameShape(QFrame::NoFrame);
    m_state->scrollArea->setBackgroundRole(QPalette::Dark);
    m_state->scrollArea->setWidgetResizable(false);
    // Made without a parent because setWidget hands it to the scroll area.
    m_state->pages = new PDFPagesWidget;
    m_state->scrollArea->setWidget(m_state->pages);
    m_state->scrollArea->setFocusProxy(m_state->pages);
    setFocusProxy(m_state->pages);
    layout->addWidget(m_state->scrollArea);

    // Resizes and wheel turns are watched on the viewport, key presses on the pages widget, which
    // has the focus through the proxies above.
    m_state->scrollArea->viewport()->installEventFilter(this);
    m_state->pages->installEventFilter(this);
    connect(m_state->scrollArea->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { updateCurrentPage(); });
    connect(m_state->pages, &PDFPagesWidget::selectionChanged, this, &PDFDocumentView::selectionChanged);
    connect(m_state->pages, &PDFPagesWidget::copyRequested, this, [this] { copy(); });
    connect(m_state->pages, &PDFPagesWidget::draggedTo, this,
            [this](const QPoint& point) { m_state->scrollArea->ensureVisible(point.x(), point.y(), 4, 4); });
}

PDFDocumentView::~PDFDocumentView()
{
    delete m_state;
}

// A file that does not open leaves the view as it was.
bool PDFDocumentView::openFile(const QString& path, QString* error)
{
    // The reason is looked up with its %1 still in place and gets the file name afterwards, so the
    // text to translate is the same for every file.
    auto fail = [&](const char* reason) {
        if (error)
            *error = platform::localizedString(reason).arg(QFileInfo(path).fileName());
        return false;
    };
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable())
        return fail("\"%1\" cannot be read.");
    if (info.size() > tavlocore::TXPDFDocuments::kMaximumFileBytes)
        return fail("\"%1\" is too large to be shown.");
    // Poppler keeps this handler for the whole process, not for one document.
    Poppler::setDebugErrorFunction(dropPopplerMessage, QVariant());
    std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
    if (!document)
        return fail("\"%1\" is not a PDF document that can be opened.");
    if (document->isLocked())
        return fail("\"%1\" is locked with a password.");
    if (document->numPages() <= 0)
        return fail("\"%1\" has no pages.");
    document->setRenderHint(Poppler::Document::Antialiasing, true);
    document->setRenderHint(Poppler::Document::TextAntialiasing, true);

    // Asked before the documents are swapped, as the signal further down concerns a selection in
    // the old one.
    const bool hadSelection = m_state->pages->hasSelection();
    m_state->path = path;
    m_state->dirty = false;
    m_state->pages->setDocument(std::move(document));
    const int previousPage = m_state->currentPage;
    m_state->currentPage = 0;
    layOutPages(0);
    m_state->scrollArea->verticalScrollBar()->setValue(0);
    m_state->scrollArea->horizontalScrollBar()->setValue(0);
    m_state->currentPage = 0;
    if (previousPage != 0)
        emit currentPageChanged(0);
    if (hadSelection)
        emit selectionChanged();
    if (error)
        error->clear();
    return true;
}

QString PDFDocumentView::filePath() const { return m_state->path; }

int PDFDocumentView::pageCount() const { return m_state->pages->pageCount(); }

int PDFDocumentView::currentPageIndex() const { return m_state->currentPage; }

// An index outside the document is brought to the nearest page: 99 in a file of 10 pages goes to
// 9. Without pages nothing happens.
void PDFDocumentView::goToPage(int pageIndex)
{
    const int count = pageCount();
    if (count == 0)
        return;
    pageIndex = std::clamp(pageIndex, 0, count - 1);
    const bool changed = m_state->currentPage != pageIndex;
    if (!isContinuous(m_state->displayMode))
        layOutPages(pageIndex);
    // The last pages cannot come to the top; they are current all the same.
    m_state->layingOut = true;
    const QRect rect = m_state->pages->rectOfPage(pageIndex);
    m_state->scrollArea->verticalScrollBar()->setValue(rect.top() - PDFPagesWidget::kMargin);
    m_state->layingOut = false;
    // Set by hand, because updateCurrentPage was held off during the scrolling and would not have
    // run for the paged modes at all.
    m_state->currentPage = pageIndex;
    if (changed)
        emit currentPageChanged(pageIndex);
}

void PDFDocumentView::setDisplayMode(int mode)
{
    mode = std::clamp(mode, 0, 3);
    if (mode == m_state->displayMode)
        return;
    m_state->displayMode = mode;
    const int page = m_state->currentPage;
    // This keeps the part of the page that was at the top; goToPage then moves to the page's
    // beginning. The index is unchanged, so no page signal comes from it.
    layOutPages(page);
    goToPage(page);
}

int PDFDocumentView::displayMode() const { return m_state->displayMode; }

QString PDFDocumentView::selectedText() const { return m_state->pages->selectedText(); }

bool PDFDocumentView::isDirty() const { return m_state->dirty; }

// Having nothing to save counts as success, and the error text is emptied first so that an old
// reason does not linger.
bool PDFDocumentView::save(QString* error)
{
    if (error)
        error->clear();
    Poppler::Document* document = m_state->pages->document();
    if (!document || !m_state->dirty)
        return true;
    auto fail = [&](const QString& reason) {
        if (error)
            *error = platform::localizedString("\"%1\" cannot be saved: %2")
                         .arg(QFileInfo(m_state->path).fileName(), reason);
        return false;
    };
    // Written beside the file and renamed over it, so a failure leaves the
    // file as it was.
    QSaveFile file(m_state->path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    const std::unique_ptr<Poppler::PDFConverter> converter = document->pdfConverter();
    converter->setOutputDevice(&file);
    // Without this option Poppler writes the document as it was loaded, leaving the markup out.
    converter->setPDFOptions(Poppler::PDFConverter::WithChanges);
    if (!converter->convert()) {
        file.cancelWriting();
        return fail(platform::localizedString("The PDF could not be written."));
    }
    if (!file.commit())
        return fail(file.errorString());
    // Cleared only after the commit, so that after a failure the markup still counts as unsaved
    // and saving can be tried again.
    m_state->dirty = false;
    return true;
}

QScrollArea* PDFDocumentView::scrollArea() const { return m_state->scrollArea; }

bool PDFDocumentView::hasSelection() const { return m_state->pages->hasSelection(); }

bool PDFDocumentView::markUpSelection(Markup markup, const QColor& color)
{
    switch (markup) {
    case Markup::Highlight:
        return applyMarkup(int(PDFMarkupKind::Highlight), color);
    case Markup::StrikeOut:
        return applyMarkup(int(PDFMarkupKind::StrikeOut), color);
    case Markup::Underline:
        return applyMarkup(int(PDFMarkupKind::Underline), color);
    }
    return false;
}

bool PDFDocumentView::clearHighlightsInSelection()
{
    return applyMarkup(int(PDFMarkupKind::ClearHighlights), QColor());
}

// The kind travels as an int because the class declaration does not know PDFMarkupKind; callers
// must pass one of its values, as it is cast back below. When no page changes, as with selected
// white space that holds no markup, the dirty flag and the signal are left alone.
bool PDFDocumentView::applyMarkup(int kind, const QColor& color)
{
    PDFPagesWidget* pages = m_state->pages;
    if (!pages->document() || !pages->hasSelection())
        return false;
    // Each page the selection spans takes its own markup.
    QList<PDFMarkupPart> parts;
    for (int index = pages->selectionStart().page; index <= pages->selectionEnd().page; ++index) {
        const auto [start, end] = pages->selectionOnPage(index);
        QList<PDFMarkupLine> lines = pdfMarkupLinesOfRange(pages->textOfPage(index), start, end);
        if (!lines.isEmpty())
            parts.append({index, std::move(lines)});
    }
    const PDFDocumentMarkupChange change = applyPDFMarkup(*pages->document(), parts, PDFMarkupKind(kind), color);
    if (change.changedPages.isEmpty())
        return false;
    for (int index : change.changedPages)
        pages->pageChanged(index);
    // Taking markup off changes the file too, so it marks the document as
    // changed as adding does.
    m_state->dirty = true;
    emit documentModified();
    return true;
}

// With nothing selected the clipboard keeps what it had.
void PDFDocumentView::copy(QObject*)
{
    const QString text = selectedText();
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}

bool PDFDocumentView::validateMenuItem(platform::MenuItem* item)
{
    if (item && item->action() == QLatin1String("copy:"))
        return hasSelection();
    return true;
}

void PDFDocumentView::selectRange(int pageIndex, int location, int length)
{
    if (pageIndex < 0 || pageIndex >= pageCount() || location < 0 || length < 0)
        return;
    PDFPagesWidget* pages = m_state->pages;
    const PDFPageText& text = pages->textOfPage(pageIndex);
    const int size = int(text.text().size());
    const int start = std::min(location, size);
    const int end = std::min(size, start + length);
    pages->setSelection({pageIndex, start}, {pageIndex, end});
    // The page must be laid out before its rectangle is asked for below, since the paged modes lay
    // out anew for each page shown.
    goToPage(pageIndex);
    const QList<QRectF> lines = text.lineBoxesOfRange(start, end);
    if (lines.isEmpty())
        return;
    const QRect pageRect = pages->rectOfPage(pageIndex);
    const QRectF line = lines.first();
    const double scale = pages->scale();
    const QPoint centre = pageRect.topLeft() + (line.center() * scale).toPoint();
    // The margins are half the line's size plus some room, so the whole line comes into view and
    // not just its centre. A line of 300 by 12 points at scale 2 gives 320 and 52 pixels. For a
    // range of several lines the first one decides.
    m_state->scrollArea->ensureVisible(centre.x(), centre.y(), int(line.width() * scale / 2) + 20,
                                       int(line.height() * scale / 2) + 40);
}

// Either pointer may be null. Characters 10 up to but not including 25 give location 10 and length
// 15; on false neither value is written.
bool PDFDocumentView::selectionRangeOnPage(int pageIndex, int* location, int* length) const
{
    if (pageIndex < 0 || pageIndex >= pageCount())
        return false;
    const auto [start, end] = m_state->pages->selectionOnPage(pageIndex);
    if (start >= end)
        return false;
    if (location)
        *location = start;
    if (length)
        *length = end - start;
    return true;
}

void PDFDocumentView::setScaleFactor(double scale)
{
    // A NaN would pass through the clamp unchanged and reach the layout.
    if (!std::isfinite(scale))
        return;
    m_state->autoScales = false;
    m_state->scale = std::clamp(scale, kSmallestScale, kLargestScale);
    layOutPages(m_state->currentPage);
}

double PDFDocumentView::scaleFactor() const { return m_state->pages->scale(); }

void PDFDocumentView::setAutoScales(bool on)
{
    if (on == m_state->autoScales)
        return;
    m_state->autoScales = on;
    // Takes over the scale in use, so that turning automatic scaling off leaves the zoom where it
    // was.
    m_state->scale = m_state->pages->scale();
    layOutPages(m_state->currentPage);
}

bool PDFDocumentView::autoScales() const { return m_state->autoScales; }

void PDFDocumentView::layOutPages(int keepPage)
{
    PDFPagesWidget* pages = m_state->pages;
    QScrollArea* area = m_state->scrollArea;
    const int mode = m_state->displayMode;
    const bool continuous = isContinuous(mode);
    const bool twoUp = isTwoUp(mode);
    double scale = m_state->scale;
    const QSizeF spread = pages->largestSpread(twoUp);
    if (m_state->autoScales && !spread.isEmpty()) {
        // Leave room for the vertical scroll bar whether it shows or not, so
        // that its coming and going does not change the scale.
        const int bar = area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area);
        // Measured from the area itself, whose size stays the same when scroll bars come and go,
        // unlike the viewport's. Margins and the gap between two pages do not grow with the scale,
        // so they come off before the division.
        const double width = area->width() - 2 * area->frameWidth() - bar - 2 * PDFPagesWidget::kMargin
                             - (twoUp ? PDFPagesWidget::kSpacing : 0);
        const double height = area->height() - 2 * area->frameWidth() - 2 * PDFPagesWidget::kMargin;
        // With room for 900 by 600 pixels, a spread of 600 by 800 points gets 1.5 when continuous;
        // otherwise the height limits it to 0.75.
        scale = width / spread.width();
        if (!continuous)
            scale = std::min(scale, height / spread.height());
    }
    // A very small view can leave no room or less than none; the clamp keeps the scale positive.
    scale = std::clamp(scale, kSmallestScale, kLargestScale);

    // Keep the same part of the kept page at the top of the view.
    QScrollBar* vertical = area->verticalScrollBar();
    // Must be read before the new layout replaces it. With the page's top at 2000, a height of
    // 1000 and the view at 2250, the share is 0.25; if the page then lies at 4000 and is 2000
    // high, the view goes to 4500.
    const QRect before = pages->rectOfPage(keepPage);
    const double within =
        continuous && !before.isEmpty() ? double(vertical->value() - before.top()) / before.height() : 0.0;

    m_state->layingOut = true;
    pages->layOut(scale, continuous, twoUp, keepPage, area->viewport()->size());
    if (continuous && !before.isEmpty()) {
        const QRect after = pages->rectOfPage(keepPage);
        vertical->setValue(after.top() + int(std::lround(within * after.height())));
    }
    m_state->layingOut = false;
}

// The page showing the most height becomes current: 200 pixels of one and 500 of the next choose
// the next. On a tie the lower index wins, so two equal pages side by side give the first. If no
// page shows, the current one stays.
void PDFDocumentView::updateCurrentPage()
{
    if (m_state->layingOut || !isContinuous(m_state->displayMode) || pageCount() == 0)
        return;
    QScrollArea* area = m_state->scrollArea;
    const QRect visible(QPoint(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value()),
                        area->viewport()->size());
    int best = m_state->currentPage;
    int bestHeight = -1;
    for (int index = 0; index < pageCount(); ++index) {
        const QRect shown = m_state->pages->rectOfPage(index).intersected(visible);
        if (!shown.isEmpty() && shown.height() > bestHeight) {
            best = index;
            bestHeight = shown.height();
        }
    }
    if (best != m_state->currentPage) {
        m_state->currentPage = best;
        emit currentPageChanged(best);
    }
}

bool PDFDocumentView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_state->scrollArea->viewport() && event->type() == QEvent::Resize) {
        // Needed for a scale set by hand too, as the layout also takes the viewport's size.
        layOutPages(m_state->currentPage);
        return false;
    }
    if (isContinuous(m_state->displayMode) || pageCount() == 0)
        return QWidget::eventFilter(watched, event);
    // One page (or spread) at a time: turning on past its edge, or paging
    // with the keys, shows the next or the previous one.
    const int step = m_state->pageStep();
    // Integer division finds the start of the spread: page 5 with a step of 2 gives 4, so the next
    // spread starts at 6.
    const int first = m_state->currentPage / step * step;
    QScrollBar* vertical = m_state->scrollArea->verticalScrollBar();
    if (watched == m_state->scrollArea->viewport() && event->type() == QEvent::Wheel) {
        const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
        const bool atEdge = delta < 0 ? vertical->value() >= vertical->maximum() : vertical->value() <= 0;
        if (!atEdge) {
            // Scrolling within the page drops what was gathered, so a page turns only by wheel
            // movement made at its edge.
            m_state->wheelTurn = 0;
            return false;
        }
        m_state->wheelTurn += delta;
        // A usual wheel notch is 120; finer devices send less, so four events of 30 also turn one
        // page. Turns in opposite directions cancel out.
        if (std::abs(m_state->wheelTurn) < 120)
            return true;
        const bool forward = m_state->wheelTurn < 0;
        m_state->wheelTurn = 0;
        if (forward && first + step < pageCount())
            goToPage(first + step);
        else if (!forward && first > 0) {
            goToPage(first - step);
            // Going back lands at the bottom of the earlier page, so that reading upwards
            // continues. The maximum is read after goToPage because the new layout can change it.
            vertical->setValue(vertical->maximum());
        }
        return true;
    }
    // These keys turn the page wherever it is scrolled to. At the first or last spread the event
    // goes on to the pages widget.
    if (watched == m_state->pages && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_PageDown && first + step < pageCount()) {
            goToPage(first + step);
            return true;
        }
        if (key == Qt::Key_PageUp && first > 0) {
            goToPage(first - step);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace viewers
