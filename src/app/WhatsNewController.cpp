/*
 * Fetches one web page into a modal dialog and falls back to bundled HTML when any check on the
 * address, size, transfer, type or encoding fails. The constructor builds the widgets and starts
 * the request; readPage gathers bytes as they arrive, and finishPage checks the whole and shows
 * it. Failures go through refusePage, which drops the request and shows the fallback. A set
 * m_reply means a request is still in progress, and both paths clear it so that late signals find
 * nothing to do. Link clicks are sorted by policyForLinkURL, and the buttons and Escape end the
 * dialog through done(0).
 */
#include "app/WhatsNewController.h"

#include "app/AppDelegate.h"
#include "app/DesktopAddresses.h"
#include "app/Globals.h"
#include "app/HTMLPageView.h"
#include "hvcore/Version.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/ModalSessions.h"

#include <QFile>
#include <QHBoxLayout>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPushButton>
#include <QStringDecoder>
#include <QVBoxLayout>

namespace app {

namespace {

const QString kLogTag = QStringLiteral("What's New");

// A function-local static is built on first use, so a factory can be set at any time, even while
// other statics are being initialized.
WhatsNewController::NetworkAccessManagerFactory& networkFactory()
{
    static WhatsNewController::NetworkAccessManagerFactory factory;
    return factory;
}

bool isSecureWebAddress(const QUrl& url)
{
    return url.isValid() && url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0
           && !url.host().isEmpty();
}

} // namespace

// Anything not named here is cancelled, so a "file:" or "mailto:" link does nothing. Relative
// links are cancelled too, which is why openLink resolves them against the page address before
// asking.
WhatsNewController::LinkPolicy WhatsNewController::policyForLinkURL(const QUrl& url)
{
    if (!url.isValid() || url.isRelative())
        return LinkPolicy::Cancel;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("tavlo"))
        return LinkPolicy::OpenInApplication;
    if ((scheme == QLatin1String("https") || scheme == QLatin1String("http")) && !url.host().isEmpty())
        return LinkPolicy::OpenOutside;
    return LinkPolicy::Cancel;
}

void WhatsNewController::setNetworkAccessManagerFactory(NetworkAccessManagerFactory factory)
{
    networkFactory() = std::move(factory);
}

void WhatsNewController::showWhatsNew()
{
    // The dialog can live on the stack because exec() blocks until done() is called. Using it as
    // the connection's context object also ends the connection with it, so the captured reference
    // can't outlive it.
    WhatsNewController controller(Globals::majorVersionEmbeddedWhatsNewURLForMajorVersion(hvcore::majorVersion()));
    // A quit from outside while it is up ends it as Escape does.
    QObject::connect(&platform::ModalSessions::shared(), &platform::ModalSessions::abandonRequested, &controller,
                     [&controller] { controller.cancel(&controller); });
    controller.show();
    controller.raise();
    controller.activateWindow();
    // Stays in scope until the function returns, so it covers the whole of exec(). It is destroyed
    // before the controller, which was declared earlier.
    const platform::ModalSessionScope modal;
    controller.exec();
    controller.close();
}

WhatsNewController::WhatsNewController(const QUrl& pageURL)
    : m_pageURL(pageURL)
{
    setObjectName(QStringLiteral("WhatsNew"));
    setModal(true);
    m_webView = new HTMLPageView(this);
    m_webView->setObjectName(QStringLiteral("webView"));
    m_webView->setMinimumSize(640, 440);
    connect(m_webView, &QTextBrowser::anchorClicked, this, &WhatsNewController::openLink);

    auto* openInBrowserButton = new QPushButton(platform::localizedString("Open in Browser"), this);
    openInBrowserButton->setObjectName(QStringLiteral("openInBrowserButton"));
    // With auto-default on, this button would become the default while focused and take the Return
    // key from Dismiss.
    openInBrowserButton->setAutoDefault(false);
    auto* dismissButton = new QPushButton(platform::localizedString("Dismiss"), this);
    dismissButton->setObjectName(QStringLiteral("dismissButton"));
    dismissButton->setDefault(true);
    connect(openInBrowserButton, &QPushButton::clicked, this,
            [this, openInBrowserButton] { openInBrowser(openInBrowserButton); });
    connect(dismissButton, &QPushButton::clicked, this, [this, dismissButton] { dismiss(dismissButton); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(openInBrowserButton);
    buttons->addStretch();
    buttons->addWidget(dismissButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_webView, 1);
    layout->addLayout(buttons);
    // Must come last: a refused address reaches refusePage before the constructor returns, and
    // that writes to m_webView.
    windowDidLoad();
}

WhatsNewController::~WhatsNewController()
{
    // abort() makes the reply emit finished, so it is called here, while the members and child
    // widgets that finishPage uses still exist.
    if (m_reply)
        m_reply->abort();
}

void WhatsNewController::windowDidLoad()
{
    setWindowTitle(platform::localizedString("What's New in Tavlo %1").arg(hvcore::majorVersion()));
    loadPage();
}

// Ends either with a request under way or, for a refused address, with the shipped notes already
// shown. In the second case pageRequestFinished is emitted during construction, before anyone can
// connect to it, so callers should also ask isPageRequestFinished().
void WhatsNewController::loadPage()
{
    // Only the maker's page over https: the addresses are built that way,
    // and nothing else is asked for.
    if (!isSecureWebAddress(m_pageURL)) {
        refusePage(QStringLiteral("not an https address: %1").arg(m_pageURL.toString()));
        return;
    }
    // The dialog is passed as the parent, so the manager is destroyed with it.
    m_network = networkFactory() ? networkFactory()(this) : new QNetworkAccessManager(this);
    QNetworkRequest request(m_pageURL);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // https may only lead to https.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaximumRedirects);
    // Qt aborts the transfer when no bytes move for this long; the reply then finishes with an
    // error and finishPage falls back to the shipped notes.
    request.setTransferTimeout(kTransferTimeoutMilliseconds);
    m_reply = m_network->get(request);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, [this] {
        // Turns away an oversized page before its body is read. The header may be absent or wrong,
        // so readPage counts the real bytes as well.
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > kMaximumPageSize)
            refusePage(QStringLiteral("the page is too large"));
    });
    connect(m_reply, &QNetworkReply::readyRead, this, &WhatsNewController::readPage);
    connect(m_reply, &QNetworkReply::finished, this, &WhatsNewController::finishPage);
}

