/*
 * Backs up a project's package, and the library folder beside it, into one slot per project name
 * in a backup folder. backupProject reads the settings, checks where the project lies and how old
 * its last backup is, and makes the copies. Plain copies it installs itself; for zipped ones it
 * returns a job, which has to be passed to runZipJob to be zipped, installed and cleaned up.
 * Either way a new item is first completed under a temporary name in the backup folder and only
 * then replaces the old one. Access to a bookmarked folder ends on each way out or passes to the
 * job.
 */
#include "project/ProjectBackups.h"

#include "hvcore/DateHelpers.h"

#include "hvcore/Folders.h"
#include "hvcore/PathHelpers.h"
#include "platform/Bookmark.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/TemporaryFolder.h"
#include "platform/Trash.h"
#include "platform/UserDefaults.h"
#include "platform/ZipArchive.h"
#include "tavlocore/project/TXProject.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QUuid>

namespace project {

namespace {

const QString kLogTag = QStringLiteral("Backup");
const QString kLibraryExtension = QStringLiteral("tavloLibrary");


// For logs and alerts only; file operations use the full path.
QString friendly(const QString& path)
{
    return hvcore::stringByAbbreviatingWithTildeInPath(path);
}

// A name in the backup folder that no slot uses, so a half-written item
// never takes the place of the previous backup.
QString partialPathFor(const QString& finalPath)
{
    // Staying in the folder of the final item means that the last step is a move within one
    // folder.
    const QString folder = hvcore::stringByDeletingLastPathComponent(finalPath);
    // "Plan.tavlo.zip" becomes ".Plan.tavlo.zip.partial-" and a UUID. The UUID keeps two runs for
    // the same project apart.
    const QString name = QStringLiteral(".") + hvcore::lastPathComponent(finalPath) + QStringLiteral(".partial-")
        + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    return hvcore::stringByAppendingPathComponent(folder, name);
}

// The new item is complete at `partialPath`; only now does the old one go.
bool installItem(const QString& partialPath, const QString& finalPath, bool trash, QString* error)
{
    // On a first backup nothing is there yet, and the call returns at once.
    ProjectBackups::removeFileAtURLAttemptTrashFirst(QUrl::fromLocalFile(finalPath), trash);
    if (platform::FileSystem::moveItem(partialPath, finalPath, error))
        return true;
    // Drops the new item after a failed move, so that hidden partial items do not pile up in the
    // backup folder.
    platform::FileSystem::removeItem(partialPath);
    return false;
}

// Copies into a partial name beside `finalPath` and swaps it in.
bool copyIntoSlot(const QString& source, const QString& finalPath, bool trash, const platform::Clock* clock,
                  QString* error)
{
    const QString partial = partialPathFor(finalPath);
    if (!platform::FileSystem::copyItem(source, partial, error))
        return false;
    // backupProject measures a backup's age by its modification time, so the copy is stamped with
    // the time of the backup before it is swapped in.
    platform::FileSystem::setModificationTime(partial, hvcore::currentDateFromClock(clock));
    return installItem(partial, finalPath, trash, error);
}

// The paths of one project's backup: the package and library where they lie now, and a plain and a
// zipped name for each in the backup folder. Both forms are kept at hand because runZipJob writes
// one and removes the other.
struct Slot {
    QString packagePath;
    QString libraryPath;
    QString plainPackage;
    QString plainLibrary;
    QString zipPackage;
    QString zipLibrary;
};

// Only builds names and does not look at the disk. "/p/Plan.tavlo" with the backup folder "/b"
// gives the library "/p/Plan.tavloLibrary", the plain package "/b/Plan.tavlo" and the zipped
// library "/b/Plan.tavloLibrary.zip".
Slot slotFor(const QString& packagePath, const QString& backupFolder)
{
    Slot slot;
    const QString name = hvcore::fileNameOnly(packagePath);
    const QString libraryName = name + QStringLiteral(".") + kLibraryExtension;
    slot.packagePath = packagePath;
    slot.libraryPath = hvcore::stringByAppendingPathComponent(hvcore::stringByDeletingLastPathComponent(packagePath),
                                                              libraryName);
    slot.plainPackage = hvcore::stringByAppendingPathComponent(backupFolder, hvcore::lastPathComponent(packagePath));
    slot.plainLibrary = hvcore::stringByAppendingPathComponent(backupFolder, libraryName);
    slot.zipPackage = slot.plainPackage + QStringLiteral(".zip");
    slot.zipLibrary = slot.plainLibrary + QStringLiteral(".zip");
    return slot;
}

// Writes through `error` without a test, so the pointer must not be null.
bool backupFolderIsWritable(const QString& folder, QString* error)
{
    if (QFileInfo(folder).isWritable())
        return true;
    *error = platform::localizedString("Tavlo has no permission to write into it.");
    return false;
}

// One alert per folder a launch: every open of a project would ask again.
bool isFirstFailureThisLaunch(const QString& folder)
{
    // One lock covers both the lookup and the insert, so two threads cannot both be told that they
    // are first. The set lives as long as the process.
    static QMutex mutex;
    static QSet<QString> told;
    const QMutexLocker lock(&mutex);
    if (told.contains(folder))
        return false;
    told.insert(folder);
    return true;
}

} // namespace

ProjectBackups::ProjectBackups(ProjectBackupsHost& host, const platform::Clock* clock)
    : m_host(host)
    , m_clock(clock)
{
}

// Does its best and reports nothing to the caller: an empty or missing path is ignored, a refused
// Trash falls back to removal, and a failed removal is only logged.
void ProjectBackups::removeFileAtURLAttemptTrashFirst(const QUrl& url, bool attemptTrashFirst)
{
    const QString path = url.toLocalFile();
    if (path.isEmpty() || !platform::FileSystem::existsNoFollow(path))
        return;
    if (attemptTrashFirst && platform::trashItem(path))
        return;
    QString error;
    if (!platform::FileSystem::removeItem(path, &error))
        platform::logLine(kLogTag, QStringLiteral("Unable to Trash or remove \"%1\" from the volume: %2.")
                                       .arg(friendly(path), error));
}

// Returns a job in zip mode only. An empty result can mean skipped, failed or a plain backup
// already finished, so callers cannot read success or failure from it.
std::optional<ProjectBackupZipJob> ProjectBackups::backupProject(const QUrl& packageURL)
{
    const QString path = QDir::cleanPath(packageURL.toLocalFile());
    if (packageURL.toLocalFile().isEmpty())
        return std::nullopt;
    auto& defaults = platform::UserDefaults::standardUserDefaults();

    bool enabled = defaults.boolForKeyWithDefault(QStringLiteral("Backup Projects Enabled"), false);
    qint64 frequency = defaults.integerForKeyWithDefault(QStringLiteral("Backup Projects Frequency"), 1);

    QVariantMap preferences = m_host.projectPreferencesForProjectAtPath(path);
    // A "Backup" entry of the project, true or false, takes the place of the general switch and
    // also lifts the projects-folder limit below. "Backup Frequency" counts only together with it;
    // on its own it is ignored.
    const bool overrides = preferences.contains(QStringLiteral("Backup"));
    if (overrides) {
        enabled = preferences.value(QStringLiteral("Backup")).toBool();
        if (preferences.contains(QStringLiteral("Backup Frequency")))
            frequency = preferences.value(QStringLiteral("Backup Frequency")).toLongLong();
    }

    const QString projectsFolder = tavlocore::TXProject::projectsFolder();
    // Without such an entry, a project outside the projects folder is skipped, unless any folder
    // is allowed or no projects folder is set.
    if (!overrides && !defaults.boolForKeyWithDefault(QStringLiteral("Backup Projects Any Folder"), false)
        && !projectsFolder.isEmpty() && !hvcore::isPathInsideFolder(path, projectsFolder))
        return std::nullopt;
    // These hold for projects with their own entry too. A frequency of 0 or less turns backups
    // off.
    if (hvcore::isPathInsideFolder(path, hvcore::applicationSupportFolder()) || !enabled || frequency < 1)
        return std::nullopt;

    QString backupFolder = tavlocore::TXProject::projectBackupsURL().toLocalFile();
    bool scopedAccess = false;
    const QVariant bookmark = preferences.value(QStringLiteral("Backup Folder Bookmark"));
    // The project's own folder is used only when the bookmark is a byte array and resolves;
    // otherwise the general backup folder stays in force.
    if (bookmark.typeId() == QMetaType::QByteArray) {
        bool stale = false;
        const QString resolved = platform::resolveBookmarkData(bookmark.toByteArray(), &stale);
        if (!resolved.isEmpty()) {
            backupFolder = resolved;
            // From here on each return has to call endAccess or hand the access to the job.
            scopedAccess = platform::startAccessingSecurityScopedResource(backupFolder);
            // A stale bookmark has still resolved, so the backup goes on and a fresh one is saved
            // for next time. If none can be made, the stored one stays.
            if (stale) {
                const QByteArray fresh = platform::bookmarkDataForPath(backupFolder);
                if (!fresh.isEmpty()) {
                    preferences.insert(QStringLiteral("Backup Folder Bookmark"), fresh);
                    m_host.saveProjectPreferencesForProjectAtPath(preferences, path);
                }
            }
        }
    }
    backupFolder = backupFolder.isEmpty() ? QString() : QDir::cleanPath(backupFolder);
    // Clearing the flag makes a second call do nothing, so access is ended once at most.
    auto endAccess = [&] {
        if (scopedAccess)
            platform::stopAccessingSecurityScopedResource(backupFolder);
        scopedAccess = false;
    };

    const QString errorTitle = platform::localizedString("Project Backup Error");
    if (backupFolder.isEmpty()) {
        endAccess();
        m_host.showErrorMessage(
            errorTitle, projectsFolder.isEmpty()
                ? platform::localizedString("Projects cannot be backed up until a default projects folder and "
                                            "backup folder are specified in Tavlo's Settings.")
                : platform::localizedString(
                      "Projects cannot be backed up until a backup folder is specified in Tavlo's Settings."));
        return std::nullopt;
    }
    // For "/b/Plan.tavlo" with the backup folder "/b", the plain slot would be the open package
    // itself, and installing a new copy would first remove it.
    if (hvcore::isPathInsideFolder(path, backupFolder)) {
        platform::logLine(kLogTag,
                          QStringLiteral("This project (%1) was opened from the backup folder (%2) so file not backed up.")
                              .arg(friendly(path), friendly(backupFolder)));
        endAccess();
        return std::nullopt;
    }

    const bool zip = defaults.boolForKeyWithDefault(QStringLiteral("Zip Backups"), true);
    const bool trash = defaults.boolForKeyWithDefault(QStringLiteral("Project Trash Old Backup"), true);
    const Slot slot = slotFor(path, backupFolder);
    // Only the form now chosen is tested. After a switch from plain to zipped backups the missing
    // zip leads to a new backup at once, however recent the plain one is.
    const QString tested = zip ? slot.zipPackage : slot.plainPackage;
    if (platform::FileSystem::exists(tested)) {
        const QDateTime modified = QFileInfo(tested).lastModified();
        // Past days count as negative. An unreadable time counts as 0, that is today, and so skips
        // the backup.
        const qint64 days = modified.isValid() ? hvcore::daysFromToday(modified, m_clock) : 0;
        // With a frequency of 3, a backup from two days ago gives -2 > -3 and is recent enough;
        // one from three days ago gives -3, which is not greater, so a new backup is made.
        if (days > -frequency) {
            endAccess();
            return std::nullopt;
        }
    }

    // Made when first needed; a folder that cannot take the backup is told
    // once a launch, and backups stay on so the next launch tries again.
    QString folderError;
    if (!platform::FileSystem::createDirectory(backupFolder, &folderError)
        || !backupFolderIsWritable(backupFolder, &folderError)) {
        // Logged at each attempt; only the alert below is held to one per folder.
        platform::logLine(kLogTag, QStringLiteral("Unable to back up \"%1\" to \"%2\": %3")
                                       .arg(friendly(path), friendly(backupFolder), folderError));
        endAccess();
        if (isFirstFailureThisLaunch(backupFolder))
            m_host.showErrorMessage(errorTitle,
                                    platform::localizedString("Projects cannot be backed up to the folder “%1”: %2")
                                        .arg(friendly(backupFolder), folderError));
        return std::nullopt;
    }

    // Used for zipping only. Each run gets a folder of its own; if it cannot be made the string
    // stays empty, and the copy loop reports that as an error.
    QString stagingFolder;
    if (zip) {
        const QString root = platform::TemporaryFolder::root();
        if (!root.isEmpty())
            stagingFolder = root + QStringLiteral("/TavloBackups/")
                + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        if (stagingFolder.isEmpty() || !platform::FileSystem::createDirectory(stagingFolder))
            stagingFolder.clear();
    }
    m_host.setProgressMessage(platform::localizedString("Backing up project..."));
    QElapsedTimer stopwatch;
    stopwatch.start();

    const bool hasLibrary = platform::FileSystem::isDirectory(slot.libraryPath);
    struct Copy {
        QString source;
        QString destination;
    };
    // The package has to come first: the zip job below takes index 0 as the package and index 1 as
    // the library, which exists only when `hasLibrary` is true.
    QList<Copy> copies{{slot.packagePath, QString()}};
    if (hasLibrary)
        copies.append({slot.libraryPath, QString()});
    // Staged copies can keep their real names, as they have a folder to themselves. Plain copies
    // go straight into the backup folder beside the previous backup and therefore need partial
    // names.
    for (Copy& copy : copies) {
        const bool isPackage = copy.source == slot.packagePath;
        if (zip)
            copy.destination = hvcore::stringByAppendingPathComponent(
                stagingFolder, hvcore::lastPathComponent(isPackage ? slot.plainPackage : slot.plainLibrary));
        else
            copy.destination = partialPathFor(isPackage ? slot.plainPackage : slot.plainLibrary);
    }

    // Finished copies are noted so that a failed library copy also takes away the package copy
    // made before it.
    QStringList copied;
    for (const Copy& copy : copies) {
        QString error;
        const bool ok = !(zip && stagingFolder.isEmpty())
            && platform::FileSystem::copyItem(copy.source, copy.destination, &error);
        if (!ok) {
            // Still empty when the missing staging folder kept copyItem from being called.
            if (error.isEmpty())
                error = platform::localizedString("The staging folder could not be created.");
            platform::logLine(kLogTag, QStringLiteral("Unable to copy \"%1\" to \"%2\": %3")
                                           .arg(friendly(copy.source), friendly(copy.destination), error));
            // The previous backup is still in place; only the new pieces go.
            for (const QString& done : copied)
                platform::FileSystem::removeItem(done);
            if (!stagingFolder.isEmpty())
                platform::FileSystem::removeItem(stagingFolder);
            endAccess();
            m_host.showErrorMessage(errorTitle, platform::localizedString("Unable to backup %1 to %2.")
                                                    .arg(friendly(path), friendly(backupFolder)));
            return std::nullopt;
        }
        // In plain mode this is the time that the next age test reads. In zip mode runZipJob
        // stamps the zip itself.
        platform::FileSystem::setModificationTime(copy.destination, hvcore::currentDateFromClock(m_clock));
        copied.append(copy.destination);
    }

    std::optional<ProjectBackupZipJob> job;
    if (zip) {
        ProjectBackupZipJob zipJob;
        zipJob.stagingFolder = stagingFolder;
        zipJob.backupFolder = backupFolder;
        zipJob.trashOldBackup = trash;
        zipJob.scopedAccessStarted = scopedAccess;
        // The job carries the pointer on, so a clock passed in has to live until the job has run.
        zipJob.clock = m_clock;
        // In order: source, staged copy, staged zip, final zip, plain copy and the label used in
        // log lines.
        zipJob.items.append({slot.packagePath, copies[0].destination, copies[0].destination + QStringLiteral(".zip"),
                             slot.zipPackage, slot.plainPackage, QStringLiteral("project")});
        // The library item stays in the job without a staged copy so that an
        // old library backup does not outlive a project that lost its library.
        const QString stagedLibrary = hasLibrary ? copies[1].destination : QString();
        zipJob.items.append({slot.libraryPath, stagedLibrary,
                             stagedLibrary.isEmpty() ? QString() : stagedLibrary + QStringLiteral(".zip"),
                             slot.zipLibrary, slot.plainLibrary, QStringLiteral("library")});
        scopedAccess = false; // the job ends it
        job = zipJob;
    } else {
        // All copies are complete by now. A failed swap is logged, and the loop still goes on to
        // the library.
        for (const Copy& copy : copies) {
            const QString finalPath = copy.source == slot.packagePath ? slot.plainPackage : slot.plainLibrary;
            QString error;
            if (!installItem(copy.destination, finalPath, trash, &error))
                platform::logLine(kLogTag, QStringLiteral("Unable to copy \"%1\" to \"%2\": %3")
                                               .arg(friendly(copy.source), friendly(finalPath), error));
        }
        // Otherwise the new package would lie beside a library from an earlier backup.
        if (!hasLibrary)
            removeFileAtURLAttemptTrashFirst(QUrl::fromLocalFile(slot.plainLibrary), trash);
        endAccess();
    }

    // In zip mode the time covers only the copying into the staging folder, since zipping is still
    // to come. Nanoseconds are shown as seconds with six decimals: 1234567890 gives 1.234568.
    platform::logLine(kLogTag, QStringLiteral("Backup of \"%1\" to \"%2\" completed in %3 seconds")
                                   .arg(friendly(path), friendly(backupFolder))
                                   .arg(static_cast<double>(stopwatch.nsecsElapsed()) / 1e9, 0, 'f', 6));
    return job;
}

// Works from the job's values alone. Each item succeeds or fails by itself, and a failure does not
// stop the next one. A job is good for one run: its staged copies are gone afterwards, and a
// second run would take that as nothing new and remove the backups.
ProjectBackupZipResult ProjectBackups::runZipJob(const ProjectBackupZipJob& job)
{
    ProjectBackupZipResult result;
    auto fail = [&](const QString& line) {
        platform::logLine(kLogTag, line);
        result.failures.append(line);
    };
    auto remove = [&](const QString& path) {
        removeFileAtURLAttemptTrashFirst(QUrl::fromLocalFile(path), job.trashOldBackup);
    };

    for (const ProjectBackupZipJob::Item& item : job.items) {
        // The path is empty when the project had no library folder as the job was made.
        if (item.stagedPath.isEmpty() || !platform::FileSystem::existsNoFollow(item.stagedPath)) {
            // Nothing new for this slot: the old backup of an item that is gone is stale.
            remove(item.finalZipPath);
            remove(item.plainCopyPath);
            continue;
        }
        QString error;
        if (platform::ZipArchive::zipItem(item.stagedPath, item.stagedZipPath, true, &error)) {
            // Frees temporary space before the next item is zipped; from here on the new backup
            // exists only as the zip.
            platform::FileSystem::removeItem(item.stagedPath);
            // The zip is brought into the backup folder under a partial name first, so the old
            // backup stays in place while a possibly slow move is under way.
            const QString partial = partialPathFor(item.finalZipPath);
            bool moved = platform::FileSystem::moveItem(item.stagedZipPath, partial, &error);
            if (moved) {
                // Stamped before the swap, because the zip's time decides when the next backup is
                // due.
                platform::FileSystem::setModificationTime(partial, hvcore::currentDateFromClock(job.clock));
                moved = installItem(partial, item.finalZipPath, job.trashOldBackup, &error);
            }
            if (moved) {
                // The plain form goes only once the zip is in place, so a failed install leaves it
                // alone.
                remove(item.plainCopyPath);
                result.writtenPaths.append(item.finalZipPath);
                platform::logLine(kLogTag, QStringLiteral("Zipped \"%1\" to \"%2\"")
                                               .arg(friendly(item.sourcePath), friendly(item.finalZipPath)));
            } else {
                fail(QStringLiteral("Unable to move %1 backup zip \"%2\" to \"%3\": %4")
                         .arg(item.label, friendly(item.stagedZipPath), friendly(item.finalZipPath), error));
            }
            continue;
        }
        // Reached when zipping failed: the staged copy is stored unzipped, so there is still a
        // current backup.
        QString copyError;
        if (copyIntoSlot(item.stagedPath, item.plainCopyPath, job.trashOldBackup, job.clock, &copyError)) {
            // The older zip goes only after the plain copy is in. For the package this also means
            // that backupProject finds no zip next time and tries again, whatever the frequency.
            remove(item.finalZipPath);
            result.writtenPaths.append(item.plainCopyPath);
        } else {
            fail(QStringLiteral("Unable to zip or copy %1 backup from \"%2\" to \"%3\": %4")
                     .arg(item.label, friendly(item.stagedPath), friendly(item.plainCopyPath), copyError));
        }
    }

    // Takes along whatever failed steps left behind, such as a zip that could not be moved.
    if (!job.stagingFolder.isEmpty())
        platform::FileSystem::removeItem(job.stagingFolder);
    // Comes last, since the work above needs the access that backupProject started and passed on.
    if (job.scopedAccessStarted)
        platform::stopAccessingSecurityScopedResource(job.backupFolder);
    return result;
}

} // namespace project
