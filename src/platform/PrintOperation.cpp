/*
 * Runs a view's print job either into a PDF file or onto a printer. runOperationModalForWindow()
 * makes the job current, picks the way from the disposition, calls the completion and then hands
 * the place back to the job that was current before. Both ways build the sheet with sheetLayout()
 * and share drawPagesOfViewOntoDevice(), which works in points. The printer way first takes over
 * the sheet chosen in the panel, so the view is asked for its pages after that.
 */
#include "platform/PrintOperation.h"

#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/PanelPresenter.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QUrl>

namespace platform {

namespace {

// The innermost running job, not owned. Each job remembers the one it displaced in m_previous, so
// a job started from within another can restore it.
PrintOperation* s_current = nullptr;

QPageLayout sheetLayout(const PrintInfo& info)
{
    // The job places everything itself: the sheet has no margins of its own.
    // A sheet wider than high is a page of the upright size turned.
    const QSizeF paper = info.paperSize;
    // A sheet of 792 by 612 becomes the page size 612 by 792 with landscape orientation; a square
    // sheet counts as portrait.
    const bool landscape = paper.width() > paper.height();
    const QSizeF upright = landscape ? paper.transposed() : paper;
    return QPageLayout(QPageSize(upright, QPageSize::Point), landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

double scalingFactor(const PrintInfo& info)
{
    const double factor = info.dictionary.value(kPrintScalingFactor).toDouble();
    // A missing entry converts to 0 and a negative factor makes no sense as a scale; both give 1.
    return factor > 0 ? factor : 1.0;
}

} // namespace

PrintOperation::PrintOperation(PrintableView& view, const PrintInfo& printInfo)
    : m_view(view)
    , m_printInfo(printInfo)
{
}

PrintOperation::~PrintOperation()
{
    // Covers a job destroyed while still current, as when an exception leaves the run; s_current
    // would otherwise point at a dead object.
    if (s_current == this)
        s_current = m_previous;
}

PrintOperation* PrintOperation::currentOperation()
{
    return s_current;
}

bool PrintOperation::drawPagesOfViewOntoDevice(PrintableView& view, const PrintInfo& printInfo,
                                               QPagedPaintDevice& device, double pointsPerDeviceUnit)
{
    qint64 first = 1;
    qint64 count = 0;
    if (!view.knowsPageRange(&first, &count) || count <= 0)
        return false;
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // Device units per point: at 0.12 points per unit this is about 8.33, so a margin of 36 points
    // lands 300 units in.
    const double unit = pointsPerDeviceUnit > 0 ? 1.0 / pointsPerDeviceUnit : 1.0;
    const double scale = scalingFactor(printInfo);
    for (qint64 page = first; page < first + count; ++page) {
        // Beginning to paint already opens the first page, so a new one is asked for from the
        // second page on.
        if (page > first && !device.newPage()) {
            painter.end();
            return false;
        }
        const QRectF rect = view.rectForPage(page);
        painter.save();
        painter.scale(unit, unit);
        painter.translate(printInfo.leftMargin, printInfo.topMargin);
        // The clip is set before the shift, while the origin is the corner inside the margins. For
        // a page rectangle starting at y = 720, the shift then brings that line of the view to the
        // top margin.
        painter.setClipRect(QRectF(QPointF(0, 0), rect.size()));
        painter.translate(-rect.topLeft());
        view.drawRect(painter, rect);
        painter.restore();

        painter.save();
        // The restore above dropped the margins and the clip, so the border can reach the whole
        // sheet. The scaling factor applies to this drawing alone, not to drawRect().
        painter.scale(unit, unit);
        painter.scale(scale, scale);
        view.drawPageBorderWithSize(painter, printInfo.paperSize);
        painter.restore();
    }
    return painter.end();
}

bool PrintOperation::runOperation()
{
    bool result = false;
    // The completion runs before this call returns, so the reference to the local `result` stays
    // valid.
    runOperationModalForWindow(nullptr, [&result](PrintOperation&, bool success) { result = success; });
    return result;
}

void PrintOperation::runOperationModalForWindow(QWidget* window,
                                                const std::function<void(PrintOperation&, bool)>& didRun)
{
    m_previous = s_current;
    s_current = this;
    bool success = false;
    m_error.clear();
    const bool saving = m_printInfo.dictionary.value(kPrintJobDisposition).toString() == kPrintSaveJob;
    if (saving) {
        const QUrl url = m_printInfo.dictionary.value(kPrintJobSavingURL).toUrl();
        // A missing URL is not a local file either, so a save job without one ends here with an
        // error.
        if (url.isLocalFile())
            success = runIntoFile(url.toLocalFile());
        else
            m_error = localizedString("“%1” is not a file on this computer.").arg(url.toDisplayString());
    } else {
        // Leaves m_error empty even when the panel is cancelled or drawing fails; `success` is the
        // sole sign.
        success = runOnPrinter(window);
    }
    // Still the current job: what the completion asks the view is answered
    // as the pages were drawn.
    if (didRun)
        didRun(*this, success);
    s_current = m_previous;
    m_previous = nullptr;
}

bool PrintOperation::runIntoFile(const QString& path)
{
    // Readers see the old file or the whole new one, never a part.
    QSaveFile file(path);
    const auto cannotWrite = [&](const QString& reason) {
        m_error = localizedString("Cannot write “%1”: %2").arg(path, reason);
        logLine(QStringLiteral("Print"), m_error);
        return false;
    };
    if (!file.open(QIODevice::WriteOnly))
        return cannotWrite(file.errorString());
    bool drawn = false;
    {
        // The block ends the writer's life before the file it writes into is committed or
        // cancelled.
        QPdfWriter writer(&file);
        // At 72 dots per inch a device unit is a point, which is what the default
        // pointsPerDeviceUnit of 1 expects.
        writer.setResolution(72);
        writer.setCreator(QStringLiteral("Tavlo"));
        writer.setPageLayout(sheetLayout(m_printInfo));
        drawn = drawPagesOfViewOntoDevice(m_view, m_printInfo, writer);
    }
    if (!drawn) {
        file.cancelWriting();
        return cannotWrite(localizedString("Its pages could not be drawn."));
    }
    if (!file.commit())
        return cannotWrite(file.errorString());
    return true;
}

bool PrintOperation::runOnPrinter(QWidget* window)
{
    // A point is the printer's unit too: fonts keep their size, and what
    // is vector stays vector whatever the resolution.
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setResolution(72);
    printer.setPageLayout(sheetLayout(m_printInfo));
    // Points at a local, so it is reset before both returns.
    m_printer = &printer;
    if (m_showsPrintPanel) {
        PrintPanelRequest request;
        request.printer = &printer;
        request.optionTabs = m_optionTabs;
        request.showsOrientation = m_showsOrientation;
        request.window = window;
        if (PanelPresenter::current().presentPrintPanel(request) != ModalResponseOK) {
            m_printer = nullptr;
            return false;
        }
    }
    // The sheet as the panel left it; the printer's own margins are what it
    // can reach.
    QPageLayout chosen = printer.pageLayout();
    chosen.setUnits(QPageLayout::Point);
    m_printInfo.paperSize = chosen.fullRectPoints().size();
    m_printInfo.orientation = chosen.orientation() == QPageLayout::Landscape ? 1 : 0;
    const QSizeF paper = m_printInfo.paperSize;
    const QMarginsF least = chosen.minimumMargins();
    // The y is the bottom margin because these bounds count upward. On 612 by 792 with least
    // margins of 18, but 36 at the bottom, they are (18, 36, 576, 738).
    m_printInfo.imageablePageBounds = QRectF(least.left(), least.bottom(), paper.width() - least.left() - least.right(),
                                             paper.height() - least.top() - least.bottom());
    // Puts the origin at the paper's corner; otherwise the printer's own margins would add to
    // those the drawing applies.
    printer.setFullPage(true);
    // The panel may have given the printer an engine of another resolution.
    printer.setResolution(72);
    // Read back rather than assumed, since an engine may keep its own resolution: 600 gives 0.12
    // points per unit.
    const double pointsPerUnit = 72.0 / printer.resolution();
    const bool drawn = printer.isValid() && drawPagesOfViewOntoDevice(m_view, m_printInfo, printer, pointsPerUnit);
    m_printer = nullptr;
    return drawn;
}

} // namespace platform
