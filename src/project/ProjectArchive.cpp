/*
 * Copies an open project into a temporary folder and delivers the copy, zipped or plain, to a
 * chosen path. The copy, the embedding of aliases and the move of an external library happen
 * inside start; a ProjectArchiveDelivery made of plain values then goes to a pool thread, which
 * zips, copies to the destination and removes the folder. The worker reports through calls queued
 * on the application object, which check that the run's object still exists. The last of them
 * shows alerts, emits `finished` and lets the object delete itself, also when nothing was
 * delivered.
 */
#include "project/ProjectArchive.h"

#include "controls/ProgressController.h"
#include "hvcore/Alerts.h"
#include "hvcore/FileHelpers.h"
#include "hvcore/PathHelpers.h"
#include "platform/FileSystem.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/TemporaryFolder.h"
#include "project/OpenProjectPackages.h"
#include "project/ProjectDocument.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/project/TXProject.h"

#include <QCoreApplication>
#include <QThreadPool>

namespace project {

namespace {

const QString kLogTag = QStringLiteral("Archive");
// One step for the temporary folder, one for the copy, one when zipping is over and two at the
// end: 1 + 1 + 1 + 2 = 5. A step added or dropped elsewhere has to change this total.
constexpr int kArchiveSteps = 5;

// Zipping and delivery run here, so tests and quitting can wait for them.
QThreadPool& archivePool()
{
    // A pool of its own, so that waiting for it waits for archives and not for unrelated work in
    // the global pool.
    static QThreadPool pool;
    return pool;
}

QString errorTitle()
{
    return platform::localizedString("Archive Creation Error");
}

// Opens the copy, embeds its aliased files and drops the search index its
// save made, since no one opens the copy here again.
bool embedAliasedAssets(const QString& copyPath)
{
    tavlocore::TXError error;
    const std::shared_ptr<tavlocore::TXProject> copy = tavlocore::TXProject::projectAtPath(copyPath, &error);
    if (!copy) {
        platform::logLine(kLogTag, QStringLiteral("Unable to open the copy %1: %2").arg(copyPath, error.localizedDescription));
        return false;
    }
    const std::shared_ptr<tavlocore::TXAssetLibrary> library = copy->assetLibrary();
    // Aliases that cannot be embedded do not stop the archive; only a copy that fails to open or
    // to save makes the result false.
    if (!library->severAliases())
        platform::logLine(kLogTag, QStringLiteral("Some aliased assets of %1 stay aliases").arg(copyPath));
    const bool saved = copy->saveOnSuccessClearEdits(true, &error);
    if (!saved)
        platform::logLine(kLogTag, QStringLiteral("Unable to save the copy %1: %2").arg(copyPath, error.localizedDescription));
    // Has to follow the save, which would otherwise put the index back, and runs after a failed
    // save as well.
    library->removeSearchKitIndex();
    copy->close();
    return saved;
}

// The package names where its library lies: moving the folder alone would
// leave a package that still looks beside itself for it.
bool takeExternalLibraryInside(const QString& copyPath, const QString& libraryPath)
{
    const QString innerPath = hvcore::stringByAppendingPathComponent(copyPath, QStringLiteral("Library"));
    tavlocore::TXError error;
    const std::shared_ptr<tavlocore::TXProject> copy = tavlocore::TXProject::projectAtPath(copyPath, &error);
    // An unopened copy short-circuits to false, and both calls report into the same `error`, so
    // the one log line below serves either failure. An opened copy is closed in both cases.
    const bool moved = copy && copy->setUseExternalAssetLibraryFolder(false, &error);
    if (copy)
        copy->close();
    if (!moved)
        platform::logLine(kLogTag, QStringLiteral("Unable to move external asset library folder from \"%1\" into \"%2\": %3")
                                       .arg(hvcore::stringByAbbreviatingWithTildeInPath(libraryPath),
                                            hvcore::stringByAbbreviatingWithTildeInPath(innerPath),
                                            error.localizedDescription));
    return moved;
}

} // namespace

// Splits the chosen path before ".zip" is added. "/a/Plan.tavlo" with zip gives the path
// "/a/Plan.tavlo.zip", the base "Plan" and the extension "tavlo.zip", so a numbered name becomes
// "Plan 2.tavlo.zip" and not "Plan.tavlo 2.zip".
ProjectArchiveTarget ProjectArchiveTarget::fromChosenPath(const QString& chosen, bool zip)
{
    ProjectArchiveTarget target;
    target.path = chosen;
    target.baseName = hvcore::fileNameOnly(chosen);
    target.extension = hvcore::pathExtension(chosen);
    if (zip) {
        target.path += QStringLiteral(".zip");
        // Without an extension the result is just "zip"; adding ".zip" to an empty string would
        // give a double dot in numbered names.
        target.extension = target.extension.isEmpty() ? QStringLiteral("zip") : target.extension + QStringLiteral(".zip");
    }
    return target;
}

QString ProjectArchiveTarget::destinationPath(bool numbered) const
{
    if (!numbered || !platform::FileSystem::existsNoFollow(path))
        return path;
    const QString folder = hvcore::stringByDeletingLastPathComponent(path);
    // The taken name counts as the first, so numbering starts at 2. With "Plan 2.tavlo" there and
    // "Plan 3.tavlo" free the result is the latter; a gap in the numbers is used again.
    for (int number = 2;; ++number) {
        const QString candidate = hvcore::stringByAppendingPathComponent(
            folder, QStringLiteral("%1 %2.%3").arg(baseName).arg(number).arg(extension));
        if (!platform::FileSystem::existsNoFollow(candidate))
            return candidate;
    }
}

ProjectArchiveDelivery::Result ProjectArchiveDelivery::run(const std::function<void()>& copying) const
{
    Result result;
    // What will be delivered: the copied package, unless a successful zip takes its place.
    QString item = copyPath;
    QString problem;
    if (deliver && zip) {
        if (hvcore::createZipFileAtPathWithContentsOfDirectory(zipPath, copyPath, &problem)) {
            item = zipPath;
        } else {
            // A failed zip ends the delivery. The plain package is not sent instead, since the
            // target's name already ends in ".zip".
            result.zipFailed = true;
            platform::logLine(kLogTag, QStringLiteral("Unable to zip %1: %2").arg(copyPath, problem));
        }
    }
    // Called even when nothing was zipped or will be delivered, so the progress step is counted in
    // each run.
    if (copying)
        copying();
    if (deliver && !result.zipFailed) {
        // The free name is looked for only now, so an item that appeared during the zipping is
        // taken into account.
        const QString destination = target.destinationPath(numbered);
        // A hit means that the destination touches an open project. The `||` below then skips the
        // copy altogether, and the run counts as a failed copy.
        const QString openPackage = openPackageAtTarget(destination, protectedPaths);
        if (!openPackage.isEmpty() || !hvcore::copyPathExToPath(item, destination, &problem)) {
            result.copyFailed = true;
            platform::logLine(kLogTag, QStringLiteral("Unable to copy %1 to %2: %3")
                                           .arg(item, destination,
                                                openPackage.isEmpty()
                                                    ? problem
                                                    : QStringLiteral("the open project %1 is there").arg(openPackage)));
        } else {
            // Set on success only; deliveryFinished reads a non-empty destination as delivered.
            result.destination = destination;
        }
    }
    // Runs after every outcome above. A folder that cannot be removed is logged and does not
    // change the result.
    if (!temporaryFolder.isEmpty() && !platform::FileSystem::removeItem(temporaryFolder, &problem))
        platform::logLine(kLogTag, QStringLiteral("Unable to remove %1: %2").arg(temporaryFolder, problem));
    return result;
}

ProjectArchive::ProjectArchive(QObject* parent)
    : QObject(parent), m_progress(new controls::ProgressController(this))
{
}

// Returns before `finished` can be emitted, as that waits for the event loop, so the caller has
// time to connect to the signal.
ProjectArchive* ProjectArchive::start(ProjectDocument* document, const QString& chosenPath,
                                      const ProjectArchiveOptions& options, QObject* parent)
{
    auto* archive = new ProjectArchive(parent);
    controls::ProgressController* progress = archive->m_progress;
    progress->setTitle(platform::localizedString("Creating archive..."));
    progress->setMessage(QString());
    // No later step looks for a cancel, so the button is off.
    progress->setCancelEnabled(false);
    progress->setStepsToComplete(kArchiveSteps);
    progress->showWindow();

    ProjectArchiveDelivery delivery;
    delivery.target = ProjectArchiveTarget::fromChosenPath(chosenPath, options.zip);
    delivery.zip = options.zip;
    // A wish to replace wins over numbering. Otherwise zipped and sandboxed runs get a numbered
    // name when needed, and a plain run outside the sandbox uses the chosen path as it stands.
    delivery.numbered = (options.sandboxed || options.zip) && !options.replaceExisting;
    // Collected here as strings, so the worker does not have to touch any document.
    delivery.protectedPaths = openProjectPackagePaths();
    if (document && !delivery.protectedPaths.contains(document->currentFilePath()))
        delivery.protectedPaths.append(document->currentFilePath());
    QString problem;
    delivery.temporaryFolder =
        platform::TemporaryFolder::createUniqueFolder(QStringLiteral("Tavlo Archive XXXXXX"), &problem);
    // The run goes on without a folder: makeCopy fails on the empty path and shows its alert, and
    // the usual ending still closes the progress window.
    if (delivery.temporaryFolder.isEmpty())
        platform::logLine(kLogTag, QStringLiteral("No temporary folder for the archive: %1").arg(problem));
    // The copy keeps the package's own name, so the zip unpacks to a project.
    delivery.copyPath =
        hvcore::stringByAppendingPathComponent(delivery.temporaryFolder, hvcore::lastPathComponent(chosenPath));
    delivery.zipPath = delivery.copyPath + QStringLiteral(".zip");
    progress->incrementStepsCompleted();

    // Has to be set before the worker's lambda below takes its own copy of `delivery`.
    delivery.deliver = archive->makeCopy(document, options, delivery);
    if (delivery.deliver)
        progress->setMessage(options.zip ? platform::localizedString("Zipping archive...")
                                         : platform::localizedString("Copying archive to destination..."));

    // The parent may delete the run while the worker is busy. The worker only passes this pointer
    // along; it is tested inside the queued calls on the main thread.
    const QPointer<ProjectArchive> self(archive);
    const bool zipping = delivery.deliver && options.zip;
    // Started even when nothing is to be delivered, since the worker also removes the temporary
    // folder and brings about `finished`.
    archivePool().start([delivery, self, zipping] {
        const ProjectArchiveDelivery::Result result = delivery.run([self, zipping] {
            // The application object receives the call because the archive itself may be gone by
            // then. A queued call runs on the main thread and does not hold up the worker.
            QMetaObject::invokeMethod(
                qApp,
                [self, zipping] {
                    if (!self)
                        return;
                    if (zipping)
                        self->m_progress->setMessage(platform::localizedString("Copying archive to destination..."));
                    self->m_progress->incrementStepsCompleted();
                },
                Qt::QueuedConnection);
        });
        // Queued from the same thread to the same receiver as the progress call, so it arrives
        // after it.
        QMetaObject::invokeMethod(
            qApp,
            [self, result] {
                if (self)
                    self->deliveryFinished(result);
            },
            Qt::QueuedConnection);
    });
    return archive;
}

bool ProjectArchive::makeCopy(ProjectDocument* document, const ProjectArchiveOptions& options,
                              ProjectArchiveDelivery& delivery)
{
    // A missing document, a missing folder and a failed write all end in the same alert below.
    bool saved = document && !delivery.temporaryFolder.isEmpty()
                 && document->writeArchiveCopyToPath(delivery.copyPath);
    if (saved && options.embed)
        saved = embedAliasedAssets(delivery.copyPath);
    if (!saved)
        hvcore::HVRunCriticalAlert(errorTitle(), platform::localizedString("Unable to save copy of project to "
                                                                           "temporary folder for archiving."));
    // Counted before the early return, so that a failed copy fills the progress bar to its end
    // too.
    m_progress->incrementStepsCompleted();
    if (!saved)
        return false;

    // Looks beside the temporary copy, not beside the open project. No folder there means nothing
    // to move; one that cannot be moved inside holds the delivery back, as the archive would lack
    // its library.
    const QString library = tavlocore::TXProject::pathForExternalAssetLibraryFolderForProjectAtPath(delivery.copyPath);
    return !platform::FileSystem::isDirectory(library) || takeExternalLibraryInside(delivery.copyPath, library);
}

// Shows one alert at most: a failed zip skips the copy, so both flags are never set together. With
// neither flag and an empty destination, makeCopy has already stopped the delivery.
void ProjectArchive::deliveryFinished(const ProjectArchiveDelivery::Result& result)
{
    if (result.zipFailed)
        hvcore::HVRunWarningAlert(errorTitle(), platform::localizedString("Unable to zip archive."));
    if (result.copyFailed)
        hvcore::HVRunCriticalAlert(errorTitle(), platform::localizedString("Unable to copy archive to destination."));
    m_progress->incrementStepsCompletedBy(2);
    m_progress->hideWindow();
    // Slots can still use the object during the signal, because deleteLater waits for the event
    // loop.
    emit finished(!result.destination.isEmpty(), result.destination);
    deleteLater();
}

// Blocking the main thread here cannot lock up, since workers queue their calls and do not wait
// for them. The results themselves arrive only when events are processed again.
void ProjectArchive::waitForWorkers()
{
    archivePool().waitForDone();
}

} // namespace project
