#include "controls/QuickLookPreviewPanelController.h"

#include "controls/QuickLookPreviewPanel.h"

namespace controls {

QuickLookPreviewPanelController* QuickLookPreviewPanelController::sharedPreviewPanelController()
{
    // Never deleted: the panel belongs to a window, which the application
    // tears down before the process ends.
    static QuickLookPreviewPanelController* shared = new QuickLookPreviewPanelController;
    return shared;
}

void QuickLookPreviewPanelController::setURLs(const QList<QUrl>& urls)
{
    m_urls = urls;
    if (m_panel)
        m_panel->setURLs(urls);
}

QuickLookPreviewPanel* QuickLookPreviewPanelController::panelForWindow(QWidget* window)
{
    if (!m_panel) {
        m_panel = new QuickLookPreviewPanel(window);
    } else if (m_panel->parentWidget() != window) {
        m_panel->hide();
        m_panel->setParent(window, m_panel->windowFlags());
    }
    if (m_panel->urls() != m_urls)
        m_panel->setURLs(m_urls);
    return m_panel;
}

} // namespace controls
