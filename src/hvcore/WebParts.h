#pragma once

#include "hvcore/Renderers.h"

#include <QImage>
#include <QObject>
#include <QPageLayout>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>

// What needs the web engine: equation previews, diagrams, captures of web
// pages and web documents. The engine and the libraries it pulls in take
// longer to link than the rest of the program, so the program keeps them
// in a part of its own that is loaded the first time one of these is asked
// for (lib/tavlo/tavlo-web.so beside the program's bin folder); a test
// program that links that part has it at once. Main thread only.
namespace hvcore {

// A web page loaded out of sight, to be written to a file: as pages of
// paper, as one page holding the whole page, or as an MHTML archive.
// Completions come on the main thread, none after stop() or the capture's
// end.
class PageCapture : public QObject {
    Q_OBJECT
public:
    using Completion = std::function<void(bool success, const QString& error)>;
    using DataCompletion = std::function<void(const QByteArray& data, const QString& error)>;
    using ImageCompletion = std::function<void(const QImage& image)>;

    using QObject::QObject;

    // An empty agent keeps the engine's own.
    virtual void setUserAgent(const QString& agent) = 0;
    virtual void load(const QUrl& url) = 0;
    // From 0 to 1, reaching 1 only once loading has ended, well or not.
    virtual double estimatedProgress() const = 0;
    // Loading ended and the page arrived.
    virtual bool didLoad() const = 0;
    virtual QString title() const = 0;
    // Ends loading and any writing under way.
    virtual void stop() = 0;

    // Pages of the layout's paper and margins, the page fitted to the
    // paper's width.
    virtual void writePaginatedPDF(const QString& path, const QPageLayout& layout, Completion completion) = 0;
    // One page as large as the whole page, margins none.
    virtual void createPDF(DataCompletion completion) = 0;
    // The page with its resources as one MHTML file.
    virtual void writeWebArchive(const QString& path, Completion completion) = 0;
    // The view as the engine draws it, kViewSide points square; null when
    // nothing could be taken.
    virtual void takeSnapshot(ImageCompletion completion) = 0;

    // The layout of the paginated form: the paper and orientation given,
    // every margin `margin` points.
    static QPageLayout paginatedPageLayout(const QSizeF& paperSize, bool landscape, double margin);

    // The page lays out as in a window this many points square.
    static constexpr int kViewSide = 1000;

signals:
    void estimatedProgressChanged();
};

// Shows a web address, a local HTML file or a Mermaid diagram as a web page.
class WebDocumentWidget : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    virtual void loadURL(const QUrl& url) = 0;
    virtual bool loadHTMLFile(const QString& path) = 0;
    // Writes the diagram's page and shows it; false when the page cannot
    // be written.
    virtual bool loadMermaidFile(const QString& path) = 0;
    // Finds the text in the page; backwards with the flag.
    virtual void findText(const QString& text, bool backwards = false) = 0;
    // Stops loading and forgets a snapshot not yet taken.
    virtual void tearDown() = 0;
    // The last loadMermaidFile found no page template.
    virtual bool mermaidTemplateMissing() const = 0;

signals:
    void loadStarted();
    void loadFinished(bool succeeded);
    // An image of the loaded page, for the item's preview.
    void snapshotReady(const QImage& image);
};

// --- live viewers ---
// A web page shown live over a canvas figure, in a web view of its own on a
// profile of its own that keeps nothing on disk. Only http and https
// addresses load; local files, downloads and permission requests are
// refused, and a page asking for a new window loads in place. It lives as a
// child of its view (widget()), which owns it.
class LiveWebView : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The web engine's view (a QWebEngineView).
    virtual QWidget* widget() const = 0;
    // False, and nothing loads, for an address that is not http or https.
    virtual bool load(const QUrl& url) = 0;
    virtual QUrl url() const = 0;
    virtual bool canGoBack() const = 0;
    virtual bool canGoForward() const = 0;
    virtual void goBack() = 0;
    virtual void goForward() = 0;
    virtual void reload() = 0;
    virtual void stopLoading() = 0;
    virtual bool isLoading() const = 0;

    // Whether a live page may load the address: http or https with a host.
    static bool isLoadableURL(const QUrl& url);

signals:
    void loadStarted();
    void loadFinished(bool succeeded);
    void urlChanged(const QUrl& url);
};
// --- end of live viewers ---

class WebParts {
public:
    virtual ~WebParts() = default;

    // A web view readied for equations (Mathjax::prepareWebViewForMathJax).
    virtual QWidget* equationView(QWidget* parent) = 0;
    // Mathjax's rendering into a view equationView made, and the PDF of it.
    virtual void renderEquation(QWidget* view, const QString& equation, int format, const QString& mathjaxFontName,
                                const QString& cssFontFamily, double cssFontSizePx, bool inlineRendering,
                                int alignment, Mathjax::RenderCompletion completion) = 0;
    virtual void pdfOfRenderedEquation(QWidget* view, const QString& equation, const QSizeF& measuredContent,
                                       double baselineOffset, bool inlineRendering,
                                       Mathjax::PDFCompletion completion) = 0;
    // Mermaid::renderDiagramMaxWidthCompletion.
    virtual void renderDiagram(const QString& source, double maxWidthPx, Mermaid::DiagramCompletion completion) = 0;
    virtual PageCapture* pageCapture(QObject* parent) = 0;
    virtual WebDocumentWidget* webDocumentView(QWidget* parent) = 0;
    // --- live viewers ---
    // Null when these parts have no live pages.
    virtual LiveWebView* liveWebView(QWidget* parent)
    {
        Q_UNUSED(parent);
        return nullptr;
    }
    // --- end of live viewers ---
};

// The web parts, loaded at the first call; null, with the reason logged,
// when they cannot be loaded (then every later call answers null too).
WebParts* webParts();
// Whether the web parts are in the process yet.
bool areWebPartsLoaded();
// Where the program looks for them.
QString webPartsLibraryPath();

} // namespace hvcore

// The entry of the web parts; a program that links them has it.
extern "C" hvcore::WebParts* tavlo_web_parts();
