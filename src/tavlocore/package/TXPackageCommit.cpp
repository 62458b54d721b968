// The commit protocol of TXPackageStore (docs/FORMAT.md): new files and
// the new manifest under fresh names, fsync'd together once all are
// written; the manifest renamed over the old one; only then the superseded
// files go.
#include "tavlocore/package/TXPackageStore.h"

#include "tavlocore/package/TXPackageCrypto.h"
#include "tavlocore/package/TXPackageErrors.h"
#include "tavlocore/package/TXPackageFiles.h"
#include "tavlocore/package/TXPackageNames.h"
#include "tavlocore/package/TXPackageTransaction.h"

#include "platform/Localization.h"
#include "platform/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <bitset>
#include <cerrno>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tavlocore {

using packagecrypto::PackageKeys;
using packagefiles::Failure;
using packagefiles::Outcome;
using packagefiles::Status;
using packagefiles::UniqueFd;

namespace {

// Sealing needs the whole file in memory, so a source above 4 GiB (4,294,967,296 bytes) is refused
// before it is read.
constexpr qint64 kMaximumEncryptedSourceBytes = qint64(4) * 1024 * 1024 * 1024;
const QString kManifestTemporaryName = packagenames::temporaryName(kTXPackageManifestFileName);

// Plain bytes are sealed when there are keys. Stored bytes are already in their final form and are
// written as they are, which lets a library move without being decrypted. Path names a source
// file, which is copied directly when there are no keys and read into memory for sealing
// otherwise.
struct PlannedWrite {
    enum class Kind { Plain, Stored, Path } kind = Kind::Plain;
    QString logical;
    QByteArray bytes;   // plain text, or stored bytes kept as they are
    QString sourcePath;
};

// These files keep their fixed name from save to save, unlike the files in writes, whose names
// carry the generation. Replacing one therefore takes a temporary copy and a rename.
struct PlannedPlain {
    QString name;
    bool remove = false;
    QByteArray bytes;
};

struct Plan {
    std::vector<PlannedWrite> writes;
    std::vector<PlannedPlain> plainFiles;
    // A commit that lifts the password writes its summaries in the clear:
    // they go in only once the package is in the clear too, since no sweep
    // takes a plain file away from beside a sealed package.
    bool plainFilesAfterCommitPoint = false;
    // Pages of the file table whose entries the save changes: written again
    // (or dropped when they hold nothing any more).
    std::bitset<kTXPackageManifestPageCount> pages;
};

// Failed means the old manifest still stands and the new files can go. Crashed leaves the disk as
// it is. CommittedNotDurable means the new manifest is in place but a later step failed, so the
// old files must be kept.
enum class Result { Committed, Failed, Crashed, CommittedNotDurable };

// Carries out a plan against the disk; fills `next` with the new entries.
class Executor {
public:
    // The manifest is held by reference and the keys by pointer, so both must outlive the
    // executor. A failed run leaves next partly filled, which is why commit passes a copy and not
    // the store's own manifest.
    Executor(const QString& packagePath, TXPackageManifest& next, const PackageKeys* keys, packagefiles::FileIdentity manifestIdentity,
             std::function<void()> fileWritten = {})
        : m_path(packagePath), m_next(next), m_keys(keys), m_manifestIdentity(manifestIdentity)
        , m_fileWritten(std::move(fileWritten))
    {
    }

    // The lock on the package folder is held until the executor goes.
    Result run(const Plan& plan, TXError* error)
    {
        // Only a plain failure is cleaned up. When the manifest was changed elsewhere nothing has
        // been written yet, and after an interruption the files stay as they would after a real
        // crash. An error is also set for CommittedNotDurable, although the new manifest is
        // already in place.
        const Result result = execute(plan);
        if (m_changedElsewhere) {
            setError(error, packageError(kTXPackageErrorChangedElsewhere, packagenames::packageDisplayName(m_path)));
        } else if (result == Result::Failed) {
            cleanUp();
            setError(error, packageError(kTXPackageErrorWriteFailed, packagenames::packageDisplayName(m_path),
                                         m_status.describe()));
        } else if (result == Result::Crashed) {
            setError(error, packageError(kTXPackageErrorWriteFailed, packagenames::packageDisplayName(m_path),
                                         platform::localizedString("the save was interrupted")));
        } else if (result == Result::CommittedNotDurable) {
            setError(error, packageError(kTXPackageErrorWriteFailed, packagenames::packageDisplayName(m_path),
                                         m_status.describe()));
        }
        return result;
    }

