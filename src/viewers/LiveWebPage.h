#pragma once

#include "hvcore/WebParts.h"
#include "hvcore/web/HVWebPage.h"

class QWebEngineProfile;

namespace viewers {

// The page of a web address shown live on the canvas. Outside input: it
// runs on an off-the-record profile of its own (no cookie, cache or sign-in
// shared with the document views, nothing on disk), reads no local file,
// goes only to http and https addresses, loads new windows in place and
// refuses downloads and every permission a page asks for.
class LiveWebPage : public hvcore::HVWebPage {
    Q_OBJECT
public:
    explicit LiveWebPage(QObject* parent = nullptr);

    static QWebEngineProfile* liveProfile();
    // A web view with a page of this kind, its controller a child of it.
    static hvcore::LiveWebView* createLiveWebView(QWidget* parent);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
};

} // namespace viewers
