#include "viewers/WebDocumentView.h"

#include "hvcore/Alerts.h"
#include "hvcore/web/WebPageCapture.h"
#include "platform/Localization.h"
#include "platform/UserDefaults.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/repositories/TXRepositoryManager.h"
#include "viewers/BasicSignInSheet.h"
#include "viewers/MermaidDocumentPage.h"
#include "viewers/WebDocumentPage.h"
#include "viewers/WebDocumentScheme.h"
#include "viewers/WebPageSnapshot.h"

#include <QAuthenticator>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineView>

#include <utility>

namespace viewers {

namespace {

// The engine cannot lose a page while it still owes it an answer (a
// snapshot's script or print): such a page goes once the answer is in.
constexpr const char* kSnapshotBusy = "tavloSnapshotBusy";
constexpr const char* kReleased = "tavloReleased";

void releasePage(QWebEnginePage* page)
{
    if (!page)
        return;
    if (page->property(kSnapshotBusy).toBool())
        page->setProperty(kReleased, true);
    else
        delete page;
}

void endSnapshotCall(QWebEnginePage* page)
{
    if (!page)
        return;
    page->setProperty(kSnapshotBusy, false);
    if (page->property(kReleased).toBool())
        page->deleteLater();
}

// A diagram draws after its page has loaded; the snapshot waits for it,
// but not for ever. With the page's size, for the one sheet it prints on.
const char* const kPageDrawnScript =
    "[Array.prototype.every.call(document.querySelectorAll('.mermaid'),"
    " function (e) { return e.hasAttribute('data-processed'); }),"
    " document.documentElement.scrollWidth, document.documentElement.scrollHeight]";
constexpr int kDrawnPollMilliseconds = 100;
constexpr int kDrawnPollLimit = 50;

} // namespace

struct WebDocumentView::State {
    QWebEngineView* view = nullptr;
    // Owned; cleared before a page goes, for the answers its end gives.
    WebDocumentPage* page = nullptr;
    // Grows with every load and tear-down: a snapshot under way for an
    // older one is dropped.
    quint64 generation = 0;
    bool tornDown = false;
    bool mermaidTemplateMissing = false;
};

WebDocumentView::WebDocumentView(QWidget* parent)
    : hvcore::WebDocumentWidget(parent)
    , m_state(new State)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_state->view = new QWebEngineView(this);
    layout->addWidget(m_state->view);
    installNewPage();
}

WebDocumentView::~WebDocumentView()
{
    forgetLocalAddress();
    ++m_state->generation;
    delete m_state->view;
    releasePage(std::exchange(m_state->page, nullptr));
    delete m_state;
}

void WebDocumentView::forgetLocalAddress()
{
    if (m_state->page && !m_state->page->localAddress().isEmpty())
        if (WebDocumentSchemeHandler* handler = WebDocumentPage::schemeHandler())
            handler->forgetAddress(m_state->page->localAddress());
}

// A fresh page for each document: nothing of the last one (its script,
// its history, its folder) carries over.
void WebDocumentView::installNewPage()
{
    forgetLocalAddress();
    WebDocumentPage* old = m_state->page;
    auto* page = new WebDocumentPage;
    m_state->page = page;
    m_state->view->setPage(page);
    releasePage(old);
    ++m_state->generation;
    m_state->tornDown = false;

    connect(page, &QWebEnginePage::loadStarted, this, [this] {
        if (!m_state->tornDown)
            emit loadStarted();
    });
    connect(page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        if (m_state->tornDown)
            return;
        // Whoever hears of the load may already show something else.
        const quint64 generation = m_state->generation;
        emit loadFinished(ok);
        if (ok && generation == m_state->generation && !m_state->tornDown)
            takeSnapshot(generation, 0);
    });
    // Links and scripts asking for a window load here instead.
    connect(page, &QWebEnginePage::newWindowRequested, this,
            [page](QWebEngineNewWindowRequest& request) { page->setUrl(request.requestedUrl()); });
    connect(page, &QWebEnginePage::authenticationRequired, this,
            [this](const QUrl& url, QAuthenticator* authenticator) {
                BasicSignInSheet::answerChallenge(url, authenticator, this);
            });

    WebDocumentPage::useUserAgent(platform::UserDefaults::standardUserDefaults().stringForKey(
        tavlocore::kTXPreferencesGeneralWebViewUserAgent));
}

