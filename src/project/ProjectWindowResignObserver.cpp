/*
 * Watches the application's focus window and runs a callback once focus lands outside the project
 * window's own circle. One observation exists at a time: starting on another window ends the
 * previous one first.
 */
#include "project/ProjectWindowResignObserver.h"

#include "controls/Popover.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace project {

void ProjectWindowResignObserver::startObserving(QWidget* projectWindow, const controls::Popover* popover,
                                                 std::function<void()> didResign)
{
    QWindow* handle = projectWindow ? projectWindow->windowHandle() : nullptr;
    // Stored ahead of the early return, so a repeated call for the same window still takes the new
    // popover, while the callback of the first call stays.
    m_popover = popover;
    if (handle == m_observedProjectWindow && m_observation)
        return;
    stopObserving();
    m_observedProjectWindow = handle;
    m_popover = popover;
    if (!handle)
        return;
    m_observation = connect(qGuiApp, &QGuiApplication::focusWindowChanged, this,
                            [this, didResign = std::move(didResign)](QWindow* focused) {
                                // A null focus window means that no window of this application has
                                // focus, as after switching to another application; that does not
                                // count as turning away.
                                if (focused && !isPartOfProjectWindow(focused) && didResign)
                                    didResign();
                            });
}

void ProjectWindowResignObserver::stopObserving()
{
    if (m_observation)
        disconnect(m_observation);
    m_observation = {};
    m_observedProjectWindow = nullptr;
}

bool ProjectWindowResignObserver::isPartOfProjectWindow(const QWindow* window) const
{
    // An alert or a menu the popover's page opens is part of its work:
    // closing now would take the page away under it.
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return true;
    // Climbs the transient parents, so a plain window opened from a modal dialog counts as well.
    for (const QWindow* each = window; each; each = each->transientParent())
        if (each->modality() != Qt::NonModal || each->type() == Qt::Popup)
            return true;
    const QWindow* own = m_popover && m_popover->window() ? m_popover->window()->windowHandle() : nullptr;
    return window == m_observedProjectWindow || window == own;
}

} // namespace project
