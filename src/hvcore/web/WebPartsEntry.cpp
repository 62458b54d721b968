/*
 * Offers the web engine's features through a single shared object, reached by one exported C
 * function. Equations and diagrams are forwarded to shared renderers, while a page capture or
 * document view is made anew on each call. An equation takes up to three calls on the same view:
 * equationView makes and prepares it, renderEquation fills it, and pdfOfRenderedEquation then
 * works from what was rendered, using the measurements the caller passes in.
 */
#include "hvcore/WebParts.h"

#include "hvcore/web/HVWebPage.h"
#include "hvcore/web/WebPageCapture.h"
#include "viewers/LiveWebPage.h"
#include "viewers/WebDocumentView.h"

#include <QWebEngineView>

namespace hvcore {

namespace {

class EngineWebParts final : public WebParts {
public:
    QWidget* equationView(QWidget* parent) override
    {
        auto* view = new QWebEngineView(parent);
        HVWebPage::noteEngineStarted();
        Mathjax::prepareWebViewForMathJax(view);
        return view;
    }

    void renderEquation(QWidget* view, const QString& equation, int format, const QString& mathjaxFontName,
                        const QString& cssFontFamily, double cssFontSizePx, bool inlineRendering, int alignment,
                        Mathjax::RenderCompletion completion) override
    {
        // The interface deals in plain widgets, so the cast recovers the engine view; for a widget
        // of another class it gives null, which is passed on as it is.
        Mathjax::sharedMathjax()
            .renderIntoWebViewEquationEquationFormatMathjaxFontNameCssFontFamilyCssFontSizePxInlineRenderingAlignmentCompletion(
                qobject_cast<QWebEngineView*>(view), equation, format, mathjaxFontName, cssFontFamily, cssFontSizePx,
                inlineRendering, alignment, std::move(completion));
    }

    void pdfOfRenderedEquation(QWidget* view, const QString& equation, const QSizeF& measuredContent,
                               double baselineOffset, bool inlineRendering, Mathjax::PDFCompletion completion) override
    {
        Mathjax::sharedMathjax().pdfFromRenderedWebViewEquationMeasuredContentBaselineOffsetInlineRenderingCompletion(
            qobject_cast<QWebEngineView*>(view), equation, measuredContent, baselineOffset, inlineRendering,
            std::move(completion));
    }

    void renderDiagram(const QString& source, double maxWidthPx, Mermaid::DiagramCompletion completion) override
    {
        Mermaid::sharedMermaid().renderDiagramMaxWidthCompletion(source, maxWidthPx, std::move(completion));
    }

    // The parent owns the capture; without one, the caller has to delete it.
    PageCapture* pageCapture(QObject* parent) override { return new WebPageCapture(parent); }

    WebDocumentWidget* webDocumentView(QWidget* parent) override { return new viewers::WebDocumentView(parent); }

    LiveWebView* liveWebView(QWidget* parent) override { return viewers::LiveWebPage::createLiveWebView(parent); }
};

} // namespace

} // namespace hvcore

// C linkage keeps the symbol's name unmangled, and default visibility exports it even from a
// library built with hidden symbols.
extern "C" __attribute__((visibility("default"))) hvcore::WebParts* tavlo_web_parts()
{
    // Built on the first call and shared by all later ones; callers borrow the pointer and must
    // not delete it.
    static hvcore::EngineWebParts parts;
    return &parts;
}
