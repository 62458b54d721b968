// The MathJax renderer's web side: the equation page of a view, rendering
// into it and printing what it shows to PDF.
#include "hvcore/Renderers.h"

#include "hvcore/web/MathjaxPage.h"
#include "hvcore/web/PDFDocumentData.h"
#include "hvcore/web/RendererPageResources.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPageLayout>
#include <QPageSize>
#include <QPointer>
#include <QWebEngineView>

#include <cmath>
#include <utility>

namespace hvcore {

namespace {

// The page's script answers through console lines that begin with this mark, with a JSON object
// after it. consoleMessage() drops every other line, so the library's own logging is never read as
// an answer.
const QString kMessagePrefix = QStringLiteral("tavlo-mathjax:");
const QString kDefaultFontName = QStringLiteral("TeX");
const QString kAsciiMathDelimiterKey = QStringLiteral("Mathjax AsciiMath Delimiter");
const QString kDefaultAsciiMathDelimiter = QStringLiteral("``");

// A font MathJax can find in the local files; the default font otherwise.
QString availableFontName(const QString& name)
{
    // The name becomes one folder name in a path, so a separator or a leading dot, as in
    // "../other", could lead out of the fonts folder. Such names, and the empty one, give the
    // default font.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name.startsWith(QLatin1Char('.')))
        return kDefaultFontName;
    // A font counts as present when it has a folder of its own under the SVG fonts. The default is
    // returned without that check.
    const QString base = Mathjax::sharedMathjax().baseFolderFileURL().toLocalFile();
    return QFileInfo(QDir(base).filePath(QStringLiteral("jax/output/SVG/fonts/") + name)).isDir() ? name
                                                                                                   : kDefaultFontName;
}

QString renderableSource(const QString& source, int format)
{
    // Only AsciiMath sources carry delimiters; in the other formats the same characters would be
    // part of the equation.
    if (format != Mathjax::kEquationFormatAsciiMath)
        return source;
    const QString delimiter = platform::UserDefaults::standardUserDefaults().stringForKeyWithDefault(
        kAsciiMathDelimiterKey, kDefaultAsciiMathDelimiter);
    if (delimiter.isEmpty())
        return source;
    // The text between the first and the last delimiter is taken. With the default of two
    // backticks, "see ``x^2`` now" gives first 4 and last 9, so 9 - 4 - 2 = 3 characters from
    // position 6: "x^2". A source with no delimiter goes whole.
    const qsizetype first = source.indexOf(delimiter);
    const qsizetype last = source.lastIndexOf(delimiter);
    if (first < 0)
        return source;
    // The first and last are the same one, so there is no closing delimiter: "``x+1" gives "x+1".
    if (last == first)
        return source.mid(first + delimiter.size());
    return source.mid(first + delimiter.size(), last - first - delimiter.size());
}

QString scriptLiteral(const QJsonArray& arguments)
{
    // The JSON writer quotes and escapes the strings, so quotes, backslashes and line breaks in an
    // equation cannot end the JavaScript literal they are put in.
    return QString::fromUtf8(QJsonDocument(arguments).toJson(QJsonDocument::Compact));
}

} // namespace

MathjaxPage::MathjaxPage(QObject* parent)
    : HVWebPage(parent)
{
    setLocalContentOnly(true);
    setBackgroundColor(Qt::white);
    setConsoleMessageHandler([this](const QString& message) { consoleMessage(message); });
    // One timer serves both loading and rendering. The two never overlap, since runNext() starts
    // neither while the other is under way.
    m_timeout.setSingleShot(true);
    m_timeout.setInterval(kAnswerTimeoutMilliseconds);
    connect(&m_timeout, &QTimer::timeout, this, [this] { fail(QStringLiteral("MathJax did not answer in time")); });
    // A load that succeeds changes nothing here: the page counts as ready only once its script
    // says so. A failure matters only while that word is awaited.
    connect(this, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        if (!ok && m_loading)
            fail(QStringLiteral("The equation page did not load"));
    });
}

// Only a rendering at the very end of the queue is replaced. With a rendering and then a print
// waiting, a new rendering is appended, because the print needs what was asked for before it; the
// next rendering then replaces that new one.
void MathjaxPage::render(Rendering rendering)
{
    if (!m_queue.isEmpty() && m_queue.last().rendering)
        m_queue.last().rendering = std::move(rendering);
    else
        m_queue.append(Operation{std::move(rendering), std::nullopt});
    runNext();
}

