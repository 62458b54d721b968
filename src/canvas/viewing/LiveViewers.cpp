/*
 * Turns a figure into the widget that shows its live content: a web view for a web link, a PDF
 * view for a PDF preview. createLiveViewerForFigure tests the figure's kind and hands the asset's
 * address or path to the matching create function, which returns null when the content cannot be
 * opened. Nothing is stored here; the web view's load signals are passed on as notifications.
 */
#include "canvas/viewing/LiveViewers.h"

#include "hvcore/WebParts.h"
#include "platform/NotificationCenter.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetTypes.h"
#include "tavlocore/render/TXPDFDocuments.h"
#include "tavlocore/view/TXBaseDrawingView.h"
#include "viewers/PDFDocumentView.h"

#include <QPointer>

#include <algorithm>

namespace canvas {

using namespace tavlocore;

bool LiveWebViewer::isLiveWebFigure(const TXAssetFigure& figure)
{
    const auto asset = figure.asset();
    return asset && asset->type() == kTXAssetTypeFigureWebURL && figure.displayingAs() == kTXDisplayingAsLiveWebPage;
}

QWidget* LiveWebViewer::create(const QUrl& url, QWidget* parent)
{
    if (!hvcore::LiveWebView::isLoadableURL(url))
        return nullptr;
    hvcore::WebParts* parts = hvcore::webParts();
    hvcore::LiveWebView* controller = parts ? parts->liveWebView(parent) : nullptr;
    QWidget* view = controller ? controller->widget() : nullptr;
    if (!view)
        return nullptr;
    // The view is the context object of both connections, so they end when it is destroyed. The
    // guarded pointer keeps the lambdas from handing out a dangling address.
    QPointer<QWidget> object(view);
    QObject::connect(controller, &hvcore::LiveWebView::loadStarted, view, [object] {
        platform::NotificationCenter::defaultCenter().postNotificationName(
            kBaseDrawingViewWebViewDidStartProvisionalLoadForFrame, static_cast<QWidget*>(object.data()));
    });
    QObject::connect(controller, &hvcore::LiveWebView::loadFinished, view, [object] {
        platform::NotificationCenter::defaultCenter().postNotificationName(
            kBaseDrawingViewWebViewDidFinishProvisionalLoadForFrame, static_cast<QWidget*>(object.data()));
    });
    // The signals are connected first so that one emitted inside load() is still posted. On
    // failure the view is deleted here, because the caller gets null and has no way to reach it.
    if (!controller->load(url)) {
        delete view;
        return nullptr;
    }
    return view;
}

hvcore::LiveWebView* LiveWebViewer::controllerOf(const QWidget* viewer)
{
    // The search stops at direct children, so a container that holds a viewer further down gives
    // null.
    return viewer ? viewer->findChild<hvcore::LiveWebView*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

bool LivePDFViewer::isLivePDFFigure(const TXAssetFigure& figure)
{
    return figure.isPDFDocumentDrawingPreview();
}

viewers::PDFDocumentView* LivePDFViewer::create(const QString& path, int page, QWidget* parent)
{
    // Outside input: only what the canvas itself would draw a page of.
    if (path.isEmpty() || TXPDFDocuments::shared().numberOfPagesAtPath(path) <= 0)
        return nullptr;
    auto* view = new viewers::PDFDocumentView(parent);
    if (!view->openFile(path)) {
        delete view;
        return nullptr;
    }
    view->setDisplayMode(0);
    view->setAutoScales(true);
    // Pages count from 1 here and from 0 in the view. In a file of 10 pages, page 3 becomes index
    // 2, page 0 becomes index 0 and page 99 becomes index 9.
    view->goToPage(std::clamp(page, 1, view->pageCount()) - 1);
    return view;
}

viewers::PDFDocumentView* LivePDFViewer::pdfViewOf(QWidget* viewer)
{
    return qobject_cast<viewers::PDFDocumentView*>(viewer);
}

QWidget* createLiveViewerForFigure(const std::shared_ptr<TXBaseFigure>& figure)
{
    // The cast gives null for a null figure as well as for one that is not an asset figure, so
    // both end in the null return below.
    const auto asset = std::dynamic_pointer_cast<TXAssetFigure>(figure);
    const auto shown = asset ? asset->asset() : nullptr;
    if (!shown)
        return nullptr;
    if (LiveWebViewer::isLiveWebFigure(*asset))
        return LiveWebViewer::create(shown->URL());
    if (LivePDFViewer::isLivePDFFigure(*asset))
        return LivePDFViewer::create(shown->fileURL(), asset->displayPage());
    return nullptr;
}

} // namespace canvas
