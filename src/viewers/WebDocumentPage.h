#pragma once

#include "hvcore/web/HVWebPage.h"

namespace viewers {

class WebDocumentSchemeHandler;

// The page of a document view, on the views' shared off-the-record
// profile. A web address page goes anywhere but into local folders; a
// local page (an HTML file or a diagram page) reaches its own folder only,
// nothing else on disk and nothing on the network.
class WebDocumentPage : public hvcore::HVWebPage {
    Q_OBJECT
public:
    explicit WebDocumentPage(QObject* parent = nullptr);

    // The profile every document page runs in, and its folder server.
    static QWebEngineProfile* documentProfile();
    static WebDocumentSchemeHandler* schemeHandler();
    // The agent the pages name; an empty one is the engine's own.
    static void useUserAgent(const QString& agent);

    // Keeps the page to the folder of the address (made by the scheme
    // handler) from now on.
    void keepToLocalAddress(const QUrl& address);
    QUrl localAddress() const { return m_localAddress; }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

private:
    QUrl m_localAddress;
};

} // namespace viewers
