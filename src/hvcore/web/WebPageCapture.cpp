#include "hvcore/web/WebPageCapture.h"

#include "hvcore/web/HVWebPage.h"
#include "hvcore/web/RendererPageResources.h"

#include "platform/Localization.h"

#include <cmath>

#include <QCoreApplication>
#include <QFile>
#include <QPageSize>
#include <QPixmap>
#include <QTimer>
#include <QVariantList>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace hvcore {

namespace {

// CSS pixels are 1/96 inch, points 1/72.
constexpr double kSinglePageAllowance = 1.01;

const char* const kPageSizeScript =
    "[document.documentElement.scrollWidth, document.documentElement.scrollHeight]";

// The engine draws a loaded page a moment after loading ends, so a view of
// one colour is taken again a little later, for a while at most: a page
// that is one colour throughout comes out so in the end.
constexpr int kSnapshotRetryMilliseconds = 50;
constexpr int kSnapshotAttempts = 100;

bool isOneColour(const QImage& image)
{
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    if (pixels.isNull())
        return true;
    const QRgb first = pixels.pixel(0, 0);
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x)
            if (line[x] != first)
                return false;
    }
    return true;
}

// The engine's unanswered calls on a page, kept on the page itself so that
// a page outliving its capture knows when it may go.
const char* const kPendingCallsProperty = "tavloPendingEngineCalls";

// One profile for every capture, living as long as the application, so
// that no page is ever left without its profile. Without a storage name it
// keeps everything in memory.
QWebEngineProfile* captureProfile()
{
    static QPointer<QWebEngineProfile> profile;
    if (!profile)
        profile = new QWebEngineProfile(QCoreApplication::instance());
    return profile;
}

int pendingCallsOf(const QWebEnginePage* page)
{
    return page->property(kPendingCallsProperty).toInt();
}

} // namespace

WebPageCapture::WebPageCapture(QObject* parent)
    : PageCapture(parent)
{
    m_profile = captureProfile();
    m_page = new QWebEnginePage(m_profile, this);
    HVWebPage::noteEngineStarted();
    m_page->settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    m_view = new QWebEngineView;
    m_view->setAttribute(Qt::WA_DontShowOnScreen);
    m_view->setPage(m_page);
    m_view->resize(kViewSide, kViewSide);
    // Shown off screen, so the page lays out in a window of that size.
    m_view->show();

    connect(m_page, &QWebEnginePage::loadStarted, this, [this] {
        m_finished = false;
        m_loaded = false;
        setProgress(0);
    });
    connect(m_page, &QWebEnginePage::loadProgress, this, [this](int percent) {
        if (!m_finished)
            setProgress(qBound(0, percent, 99) / 100.0);
    });
    connect(m_page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        m_finished = true;
        m_loaded = ok;
        setProgress(1.0);
    });
    // On the page, so that an archive the engine begins after the capture
    // has gone still ends the page's last call.
    connect(m_profile, &QWebEngineProfile::downloadRequested, m_page,
            [capture = QPointer<WebPageCapture>(this), page = QPointer<QWebEnginePage>(m_page)](
                QWebEngineDownloadRequest* request) {
                if (capture) {
                    capture->downloadRequested(request);
                } else if (request && page && request->page() == page) {
                    request->cancel();
                    if (request->isSavePageDownload())
                        engineCallEnded(capture, page, 0);
                }
            });
}

WebPageCapture::~WebPageCapture()
{
    stop();
    // A page the engine still owes answers stays, with its view, until they
    // have come: the engine does not take either going away in the middle.
    if (pendingCallsOf(m_page) > 0) {
        m_page->setParent(m_view);
        return;
    }
    delete m_view;
    delete m_page;
}

void WebPageCapture::setUserAgent(const QString& agent)
{
    // An empty agent is the engine's own.
    m_profile->setHttpUserAgent(agent);
}

void WebPageCapture::load(const QUrl& url)
{
    m_page->load(url);
}

QString WebPageCapture::title() const
{
    return m_page->title();
}

void WebPageCapture::setProgress(double progress)
{
    if (progress == m_progress)
        return;
    m_progress = progress;
    emit estimatedProgressChanged();
}

void WebPageCapture::stop()
{
    ++m_generation;
    // Stopping the page while it prints brings the engine down; a page
    // being written has finished loading anyway.
    if (!m_finished && pendingCallsOf(m_page) == 0)
        m_page->triggerAction(QWebEnginePage::Stop);
    if (m_archiveRequest && !m_archiveRequest->isFinished())
        m_archiveRequest->cancel();
    m_expectedArchivePath.clear();
}

void WebPageCapture::engineCallStarted()
{
    m_page->setProperty(kPendingCallsProperty, pendingCallsOf(m_page) + 1);
}

bool WebPageCapture::engineCallEnded(const QPointer<WebPageCapture>& capture, const QPointer<QWebEnginePage>& page,
                                     quint64 generation)
{
    if (!page)
        return false;
    const int pending = pendingCallsOf(page) - 1;
    page->setProperty(kPendingCallsProperty, pending);
    if (!capture) {
        if (pending <= 0) {
            // The view holds the page.
            if (QWebEngineView* view = QWebEngineView::forPage(page))
                view->deleteLater();
            else
                page->deleteLater();
        }
        return false;
    }
    return generation == capture->m_generation;
}

