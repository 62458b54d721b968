// The Mermaid renderer's web side: the diagram page, drawn out of sight and
// printed to a one-page PDF.
#include "hvcore/Renderers.h"

#include "hvcore/web/MermaidPage.h"
#include "hvcore/web/RendererPageResources.h"
#include "platform/Log.h"

#include <QColor>
#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPageLayout>
#include <QPageSize>
#include <QPointer>

#include <cmath>
#include <deque>
#include <utility>

namespace hvcore {

namespace {

const QString kMessagePrefix = QStringLiteral("tavlo-mermaid:");

// One diagram at a time: each page loads the library afresh, and several at
// once would only compete for the engine.
struct Job {
    QString source;
    // A width that is zero, negative or not finite reaches the page as 0.
    double maxWidthPx = 0;
    Mermaid::DiagramCompletion completion;
};

std::deque<Job>& queue()
{
    static std::deque<Job> jobs;
    return jobs;
}

// Set from the moment runNext() takes a job until finishJob() ends it, which keeps a second page
// from starting.
bool& running()
{
    static bool busy = false;
    return busy;
}

void runNext();

// Pages still drawing when the application ends go before the web engine
// does: its own clean-up is a post routine too, registered earlier, and
// those run last in, first out.
QList<MermaidPage*>& livePages()
{
    static QList<MermaidPage*> pages;
    return pages;
}

void deleteLivePages()
{
    // The list is emptied first because each page's destructor removes itself from livePages(),
    // which would otherwise change the list while it is walked.
    const QList<MermaidPage*> pages = std::exchange(livePages(), {});
    qDeleteAll(pages);
}

void finishJob(const Mermaid::DiagramCompletion& completion, const QByteArray& pdf, const QSizeF& size,
               const QString& error)
{
    // Cleared before the completion, which may ask for another diagram and so start the next job
    // itself. The runNext() at the end then finds it running and returns.
    running() = false;
    if (completion)
        completion(pdf, size, error);
    runNext();
}

void runNext()
{
    if (running() || queue().empty())
        return;
    Job job = std::move(queue().front());
    queue().pop_front();
    running() = true;
    const Mermaid& mermaid = Mermaid::sharedMermaid();
    // Checked for each job, before any page is made, so that a library file that fails the check
    // ends the job with an error and not with a time-out.
    if (!mermaid.isScriptFileTrusted()) {
        const QString error = QStringLiteral("The diagram library %1 is missing or not the pinned release")
                                  .arg(mermaid.scriptFileURL().toLocalFile());
        platform::logLine(QStringLiteral("Mermaid"), error);
        // Answered later, as a rendering would be.
        QTimer::singleShot(0, qApp, [completion = std::move(job.completion), error] {
            // Until this runs the job still counts as running, so the jobs behind it wait their
            // turn.
            finishJob(completion, QByteArray(), QSizeF(), error);
        });
        return;
    }
    // The page has no parent: it deletes itself after answering, or deleteLivePages() does it at
    // the end. Its answer goes through finishJob(), which may make the next page before this one
    // is gone, so the list can hold two for a while.
    livePages().append(new MermaidPage(mermaid.diagramPageHTML(job.source, job.maxWidthPx),
                                       mermaid.baseFolderFileURL(),
                                       [completion = std::move(job.completion)](
                                           const QByteArray& pdf, const QSizeF& size, const QString& error) {
                                           finishJob(completion, pdf, size, error);
                                       }));
    // After the first page, which starts the web engine and its clean-up.
    static const bool cleanUpRegistered = [] {
        // A static's initializer runs only the first time through, so the routine is registered
        // once and not for each diagram.
        qAddPostRoutine(deleteLivePages);
        return true;
    }();
    Q_UNUSED(cleanUpRegistered);
}

} // namespace

// Making the page starts the work: it loads, waits for the script's answer, prints and ends in
// finish(), which every outcome passes through.
MermaidPage::MermaidPage(const QString& html, const QUrl& baseFolder, Mermaid::DiagramCompletion completion,
                         QObject* parent)
    : HVWebPage(parent)
    , m_completion(std::move(completion))
{
    setLocalContentFolder(baseFolder.toLocalFile());
    // The print has a white ground: a page with none prints black.
    setBackgroundColor(Qt::white);
    setConsoleMessageHandler([this](const QString& message) { consoleMessage(message); });
    // One time limit covers loading, drawing and printing together, as the timer is stopped only
    // in finish().
    m_timeout.setSingleShot(true);
    m_timeout.setInterval(Mermaid::kRenderTimeoutMilliseconds);
    connect(&m_timeout, &QTimer::timeout, this,
            [this] { finish(QByteArray(), QSizeF(), QStringLiteral("The diagram was not drawn in time")); });
    connect(this, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        // Once the script has answered, or the page has finished, a failed load no longer matters.
        if (!ok && !m_rendered)
            finish(QByteArray(), QSizeF(), QStringLiteral("The diagram page did not load"));
    });
    // The closing slash makes relative addresses resolve inside the folder and not beside it.
    QString base = baseFolder.toString();
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    m_timeout.start();
    setHtml(html, QUrl(base));
}

