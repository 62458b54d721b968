#include "hvcore/web/HVWebPage.h"

#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>

namespace hvcore {

class LocalContentInterceptor : public QWebEngineUrlRequestInterceptor {
public:
    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        const QString scheme = info.requestUrl().scheme();
        if (scheme != QLatin1String("file") && scheme != QLatin1String("data"))
            info.block(true);
    }
};

HVWebPage::HVWebPage(QObject* parent)
    : QWebEnginePage(parent)
{
    QWebEngineSettings* pageSettings = settings();
    pageSettings->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
    pageSettings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    pageSettings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    pageSettings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    pageSettings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
}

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
    if (localOnly && !m_interceptor)
        m_interceptor = std::make_unique<LocalContentInterceptor>();
    setUrlRequestInterceptor(localOnly ? m_interceptor.get() : nullptr);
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
    if (type == NavigationTypeLinkClicked || type == NavigationTypeFormSubmitted)
        return false;
    const QString scheme = url.scheme();
    return scheme == QLatin1String("data") || scheme == QLatin1String("file");
}

} // namespace hvcore
