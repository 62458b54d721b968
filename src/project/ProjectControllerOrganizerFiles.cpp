// The organizer's file and mail commands as the main menu sends them to
// the window, handed on to the organizer.
#include "project/ProjectController.h"

#include <QSet>

namespace project {

namespace {

// A focused canvas answers these for its figures before they get here.
const QSet<QString>& focusedOrganizerActions()
{
    // Built at the first call and shared afterwards. The names are matched exactly, so the
    // trailing colon is part of each.
    static const QSet<QString> actions{
        QStringLiteral("openWithFinder:"),  QStringLiteral("revealInFinder:"),
        QStringLiteral("revealInLibrary:"), QStringLiteral("copyToDesktop:"),    QStringLiteral("mailAsAttachment:"),
        QStringLiteral("openInBrowser:"),   QStringLiteral("embedWithinProject:"), QStringLiteral("mailAsPDF:"),
        QStringLiteral("mailAsStyle:"),
    };
    return actions;
}

// Kept apart from the set above because these do not depend on where the focus is; an action
// belongs in just one of the two sets.
const QSet<QString>& organizerOnlyActions()
{
    static const QSet<QString> actions{
        QStringLiteral("mailAsTemplate:"),
        QStringLiteral("mailAsTavloProject:"),
        QStringLiteral("importNoteTakerNTML:"),
    };
    return actions;
}

} // namespace

// Answers for both sets, so an action added to either is recognised here without further change.
bool ProjectController::isOrganizerFileAndMailAction(const QString& action)
{
    return focusedOrganizerActions().contains(action) || organizerOnlyActions().contains(action);
}

// False has two meanings: an organizer action that works without focus, such as "mailAsTemplate:",
// or a name in neither set. Where that matters, ask isOrganizerFileAndMailAction first.
bool ProjectController::organizerFileAndMailActionNeedsFocus(const QString& action)
{
    return focusedOrganizerActions().contains(action);
}

// This and the methods that follow pass on their own action name along with the sender. The name
// must match its entry in the sets above, or the action would be forwarded here but not recognised
// there.
void ProjectController::openWithFinder(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("openWithFinder:"), sender);
}

void ProjectController::revealInFinder(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("revealInFinder:"), sender);
}

void ProjectController::revealInLibrary(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("revealInLibrary:"), sender);
}

void ProjectController::copyToDesktop(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("copyToDesktop:"), sender);
}

void ProjectController::mailAsAttachment(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("mailAsAttachment:"), sender);
}

void ProjectController::openInBrowser(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("openInBrowser:"), sender);
}

void ProjectController::embedWithinProject(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("embedWithinProject:"), sender);
}

void ProjectController::mailAsPDF(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("mailAsPDF:"), sender);
}

void ProjectController::mailAsStyle(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("mailAsStyle:"), sender);
}

// From here on the actions are those of the organizer-only set.
void ProjectController::mailAsTemplate(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("mailAsTemplate:"), sender);
}

void ProjectController::mailAsTavloProject(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("mailAsTavloProject:"), sender);
}

void ProjectController::importNoteTakerNTML(QObject* sender)
{
    forwardToOrganizer(QStringLiteral("importNoteTakerNTML:"), sender);
}

} // namespace project
