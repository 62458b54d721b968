/*
 * Forwards the window's notes commands and questions to the notes inspector, calling it by method
 * name through Qt's meta-object system. The inspector is looked up at each call, and when there is
 * none, commands do nothing and questions answer false.
 */
#include "project/ProjectController.h"

#include "project/InspectorRefreshParts.h"

#include <QMetaObject>

namespace project {

namespace {

bool askNotes(QObject* notes, const char* question)
{
    // Stays false when there is no inspector or the call cannot be made.
    bool answer = false;
    // A direct connection runs the method before invokeMethod returns, which the return value
    // needs.
    if (notes)
        QMetaObject::invokeMethod(notes, question, Qt::DirectConnection, Q_RETURN_ARG(bool, answer));
    return answer;
}

void tellNotes(QObject* notes, const char* command, QObject* sender)
{
    if (notes)
        QMetaObject::invokeMethod(notes, command, Qt::DirectConnection, Q_ARG(QObject*, sender));
}

} // namespace

QObject* ProjectController::notesInspectorController() const
{
    return m_inspectorController ? m_inspectorController->controllerWithName(QStringLiteral("NotesInspectorController"))
                                 : nullptr;
}

void ProjectController::showNotesInspector(QObject* sender)
{
    tellNotes(notesInspectorController(), "showNotesWindow", sender);
}

void ProjectController::hideNotesInspector(QObject* sender)
{
    tellNotes(notesInspectorController(), "hideNotesWindow", sender);
}

void ProjectController::toggleNotesInspector(QObject* sender)
{
    tellNotes(notesInspectorController(), "toggleNotesWindow", sender);
}

bool ProjectController::isNotesInspectorVisible() const
{
    return askNotes(notesInspectorController(), "isNotesWindowVisible");
}

bool ProjectController::canShowNotesInspector() const
{
    return askNotes(notesInspectorController(), "hasInspectedAssets");
}

// The method invoked takes no sender, so this cannot go through tellNotes.
void ProjectController::saveOpenNote()
{
    if (QObject* notes = notesInspectorController())
        QMetaObject::invokeMethod(notes, "saveNoteToInspectedAsset", Qt::DirectConnection);
}

} // namespace project
