/*
 * Fills two file submenus on request: the first by the organizer when it takes the action now,
 * otherwise by the active canvas, and the second by the canvas alone. A menu that neither can fill
 * is emptied.
 */
#include "project/ProjectController.h"

#include "canvas/IdeaSpaceView.h"
#include "organizer/OrganizerController.h"

#include <QMenu>

namespace project {

void ProjectController::fillOpenWithMenu(QObject* sender)
{
    auto* menu = qobject_cast<QMenu*>(sender);
    if (!menu)
        return;
    // The organizer's item while it has the focus.
    if (m_organizerController && organizerTakesForwardedAction(QStringLiteral("openWithFinder:"))) {
        menu->clear();
        m_organizerController->fillOpenWithMenu(menu);
    } else if (auto* canvas = qobject_cast<canvas::IdeaSpaceView*>(activeIdeaSpaceView()))
        canvas->fillOpenWithMenu(menu);
    else
        menu->clear();
}

void ProjectController::fillOpenWithSyncFileMenu(QObject* sender)
{
    auto* menu = qobject_cast<QMenu*>(sender);
    if (!menu)
        return;
    // The organizer is not asked here, so its focus makes no difference.
    if (auto* canvas = qobject_cast<canvas::IdeaSpaceView*>(activeIdeaSpaceView()))
        canvas->fillOpenWithSyncFileMenu(menu);
    else
        menu->clear();
}

} // namespace project