void WebDocumentView::takeSnapshot(quint64 generation, int attempt)
{
    QPointer<WebDocumentView> self(this);
    // The engine answers calls still open while a page goes, from the page's
    // base: so the page is only ever held as that.
    QPointer<QWebEnginePage> page(m_state->page);
    const auto current = [self, page, generation] {
        return self && page && static_cast<QWebEnginePage*>(self->m_state->page) == page.data()
            && self->m_state->generation == generation && !self->m_state->tornDown;
    };
    page->setProperty(kSnapshotBusy, true);
    page->runJavaScript(QString::fromLatin1(kPageDrawnScript), [=](const QVariant& result) {
        if (!current()) {
            endSnapshotCall(page);
            return;
        }
        const QVariantList answer = result.toList();
        const bool drawn = answer.size() == 3 && answer.at(0).toBool();
        if (!drawn && attempt < kDrawnPollLimit) {
            endSnapshotCall(page);
            QTimer::singleShot(kDrawnPollMilliseconds, self, [=] {
                if (current())
                    self->takeSnapshot(generation, attempt + 1);
            });
            return;
        }
        page->printToPdf(
            [=](const QByteArray& pdf) {
                endSnapshotCall(page);
                if (!current())
                    return;
                const QImage image = webPageSnapshotImage(pdf);
                if (!image.isNull())
                    emit self->snapshotReady(image);
            },
            hvcore::WebPageCapture::singlePageLayout(
                answer.size() == 3 ? QSizeF(answer.at(1).toDouble(), answer.at(2).toDouble()) : QSizeF()));
    });
}

void WebDocumentView::loadURL(const QUrl& url)
{
    if (url.isLocalFile()) {
        loadHTMLFile(url.toLocalFile());
        return;
    }
    installNewPage();
    m_state->page->setUrl(url);
}

bool WebDocumentView::loadHTMLFile(const QString& path)
{
    m_state->mermaidTemplateMissing = false;
    if (!QFileInfo(path).isFile())
        return false;
    WebDocumentSchemeHandler* handler = WebDocumentPage::schemeHandler();
    const QUrl address = handler ? handler->addressForFile(path) : QUrl();
    if (address.isEmpty())
        return false;
    installNewPage();
    m_state->page->keepToLocalAddress(address);
    m_state->page->setUrl(address);
    return true;
}

bool WebDocumentView::loadMermaidFile(const QString& path)
{
    const MermaidDocumentPage written =
        writeMermaidDocumentPage(path, tavlocore::TXRepositoryManager::repositoryManager());
    if (written.status == MermaidDocumentPage::Status::TemplateMissing) {
        hvcore::HVRunCriticalAlert(platform::localizedString("File Error"),
                                   platform::localizedFormat("Mermaid template not found: \"%@\".",
                                                             {QUrl::fromLocalFile(written.path).toString()}));
        m_state->mermaidTemplateMissing = true;
        return false;
    }
    if (written.status != MermaidDocumentPage::Status::Written)
        return false;
    return loadHTMLFile(written.path);
}

bool WebDocumentView::mermaidTemplateMissing() const
{
    return m_state->mermaidTemplateMissing;
}

QWebEngineView* WebDocumentView::webView() const
{
    return m_state->view;
}

void WebDocumentView::findText(const QString& text, bool backwards)
{
    if (m_state->page)
        m_state->page->findText(text, backwards ? QWebEnginePage::FindBackward : QWebEnginePage::FindFlags());
}

void WebDocumentView::tearDown()
{
    ++m_state->generation;
    m_state->tornDown = true;
    if (!m_state->page)
        return;
    m_state->page->triggerAction(QWebEnginePage::Stop);
    m_state->page->setUrl(QUrl(QStringLiteral("about:blank")));
    forgetLocalAddress();
}

} // namespace viewers
