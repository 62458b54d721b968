/*
 * Shows or hides the home window according to whether a project window is visible. Window events,
 * closed documents, finished opens and the end of the launch all lead to scheduleUpdate(), which
 * merges the requests of one turn into a single queued update(). That method trusts no event and
 * looks at the current state afresh.
 */
#include "app/LaunchWindowVisibility.h"

#include "app/DocumentController.h"
#include "app/LaunchWindow.h"
#include "platform/Document.h"

#include <QApplication>
#include <QEvent>

namespace app {

LaunchWindowVisibility::LaunchWindowVisibility(LaunchWindow& window, DocumentController& documents)
    : m_window(window)
    , m_documents(documents)
{
    qApp->installEventFilter(this);
    connect(&documents, &DocumentController::documentOpenFinished, this, &LaunchWindowVisibility::scheduleUpdate);
}

void LaunchWindowVisibility::launchFinished()
{
    m_launchFinished = true;
    scheduleUpdate();
}

bool LaunchWindowVisibility::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::Show && type != QEvent::Hide) || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    // The home window's own show and hide, caused by update(), must not ask for another update.
    if (!widget->isWindow() || widget == &m_window)
        return false;
    // A window can be shown many times; the unique connection keeps one link per document.
    if (type == QEvent::Show)
        if (platform::Document* document = m_documents.documentForWindow(widget))
            connect(document, &platform::Document::closed, this, &LaunchWindowVisibility::scheduleUpdate,
                    Qt::UniqueConnection);
    scheduleUpdate();
    return false;
}

void LaunchWindowVisibility::scheduleUpdate()
{
    if (m_updateScheduled)
        return;
    m_updateScheduled = true;
    QMetaObject::invokeMethod(this, [this] { update(); }, Qt::QueuedConnection);
}

void LaunchWindowVisibility::update()
{
    // Cleared first, so that a change made while this runs can queue another update.
    m_updateScheduled = false;
    if (!m_launchFinished)
        return;
    if (!m_settled) {
        // Each finished open schedules another look. Once settled, later opens no longer hold the
        // decision back.
        if (m_documents.hasPendingOpens())
            return;
        m_settled = true;
    }
    if (m_documents.atLeastOneVisibleDocumentWindow()) {
        m_window.hide();
        return;
    }
    // Raising and activating happen just when the window appears, so an update doesn't pull it in
    // front again.
    if (m_window.isVisible())
        return;
    m_window.show();
    m_window.raise();
    m_window.activateWindow();
}

} // namespace app
