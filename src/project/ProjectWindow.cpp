/*
 * Turns the events of a project window into calls on its controller. The controller is held by a
 * guarded pointer and may go before the window, so every handler checks it first. One menu bar
 * installer serves the whole process and is run from the constructor, so it has to be set before a
 * window is made, or installMainMenu called again afterwards.
 */
#include "project/ProjectWindow.h"

#include "project/ProjectController.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>

namespace project {

namespace {

ProjectWindow::MenuBarInstaller& installer()
{
    static ProjectWindow::MenuBarInstaller menuBarInstaller;
    return menuBarInstaller;
}

} // namespace

ProjectWindow::ProjectWindow(ProjectController* controller) : m_controller(controller)
{
    setObjectName(QStringLiteral("ProjectController"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    installMainMenu();
}

ProjectWindow::~ProjectWindow() = default;

void ProjectWindow::setMenuBarInstaller(MenuBarInstaller menuBarInstaller)
{
    installer() = std::move(menuBarInstaller);
}

void ProjectWindow::installMainMenu()
{
    if (installer())
        installer()(*menuBar());
}

void ProjectWindow::performClose(QObject*)
{
    close();
}

void ProjectWindow::closeEvent(QCloseEvent* event)
{
    // The controller closes the window itself, outside this event, since
    // closing may delete the window.
    event->ignore();
    // With the controller as context, Qt drops the queued call if the controller is destroyed
    // before it runs.
    if (m_controller)
        QMetaObject::invokeMethod(m_controller, [controller = m_controller] {
            if (controller)
                controller->close();
        }, Qt::QueuedConnection);
}

void ProjectWindow::keyPressEvent(QKeyEvent* event)
{
    if (m_controller && m_controller->keyDown(event))
        return;
    QMainWindow::keyPressEvent(event);
}

void ProjectWindow::keyReleaseEvent(QKeyEvent* event)
{
    if (m_controller && m_controller->keyUp(event))
        return;
    QMainWindow::keyReleaseEvent(event);
}

void ProjectWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (!m_controller)
        return;
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow())
            m_controller->windowDidBecomeMain();
        else
            m_controller->windowDidResignMain();
    } else if (event->type() == QEvent::WindowStateChange) {
        // Minimizing and maximizing send this event too. Comparing with the last state lets only
        // real changes through: normal to maximized compares false with false and reports nothing.
        const bool fullScreen = isFullScreen();
        if (fullScreen != m_wasFullScreen) {
            m_wasFullScreen = fullScreen;
            if (fullScreen)
                m_controller->windowDidEnterFullScreen();
            else
                m_controller->windowDidExitFullScreen();
        }
    }
}

} // namespace project