    packagefiles::FileIdentity manifestIdentity() const { return m_manifestIdentity; }

private:
    struct Written {
        bool inLibrary = false;
        QString relative;
    };

    // Turns an outcome into a reason to stop; no value means that the caller goes on.
    static std::optional<Result> failed(Outcome outcome)
    {
        if (outcome == Outcome::Failed)
            return Result::Failed;
        if (outcome == Outcome::Crashed)
            return Result::Crashed;
        return std::nullopt;
    }

    int root(bool inLibrary) const { return inLibrary ? m_library.get() : m_package.get(); }

    Result execute(const Plan& plan)
    {
        m_package = packagefiles::openFolder(m_path, &m_status);
        if (!m_package.isValid())
            return Result::Failed;
        // The lock comes before the identity check. The other way round, another process could
        // commit between the check and the rename, and its manifest would be overwritten.
        if (!packagefiles::lockFolder(m_package.get(), true)) {
            m_status = Status{Failure::Io, errno};
            return Result::Failed;
        }
        // Committing over a manifest this store never read would drop the
        // other process's files from the project, or name files it removed.
        if (packagefiles::identityOf(m_package.get(), kTXPackageManifestFileName) != m_manifestIdentity) {
            m_changedElsewhere = true;
            return Result::Failed;
        }
        // The library folder is needed only when the new manifest keeps its library outside;
        // internal library files go through the package folder.
        if (m_next.externalLibrary && !openLibrary())
            return Result::Failed;

        for (const PlannedWrite& write : plan.writes) {
            if (const std::optional<Result> stop = writeFile(write))
                return *stop;
            if (m_fileWritten)
                m_fileWritten();
        }
        // The pages list the files just written, so they come after them.
        for (int page = 0; page < kTXPackageManifestPageCount; ++page) {
            if (!plan.pages.test(size_t(page)))
                continue;
            if (const std::optional<Result> stop = writePage(page))
                return *stop;
        }
        for (const PlannedPlain& plain : plan.plainFiles) {
            // Removals need no copy, and summaries due after the commit point are written there
            // instead.
            if (plain.remove || plan.plainFilesAfterCommitPoint)
                continue;
            if (const std::optional<Result> stop = writePlainCopy(plain))
                return *stop;
        }
        // The MAC covers the finished manifest, so it is computed after all files and pages have
        // been entered. Without keys it is cleared, because next began as a copy and may still
        // carry the old one.
        if (m_keys)
            m_next.mac = m_keys->manifestMac(canonicalManifestBytes(m_next));
        else
            m_next.mac.clear();
        const QByteArray manifest = serializeManifest(m_next);
        if (manifest.isEmpty()) {
            m_status = Status{Failure::Io, EINVAL};
            return Result::Failed;
        }
        // Under its temporary name the manifest names nothing yet, so its
        // fsync can wait with the files' instead of taking a round of its own.
        m_manifestTemporary = true;
        // The flag is set before the write, so cleanUp also removes a manifest that was only
        // partly written.
        if (const std::optional<Result> stop = failed(packagefiles::writeForSync(
                m_package.get(), kManifestTemporaryName, manifest, TXPackageStep::WriteManifest,
                TXPackageStep::SyncManifest, kTXPackageManifestFileName, m_pendingSyncs, &m_status)))
            return *stop;
        // The files', the manifest's and their folders' fsyncs all run
        // together here.
        if (const std::optional<Result> stop = syncTouchedFolders())
            return *stop;

        // Plain files are summaries for outside readers; they go into place
        // just before the commit point, so every failure is still reported.
        for (const PlannedPlain& plain : plan.plainFiles) {
            if (plan.plainFilesAfterCommitPoint)
                break;
            if (const std::optional<Result> stop = placePlainFile(plain))
                return *stop;
        }
        // This rename is the commit point. Until it succeeds the old manifest names only old
        // files, none of which has been touched; afterwards the new manifest names only files that
        // have been synced.
        if (const std::optional<Result> stop = failed(packagefiles::renameInFolder(
                m_package.get(), kManifestTemporaryName, kTXPackageManifestFileName, TXPackageStep::RenameManifest,
                kTXPackageManifestFileName, &m_status)))
            return *stop;
        m_manifestTemporary = false;
        // Taken again after the rename, or this store's next save would mistake its own manifest
        // for one written by another process.
        m_manifestIdentity = packagefiles::identityOf(m_package.get(), kTXPackageManifestFileName);
        if (plan.plainFilesAfterCommitPoint) {
            if (const std::optional<Result> stop = placePlainFilesAfterCommitPoint(plan))
                return *stop;
        }

        // Committed. Until this fsync is through a power cut may still bring
        // back the old manifest, which needs its files: keep them.
        QSet<QString> folders = m_plainFolders;
        // The empty name is the package folder itself, which holds the renamed manifest. It is
        // synced even when no plain file changed.
        folders.insert(QString());
        // The name is copied because the loop below shortens it. If "a/b" went with its last file,
        // "a" is tried next and then the package folder.
        for (QString folder : std::as_const(folders)) {
            UniqueFd fd = packagefiles::openFolderInside(m_package.get(), folder, &m_status);
            // A plain file's removal may have taken its emptied folders along;
            // the nearest folder still there holds the change.
            while (!fd.isValid() && m_status.failure == Failure::Missing && !folder.isEmpty()) {
                folder = packagefiles::parentOf(folder);
                fd = packagefiles::openFolderInside(m_package.get(), folder, &m_status);
            }
            const Outcome outcome = fd.isValid()
                ? packagefiles::syncFolder(fd.get(), TXPackageStep::SyncPackageFolder, folder, &m_status)
                : Outcome::Failed;
            if (outcome == Outcome::Crashed)
                return Result::Crashed;
            // The new manifest is in place but might not survive a power cut, so commit must keep
            // the superseded files.
            if (outcome == Outcome::Failed)
                return Result::CommittedNotDurable;
        }
        return Result::Committed;
    }

