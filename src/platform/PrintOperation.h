#pragma once

#include "platform/PrintInfo.h"

#include <QList>
#include <QPointer>
#include <QRectF>
#include <QSizeF>

#include <functional>

class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QWidget;

namespace platform {

// A view that lays out its own pages for a print job.
class PrintableView {
public:
    virtual ~PrintableView() = default;
    // The job's pages, from `first` (1-based) on; false prints nothing.
    virtual bool knowsPageRange(qint64* first, qint64* count) = 0;
    // The part of the view page `page` shows.
    virtual QRectF rectForPage(qint64 page) = 0;
    // Draws that part: the painter is in view coordinates, moved so the
    // page's rectangle lies at the corner inside the margins, and clipped to it.
    virtual void drawRect(QPainter& painter, const QRectF& rect) = 0;
    // Draws over the whole sheet (header, footer): the painter's origin is
    // the sheet's top left corner, scaled by the job's scaling factor, and
    // the size is the paper's.
    virtual void drawPageBorderWithSize(QPainter& painter, const QSizeF& size) = 0;
};

// One print job of a view: through the print panel onto a printer, or, with
// the save disposition, into a PDF file at the saving URL without a panel.
// Runs on the main thread; the view is asked one page after another.
class PrintOperation {
public:
    PrintOperation(PrintableView& view, const PrintInfo& printInfo);
    ~PrintOperation();
    PrintOperation(const PrintOperation&) = delete;
    PrintOperation& operator=(const PrintOperation&) = delete;

    // The job that is running its pages now, if any.
    static PrintOperation* currentOperation();

    PrintInfo& printInfo() { return m_printInfo; }
    const PrintInfo& printInfo() const { return m_printInfo; }
    PrintableView& view() const { return m_view; }

    bool showsPrintPanel() const { return m_showsPrintPanel; }
    void setShowsPrintPanel(bool shows) { m_showsPrintPanel = shows; }
    bool showsProgressPanel() const { return m_showsProgressPanel; }
    void setShowsProgressPanel(bool shows) { m_showsProgressPanel = shows; }
    // Pages are always laid out on the main thread here.
    void setCanSpawnSeparateThread(bool) {}
    // Tabs the print panel shows beside its own; not owned.
    void setPrintPanelOptionTabs(const QList<QWidget*>& tabs) { m_optionTabs = tabs; }
    void setPrintPanelShowsOrientation(bool shows) { m_showsOrientation = shows; }
    // The printer the panel sets up, while the job runs; null for a PDF job.
    QPrinter* printer() const { return m_printer; }

    // Runs the job, the panel modal for the window; the completion runs,
    // with whether pages were written, while the job is still current and
    // before this returns.
    void runOperationModalForWindow(QWidget* window, const std::function<void(PrintOperation&, bool)>& didRun);
    bool runOperation();
    // Why the last run wrote no PDF; empty after a run that did.
    QString errorString() const { return m_error; }

    // Draws every page of the view onto the device, whose unit is a point.
    // False when the view has no pages or the device cannot be painted.
    static bool drawPagesOfViewOntoDevice(PrintableView& view, const PrintInfo& printInfo, QPagedPaintDevice& device,
                                          double pointsPerDeviceUnit = 1.0);

private:
    bool runOnPrinter(QWidget* window);
    bool runIntoFile(const QString& path);

    PrintableView& m_view;
    PrintInfo m_printInfo;
    bool m_showsPrintPanel = true;
    bool m_showsProgressPanel = true;
    bool m_showsOrientation = false;
    QList<QWidget*> m_optionTabs;
    QPrinter* m_printer = nullptr;
    PrintOperation* m_previous = nullptr;
    QString m_error;
};

} // namespace platform
