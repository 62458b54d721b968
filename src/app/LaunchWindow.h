#pragma once

#include <QMainWindow>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace app {

// The home window: it carries the main menu while no project window is
// visible, and starts a new project or opens one, also from the recent
// projects of the shared document controller. The application session
// decides when it shows.
class LaunchWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit LaunchWindow(QWidget* parent = nullptr);
    ~LaunchWindow() override;

    QPushButton* newProjectButton() const { return m_newProjectButton; }
    QPushButton* openButton() const { return m_openButton; }
    // One row per recent project: its name and its folder.
    QTreeWidget* recentProjectsList() const { return m_recentProjects; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void reloadRecentProjects();
    void openRecentProject(QTreeWidgetItem* item);

    QPushButton* m_newProjectButton = nullptr;
    QPushButton* m_openButton = nullptr;
    QTreeWidget* m_recentProjects = nullptr;
};

} // namespace app
