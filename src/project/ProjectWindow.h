#pragma once

#include "project/ProjectController.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>

class QMenuBar;

namespace project {

// The window of a project: it hands closing, keys, activation and full
// screen to its controller.
class ProjectWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit ProjectWindow(ProjectController* controller);
    ~ProjectWindow() override;

    ProjectController* controller() const { return m_controller; }

    // The application shows its main menu in each window's menu bar; without
    // an installer the bar stays empty.
    using MenuBarInstaller = std::function<void(QMenuBar& menuBar)>;
    static void setMenuBarInstaller(MenuBarInstaller installer);
    void installMainMenu();

    // File › Close: the window's close button.
    Q_INVOKABLE void performClose(QObject* sender);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QPointer<ProjectController> m_controller;
    bool m_wasFullScreen = false;
};

} // namespace project