void MathjaxPage::print(Printing printing)
{
    m_queue.append(Operation{std::nullopt, std::move(printing)});
    runNext();
}

// Every request and every ending comes through here, and it starts at most one operation. It may
// be called at any time, as it does nothing while the page is busy or the queue is empty.
void MathjaxPage::runNext()
{
    if (m_rendering || m_printing || m_loading || m_queue.isEmpty())
        return;
    if (m_queue.first().rendering) {
        const QString font = availableFontName(m_queue.first().rendering->fontName);
        // The font is fixed when the page loads, so another font means a new load. The rendering
        // stays in the queue meanwhile and is looked at again once the page is ready; a newer one
        // may have taken its place by then, with a font that needs yet another load.
        if (!m_ready || font != m_loadedFont) {
            load(font);
            return;
        }
        // Taken off the queue before it starts, so that a later render() cannot overwrite it while
        // it is under way.
        Rendering rendering = std::move(*m_queue.takeFirst().rendering);
        start(std::move(rendering));
        return;
    }
    Printing printing = std::move(*m_queue.takeFirst().printing);
    // A print shows whatever the page holds, so it is refused after a failed rendering or a
    // reload. The refusal is answered at once, possibly before print() has returned.
    if (!m_ready || !m_lastRenderingSucceeded) {
        finishPrint(printing, QByteArray(), QStringLiteral("Nothing is rendered to print"));
        return;
    }
    startPrint(std::move(printing));
}

void MathjaxPage::load(const QString& fontName)
{
    // Whatever was rendered goes with the old page, so both the ready mark and the success of the
    // last rendering are cleared before the new load.
    m_ready = false;
    m_loading = true;
    m_loadedFont = fontName;
    m_lastRenderingSucceeded = false;
    const Mathjax& mathjax = Mathjax::sharedMathjax();
    const QUrl script = mathjax.scriptFileURL();
    if (script.isEmpty() || !QFileInfo(script.toLocalFile()).isFile()) {
        const QString where = mathjax.baseFolderFileURL().toLocalFile();
        QPointer<MathjaxPage> self(this);
        // The failure is put off to the event loop, so that no completion runs inside render().
        // Until then m_loading stays set, and requests made in between wait in the queue and fail
        // with the rest.
        QTimer::singleShot(0, this, [self, where] {
            if (self)
                self->fail(QStringLiteral("MathJax is not installed in %1").arg(where));
        });
        return;
    }
    // The settings stand ahead of the driver in the same script text, so the variable is already
    // set when the driver runs.
    const QString settings =
        QStringLiteral("var tavloMathjaxSettings = %1;\n")
            .arg(QString::fromUtf8(
                QJsonDocument(QJsonObject{{QStringLiteral("font"), fontName}}).toJson(QJsonDocument::Compact)));
    QString html = rendererPageResource(mathjax.templateURL(), ":/hvcore/web/MathjaxTemplate.html");
    html.replace(QStringLiteral("{{STYLE}}"), rendererPageResource(mathjax.cssURL(), ":/hvcore/web/MathjaxTemplate.css"));
    html.replace(QStringLiteral("{{CONFIG}}"), settings + readRendererText(QStringLiteral(":/hvcore/web/MathjaxDriver.js")));
    // Encoded first as an address and then for HTML, so that an ampersand in the path does not
    // start an entity in the markup.
    html.replace(QStringLiteral("{{SCRIPT}}"), script.toString(QUrl::FullyEncoded).toHtmlEscaped());
    // Relative addresses resolve against the part up to the last slash: without a closing one,
    // "x.js" against "/a/mathjax" would be sought as "/a/x.js".
    QString base = mathjax.baseFolderFileURL().toString();
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    m_timeout.start();
    setHtml(html, QUrl(base));
}