    bool openLibrary()
    {
        const QString libraryPath = packagenames::externalLibraryPathForPackage(m_path);
        m_library = packagefiles::openFolder(libraryPath, &m_status);
        if (m_library.isValid())
            return true;
        // Only a folder that does not exist is created; one that exists but cannot be opened is a
        // failure.
        if (m_status.failure != Failure::Missing)
            return false;
        if (::mkdir(QFile::encodeName(libraryPath).constData(), 0755) != 0) {
            m_status = Status{Failure::Io, errno};
            return false;
        }
        // Remembered for two later steps: syncTouchedFolders makes the entry in the parent folder
        // durable, and cleanUp takes the folder away again.
        m_libraryCreated = libraryPath;
        m_library = packagefiles::openFolder(libraryPath, &m_status);
        return m_library.isValid();
    }

    std::optional<Result> writeFile(const PlannedWrite& write)
    {
        // The new generation is part of the physical name, so the file lands beside the version
        // the old manifest still names and does not replace it.
        const QString physical = packagenames::physicalName(write.logical, m_next.generation);
        const packagenames::Location location = packagenames::locate(physical, m_next.externalLibrary);
        QSet<QString>& made = location.inLibrary ? m_madeInLibrary : m_madeInPackage;
        UniqueFd folder = packagefiles::openParent(root(location.inLibrary), location.relative, true, &m_status, &made);
        if (!folder.isValid())
            return Result::Failed;
        const QString leaf = packagefiles::lastComponent(location.relative);
        // Noted before anything is written, so cleanUp finds partly written files as well.
        m_written.push_back(Written{location.inLibrary, location.relative});

        TXPackageEntry entry{physical, m_next.generation, 0, {}};
        Outcome outcome = Outcome::Ok;
        // Without keys the source is hashed while it is being copied, so a large media file need
        // not fit in memory and is read only once.
        if (write.kind == PlannedWrite::Kind::Path && !m_keys) {
            packagecrypto::Hasher hasher;
            outcome = packagefiles::copyAndSync(
                write.sourcePath, folder.get(), leaf, [&](const char* data, qsizetype size) { hasher.add(data, size); },
                physical, &entry.size, &m_status);
            entry.checksum = hasher.finishHex();
        } else {
            QByteArray stored;
            if (write.kind == PlannedWrite::Kind::Stored) {
                stored = write.bytes;
            } else {
                QByteArray plain = write.bytes;
                if (write.kind == PlannedWrite::Kind::Path && !readSource(write.sourcePath, &plain))
                    return Result::Failed;
                // Sealing takes the logical name, not the physical one. A library move changes
                // only the latter, so Stored bytes can be reused under the same keys.
                stored = m_keys ? m_keys->encrypt(write.logical, plain) : plain;
            }
            outcome = packagefiles::writeForSync(folder.get(), leaf, stored, TXPackageStep::WriteFile,
                                                 TXPackageStep::SyncFile, physical, m_pendingSyncs, &m_status);
            // Size and checksum describe the bytes on disk, which are the sealed ones when there
            // are keys. The shortcut for unchanged files in commit depends on this.
            entry.size = stored.size();
            entry.checksum = packagecrypto::checksum(stored);
        }
        if (const std::optional<Result> stop = failed(outcome))
            return stop;
        // Entered only after the write has succeeded. writePage later builds its page from this
        // table, so an entry added after its page was written would be lost from it.
        m_next.files.insert(write.logical, entry);
        (location.inLibrary ? m_syncInLibrary : m_syncInPackage).insert(packagefiles::parentOf(location.relative));
        return std::nullopt;
    }

