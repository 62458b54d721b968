#pragma once

#include <QString>
#include <QWebEnginePage>

#include <functional>
#include <memory>

namespace hvcore {

class LocalContentInterceptor;

// A page of the application's own: on the default profile, which keeps
// nothing on disk, with its console lines handed to its owner, and, when
// asked, kept to local files (no network request, no link followed, no
// window opened). Main thread only.
class HVWebPage : public QWebEnginePage {
    Q_OBJECT
public:
    explicit HVWebPage(QObject* parent = nullptr);
    // On the profile given, which its owner keeps for the page's life.
    explicit HVWebPage(QWebEngineProfile* profile, QObject* parent = nullptr);
    ~HVWebPage() override;

    // Called wherever the engine is started: the program's end then gives
    // it the moment it needs to finish the pages that went.
    static void noteEngineStarted();

    using ConsoleMessageHandler = std::function<void(const QString& message)>;
    void setConsoleMessageHandler(ConsoleMessageHandler handler) { m_consoleMessageHandler = std::move(handler); }

    // Only file: and data: addresses load, and only the page's own loads
    // navigate (setHtml, setUrl); a clicked link goes nowhere.
    bool isLocalContentOnly() const { return m_localContentOnly; }
    void setLocalContentOnly(bool localOnly);
    // Local content, and of the files only those inside the folder.
    void setLocalContentFolder(const QString& folder);
    // Local content served by the profile's handler of this scheme, which
    // decides itself what it serves; file: addresses then load nothing.
    void setLocalContentScheme(const QString& scheme);

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int lineNumber,
                                  const QString& sourceID) override;
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

private:
    void applySettings();

    ConsoleMessageHandler m_consoleMessageHandler;
    bool m_localContentOnly = false;
    std::unique_ptr<LocalContentInterceptor> m_interceptor;
};

} // namespace hvcore
