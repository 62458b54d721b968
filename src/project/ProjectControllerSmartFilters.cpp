// The smart filter commands the window hands to its organizer.
#include "project/ProjectController.h"

namespace project {

// None of the four handlers here tests the selection or the read-only state itself. Each passes
// its own name, trailing colon included, and the sender unchanged, so renaming an action means
// changing its string too.
void ProjectController::saveSmartFilter(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("saveSmartFilter:"), sender);
}

void ProjectController::smartFilterHandleDoubleClick(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("smartFilterHandleDoubleClick:"), sender);
}

void ProjectController::deleteSelectedSmartFilter(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("deleteSelectedSmartFilter:"), sender);
}

void ProjectController::showTypingPopupMenu(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("showTypingPopupMenu:"), sender);
}

} // namespace project
