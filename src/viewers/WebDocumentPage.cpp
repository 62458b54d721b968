/*
 * Sets up the shared profile with its folder server, and rules on where a page may navigate. A
 * page starts as a web page, for which the document scheme is refused; keepToLocalAddress ties it
 * to the host of one address instead. So that call has to come before the address is loaded.
 */
#include "viewers/WebDocumentPage.h"

#include "viewers/WebDocumentScheme.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

namespace viewers {

QWebEngineProfile* WebDocumentPage::documentProfile()
{
    // Without a storage name it keeps cookies, cache and sign-ins in
    // memory only; it lives as long as the application, so no page is
    // left without it.
    static QPointer<QWebEngineProfile> profile;
    // The QPointer clears itself when the application deletes the profile, so a call under a later
    // application object builds a new one rather than returning a dangling pointer.
    if (!profile) {
        profile = new QWebEngineProfile(QCoreApplication::instance());
        profile->installUrlSchemeHandler(kWebDocumentScheme, new WebDocumentSchemeHandler(profile));
    }
    return profile;
}

WebDocumentSchemeHandler* WebDocumentPage::schemeHandler()
{
    return qobject_cast<WebDocumentSchemeHandler*>(
        const_cast<QWebEngineUrlSchemeHandler*>(documentProfile()->urlSchemeHandler(kWebDocumentScheme)));
}

void WebDocumentPage::useUserAgent(const QString& agent)
{
    QWebEngineProfile* profile = documentProfile();
    // Read once, on the first call and ahead of the setter below; read any later it could be an
    // agent set here earlier, and blank text could not bring the engine's own back.
    static const QString engineAgent = profile->httpUserAgent();
    profile->setHttpUserAgent(agent.trimmed().isEmpty() ? engineAgent : agent);
}

WebDocumentPage::WebDocumentPage(QObject* parent)
    : HVWebPage(documentProfile(), parent)
{
    settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    // The engine's own error page tells the user what went wrong.
    settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, true);
}

void WebDocumentPage::keepToLocalAddress(const QUrl& address)
{
    m_localAddress = address;
    setLocalContentScheme(QString::fromLatin1(kWebDocumentScheme));
    settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
}

bool WebDocumentPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame)
{
    // Tearing a view down loads this address in local pages too, and the host check below would
    // refuse it.
    if (url == QUrl(QStringLiteral("about:blank")))
        return true;
    const bool ofScheme = url.scheme() == QLatin1String(kWebDocumentScheme);
    if (!isLocalContentOnly())
        return !ofScheme;
    if (!isMainFrame && url.scheme() == QLatin1String("data"))
        return true;
    // With a local address on host "ab12", another page on "ab12" passes, while https: or a second
    // folder's host is refused.
    return ofScheme && url.host() == m_localAddress.host();
}

} // namespace viewers