MermaidPage::~MermaidPage()
{
    // Finds nothing when deleteLivePages() is at work, as the list is already empty then.
    livePages().removeOne(this);
}

void MermaidPage::consoleMessage(const QString& message)
{
    // Only the first answer counts; after it, or after a time-out, further lines are dropped.
    if (m_rendered || !message.startsWith(kMessagePrefix))
        return;
    const QVariantMap answer =
        QJsonDocument::fromJson(message.mid(kMessagePrefix.size()).toUtf8()).toVariant().toMap();
    if (answer.value(QStringLiteral("kind")).toString() != QLatin1String("rendered"))
        return;
    m_rendered = true;
    const QString error = answer.value(QStringLiteral("error")).toString();
    const QSizeF size(answer.value(QStringLiteral("width")).toDouble(),
                      answer.value(QStringLiteral("height")).toDouble());
    // Written as "not greater than zero" so that a NaN is refused as well as zero and negative
    // sizes.
    if (!error.isEmpty() || !(size.width() > 0) || !(size.height() > 0)) {
        finish(QByteArray(), QSizeF(), error.isEmpty() ? QStringLiteral("Nothing was rendered") : error);
        return;
    }
    print(size);
}

void MermaidPage::print(const QSizeF& sizePx)
{
    QPointer<MermaidPage> self(this);
    runJavaScript(QStringLiteral("tavloMermaid.prepareForPrint();"), [self, sizePx](const QVariant& result) {
        if (!self)
            return;
        const QVariantMap page = QJsonDocument::fromJson(result.toString().toUtf8()).toVariant().toMap();
        QSizeF pixels(page.value(QStringLiteral("width")).toDouble(), page.value(QStringLiteral("height")).toDouble());
        // Without a usable page size from the script, the drawn size is rounded up with 2 pixels
        // to spare: 200.4 by 100 gives a page of 203 by 102.
        if (pixels.isEmpty())
            pixels = QSizeF(std::ceil(sizePx.width()) + 2, std::ceil(sizePx.height()) + 2);
        const QPageLayout layout(QPageSize(pixels * kPointsPerCSSPixel, QPageSize::Point), QPageLayout::Portrait,
                                 QMarginsF());
        self->printToPdf(
            [self, sizePx](const QByteArray& pdf) {
                if (!self)
                    return;
                // The caller is told the size of the drawing in CSS pixels, not that of the paper,
                // which may be larger.
                self->finish(pdf, sizePx, pdf.isEmpty() ? QStringLiteral("The diagram could not be printed") : QString());
            },
            layout);
    });
}

void MermaidPage::finish(const QByteArray& pdf, const QSizeF& sizePx, const QString& error)
{
    m_timeout.stop();
    // The completion is taken out, so it is called once at most. A print that ends after the
    // time-out, before the page is deleted, comes here again and finds none.
    Mermaid::DiagramCompletion completion = std::exchange(m_completion, nullptr);
    m_rendered = true;
    // Deleted later and not at once, because this runs inside the page's own signals and
    // callbacks.
    deleteLater();
    if (completion)
        completion(pdf, sizePx, error);
}

QString Mermaid::diagramPageHTML(const QString& source, double maxWidthPx) const
{
    // JSON has no way to write NaN or infinity, so those go as 0, as do widths that are not
    // positive.
    const QJsonObject settings{{QStringLiteral("maxWidth"), std::isfinite(maxWidthPx) && maxWidthPx > 0 ? maxWidthPx : 0.0}};
    const QString config =
        QStringLiteral("var tavloMermaidSettings = %1;\n")
            .arg(QString::fromUtf8(QJsonDocument(settings).toJson(QJsonDocument::Compact)))
        + readRendererText(QStringLiteral(":/hvcore/web/MermaidDriver.js"));
    QString html = rendererPageResource(templateURL(), ":/hvcore/web/MermaidTemplate.html");
    html.replace(QStringLiteral("{{STYLE}}"), rendererPageResource(cssURL(), ":/hvcore/web/MermaidTemplate.css"));
    html.replace(QStringLiteral("{{SCRIPT}}"), scriptFileURL().toString(QUrl::FullyEncoded).toHtmlEscaped());
    html.replace(QStringLiteral("{{CONFIG}}"), config);
    // Last, so that marks written in the diagram stay as they are.
    html.replace(QStringLiteral("{{SOURCE}}"), source.toHtmlEscaped());
    return html;
}

void Mermaid::renderDiagramMaxWidthCompletion(const QString& source, double maxWidthPx, DiagramCompletion completion)
{
    // Starts at once when nothing is running; otherwise the diagram waits behind those asked for
    // earlier.
    queue().push_back(Job{source, maxWidthPx, std::move(completion)});
    runNext();
}

} // namespace hvcore
