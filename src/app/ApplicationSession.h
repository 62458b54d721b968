#pragma once

#include <QList>
#include <QUrl>

#include <memory>

namespace app {

class AppDelegate;
class AppProjectWindowServices;
class DocumentController;
class LaunchWindow;
class MainMenu;

// The application's long-lived objects, made and wired in the order a
// launch needs them: window services, the document controller, the
// delegate at the end of the responder chain and the main menu every
// window carries. The program and the journeys through the real
// application both start from here.
class ApplicationSession {
public:
    ApplicationSession();
    ~ApplicationSession();
    ApplicationSession(const ApplicationSession&) = delete;
    ApplicationSession& operator=(const ApplicationSession&) = delete;

    AppDelegate& delegate() const { return *m_delegate; }
    DocumentController& documentController() const { return *m_documentController; }
    MainMenu& mainMenu() const { return *m_mainMenu; }
    // Exists once launch() has begun.
    LaunchWindow* launchWindow() const { return m_launchWindow.get(); }

    // The launch sequence, then the files and links given to this launch.
    void launch(const QList<QUrl>& urls = {});

private:
    std::unique_ptr<AppProjectWindowServices> m_windowServices;
    std::unique_ptr<DocumentController> m_documentController;
    std::unique_ptr<AppDelegate> m_delegate;
    std::unique_ptr<MainMenu> m_mainMenu;
    std::unique_ptr<LaunchWindow> m_launchWindow;
};

} // namespace app
