#include "viewers/WebDocumentView.h"

#include <QWebEngineView>

namespace viewers {

struct WebDocumentView::State {
    QWebEngineView* view = nullptr;
};

WebDocumentView::WebDocumentView(QWidget* parent)
    : QWidget(parent)
    , m_state(new State)
{
    m_state->view = new QWebEngineView(this);
}

WebDocumentView::~WebDocumentView()
{
    delete m_state;
}

void WebDocumentView::loadURL(const QUrl&) {}
bool WebDocumentView::loadHTMLFile(const QString&) { return false; }
bool WebDocumentView::loadMermaidFile(const QString&) { return false; }
QWebEngineView* WebDocumentView::webView() const { return m_state->view; }
void WebDocumentView::findText(const QString&, bool) {}
void WebDocumentView::tearDown() {}

} // namespace viewers