    std::optional<Result> writePage(int page)
    {
        // A page without entries gets no file, only its removal from the manifest. The old page
        // file goes with the superseded files in commit.
        if (!manifestPageHoldsEntries(m_next, page)) {
            m_next.pages.remove(page);
            return std::nullopt;
        }
        const QByteArray bytes = serializeManifestPage(m_next, page);
        if (bytes.isEmpty()) {
            m_status = Status{Failure::Io, EINVAL};
            return Result::Failed;
        }
        const QString physical = packagenames::physicalName(manifestPageName(page), m_next.generation);
        UniqueFd folder = packagefiles::openParent(m_package.get(), physical, true, &m_status, &m_madeInPackage);
        if (!folder.isValid())
            return Result::Failed;
        m_written.push_back(Written{false, physical});
        if (const std::optional<Result> stop = failed(packagefiles::writeForSync(
                folder.get(), packagefiles::lastComponent(physical), bytes, TXPackageStep::WriteManifestPage,
                TXPackageStep::SyncManifestPage, physical, m_pendingSyncs, &m_status)))
            return stop;
        // The manifest lists each page with its checksum, so the page must be final before the
        // manifest is serialized.
        m_next.pages.insert(page, TXPackageEntry{physical, m_next.generation, bytes.size(), packagecrypto::checksum(bytes)});
        m_syncInPackage.insert(packagefiles::parentOf(physical));
        return std::nullopt;
    }

    bool readSource(const QString& sourcePath, QByteArray* bytes)
    {
        QFile source(sourcePath);
        if (!source.open(QIODevice::ReadOnly)) {
            // QFile gives no errno of its own, so a code is chosen for the message: no access when
            // the file exists, no such file otherwise.
            m_status = Status{Failure::Io, QFileInfo::exists(sourcePath) ? EACCES : ENOENT};
            return false;
        }
        if (source.size() > kMaximumEncryptedSourceBytes) {
            m_status = Status{Failure::TooLarge, EFBIG};
            return false;
        }
        *bytes = source.readAll();
        // readAll returns whatever it could read, even after an error. Without this check a
        // cut-off source would be stored as if it were whole.
        if (source.error() != QFileDevice::NoError) {
            m_status = Status{Failure::Io, EIO};
            return false;
        }
        return true;
    }

    std::optional<Result> writePlainCopy(const PlannedPlain& plain)
    {
        UniqueFd folder = packagefiles::openParent(m_package.get(), plain.name, true, &m_status, &m_madeInPackage);
        if (!folder.isValid())
            return Result::Failed;
        const QString temporary = packagenames::temporaryName(plain.name);
        // Listed before the write, so that a failed copy is removed too. placePlainFile takes the
        // name off the list once the rename has used it up.
        m_plainTemporaries << temporary;
        m_syncInPackage.insert(packagefiles::parentOf(plain.name));
        return failed(packagefiles::writeForSync(folder.get(), packagefiles::lastComponent(temporary), plain.bytes,
                                                 TXPackageStep::WritePlainFile, TXPackageStep::SyncPlainFile,
                                                 plain.name, m_pendingSyncs, &m_status));
    }

