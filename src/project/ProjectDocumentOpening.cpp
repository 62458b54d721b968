/*
 * Opens a project package in stages, each of which may put a question to the user or end the open.
 * One OpeningState passes through the checks for password, version, lockfile and upgrade, and what
 * they store there, above all readOnlyRequest and upgrade, steers the later ones, so their order
 * matters. Only then is the project loaded, looked over for damage, saved again if it was
 * upgraded, and given its lockfile. Questions run on the main thread and exchange a record map:
 * the stage fills in the facts and the handler adds its result.
 */
#include "project/ProjectDocument.h"

#include "controls/ProgressController.h"
#include "hvcore/PathHelpers.h"
#include "hvcore/Version.h"
#include "platform/FileSystem.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/RunLoop.h"
#include "platform/Trash.h"
#include "project/BriefDocumentMigration.h"
#include "project/ProjectDocumentServices.h"
#include "project/ProjectLockfile.h"
#include "tavlocore/package/TXPackageFormat.h"
#include "tavlocore/package/TXPackageStore.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <sys/stat.h>
#include <unistd.h>

namespace project {

// What one open has found out so far. It lives on the stack of readFromURLOfType, so nothing
// carries over to the next open. Either of locked, from the file permissions, and readOnlyRequest,
// from the repository or an answer, makes the project read-only; only the second changes along the
// way.
struct ProjectDocument::OpeningState {
    QUrl url;
    QString path;
    bool locked = false;
    QString repository;
    bool personal = false;
    bool readOnlyRequest = false;
    // 0 opens the package as it is, 1 converts it, and 2 is a newer format that is refused. The
    // unreadable value is dealt with before checkUpgrade, which sets 1 back to 0 when the user
    // chooses to view only.
    int upgrade = 0;
    int formatVersion = 0;
    // The default lies below any real major version, so a package that yields none raises no
    // question in checkNewerEditedVersion.
    int lastEditedMajorVersion = -1;
    QString password;
    // Where the package's archive went in the Trash; makeUpgradeArchives fills it in and the
    // message at the end of an upgrade uses it.
    QString archivePath;
    // The lockfile the user chose full access over: when it cannot be
    // removed, it is not asked about a second time.
    std::optional<QVariantMap> lockfileTakenOver;
};

namespace {

// Ends an open that the user cancelled or has already been told about, so it carries no text.
platform::Error cancelledError()
{
    return platform::Error::make(platform::kCocoaErrorDomain, platform::kUserCancelledError, QString());
}

// A package without write permission counts as locked and opens read-only;
// the permission bits decide even for a user whom access() would let write.
bool isPackageLocked(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    // A failed stat, as for a missing package, does not count as locked; the steps that read the
    // package deal with it.
    if (::stat(name.constData(), &status) != 0)
        return false;
    // Both tests are needed. Mode 0555 is locked by the first even for root; mode 0755 owned by
    // another user passes the first, but access() refuses the write.
    return (status.st_mode & S_IWUSR) == 0 || ::access(name.constData(), W_OK) != 0;
}

// Holds the replacement archiver for all documents. It is empty until setUpgradeArchiver fills it,
// and makeUpgradeArchives then falls back on archiveOriginalToTrash. The reference lets the setter
// assign to it.
ProjectDocument::UpgradeArchiver& upgradeArchiver()
{
    static ProjectDocument::UpgradeArchiver archiver;
    return archiver;
}

QString abbreviated(const QString& path)
{
    return hvcore::stringByAbbreviatingWithTildeInPath(path);
}

// The package and its external library zipped as the store archives them,
// then moved to the Trash; `trashedPath` names the package's archive there.
bool archiveOriginalToTrash(const QString& path, QString* trashedPath, QString* failure)
{
    QString archive;
    QString libraryArchive;
    tavlocore::TXError error;
    if (!tavlocore::TXPackageStore::archiveOriginal(path, &archive, &libraryArchive, &error)) {
        *failure = error.localizedDescription;
        return false;
    }
    bool trashed = true;
    for (const QString& zip : {archive, libraryArchive}) {
        // An empty path means that no such archive was made.
        if (zip.isEmpty())
            continue;
        // After one failure no further archive is trashed, but the loop goes on so that each
        // temporary folder is still removed. Only the package's own archive reports its place in
        // the Trash.
        if (trashed)
            trashed = platform::trashItem(zip, zip == archive ? trashedPath : nullptr, failure);
        // The private folder the archive was made in goes either way.
        platform::FileSystem::removeItem(QFileInfo(zip).absolutePath());
    }
    return trashed;
}

} // namespace

void ProjectDocument::setUpgradeArchiver(UpgradeArchiver archiver)
{
    // Applies to every document from now on, so set it while no open is running. An empty function
    // brings back the built-in archiving.
    upgradeArchiver() = std::move(archiver);
}

void ProjectDocument::onMainThread(const std::function<void()>& work)
{
    // Waits until the work is done. Callers rely on this: they pass lambdas that hold local
    // records by reference and read the answer right afterwards.
    platform::RunLoop::main().performOnMainThreadSync(work);
}

// May run away from the main thread, hence the onMainThread calls and the change of thread near
// the end. m_project is assigned only after a successful load and is reset if the lockfile step is
// cancelled, so a failed open leaves no newly loaded project behind.
bool ProjectDocument::readFromURLOfType(const QUrl& url, const QString&, platform::Error* error)
{
    OpeningState state;
    state.url = url;
    state.path = QDir::cleanPath(url.toLocalFile());
    const QString name = hvcore::fileNameOnly(state.path);
    state.locked = isPackageLocked(state.path);
    auto& repositories = ProjectDocumentServices::repositories();

    // State 1 is an external library, and -1, tested further down, a missing one. The test comes
    // before the password, so nobody types one for a project that cannot load here.
    if (tavlocore::TXProject::isFolderContainingFileSandboxRestricted(state.path)
        && tavlocore::TXProject::projectAssetLibraryStateForProjectAtPath(state.path) == 1) {
        const QString message =
            platform::localizedString("Tavlo cannot load the project \"%1\" due to sandboxing restrictions.").arg(name)
            + QStringLiteral("\n\n")
            + platform::localizedString("External asset libraries are only supported for projects located in the "
                                        "default projects folder as specified in Tavlo's Settings.")
            + QStringLiteral("\n\n")
            + platform::localizedString("You can move the project to your projects folder then reopen to alleviate "
                                        "this restriction.");
        showErrorMessage(platform::localizedString("Project Load Error"), message);
        platform::logLine(QString(), message);
        // Told already: whoever asked for the open says nothing more.
        if (error)
            *error = cancelledError();
        return false;
    }

    // The password must be known first, since both the version check and the load are given it.
    if (!checkPassword(state, error))
        return false;

    tavlocore::TXError versionError;
    state.upgrade = tavlocore::TXProject::projectWillRequireUpgradingAtPathWithPasswordFormatVersionLastEditedMajorVersion(
        state.path, state.password, &state.formatVersion, &state.lastEditedMajorVersion, &versionError);
    // An empty repository path means the project lies outside any repository. Bundled and external
    // repositories are opened read-only from the start, while a personal one stays writable.
    state.repository = repositories.repositoryPathContainingFile(state.path);
    state.personal = repositories.isPersonalRepository(state.repository);
    state.readOnlyRequest =
        repositories.isBundledRepository(state.repository) || repositories.isExternalRepository(state.repository);
    // A package that cannot be read is reported before anything is asked
    // about it: neither its lockfile nor an upgrade is worth a question.
    if (state.upgrade == tavlocore::kTXPackageUpgradeUnreadable) {
        reportUnreadablePackage(state, versionError, error);
        return false;
    }

    // A project that opens read-only anyway needs no question about its lockfile. This runs before
    // checkUpgrade because a Read Only answer sets readOnlyRequest, and checkUpgrade then refuses
    // to convert the package.
    if (!state.locked && !state.readOnlyRequest && !checkLockfile(state)) {
        if (error)
            *error = cancelledError();
        return false;
    }
    if (!checkUpgrade(state, error))
        return false;
    // Follows checkUpgrade because an answer to view only sets readOnlyRequest there, which makes
    // this question needless.
    if (!checkNewerEditedVersion(state, error))
        return false;

    const bool inRepository = !state.repository.isEmpty();
    if (!inRepository) {
        onMainThread([this] { setupProgressController(); });
        if (m_hasPrivateProgressController && m_progressController) {
            controls::ProgressController* progress = m_progressController;
            onMainThread([progress, name] {
                progress->setTitle(platform::localizedString("Opening %1...").arg(name));
                progress->setMessage(platform::localizedString("Loading project..."));
                progress->setCancelEnabled(false);
                // One step is for getting ready and one for the load. An upgrade adds two, for the
                // archives and the save: the count goes from 2 to 4, and the steps complete in the
                // order ready, archives, load, save.
                progress->setStepsToComplete(2);
                progress->showWindow();
            });
            progress->incrementStepsCompleted();
        }
    }
    // Every return after this point has to call it, or the progress window would stay on screen.
    const auto hidePrivateProgress = [this] {
        if (m_hasPrivateProgressController && m_progressController) {
            controls::ProgressController* progress = m_progressController;
            onMainThread([progress] { progress->hideWindow(); });
        }
    };

    if (state.upgrade == 1 && !makeUpgradeArchives(state)) {
        hidePrivateProgress();
        if (error)
            *error = cancelledError();
        return false;
    }

    // An upgrade has its archive in the Trash already, and a package opened by request as
    // read-only is not backed up. The backup is begun before the load, so it is taken from the
    // package as it was found.
    if (!state.readOnlyRequest && state.upgrade == 0 && !inRepository
        && !tavlocore::TXProject::isValidUntitledFileName(state.path))
        backupProject(QUrl::fromLocalFile(state.path));

    if (state.upgrade == 1 && m_progressController)
        m_progressController->setMessage(platform::localizedString("Upgrading project..."));
    std::shared_ptr<tavlocore::TXProject> loaded;
    if (state.upgrade == 0 && tavlocore::TXProject::projectAssetLibraryStateForProjectAtPath(state.path) == -1) {
        const QString message =
            platform::localizedString("Tavlo cannot find this project's asset library folder which should either be "
                                      "named \"Library\" within the project file package or named \"%1.tavloLibrary\" "
                                      "and located in the same folder as \"%2\".")
                .arg(name, abbreviated(state.path));
        // Whoever asked for the open shows it: the one alert of a damaged package.
        if (error)
            *error = platform::Error::make(tavlocore::kTXPackageErrorDomain, tavlocore::kTXPackageErrorLibraryMissing,
                                           message);
        platform::logLine(QString(), QStringLiteral("Tavlo cannot find \"%1\"'s asset library folder").arg(state.path));
    } else {
        // Announced just before the load, and only for projects outside repositories.
        if (!inRepository)
            if (auto* services = ProjectDocumentServices::shared())
                onMainThread([services, url] { services->projectWillOpenAtURL(url); });
        tavlocore::TXError loadError;
        loaded = tavlocore::TXProject::projectAtPathWithPasswordReadOnly(state.path, state.password,
                                                                         state.readOnlyRequest, &loadError);
        if (!loaded) {
            platform::logLine(QString(), QStringLiteral("Unable to open the project at %1: %2")
                                             .arg(state.path, loadError.localizedDescription));
            if (error)
                *error = loadError;
        }
    }
    if (m_hasPrivateProgressController && m_progressController)
        m_progressController->incrementStepsCompleted();
    // Both ways of ending up without a project have filled in the error above.
    if (!loaded) {
        hidePrivateProgress();
        return false;
    }
    m_project = std::move(loaded);
    // Must come before setReadOnly and claimLockfile below, since the user's answer about damage
    // may still set readOnlyRequest.
    checkDamage(state);

    if (state.upgrade == 1) {
        // The brief document is put into the project before the save, so that the upgraded package
        // is written with it.
        embedBriefDocumentOfPackage(*m_project, state.path, state.password);
        m_project->setEdited(true);
        if (m_progressController)
            m_progressController->setMessage(platform::localizedString("Saving upgraded project..."));
        // A failed write is logged and does not end the open: the project is loaded, and the
        // archive of its original is in the Trash.
        if (!writeSafelyToURLOfTypeForSaveOperation(url, fileType(), platform::SaveOperationType::Save, nullptr))
            platform::logLine(QString(), QStringLiteral("Unable to write upgraded project to %1").arg(url.toString()));
        if (m_progressController)
            m_progressController->incrementStepsCompleted();
    }
    // The load was told of readOnlyRequest only. The locked state, and anything checkDamage has
    // added since, take effect here.
    m_project->setReadOnly(state.locked || state.readOnlyRequest);
    // Another opener may have made its lockfile since the check above; the
    // one that loses the exclusive create is asked like any other.
    if (!claimLockfile(state)) {
        // The project is already loaded at this point, so a cancelled open has to close and drop
        // it again.
        hidePrivateProgress();
        m_project->close();
        m_project.reset();
        if (error)
            *error = cancelledError();
        return false;
    }
    restorePrintInfo();
    hidePrivateProgress();

    // The project goes to the thread that will use it.
    if (QCoreApplication* application = QCoreApplication::instance();
        application && QThread::currentThread() != application->thread())
        m_project->moveToThread(application->thread());

    // A project in a personal repository is upgraded without a question, and so without this
    // message too.
    if (state.upgrade == 1 && !inRepository) {
        const QString message = platform::localizedString("The Tavlo project \"%1\" has been upgraded. A zipped "
                                                          "archive of the original project has been placed in the "
                                                          "Trash.")
                                    .arg(name);
        const QString archive = state.archivePath;
        onMainThread([this, archive, message] { showUpgradeCompletedMessage(archive, message); });
    }
    // Comes last, when the read-only state is settled, the lockfile is dealt with and the project
    // belongs to the application's thread.
    onMainThread([this] { projectDidLoad(); });
    return true;
}

bool ProjectDocument::checkPassword(OpeningState& state, platform::Error* error)
{
    // The password then stays empty and is passed on like that.
    if (!tavlocore::TXProject::projectRequiresPasswordAtPath(state.path))
        return true;
    // The result starts as false, so a handler that ends without an answer counts as a cancel.
    QVariantMap record{{QStringLiteral("url"), state.url}, {QStringLiteral("result"), false}};
    onMainThread([this, &record] { verifyPasswordBeforeOpeningProject(record); });
    if (!record.value(QStringLiteral("result")).toBool()) {
        if (error)
            *error = cancelledError();
        return false;
    }
    state.password = record.value(QStringLiteral("password")).toString();
    return true;
}

// Returns false only when the open should end. Otherwise the outcome is in the state:
// readOnlyRequest after a Read Only answer, lockfileTakenOver after a takeover.
bool ProjectDocument::checkLockfile(OpeningState& state)
{
    const std::optional<QVariantMap> record = ProjectLockfile::lockfileParametersForProjectAtURL(state.url);
    if (!record)
        return true;
    // Left behind by this user's own program that ended without closing
    // the project: there is nobody to ask about.
    if (ProjectLockfile::isAbandonedLockfileOfCurrentUser(*record)
        && ProjectLockfile::takeOverLockfileForProjectAtURL(state.url, *record)
               == ProjectLockfile::TakeOverResult::TakenOver) {
        platform::logLine(QStringLiteral("Lockfile"),
                          QStringLiteral("%1 was left by an earlier run that ended; taken over").arg(state.url.toLocalFile()));
        state.lockfileTakenOver = *record;
        return true;
    }
    // An abandoned lockfile that could not be taken over ends up here as well, so the user decides
    // about it.
    switch (askAboutLockfileHolder(state, state.url, *record)) {
    case LockfileAnswer::Cancel:
        return false;
    case LockfileAnswer::ReadOnly:
        state.readOnlyRequest = true;
        return true;
    case LockfileAnswer::FullAccess:
        return true;
    }
    return false;
}

// Asks until the answer fits the lockfile that is really there. If the user allows full access
// over holder A but B has replaced it meanwhile, the takeover reports changed hands, B is read,
// and the question is put again about B.
ProjectDocument::LockfileAnswer ProjectDocument::askAboutLockfileHolder(OpeningState& state, const QUrl& packageURL,
                                                                         QVariantMap holder)
{
    for (;;) {
        // The handler writes its result into a copy. The holder itself stays as it was read,
        // because the takeover and the later isSameHolder test compare it with the lockfile.
        QVariantMap asked = holder;
        onMainThread([this, &asked] { handleLockfileBeforeOpeningProject(asked); });
        // 0 cancels, 2 is read-only and any other number is full access. A missing result also
        // converts to 0, so it cancels.
        const int answer = asked.value(QStringLiteral("result")).toInt();
        if (answer == 0)
            return LockfileAnswer::Cancel;
        if (answer == 2)
            return LockfileAnswer::ReadOnly;
        // Full access takes over only the lockfile the user was shown; one
        // that changed hands meanwhile is asked about in its turn.
        if (ProjectLockfile::takeOverLockfileForProjectAtURL(packageURL, holder)
            != ProjectLockfile::TakeOverResult::ChangedHands) {
            // Reached even when the lockfile could not be removed; claimLockfile then recognises
            // this holder and does not ask again.
            state.lockfileTakenOver = holder;
            return LockfileAnswer::FullAccess;
        }
        const std::optional<QVariantMap> next = ProjectLockfile::lockfileParametersForProjectAtURL(packageURL);
        // The lockfile has vanished since the question, so no holder is left to take over from or
        // to remember.
        if (!next)
            return LockfileAnswer::FullAccess;
        holder = *next;
    }
}

// Needs a loaded project. True lets the open go on, perhaps read-only by now; false means that the
// user cancelled.
bool ProjectDocument::claimLockfile(OpeningState& state)
{
    // As the document writes its own lockfile once the project has loaded.
    const QUrl packageURL = currentFileURL();
    // No lockfile is made for a project that is read-only, that does not use one, or that lies in
    // a repository.
    if (isReadOnly() || !m_project->useLockfileResult()
        || !ProjectDocumentServices::repositories().repositoryPathContainingFile(currentFilePath()).isEmpty())
        return true;
    // A lockfile that vanishes between the create and the reading is made
    // again; one that keeps doing so belongs to no one who can be named.
    constexpr int kUnreadableHolderAttempts = 3;
    int unreadable = 0;
    for (;;) {
        // A lockfile that cannot be written simply does not exist.
        if (ProjectLockfile::createLockfileForProjectAtURL(packageURL) != ProjectLockfile::CreateResult::HeldByOther)
            return true;
        const std::optional<QVariantMap> holder = ProjectLockfile::lockfileParametersForProjectAtURL(packageURL);
        if (!holder) {
            // The first and second unreadable holder lead to another try; the third makes the
            // count 3 and the project opens read-only. A readable holder in between does not reset
            // the count.
            if (++unreadable < kUnreadableHolderAttempts)
                continue;
            platform::logLine(QString(), QStringLiteral("Another opener keeps the lockfile of %1; opened read-only")
                                             .arg(packageURL.toLocalFile()));
            m_project->setReadOnly(true);
            return true;
        }
        // The user has already allowed full access over this very holder, so the open goes on
        // without a lockfile of its own.
        if (state.lockfileTakenOver && ProjectLockfile::isSameHolder(*state.lockfileTakenOver, *holder))
            return true;
        switch (askAboutLockfileHolder(state, packageURL, *holder)) {
        case LockfileAnswer::Cancel:
            return false;
        case LockfileAnswer::ReadOnly:
            m_project->setReadOnly(true);
            return true;
        case LockfileAnswer::FullAccess:
            // Leaves only the switch, so the loop tries the create again. If the old lockfile
            // could not be removed, the next round meets the same holder and ends at the test
            // above.
            break;
        }
    }
}

void ProjectDocument::reportUnreadablePackage(const OpeningState& state, const platform::Error& problem,
                                              platform::Error* error)
{
    // Trouble in a repository that is not personal is only logged, with a different line for a
    // missing package than for an unreadable one; the caller's error is left untouched.
    if (!state.repository.isEmpty() && !state.personal) {
        platform::logLine(
            QString(),
            platform::FileSystem::exists(state.path)
                ? QStringLiteral("Cannot load non-personal repository project at %1: unable to read its version "
                                 "information.")
                      .arg(state.path)
                : QStringLiteral("Cannot load non-personal repository project at %1: the project is missing or "
                                 "inaccessible (%2). Check the configured repository path in Tavlo Settings.")
                      .arg(state.path, platform::localizedString("No such file or folder")));
        return;
    }
    platform::logLine(QString(), QStringLiteral("Tavlo can't load the project version information at %1: %2")
                                     .arg(state.path, problem.localizedDescription));
    // Whoever asked for the open shows its error, so an alert here would be
    // a second one; what is wrong with the package goes into that error.
    if (error)
        *error = problem;
}

// Decides whether a package in another format may go on. True with upgrade still 1 means that it
// will be converted; true with upgrade set to 0 means that it is opened for viewing.
bool ProjectDocument::checkUpgrade(OpeningState& state, platform::Error* error)
{
    if (state.upgrade == 0)
        return true;
    if (!state.repository.isEmpty() && !state.personal) {
        QString line;
        switch (state.upgrade) {
        case 2:
            line = QStringLiteral("Cannot load non-personal repository project at %1: its format is newer than this "
                                  "version of Tavlo supports.")
                       .arg(state.path);
            break;
        default:
            line = QStringLiteral("Cannot load non-personal repository project at %1: it requires an upgrade, but "
                                  "only personal repositories can be upgraded automatically.")
                       .arg(state.path);
            break;
        }
        platform::logLine(QString(), line);
        return false;
    }
    const QString title = platform::localizedString("Project Load Error");
    if (state.upgrade == 2) {
        const QString message = platform::localizedString("Tavlo %1 cannot open the project \"%2\" because it was "
                                                          "created with a newer version of Tavlo.")
                                    .arg(hvcore::applicationVersion(), abbreviated(state.path));
        onMainThread([this, title, message] { showErrorMessage(title, message); });
        platform::logLine(QString(), message);
        if (error)
            *error = cancelledError();
        return false;
    }
    // Converting means writing the package anew, which read-only access rules out. This also
    // catches a user who has just answered Read Only about the lockfile.
    if (state.locked || state.readOnlyRequest) {
        const QString message =
            platform::localizedString("Tavlo cannot upgrade a read-only project \"%1\".").arg(abbreviated(state.path));
        onMainThread([this, title, message] { showErrorMessage(title, message); });
        platform::logLine(QString(),
                          QStringLiteral("Tavlo can't upgrade the project at %1 because of read-only access").arg(state.path));
        if (error)
            *error = cancelledError();
        return false;
    }
    // Personal repositories are converted without asking; makeUpgradeArchives still archives the
    // original first.
    if (state.personal)
        return true;
    QVariantMap record{{QStringLiteral("url"), state.url}, {QStringLiteral("formatVersion"), state.formatVersion}};
    onMainThread([this, &record] { verifyUpgradeBeforeOpeningProject(record); });
    switch (record.value(QStringLiteral("result")).toInt()) {
    case kUpgradeProjectAnswer:
        return true;
    case kViewOnlyAnswer:
        // With upgrade at 0 the later steps treat the package as current: no archives are made and
        // nothing is saved back.
        state.upgrade = 0;
        state.readOnlyRequest = true;
        return true;
    default:
        if (error)
            *error = cancelledError();
        return false;
    }
}

bool ProjectDocument::checkNewerEditedVersion(OpeningState& state, platform::Error* error)
{
    // Only a project that could be written over is worth the question. If this program's major
    // version is 3, a project last edited by 4 is asked about, while 3, 2 or an unknown -1 passes.
    if (state.upgrade != 0 || state.locked || state.readOnlyRequest
        || state.lastEditedMajorVersion <= int(hvcore::majorVersion()))
        return true;
    QVariantMap record{{QStringLiteral("url"), state.url},
                       {QStringLiteral("editedVersion"), state.lastEditedMajorVersion}};
    onMainThread([this, &record] { verifyNewerEditedVersionBeforeOpeningProject(record); });
    // The same constant as in the upgrade question here means to go on; any other answer cancels
    // the open.
    if (record.value(QStringLiteral("result")).toInt() == kUpgradeProjectAnswer)
        return true;
    if (error)
        *error = cancelledError();
    return false;
}

bool ProjectDocument::makeUpgradeArchives(OpeningState& state)
{
    if (m_progressController) {
        // Added to the present total rather than set, so the steps already counted remain.
        m_progressController->setStepsToComplete(m_progressController->stepsToComplete() + 2);
        m_progressController->setMessage(platform::localizedString("Creating backup archive..."));
    }
    // The conversion cannot be undone, so it only goes ahead once the
    // archives of the original are safely in the Trash.
    QString failure;
    // An installed archiver replaces the built-in one entirely and has to keep the same terms:
    // fill in the archive path on success, and the failure text otherwise.
    const bool archived = upgradeArchiver() ? upgradeArchiver()(state.path, &state.archivePath, &failure)
                                            : archiveOriginalToTrash(state.path, &state.archivePath, &failure);
    if (m_progressController)
        m_progressController->incrementStepsCompleted();
    if (archived)
        return true;
    platform::logLine(QString(), QStringLiteral("Unable to archive %1 before upgrading it: %2").arg(state.path, failure));
    const QString message =
        platform::localizedString("Tavlo could not place an archive of the project \"%1\" in the Trash (%2), so it "
                                  "was not upgraded and not opened. The project is unchanged.")
            .arg(hvcore::fileNameOnly(state.path), failure);
    onMainThread([this, message] { showErrorMessage(platform::localizedString("Project Load Error"), message); });
    return false;
}

void ProjectDocument::checkDamage(OpeningState& state)
{
    QStringList problems;
    for (const tavlocore::TXError& problem : m_project->openingProblems())
        problems.append(problem.localizedDescription);
    // Others' repositories are read for what they hold, with nobody to ask;
    // each problem is in the log already.
    if (problems.isEmpty() || (!state.repository.isEmpty() && !state.personal))
        return;
    // An upgrade writes the package anew, its original kept in the Trash.
    const bool offersFullAccess = !state.locked && !state.readOnlyRequest && state.upgrade == 0;
    QVariantMap record{{QStringLiteral("url"), state.url},
                       {QStringLiteral("problems"), problems},
                       {QStringLiteral("offersFullAccess"), offersFullAccess}};
    onMainThread([this, &record] { tellDamageBeforeOpeningProject(record); });
    // Anything but an explicit 1 keeps the project read-only, including a record that came back
    // without a result. Where full access was not offered, the state stays as it is.
    if (offersFullAccess && record.value(QStringLiteral("result")).toInt() != 1)
        state.readOnlyRequest = true;
}

void ProjectDocument::restorePrintInfo()
{
    const QVariant stored = m_project->attributeForKey(QStringLiteral("PrintInfo"));
    // A missing attribute or one of another type leaves m_printInfo as it was, and so does data
    // that cannot be read back.
    if (stored.typeId() != QMetaType::QByteArray)
        return;
    if (const std::optional<platform::PrintInfo> info = platform::PrintInfo::printInfoFromData(stored.toByteArray()))
        m_printInfo = *info;
}

} // namespace project
