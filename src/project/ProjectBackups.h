#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <optional>

namespace platform {
class Clock;
}

namespace project {

// What the backup needs from the document and the project store. The
// project preferences are read before the project is loaded.
class ProjectBackupsHost {
public:
    virtual ~ProjectBackupsHost() = default;

    virtual QVariantMap projectPreferencesForProjectAtPath(const QString& path) = 0;
    virtual void saveProjectPreferencesForProjectAtPath(const QVariantMap& preferences,
                                                        const QString& path) = 0;
    // May be called from any thread.
    virtual void setProgressMessage(const QString& message) = 0;
    // The caller shows the alert on the main thread and waits for it.
    virtual void showErrorMessage(const QString& title, const QString& message) = 0;
};

// Zipping left for a background thread; plain data, safe to copy across threads.
struct ProjectBackupZipJob {
    struct Item {
        QString sourcePath; // the original, named in log lines
        QString stagedPath; // the staged copy that is zipped
        QString stagedZipPath;
        QString finalZipPath;
        QString plainCopyPath; // fallback when zipping fails
        QString label;         // "project" or "library"
    };
    QList<Item> items;
    QString stagingFolder;
    QString backupFolder;
    bool trashOldBackup = true;
    bool scopedAccessStarted = false;
    const platform::Clock* clock = nullptr;
};

struct ProjectBackupZipResult {
    QStringList writtenPaths; // final zips or fallback plain copies
    QStringList failures;     // log lines of what went wrong
};

// Decides whether a project is due for a backup and makes it: one slot per
// package name in the backup folder, replaced only once the new item is
// complete.
class ProjectBackups {
public:
    // `clock` gives the current date as milliseconds since the epoch; null
    // means the wall clock.
    explicit ProjectBackups(ProjectBackupsHost& host, const platform::Clock* clock = nullptr);

    // Copies the package (and its external asset library) on the calling
    // thread. In zip mode the answer is the zipping to run with runZipJob,
    // typically through QtConcurrent::run; nothing to run otherwise.
    std::optional<ProjectBackupZipJob> backupProject(const QUrl& packageURL);

    // Thread-safe; touches only the job's paths.
    static ProjectBackupZipResult runZipJob(const ProjectBackupZipJob& job);

    // Trash first when asked, falling back to deleting; a failed delete is logged.
    static void removeFileAtURLAttemptTrashFirst(const QUrl& url, bool attemptTrashFirst);

private:
    ProjectBackupsHost& m_host;
    const platform::Clock* m_clock;
};

} // namespace project
