#pragma once

#include <QObject>

namespace app {

class DocumentController;
class LaunchWindow;

// Shows the home window exactly while no project window is visible. At
// launch it waits until the launch's own opens have ended, so it never
// flashes up just before a project window. Decisions wait for the next turn
// of the event loop, so a window that closes while another opens leaves the
// home window alone.
class LaunchWindowVisibility : public QObject {
public:
    LaunchWindowVisibility(LaunchWindow& window, DocumentController& documents);

    void launchFinished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scheduleUpdate();
    void update();

    LaunchWindow& m_window;
    DocumentController& m_documents;
    bool m_launchFinished = false;
    bool m_settled = false;
    bool m_updateScheduled = false;
};

} // namespace app