    std::optional<Result> placePlainFile(const PlannedPlain& plain)
    {
        // Noted for removals as well as renames: both change the folder's entries, which execute
        // syncs after the commit point.
        m_plainFolders.insert(packagefiles::parentOf(plain.name));
        if (plain.remove) {
            // Folders emptied by the removal may go with the file, but the library folder is
            // exempt and stays even when empty.
            return failed(packagefiles::removeFile(m_package.get(), plain.name, {kTXPackageLibraryFolderName},
                                                   TXPackageStep::RenamePlainFile, &m_status));
        }
        // The folder is not created here, since writePlainCopy has already opened or made it.
        UniqueFd folder = packagefiles::openParent(m_package.get(), plain.name, false, &m_status);
        if (!folder.isValid())
            return Result::Failed;
        const QString temporary = packagenames::temporaryName(plain.name);
        const std::optional<Result> stop = failed(packagefiles::renameInFolder(
            folder.get(), packagefiles::lastComponent(temporary), packagefiles::lastComponent(plain.name),
            TXPackageStep::RenamePlainFile, plain.name, &m_status));
        if (!stop)
            m_plainTemporaries.removeAll(temporary);
        return stop;
    }

    // Past the commit point a failure leaves the new package without its
    // summaries, which a later save writes; the copies made go.
    std::optional<Result> placePlainFilesAfterCommitPoint(const Plan& plan)
    {
        // All copies are written first, then synced together, and only then renamed. A write that
        // fails part way therefore leaves every existing summary as it was.
        std::optional<Result> stop;
        for (const PlannedPlain& plain : plan.plainFiles) {
            if (!plain.remove && (stop = writePlainCopy(plain)))
                break;
        }
        if (!stop)
            stop = failed(m_pendingSyncs.sync(&m_status));
        for (const PlannedPlain& plain : plan.plainFiles) {
            if (stop)
                break;
            stop = placePlainFile(plain);
        }
        // After an interruption the temporary copies stay on disk, as they would after a real
        // crash; an ordinary failure removes them.
        if (!stop || *stop == Result::Crashed)
            return stop;
        for (const QString& temporary : std::as_const(m_plainTemporaries))
            packagefiles::removeFile(m_package.get(), temporary, {kTXPackageLibraryFolderName}, std::nullopt, nullptr);
        m_plainTemporaries.clear();
        // The manifest is already in place, so plain Failed would be wrong here: it would make run
        // delete files that the new manifest names.
        return Result::CommittedNotDurable;
    }

    std::optional<Result> syncTouchedFolders()
    {
        // A folder made for a new file needs its own entry made durable too.
        for (const QString& made : std::as_const(m_madeInPackage))
            m_syncInPackage.insert(packagefiles::parentOf(made));
        for (const QString& made : std::as_const(m_madeInLibrary))
            m_syncInLibrary.insert(packagefiles::parentOf(made));
        // Folder syncs are only queued here, behind the files queued earlier. Each open folder is
        // handed over to the queue, which needs it until the sync at the end.
        for (const bool inLibrary : {false, true}) {
            for (const QString& folder : std::as_const(inLibrary ? m_syncInLibrary : m_syncInPackage)) {
                UniqueFd fd = packagefiles::openFolderInside(root(inLibrary), folder, &m_status);
                if (!fd.isValid())
                    return Result::Failed;
                if (const std::optional<Result> stop = failed(packagefiles::syncFolderLater(
                        std::move(fd), TXPackageStep::SyncFolder, folder, m_pendingSyncs, &m_status)))
                    return stop;
            }
        }
        // The entry of a newly made library folder lies in the folder above it, which neither of
        // the two sets covers.
        if (!m_libraryCreated.isEmpty()) {
            UniqueFd parent = packagefiles::openFolder(QFileInfo(m_libraryCreated).absolutePath(), &m_status);
            if (!parent.isValid())
                return Result::Failed;
            if (const std::optional<Result> stop = failed(packagefiles::syncFolderLater(
                    std::move(parent), TXPackageStep::SyncFolder, QString(), m_pendingSyncs, &m_status)))
                return stop;
        }
        // Everything queued so far is synced here, and any failure stops the save before the
        // rename. That is what lets the new manifest rely on its files.
        return failed(m_pendingSyncs.sync(&m_status));
    }

    // Takes back what a failed run wrote. Results of the removals are ignored, because commit also
    // notes that a sweep is needed.
    void cleanUp()
    {
        const QSet<QString> keep{kTXPackageLibraryFolderName};
        for (const Written& written : m_written) {
            if (root(written.inLibrary) >= 0)
                packagefiles::removeFile(root(written.inLibrary), written.relative, written.inLibrary ? QSet<QString>() : keep,
                                         std::nullopt, nullptr);
        }
        for (const QString& temporary : std::as_const(m_plainTemporaries))
            packagefiles::removeFile(m_package.get(), temporary, keep, std::nullopt, nullptr);
        if (m_manifestTemporary && m_package.isValid())
            packagefiles::removeFile(m_package.get(), kManifestTemporaryName, keep, std::nullopt, nullptr);
        // rmdir removes only an empty folder, so a library folder that has gained other files in
        // the meantime stays.
        if (!m_libraryCreated.isEmpty())
            ::rmdir(QFile::encodeName(m_libraryCreated).constData());
    }