void WhatsNewController::readPage()
{
    if (!m_reply)
        return;
    // Asks for at most one byte beyond the bound, which is enough to detect an overrun without
    // buffering more. With the bound at 2097152, a page of exactly that size passes and the buffer
    // never exceeds 2097153 bytes.
    m_page += m_reply->read(kMaximumPageSize + 1 - m_page.size());
    if (m_page.size() > kMaximumPageSize)
        refusePage(QStringLiteral("the page is too large"));
}

void WhatsNewController::finishPage()
{
    QNetworkReply* reply = m_reply;
    if (!reply)
        return;
    // Collects what arrived since the last readyRead. This may itself refuse the page and clear
    // m_reply, hence the second test; going on would replace the notes and announce the end twice.
    readPage();
    if (!m_reply)
        return;
    // Cleared before the checks below so that a refusal doesn't abort a reply that has already
    // finished. The local pointer stays usable, since deleteLater() waits for the event loop.
    m_reply = nullptr;
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        refusePage(reply->errorString());
        return;
    }
    // After redirects this is the final address, not the one requested, so it is tested again.
    if (!isSecureWebAddress(reply->url())) {
        refusePage(QStringLiteral("the page left https for %1").arg(reply->url().toString()));
        return;
    }
    const QString type = reply->header(QNetworkRequest::ContentTypeHeader).toString();
    // A missing type is let through. The prefix test also accepts parameters, as in "text/html;
    // charset=utf-8".
    if (!type.isEmpty() && !type.startsWith(QLatin1String("text/html"), Qt::CaseInsensitive)) {
        refusePage(QStringLiteral("not a web page: %1").arg(type));
        return;
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(m_page);
    // A zero byte is valid UTF-8, so the decoder doesn't report it and it needs its own test.
    if (decoder.hasError() || m_page.contains('\0')) {
        refusePage(QStringLiteral("the page is not UTF-8 text"));
        return;
    }
    m_page.clear();
    m_webView->setHtml(text);
    m_pageRequestFinished = true;
    emit pageRequestFinished();
}

// Safe to call with or without a running request, and from within the reply's own signals, because
// the reply is deleted later rather than at once.
void WhatsNewController::refusePage(const QString& reason)
{
    platform::logLine(kLogTag, QStringLiteral("No page shown: %1").arg(reason));
    m_page.clear();
    if (QNetworkReply* reply = m_reply) {
        // Forgetting the reply and disconnecting come before abort(), whose finished signal would
        // otherwise lead back through finishPage into this method.
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    // Offline or refused, the window still says what this version brings.
    m_webView->setHtml(shippedNotes());
    // The flag keeps the signal to one emission, and is set first so that a slot asking
    // isPageRequestFinished() gets true.
    if (!m_pageRequestFinished) {
        m_pageRequestFinished = true;
        emit pageRequestFinished();
    }
}

// Gives an empty string if the resource can't be opened; the page view is then blank.
QString WhatsNewController::shippedNotes()
{
    QFile file(QStringLiteral(":/app/WhatsNew.html"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

void WhatsNewController::openLink(const QUrl& link)
{
    // Links of the page are relative to it; the view itself never moves on.
    const QUrl url = link.isRelative() ? m_pageURL.resolved(link) : link;
    switch (policyForLinkURL(url)) {
    case LinkPolicy::OpenOutside:
        openAddressOnDesktop(url);
        break;
    case LinkPolicy::OpenInApplication:
        if (AppDelegate* delegate = AppDelegate::shared())
            delegate->applicationOpenURLs({url});
        break;
    case LinkPolicy::Cancel:
        break;
    }
}

void WhatsNewController::openInBrowser(QObject*)
{
    openAddressOnDesktop(Globals::majorVersionReleaseNotesURLForMajorVersion(hvcore::majorVersion()));
    done(0);
}

void WhatsNewController::dismiss(QObject*)
{
    done(0);
}

void WhatsNewController::cancel(QObject*)
{
    done(0);
}

// QDialog calls this for Escape and for closing the window. It goes on to done(0), which doesn't
// call reject() again, so there is no loop.
void WhatsNewController::reject()
{
    cancel(this);
}

} // namespace app
