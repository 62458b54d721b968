/*
 * Zips project backups on a thread pool of its own, and hands the remaining calls straight to
 * ProjectBackups, TXProject and the progress controller.
 */
#include "project/ProjectDocument.h"

#include "controls/ProgressController.h"
#include "tavlocore/project/TXProject.h"

#include <QThreadPool>

namespace project {

namespace {

// Zipping backups runs here, so quitting and tests can wait for it.
QThreadPool& backupPool()
{
    // Created on first use and shared by every document, so waitForBackups waits for the jobs of
    // all of them.
    static QThreadPool pool;
    return pool;
}

} // namespace

void ProjectDocument::backupProject(const QUrl& packageURL)
{
    std::optional<ProjectBackupZipJob> job = ProjectBackups(*this).backupProject(packageURL);
    // Without a job nothing is queued. The lambda keeps its own copy, because the task may run
    // after this method has returned.
    if (job)
        backupPool().start([job = *job] { ProjectBackups::runZipJob(job); });
}

void ProjectDocument::waitForBackups()
{
    backupPool().waitForDone();
}

void ProjectDocument::removeFileAtURLAttemptTrashFirst(const QUrl& url, bool attemptTrashFirst)
{
    ProjectBackups::removeFileAtURLAttemptTrashFirst(url, attemptTrashFirst);
}

QVariantMap ProjectDocument::projectPreferencesForProjectAtPath(const QString& path)
{
    return tavlocore::TXProject::projectPreferencesForProjectAtPath(path);
}

void ProjectDocument::saveProjectPreferencesForProjectAtPath(const QVariantMap& preferences, const QString& path)
{
    tavlocore::TXProject::saveProjectPreferencesForProjectAtPath(preferences, path);
}

void ProjectDocument::setProgressMessage(const QString& message)
{
    if (m_progressController)
        m_progressController->setMessage(message);
}

} // namespace project
