#pragma once

#include <QString>
#include <QUrl>

#include <memory>

class QWidget;

namespace hvcore {
class LiveWebView;
}

namespace tavlocore {
class TXAssetFigure;
class TXBaseFigure;
}

namespace viewers {
class PDFDocumentView;
}

namespace canvas {

// The live web page of a web-link figure shown as one (displayingAs 3).
// The viewer the canvas shows is the engine's web view; its page's loads
// are posted as kBaseDrawingViewWebViewDidStartProvisionalLoadForFrame and
// ...DidFinishProvisionalLoadForFrame with that view as object.
class LiveWebViewer {
public:
    static bool isLiveWebFigure(const tavlocore::TXAssetFigure& figure);
    // A web view loading the address; null when the web parts cannot be
    // loaded or the address is not http or https.
    static QWidget* create(const QUrl& url, QWidget* parent = nullptr);
    // What drives a live web view (back, forward, loading, its address);
    // null for any other widget.
    static hvcore::LiveWebView* controllerOf(const QWidget* viewer);
};

// The PDF of a figure that shows one (isPDFDocumentDrawingPreview), one
// page at a time.
class LivePDFViewer {
public:
    static bool isLivePDFFigure(const tavlocore::TXAssetFigure& figure);
    // A PDF view on the file at the page (from 1); null unless the shared
    // PDF documents open the file (not too large, not locked, readable).
    static viewers::PDFDocumentView* create(const QString& path, int page, QWidget* parent = nullptr);
    // The PDF view a live viewer is, or null.
    static viewers::PDFDocumentView* pdfViewOf(QWidget* viewer);
};

// The live viewer of the figure, or null when it shows nothing live or
// what it shows cannot be opened.
QWidget* createLiveViewerForFigure(const std::shared_ptr<tavlocore::TXBaseFigure>& figure);

} // namespace canvas