void MathjaxPage::start(Rendering rendering)
{
    // Each rendering gets a number of its own, which its answer must repeat. An answer that comes
    // after its rendering was given up then matches nothing.
    m_renderingIdentifier = m_nextIdentifier++;
    // The order is that of the parameters of the driver's render function, as apply() spreads the
    // array over them. The array is built before the rendering is moved into m_rendering, which
    // empties it.
    const QJsonArray arguments{double(m_renderingIdentifier),
                               renderableSource(rendering.source, rendering.format),
                               rendering.format,
                               rendering.cssFontFamily,
                               rendering.cssFontSizePx,
                               rendering.inlineRendering,
                               rendering.alignment};
    m_rendering = std::move(rendering);
    m_timeout.start();
    runJavaScript(QStringLiteral("tavloMathjax.render.apply(null, %1);").arg(scriptLiteral(arguments)));
}

void MathjaxPage::consoleMessage(const QString& message)
{
    if (!message.startsWith(kMessagePrefix))
        return;
    // Text that is not valid JSON gives an empty map, whose kind matches neither case below, so
    // the line is ignored.
    const QVariantMap answer =
        QJsonDocument::fromJson(message.mid(kMessagePrefix.size()).toUtf8()).toVariant().toMap();
    const QString kind = answer.value(QStringLiteral("kind")).toString();
    // The word counts only during a load; one that comes after the load was given up leaves the
    // page unready.
    if (kind == QLatin1String("ready") && m_loading) {
        m_loading = false;
        m_ready = true;
        m_timeout.stop();
        runNext();
    } else if (kind == QLatin1String("rendered")) {
        rendered(answer);
    }
}

void MathjaxPage::rendered(const QVariantMap& answer)
{
    if (!m_rendering || answer.value(QStringLiteral("id")).toULongLong() != m_renderingIdentifier)
        return;
    m_timeout.stop();
    // The rendering is moved out and the member cleared before the completion runs, so a
    // completion may call render() and have it start at once. The runNext() at the end then finds
    // the page busy and returns.
    Rendering done = std::move(*m_rendering);
    m_rendering.reset();
    const QString error = answer.value(QStringLiteral("error")).toString();
    const QSizeF size(answer.value(QStringLiteral("width")).toDouble(),
                      answer.value(QStringLiteral("height")).toDouble());
    const double depth = answer.value(QStringLiteral("depth")).toDouble();
    m_lastRenderingSucceeded = error.isEmpty() && size.width() > 0 && size.height() > 0;
    // The completion may destroy the page, so it is looked at again before any member is used.
    QPointer<MathjaxPage> self(this);
    if (done.completion) {
        // The size goes on as the page gave it, while the depth below the baseline becomes a
        // negative offset in points. A depth that is not finite counts as none.
        if (m_lastRenderingSucceeded)
            done.completion(QString(), size, std::isfinite(depth) ? -depth * kPointsPerCSSPixel : 0.0);
        else
            done.completion(error.isEmpty() ? QStringLiteral("Nothing was rendered") : error, QSizeF(), 0.0);
    }
    if (self)
        runNext();
}

void MathjaxPage::startPrint(Printing printing)
{
    // Holds the queue until finishPrint(), so that no rendering changes the page while it is being
    // printed.
    m_printing = true;
    QPointer<MathjaxPage> self(this);
    runJavaScript(QStringLiteral("tavloMathjax.prepareForPrint();"), [self, printing](const QVariant& result) {
        if (!self)
            return;
        const QVariantMap size = QJsonDocument::fromJson(result.toString().toUtf8()).toVariant().toMap();
        QSizeF pixels(size.value(QStringLiteral("width")).toDouble(), size.value(QStringLiteral("height")).toDouble());
        // No usable answer from the script, such as a width or height of zero, falls back on the
        // caller's measurement rounded up: 120.3 by 40 gives 121 by 40, so nothing is cut off.
        if (pixels.isEmpty())
            pixels = QSizeF(std::ceil(printing.measuredContent.width()), std::ceil(printing.measuredContent.height()));
        if (pixels.isEmpty()) {
            self->finishPrint(printing, QByteArray(), QStringLiteral("The rendering has no size"));
            return;
        }
        // The paper is exactly the size of the rendering, without margins, so the PDF can be
        // placed as a picture.
        const QPageLayout layout(QPageSize(pixels * kPointsPerCSSPixel, QPageSize::Point), QPageLayout::Portrait,
                                 QMarginsF());
        self->printToPdf(
            [self, printing](const QByteArray& pdf) {
                if (!self)
                    return;
                self->runJavaScript(QStringLiteral("tavloMathjax.endPrint();"));
                if (pdf.isEmpty()) {
                    self->finishPrint(printing, QByteArray(), QStringLiteral("The rendering could not be printed"));
                    return;
                }
                QString error;
                // A sliver of the page's rounding may spill onto a second page.
                const QByteArray titled = firstPageOfPDFDataWithTitle(pdf, printing.equation, &error);
                self->finishPrint(printing, titled, titled.isEmpty() ? error : QString());
            },
            layout);
    });
}