    QString m_path;
    TXPackageManifest& m_next;
    // Null means that everything is written in the clear.
    const PackageKeys* m_keys;
    Status m_status;
    UniqueFd m_package;
    UniqueFd m_library;
    QString m_libraryCreated;
    // The new files and pages written so far, for cleanUp to remove.
    std::vector<Written> m_written;
    // Folders created during this run. Their parents have to be synced as well, which
    // syncTouchedFolders sees to.
    QSet<QString> m_madeInPackage;
    QSet<QString> m_madeInLibrary;
    QSet<QString> m_syncInPackage;
    QSet<QString> m_syncInLibrary;
    // Folders whose entries changed by placing or removing plain files; synced after the manifest
    // rename, together with the package folder.
    QSet<QString> m_plainFolders;
    QStringList m_plainTemporaries;
    bool m_manifestTemporary = false;
    packagefiles::FileIdentity m_manifestIdentity;
    bool m_changedElsewhere = false;
    std::function<void()> m_fileWritten;
    // The new files', the temporary manifest's and the folders' fsyncs, done
    // together before the rename.
    packagefiles::PendingSyncs m_pendingSyncs;
};

} // namespace

// Works out a plan and a new manifest from the transaction, lets Executor carry them out, then
// adopts the manifest and removes the superseded files. True means that the save is durable, even
// if some old files could not be removed. False can also follow a rename that took effect but was
// not made durable; the store has then already moved on to the new manifest.
bool TXPackageStore::commit(TXPackageTransaction& transaction, TXError* error)
{
    const QString name = displayName();
    if (m_closed || m_broken) {
        setError(error, packageError(kTXPackageErrorWriteFailed, name, platform::localizedString("the project is closed")));
        return false;
    }
    if (m_readOnly) {
        setError(error, packageError(kTXPackageErrorReadOnly, name));
        return false;
    }
    // A package in an older format, or with its manifest in one piece, is written again even when
    // the transaction is empty.
    const bool upgrading = m_manifest.formatVersion != kTXProjectFormatVersionCurrent || !m_manifest.paged;
    if (!transaction.hasChanges() && !upgrading)
        return true;

    Plan plan;
    // Everything is prepared on a copy. Until the executor has renamed the manifest, the store's
    // own one still describes what is on disk, and each early return leaves it as it was.
    TXPackageManifest next = m_manifest;
    for (auto it = transaction.m_files.cbegin(); it != transaction.m_files.cend(); ++it) {
        // A file that the transaction replaces or removes is no longer refused. The pages that
        // recorded it are written again, or the old record would come back with the next load.
        if (!next.refused.remove(it.key()))
            continue;
        for (auto records = next.refusedRecords.begin(); records != next.refusedRecords.end(); ++records) {
            if (records->remove(it.key()))
                plan.pages.set(size_t(records.key()));
        }
    }
    next.formatVersion = kTXProjectFormatVersionCurrent;
    next.paged = true;
    next.lastEditedMajorVersion = applicationMajorVersion();
    // One step up gives every file written by this save a physical name that the current manifest
    // does not use.
    next.generation = m_manifest.generation + 1;
    if (transaction.m_externalLibrary)
        next.externalLibrary = *transaction.m_externalLibrary;
    const bool movingLibrary = next.externalLibrary != m_manifest.externalLibrary;

    // A new password means new keys and every file sealed again.
    const bool rekeying = transaction.m_password && (m_keys || !transaction.m_password->isEmpty());
    // These stay null when the password is being lifted, and all files are then written in the
    // clear. An empty password on a package without keys is not a rekeying at all.
    std::unique_ptr<PackageKeys> newKeys;
    if (rekeying) {
        next.encryption.reset();
        if (!transaction.m_password->isEmpty()) {
            TXPackageEncryption encryption{packagecrypto::newKeyDerivation(), {}};
            newKeys = PackageKeys::derive(*transaction.m_password, encryption.derivation);
            if (!newKeys) {
                setError(error, packageError(kTXPackageErrorUnsupportedEncryption, name));
                return false;
            }
            encryption.verifier = newKeys->verifier();
            next.encryption = encryption;
        }
    }
    // Used for writing only. Reading below still goes through m_keys, which must stay the old ones
    // until the new manifest is in place.
    const PackageKeys* writeKeys = rekeying ? newKeys.get() : m_keys.get();

    // Progress in files: each one read to be sealed again, each one written.
    qint64 progressDone = 0;
    // Each changed file counts once and each file carried over twice, for its reading and its
    // writing. With 3 changed files and 5 to be sealed again the total is 3 + 2 × 5 = 13.
    qint64 progressTotal = 0;
    if (transaction.m_progress) {
        progressTotal = qint64(transaction.m_files.size());
        m_manifest.files.forEach([&](const QString& logical, const TXPackageEntry&) {
            if (!transaction.m_files.contains(logical) && (rekeying || (movingLibrary && packagenames::isLibraryName(logical))))
                progressTotal += 2;
        });
    }
    const auto advance = [&] {
        // The total is raised when needed, so the reported progress does not pass 100 percent.
        if (transaction.m_progress)
            transaction.m_progress(++progressDone, std::max(progressTotal, progressDone));
    };

    QList<TXPackageEntry> superseded;
    for (auto it = transaction.m_files.cbegin(); it != transaction.m_files.cend(); ++it) {
        const TXPackageEntry* current = m_manifest.files.find(it.key());
        const bool exists = current != nullptr;
        if (it->kind == TXPackageTransaction::FileChange::Kind::Remove) {
            // Removing a file that the package does not hold changes nothing and marks no page.
            if (exists) {
                superseded << *current;
                next.files.remove(it.key());
                plan.pages.set(size_t(manifestPageOfName(it.key())));
            }
            continue;
        }
        // The comparison works only without keys, because the stored checksum is that of the bytes
        // on disk. Rekeying or moving the library rules it out as well: the loop over the
        // remaining files skips everything in the transaction, so a file passed over here would
        // not be carried across.
        if (it->kind == TXPackageTransaction::FileChange::Kind::Bytes && exists && !writeKeys && !rekeying && !movingLibrary
            && current->size == it->bytes.size() && current->checksum == packagecrypto::checksum(it->bytes))
            continue; // the same bytes are stored already
        if (exists)
            superseded << *current;
        // The entry gets a new path, so the page that lists it has to be written again.
        plan.pages.set(size_t(manifestPageOfName(it.key())));
        plan.writes.push_back(it->kind == TXPackageTransaction::FileChange::Kind::Path
                                  ? PlannedWrite{PlannedWrite::Kind::Path, it.key(), {}, it->sourcePath}
                                  : PlannedWrite{PlannedWrite::Kind::Plain, it.key(), it->bytes, {}});
    }
    // A new password or library place rewrites every page (or every
    // library file's page); so does the first save of a one-file manifest.
    if (upgrading || rekeying)
        plan.pages.set();
    // Carries over the files that the transaction does not touch. A new password concerns all of
    // them, a library move only those of the library.
    for (int page = 0; (rekeying || movingLibrary) && page < kTXPackageManifestPageCount; ++page) {
        const QMap<QString, TXPackageEntry>& entries = m_manifest.files.page(page);
        for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
            if (transaction.m_files.contains(it.key()))
                continue;
            if (rekeying) {
                // Decrypts with the old keys; the executor seals the bytes again with the new
                // ones. Each file stays in memory until it has been written, so the whole package
                // is held at once.
                std::optional<QByteArray> plain = readFile(it.key(), error);
                if (!plain)
                    return false;
                plan.writes.push_back(PlannedWrite{PlannedWrite::Kind::Plain, it.key(), *plain, {}});
                superseded << *it;
                advance();
            } else if (packagenames::isLibraryName(it.key())) {
                // A move alone keeps the keys, so the stored bytes are taken over without being
                // decrypted.
                std::optional<QByteArray> stored = readStoredBytes(it.key(), *it, error);
                if (!stored)
                    return false;
                plan.writes.push_back(PlannedWrite{PlannedWrite::Kind::Stored, it.key(), *stored, {}});
                plan.pages.set(size_t(page));
                superseded << *it;
                advance();
            }
        }
    }
    // A damaged page cannot be written again without losing the files it
    // lists, and a new password or library place would leave them behind:
    // such a save changes nothing.
    if (!m_manifest.damagedPages.isEmpty()) {
        // Rekeying and moving affect files on any page, so one damaged page is enough to stop
        // them. Otherwise only a damaged page that this save would write again matters.
        bool touchesDamage = rekeying || movingLibrary;
        for (int page = 0; !touchesDamage && page < kTXPackageManifestPageCount; ++page)
            touchesDamage = plan.pages.test(size_t(page)) && m_manifest.damagedPages.contains(manifestPageKey(page));
        if (touchesDamage) {
            setError(error, packageError(kTXPackageErrorWriteFailed, name,
                                         platform::localizedString("a page of its table of contents is damaged")));
            return false;
        }
    }
    // Old page files are superseded just like old files. Pages that are not marked keep their
    // file, and the new manifest goes on naming it.
    for (auto it = m_manifest.pages.cbegin(); it != m_manifest.pages.cend(); ++it) {
        if (plan.pages.test(size_t(it.key())))
            superseded << *it;
    }
    for (auto it = transaction.m_plainFiles.cbegin(); it != transaction.m_plainFiles.cend(); ++it)
        plan.plainFiles.push_back(PlannedPlain{it.key(), it->remove, it->bytes});
    plan.plainFilesAfterCommitPoint = rekeying && !newKeys;

    Result result = Result::Failed;
    {
        // Writing counts as the second half of each carried-over file's progress, so the executor
        // gets the same counter that the reading above used.
        Executor executor(m_path, next, writeKeys, m_manifestIdentity,
                          transaction.m_progress ? std::function<void()>(advance) : std::function<void()>());
        result = executor.run(plan, error);
        // Taken over whatever the result: after CommittedNotDurable the manifest on disk is
        // already the new one, and the next save must recognize it.
        m_manifestIdentity = executor.manifestIdentity();
    }
    // The state on disk is unknown from here on, so the store refuses every later commit.
    if (result == Result::Crashed) {
        m_broken = true;
        return false;
    }
    if (result == Result::Failed) {
        // cleanUp may have left files behind. The sweep waits for the next commit that succeeds.
        m_needsSweep = true;
        return false;
    }

    // Kept from before the manifest is replaced, since the superseded files lie where the old
    // library was.
    const bool wasExternal = m_manifest.externalLibrary;
    m_manifest = std::move(next);
    // The keys change together with the manifest they belong to; with the old ones the files just
    // sealed could not be read.
    if (rekeying)
        m_keys = std::move(newKeys);
    // The old manifest may return after a power cut and would need its files, so none is removed
    // now. The caller gets false because the save is not certain to last.
    if (result == Result::CommittedNotDurable) {
        m_needsSweep = true;
        return false;
    }

    Status status;
    UniqueFd packageRoot = packagefiles::openFolder(m_path, &status);
    UniqueFd libraryRoot = wasExternal ? packagefiles::openFolder(externalLibraryPath(m_path), &status) : UniqueFd();
    for (const TXPackageEntry& old : std::as_const(superseded)) {
        // Old paths are resolved with the old library place. After a move from outside to inside,
        // the new setting would look for them in the wrong folder.
        const packagenames::Location location = packagenames::locate(old.path, wasExternal);
        const int rootFd = location.inLibrary ? libraryRoot.get() : packageRoot.get();
        const Outcome outcome = rootFd < 0 ? Outcome::Failed
                                           : packagefiles::removeFile(rootFd, location.relative,
                                                                      location.inLibrary ? QSet<QString>()
                                                                                         : QSet<QString>{kTXPackageLibraryFolderName},
                                                                      TXPackageStep::RemoveOldFile, &status);
        // The save itself is already durable, so the result is true even though the store takes no
        // further commits.
        if (outcome == Outcome::Crashed) {
            m_broken = true;
            return true;
        }
        if (outcome == Outcome::Failed) {
            platform::logLine(QStringLiteral("Package"),
                              QStringLiteral("Could not remove %1 from %2; it goes with a later save").arg(old.path, m_path));
            m_needsSweep = true;
        }
    }
    // The library has moved into the package and its files outside are gone. The folder goes too,
    // but only if it is empty.
    if (wasExternal && !m_manifest.externalLibrary)
        ::rmdir(QFile::encodeName(externalLibraryPath(m_path)).constData());
    // Runs after this save's own removals and also covers what earlier saves left. If the sweep
    // fails, the flag stays set and the next successful commit tries again.
    if (m_needsSweep)
        m_needsSweep = !sweep();
    return true;
}

} // namespace tavlocore
