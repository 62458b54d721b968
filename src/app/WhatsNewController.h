#pragma once

#include <QByteArray>
#include <QDialog>
#include <QPointer>
#include <QUrl>

#include <functional>

#include <QNetworkAccessManager>
#include <QNetworkReply>

#include "app/HTMLPageView.h"

namespace app {

// The What's New window the launch shows once per major version: the maker's
// page for it, fetched over https without cookies and within a size bound,
// shown as rich text. A clicked web or "tavlo" link leaves the window; any
// other link does nothing. A page that cannot be had gives way to the notes
// shipped with the program.
class WhatsNewController : public QDialog {
    Q_OBJECT
public:
    static constexpr qint64 kMaximumPageSize = 2 * 1024 * 1024;
    static constexpr int kMaximumRedirects = 5;
    static constexpr int kTransferTimeoutMilliseconds = 30'000;

    enum class LinkPolicy { OpenOutside, OpenInApplication, Cancel };
    // What a click on the link does.
    static LinkPolicy policyForLinkURL(const QUrl& url);

    // Modal; returns once the window is dismissed.
    static void showWhatsNew();

    // The network used for the page, owned by `parent`; tests stand in
    // their own. An empty factory restores the default.
    using NetworkAccessManagerFactory = std::function<QNetworkAccessManager*(QObject* parent)>;
    static void setNetworkAccessManagerFactory(NetworkAccessManagerFactory factory);

    explicit WhatsNewController(const QUrl& pageURL);
    ~WhatsNewController() override;

    Q_INVOKABLE void openInBrowser(QObject* sender);
    Q_INVOKABLE void dismiss(QObject* sender);
    Q_INVOKABLE void cancel(QObject* sender);
    // The release notes that come with the program, as HTML.
    static QString shippedNotes();
    // The link click of the page view.
    void openLink(const QUrl& url);

    QUrl pageURL() const { return m_pageURL; }
    HTMLPageView* webView() const { return m_webView; }
    // True once the page request has ended, shown or not.
    bool isPageRequestFinished() const { return m_pageRequestFinished; }

signals:
    void pageRequestFinished();

protected:
    void windowDidLoad();
    void reject() override;

private:
    void loadPage();
    void readPage();
    void finishPage();
    void refusePage(const QString& reason);

    QUrl m_pageURL;
    QPointer<HTMLPageView> m_webView;
    QPointer<QNetworkAccessManager> m_network;
    QPointer<QNetworkReply> m_reply;
    QByteArray m_page;
    bool m_pageRequestFinished = false;
};

} // namespace app
