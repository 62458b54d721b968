#pragma once

#include "controls/QuickLookPreviewPanel.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>

namespace controls {

// The one preview panel of the application and the files it shows. The
// panel is a tool window of the window it was last asked for, so it stays
// above that window and goes when the window goes.
class QuickLookPreviewPanelController : public QObject {
    Q_OBJECT
public:
    // Main thread only; lives until the process ends.
    static QuickLookPreviewPanelController* sharedPreviewPanelController();

    QList<QUrl> urls() const { return m_urls; }
    // Also shown at once when the panel exists.
    void setURLs(const QList<QUrl>& urls);

    // The panel; null until one was asked for.
    QuickLookPreviewPanel* panel() const { return m_panel; }
    // The panel over that window (none: a window of its own), made on first
    // use and showing the files.
    QuickLookPreviewPanel* panelForWindow(QWidget* window);

private:
    QList<QUrl> m_urls;
    QPointer<QuickLookPreviewPanel> m_panel;
};

} // namespace controls
