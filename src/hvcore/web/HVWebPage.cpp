/*
 * Sets up web engine pages and can confine a page to local content. Two gates then work together:
 * acceptNavigationRequest() judges where the page may go, and the interceptor judges the requests
 * it makes. Both read the permitted scheme from the interceptor, which setLocalContentOnly()
 * creates, so the folder and scheme setters call that first. Constructing a page also registers,
 * once per process, the event loop run at the application's end.
 */
#include "hvcore/web/HVWebPage.h"

#include "platform/ApplicationEnd.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>

namespace hvcore {

namespace {

constexpr int kEngineWindDownMilliseconds = 300;

} // namespace

// Decides in a fixed order: data: passes, then a set localScheme decides alone, and only without
// one do file: and the folder count. With a scheme set, file: addresses are blocked even inside
// the folder.
class LocalContentInterceptor : public QWebEngineUrlRequestInterceptor {
public:
    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        const QUrl url = info.requestUrl();
        const QString scheme = url.scheme();
        if (scheme == QLatin1String("data"))
            return;
        if (!localScheme.isEmpty()) {
            info.block(scheme != localScheme);
            return;
        }
        if (scheme != QLatin1String("file") || !isInFolder(url))
            info.block(true);
    }

    // Empty: any local file.
    QString folder;
    // Set: the only scheme besides data: that loads.
    QString localScheme;

private:
    bool isInFolder(const QUrl& url) const
    {
        if (folder.isEmpty())
            return true;
        // Folding ".." comes before the prefix test: "/a/doc/../x.png" becomes "/a/x.png", which
        // is outside "/a/doc".
        const QString path = QDir::cleanPath(url.toLocalFile());
        // The added slash keeps a neighbour such as "/a/doc2/x.png" from passing as part of
        // "/a/doc".
        return path.startsWith(folder + QLatin1Char('/'));
    }
};

HVWebPage::HVWebPage(QObject* parent)
    : QWebEnginePage(parent)
{
    noteEngineStarted();
    applySettings();
}

HVWebPage::HVWebPage(QWebEngineProfile* profile, QObject* parent)
    : QWebEnginePage(profile, parent)
{
    noteEngineStarted();
    applySettings();
}

void HVWebPage::noteEngineStarted()
{
    // A page's contents end on the engine's own later tasks; an engine shut
    // down with them still queued breaks off mid-way and brings the
    // program down on its way out.
    static const bool windDownAdded = [] {
        platform::addApplicationWindDown([] {
            QElapsedTimer elapsed;
            elapsed.start();
            // Runs for the full time even when no event is waiting, since the engine may post
            // further tasks late.
            while (elapsed.elapsed() < kEngineWindDownMilliseconds) {
                // processEvents() does not reliably deliver deferred deletions outside a running
                // event loop, so objects given to deleteLater() are ended explicitly.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            }
        });
        return true;
    }();
    Q_UNUSED(windDownAdded);
}

void HVWebPage::applySettings()
{
    QWebEngineSettings* pageSettings = settings();
    pageSettings->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
    pageSettings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    pageSettings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    pageSettings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    pageSettings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
}

// Members are destroyed before the QWebEnginePage base, so the page must let go of m_interceptor
// in the body, while it still exists.
HVWebPage::~HVWebPage()
{
    // The engine may still ask the interceptor while the page goes.
    setUrlRequestInterceptor(nullptr);
}

void HVWebPage::setLocalContentOnly(bool localOnly)
{
    if (m_localContentOnly == localOnly)
        return;
    m_localContentOnly = localOnly;
    settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, !localOnly);
    // Made on first need and kept when the mode is switched off, so its folder and scheme apply
    // again when the mode returns.
    if (localOnly && !m_interceptor)
        m_interceptor = std::make_unique<LocalContentInterceptor>();
    setUrlRequestInterceptor(localOnly ? m_interceptor.get() : nullptr);
}

void HVWebPage::setLocalContentFolder(const QString& folder)
{
    setLocalContentOnly(true);
    // cleanPath() also drops a trailing slash: "/a/doc/" is kept as "/a/doc", the form
    // isInFolder() adds its own slash to.
    m_interceptor->folder = folder.isEmpty() ? QString() : QDir::cleanPath(folder);
}

void HVWebPage::setLocalContentScheme(const QString& scheme)
{
    setLocalContentOnly(true);
    m_interceptor->localScheme = scheme;
    // Pages then come from the custom scheme, so file access, which applySettings() allowed, is
    // withdrawn. setLocalContentFolder() does not turn it back on.
    settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
}

void HVWebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message, int, const QString&)
{
    if (m_consoleMessageHandler)
        m_consoleMessageHandler(message);
}

bool HVWebPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    if (!m_localContentOnly)
        return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    // Comes before the scheme test, so in local mode even a clicked link to a local file leads
    // nowhere, while loads of other types go on to the test.
    if (type == NavigationTypeLinkClicked || type == NavigationTypeFormSubmitted)
        return false;
    const QString scheme = url.scheme();
    if (!m_interceptor->localScheme.isEmpty())
        return scheme == QLatin1String("data") || scheme == m_interceptor->localScheme;
    // The folder plays no part here; a file: address outside it is blocked by the interceptor when
    // requested.
    return scheme == QLatin1String("data") || scheme == QLatin1String("file");
}

} // namespace hvcore