void MathjaxPage::finishPrint(const Printing& printing, const QByteArray& pdf, const QString& error)
{
    // For a print that was started, m_printing is still set while the completion runs: a request
    // made from there only joins the queue and starts with the runNext() below.
    QPointer<MathjaxPage> self(this);
    if (printing.completion)
        printing.completion(pdf, error, printing.baselineOffset);
    if (!self)
        return;
    m_printing = false;
    runNext();
}

// Ends the operation under way and all that wait with the same error. The page is left unready, so
// the next rendering loads it afresh.
void MathjaxPage::fail(const QString& error)
{
    m_timeout.stop();
    m_loading = false;
    m_ready = false;
    m_printing = false;
    m_lastRenderingSucceeded = false;
    // The rendering and the queue are moved to locals before any completion is called. A
    // completion may then ask for a new rendering without it being failed too, or destroy the
    // page, as no member is touched after this.
    std::optional<Rendering> rendering = std::exchange(m_rendering, std::nullopt);
    const QList<Operation> queue = std::exchange(m_queue, {});
    if (rendering && rendering->completion)
        rendering->completion(error, QSizeF(), 0.0);
    for (const Operation& operation : queue) {
        if (operation.rendering && operation.rendering->completion)
            operation.rendering->completion(error, QSizeF(), 0.0);
        if (operation.printing && operation.printing->completion)
            operation.printing->completion(QByteArray(), error, operation.printing->baselineOffset);
    }
}

void Mathjax::prepareWebViewForMathJax(QWebEngineView* view)
{
    // May be called before each rendering: a view that already has an equation page keeps it, with
    // its loaded font and its queue.
    if (!view || qobject_cast<MathjaxPage*>(view->page()))
        return;
    auto* page = new MathjaxPage(view);
    view->setPage(page);
    // The view tells its page of being shown only as it is shown; a page
    // that thinks itself hidden renders at a crawl.
    page->setVisible(view->isVisible());
}

void Mathjax::renderIntoWebViewEquationEquationFormatMathjaxFontNameCssFontFamilyCssFontSizePxInlineRenderingAlignmentCompletion(
    QWebEngineView* view, const QString& equation, int format, const QString& mathjaxFontName,
    const QString& cssFontFamily, double cssFontSizePx, bool inlineRendering, int alignment,
    RenderCompletion completion)
{
    // Without a view the call ends here and the completion is not called.
    if (!view)
        return;
    prepareWebViewForMathJax(view);
    auto* page = qobject_cast<MathjaxPage*>(view->page());
    // Alignment has no meaning for an equation inside a line of text, so inline renderings pass 0.
    page->render(MathjaxPage::Rendering{equation, format, mathjaxFontName, cssFontFamily, cssFontSizePx,
                                        inlineRendering, inlineRendering ? 0 : alignment, std::move(completion)});
}

void Mathjax::pdfFromRenderedWebViewEquationMeasuredContentBaselineOffsetInlineRenderingCompletion(
    QWebEngineView* view, const QString& equation, const QSizeF& measuredContent, double baselineOffset, bool,
    PDFCompletion completion)
{
    // The page is looked up and not made, since a new one would have nothing to print. Unlike a
    // rendering, a null view is answered here, with an error.
    auto* page = view ? qobject_cast<MathjaxPage*>(view->page()) : nullptr;
    if (!page) {
        if (completion)
            completion(QByteArray(), QStringLiteral("Nothing is rendered in the view"), baselineOffset);
        return;
    }
    page->print(MathjaxPage::Printing{equation, measuredContent, baselineOffset, std::move(completion)});
}

} // namespace hvcore
