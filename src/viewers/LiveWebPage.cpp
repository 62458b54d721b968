/*
 * Runs web pages on a shared in-memory profile and puts them behind the hvcore::LiveWebView
 * interface. createLiveWebView builds the set: a QWebEngineView, a LiveWebPage on the profile from
 * liveProfile, and a LiveWebController that passes commands to the page and its signals back.
 * Addresses are filtered at several points: the controller's load, the page's navigation check,
 * its handling of new windows, and the profile's interceptor for the requests a page makes.
 */
#include "viewers/LiveWebPage.h"

#include "platform/UserDefaults.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "viewers/BasicSignInSheet.h"

#include <QAuthenticator>
#include <QCoreApplication>
#include <QPointer>
#include <QWebEngineDownloadRequest>
#include <QWebEngineFileSystemAccessRequest>
#include <QWebEngineHistory>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineProfile>
#include <QWebEngineRegisterProtocolHandlerRequest>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

namespace viewers {

namespace {

bool isBlankPage(const QUrl& url)
{
    return url == QUrl(QStringLiteral("about:blank"));
}

// What a live page's parts (images, scripts, frames, sockets) may come
// from: the network and what the page makes itself, never a local file or
// the program's own addresses.
class LiveRequestInterceptor : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    // The scheme decides: a wss socket or a data image goes through, a file or qrc address is
    // blocked. about:blank needs its own exception because its scheme is not in the list.
    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        static const QStringList allowed = {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("ws"),
                                            QStringLiteral("wss"),  QStringLiteral("data"),  QStringLiteral("blob")};
        const QUrl url = info.requestUrl();
        info.block(!allowed.contains(url.scheme().toLower()) && !isBlankPage(url));
    }
};

// Every call to the page is guarded, so once the page is gone the getters answer with an empty
// address or false and the commands do nothing.
class LiveWebController final : public hvcore::LiveWebView {
public:
    LiveWebController(QWebEngineView* view, LiveWebPage* page)
        : hvcore::LiveWebView(view)
        , m_view(view)
        , m_page(page)
    {
        connect(page, &QWebEnginePage::loadStarted, this, &hvcore::LiveWebView::loadStarted);
        connect(page, &QWebEnginePage::loadFinished, this, &hvcore::LiveWebView::loadFinished);
        connect(page, &QWebEnginePage::urlChanged, this, &hvcore::LiveWebView::urlChanged);
        connect(page, &QWebEnginePage::loadStarted, this, [this] { m_loading = true; });
        connect(page, &QWebEnginePage::loadFinished, this, [this] { m_loading = false; });
    }

    QWidget* widget() const override { return m_view; }

    // True means only that the load was started; its outcome comes later through loadFinished. A
    // refused address leaves the current page as it is.
    bool load(const QUrl& url) override
    {
        if (!isLoadableURL(url) || !m_page)
            return false;
        m_page->load(url);
        return true;
    }

    QUrl url() const override { return m_page ? m_page->url() : QUrl(); }
    bool canGoBack() const override { return m_page && m_page->history()->canGoBack(); }
    bool canGoForward() const override { return m_page && m_page->history()->canGoForward(); }
    void goBack() override
    {
        if (canGoBack())
            m_page->triggerAction(QWebEnginePage::Back);
    }
    void goForward() override
    {
        if (canGoForward())
            m_page->triggerAction(QWebEnginePage::Forward);
    }
    void reload() override
    {
        if (m_page)
            m_page->triggerAction(QWebEnginePage::Reload);
    }
    void stopLoading() override
    {
        if (m_page)
            m_page->triggerAction(QWebEnginePage::Stop);
    }
    bool isLoading() const override { return m_loading; }

private:
    QWebEngineView* m_view = nullptr;
    // The page is a child of the view and can be destroyed before this controller, so a plain
    // pointer could be left dangling.
    QPointer<LiveWebPage> m_page;
    bool m_loading = false;
};

} // namespace

QWebEngineProfile* LiveWebPage::liveProfile()
{
    // Without a storage name it keeps everything in memory; it lives as
    // long as the application, so no page is left without it.
    static QPointer<QWebEngineProfile> profile;
    // The setup runs once, on first use. The user agent preference is read only then, so changing
    // it later does not affect a profile that already exists.
    if (!profile) {
        HVWebPage::noteEngineStarted();
        profile = new QWebEngineProfile(QCoreApplication::instance());
        // The profile does not take ownership of an interceptor set on it, so it is passed as the
        // parent to tie their lifetimes together.
        profile->setUrlRequestInterceptor(new LiveRequestInterceptor(profile));
        profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        QObject::connect(profile, &QWebEngineProfile::downloadRequested, profile,
                         [](QWebEngineDownloadRequest* download) { download->cancel(); });
        const QString agent = platform::UserDefaults::standardUserDefaults()
                                  .stringForKey(tavlocore::kTXPreferencesGeneralWebViewUserAgent)
                                  .trimmed();
        // A preference that is empty or only blanks keeps the engine's own user agent.
        if (!agent.isEmpty())
            profile->setHttpUserAgent(agent);
    }
    return profile;
}

// These settings belong to this page alone and override the profile's defaults.
LiveWebPage::LiveWebPage(QObject* parent)
    : HVWebPage(liveProfile(), parent)
{
    settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings()->setAttribute(QWebEngineSettings::ScreenCaptureEnabled, false);
    settings()->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, false);
    // The engine's own error page tells the user what went wrong.
    settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, true);

    // Links and scripts asking for a window load here instead.
    connect(this, &QWebEnginePage::newWindowRequested, this, [this](QWebEngineNewWindowRequest& request) {
        // The request is never given a page to open in, so no window appears. An address that
        // isLoadableURL turns down is dropped and the current page stays.
        if (hvcore::LiveWebView::isLoadableURL(request.requestedUrl()))
            load(request.requestedUrl());
    });
    // The engine waits for an answer to each such request, so it is denied at once without asking
    // the user.
    connect(this, &QWebEnginePage::featurePermissionRequested, this, [this](const QUrl& origin, Feature feature) {
        setFeaturePermission(origin, feature, PermissionDeniedByUser);
    });
    connect(this, &QWebEnginePage::fileSystemAccessRequested, this,
            [](QWebEngineFileSystemAccessRequest request) { request.reject(); });
    connect(this, &QWebEnginePage::registerProtocolHandlerRequested, this,
            [](QWebEngineRegisterProtocolHandlerRequest request) { request.reject(); });
    // The engine reads the authenticator when this handler returns, so the sheet has to block
    // until the user has answered. A page that no view shows gets a sheet without a parent.
    connect(this, &QWebEnginePage::authenticationRequired, this, [this](const QUrl& url, QAuthenticator* authenticator) {
        QWebEngineView* view = QWebEngineView::forPage(this);
        BasicSignInSheet::answerChallenge(url, authenticator, view ? view->window() : nullptr);
    });
}

// The frame argument is ignored, so embedded frames are held to the same rule as the main page.
bool LiveWebPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool)
{
    return isBlankPage(url) || hvcore::LiveWebView::isLoadableURL(url);
}

hvcore::LiveWebView* LiveWebPage::createLiveWebView(QWidget* parent)
{
    auto* view = new QWebEngineView(parent);
    // With the view as its parent the page is deleted along with it; setPage alone would not hand
    // over ownership.
    auto* page = new LiveWebPage(view);
    view->setPage(page);
    return new LiveWebController(view, page);
}

} // namespace viewers
