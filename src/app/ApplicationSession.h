#pragma once

#include <QList>
#include <QUrl>

#include <memory>

namespace app {

class AppDelegate;
class AppProjectWindowServices;
class DocumentController;
class LaunchWindow;
class LaunchWindowVisibility;
class MainMenu;

// The application's long-lived objects, made and wired in the order a
// launch needs them: window services, the document controller, the
// delegate followed by the document controller at the end of the
// responder chain, the main menu every window carries, and the home
// window that shows while no project window does. The program and the
// journeys through the real application both start from here.
class ApplicationSession {
public:
    ApplicationSession();
    ~ApplicationSession();
    ApplicationSession(const ApplicationSession&) = delete;
    ApplicationSession& operator=(const ApplicationSession&) = delete;

    AppDelegate& delegate() const { return *m_delegate; }
    DocumentController& documentController() const { return *m_documentController; }
    MainMenu& mainMenu() const { return *m_mainMenu; }
    // The home window; exists once launch() has begun.
    LaunchWindow* launchWindow() const { return m_launchWindow.get(); }

    // The launch sequence, then the files and links given to this launch.
    void launch(const QList<QUrl>& urls = {});

private:
    std::unique_ptr<AppProjectWindowServices> m_windowServices;
    std::unique_ptr<DocumentController> m_documentController;
    std::unique_ptr<AppDelegate> m_delegate;
    std::unique_ptr<MainMenu> m_mainMenu;
    std::unique_ptr<LaunchWindow> m_launchWindow;
    std::unique_ptr<LaunchWindowVisibility> m_launchWindowVisibility;
};

} // namespace app