// Only the archive asked for is written; whatever the page itself would
// download is refused.
void WebPageCapture::downloadRequested(QWebEngineDownloadRequest* request)
{
    // Other captures' pages share the profile.
    if (!request || request->page() != m_page)
        return;
    if (!request->isSavePageDownload() || !m_archiveCompletion) {
        request->cancel();
        return;
    }
    if (m_expectedArchivePath.isEmpty()) {
        // Stopped before the engine began to write.
        request->cancel();
        m_archiveCompletion = {};
        engineCallEnded(this, m_page, 0);
        return;
    }
    m_archiveRequest = request;
    m_expectedArchivePath.clear();
    const auto finished = [capture = QPointer<WebPageCapture>(this), page = QPointer<QWebEnginePage>(m_page),
                           request, generation = m_generation, completion = std::exchange(m_archiveCompletion, {})] {
        if (!request->isFinished() || !engineCallEnded(capture, page, generation))
            return;
        const bool completed = request->state() == QWebEngineDownloadRequest::DownloadCompleted;
        completion(completed, completed ? QString() : request->interruptReasonString());
    };
    if (request->isFinished())
        finished();
    else
        connect(request, &QWebEngineDownloadRequest::isFinishedChanged, request, finished,
                Qt::SingleShotConnection);
}

void WebPageCapture::writePaginatedPDF(const QString& path, const QPageLayout& layout, Completion completion)
{
    printToPDF(layout, [path, completion = std::move(completion)](const QByteArray& data, const QString& error) {
        QFile file(path);
        if (data.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.flush()) {
            completion(false, data.isEmpty() ? error : file.errorString());
            return;
        }
        completion(true, QString());
    });
}

void WebPageCapture::createPDF(DataCompletion completion)
{
    engineCallStarted();
    m_page->runJavaScript(QString::fromLatin1(kPageSizeScript),
                          [capture = QPointer<WebPageCapture>(this), page = QPointer<QWebEnginePage>(m_page),
                           generation = m_generation, completion = std::move(completion)](const QVariant& result) {
                              if (!engineCallEnded(capture, page, generation))
                                  return;
                              const QVariantList size = result.toList();
                              QSizeF cssSize;
                              if (size.size() == 2)
                                  cssSize = QSizeF(size.at(0).toDouble(), size.at(1).toDouble());
                              capture->printToPDF(singlePageLayout(cssSize), completion);
                          });
}

void WebPageCapture::printToPDF(const QPageLayout& layout, DataCompletion completion)
{
    engineCallStarted();
    m_page->printToPdf(
        [capture = QPointer<WebPageCapture>(this), page = QPointer<QWebEnginePage>(m_page), generation = m_generation,
         completion = std::move(completion)](const QByteArray& data) {
            if (!engineCallEnded(capture, page, generation))
                return;
            completion(data, data.isEmpty() ? platform::localizedString("The page gave no PDF data.") : QString());
        },
        layout);
}

void WebPageCapture::writeWebArchive(const QString& path, Completion completion)
{
    // The download the engine starts for it ends the call.
    engineCallStarted();
    m_expectedArchivePath = path;
    m_archiveCompletion = std::move(completion);
    m_page->save(path, QWebEngineDownloadRequest::MimeHtmlSaveFormat);
}

void WebPageCapture::takeSnapshot(ImageCompletion completion)
{
    snapshotAttempt(kSnapshotAttempts, m_generation, std::move(completion));
}

void WebPageCapture::snapshotAttempt(int attemptsLeft, quint64 generation, ImageCompletion completion)
{
    if (generation != m_generation)
        return;
    const QImage image = m_view->grab().toImage();
    if (attemptsLeft > 1 && isOneColour(image)) {
        QTimer::singleShot(kSnapshotRetryMilliseconds, this,
                           [this, attemptsLeft, generation, completion = std::move(completion)]() mutable {
                               snapshotAttempt(attemptsLeft - 1, generation, std::move(completion));
                           });
        return;
    }
    completion(image);
}

QPageLayout WebPageCapture::singlePageLayout(const QSizeF& cssSize)
{
    const double width = cssSize.width() > 0 ? cssSize.width() : kViewSide;
    const double height = cssSize.height() > 0 ? cssSize.height() : kViewSide;
    // Printed, a page comes out a little taller than on screen (about a
    // thousandth), and paper comes in whole points; one sheet a hundredth
    // taller keeps the page's end from starting a second one.
    const QPageSize size(QSizeF(std::ceil(width * kPointsPerCSSPixel) + 1,
                                std::ceil(height * kPointsPerCSSPixel * kSinglePageAllowance) + 2),
                         QPageSize::Point, QString(), QPageSize::ExactMatch);
    return QPageLayout(size, QPageLayout::Portrait, QMarginsF(), QPageLayout::Point);
}

} // namespace hvcore
