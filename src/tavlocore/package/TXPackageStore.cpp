/*
 * Creates, opens and reads a package folder whose manifest lists every stored file with its path,
 * size and checksum. Opening goes through load, which reads the manifest, derives and checks the
 * keys, authenticates the manifest and only then reads its pages; a writable store of a recent
 * enough format is swept afterwards. A read looks the name up in m_manifest, finds the folder,
 * checks the stored bytes against the entry and decrypts them when m_keys is set. The identity of
 * the manifest file, remembered from creation or loading, lets the sweep notice that another
 * process has committed since.
 */
#include "tavlocore/package/TXPackageStore.h"

#include "tavlocore/package/TXPackageCrypto.h"
#include "tavlocore/package/TXPackageErrors.h"
#include "tavlocore/package/TXPackageFiles.h"
#include "tavlocore/package/TXPackageNames.h"

#include "hvcore/Version.h"
#include "platform/Localization.h"
#include "platform/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavlocore {

using packagecrypto::PackageKeys;
using packagefiles::Failure;
using packagefiles::Status;
using packagefiles::UniqueFd;

namespace {

// Plain files have no manifest entry to give their size, so this fixed limit of 256 MiB bounds the
// read instead.
constexpr qint64 kMaximumPlainFileBytes = 256 * 1024 * 1024;

// Translates a low-level failure into the error shown for one file. A file above the size limit
// its caller passed counts as damaged, like something that is no regular file; plain I/O failures
// carry the system's description.
TXError fileError(const Status& status, const QString& name)
{
    switch (status.failure) {
    case Failure::Missing:
        return packageError(kTXPackageErrorFileMissing, name);
    case Failure::Unsafe:
        return packageError(kTXPackageErrorUnsafePath, name);
    case Failure::NotAFile:
    case Failure::TooLarge:
        return packageError(kTXPackageErrorFileDamaged, name, platform::localizedString("it is not the file that was saved"));
    case Failure::None:
    case Failure::Io:
        break;
    }
    return packageError(kTXPackageErrorReadFailed, name, status.describe());
}

bool isEmptyFolder(const QString& path)
{
    const QFileInfo info(path);
    // Hidden and System entries are counted too, so a folder holding just a dot file or a broken
    // link is not empty. A link to an empty folder is turned down as well.
    return info.isDir() && !info.isSymLink() && QDir(path).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

bool syncPath(const QString& path)
{
    // Syncing a folder makes the names in it durable, such as one just put there by a rename;
    // syncing a file alone does not promise that.
    UniqueFd folder(::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return folder.isValid() && ::fsync(folder.get()) == 0;
}

} // namespace

TXPackageStore::TXPackageStore(const QString& path, bool readOnly, TXPackageManifest manifest,
                               std::unique_ptr<PackageKeys> keys, packagefiles::FileIdentity manifestIdentity)
    : m_path(path)
    , m_readOnly(readOnly)
    , m_manifest(std::move(manifest))
    , m_manifestIdentity(manifestIdentity)
    , m_keys(std::move(keys))
{
}

TXPackageStore::~TXPackageStore() = default;

void TXPackageStore::close()
{
    // m_closed has to go along with dropping the keys: readFile takes a null m_keys to mean an
    // unprotected package and would otherwise hand back the encrypted bytes as contents.
    m_keys.reset();
    m_closed = true;
}

int TXPackageStore::applicationMajorVersion()
{
    return static_cast<int>(hvcore::majorVersion());
}

QString TXPackageStore::externalLibraryPath(const QString& packagePath)
{
    return packagenames::externalLibraryPathForPackage(packagePath);
}

QString TXPackageStore::displayName() const
{
    return packagenames::packageDisplayName(m_path);
}

// Prepares the manifest in memory, builds the whole package in a hidden sibling folder, syncs it,
// and gives it its real name as the last step that can fail.
std::unique_ptr<TXPackageStore> TXPackageStore::create(const QString& rawPath, const QString& password, TXError* error)
{
    // The cleaned path has no trailing slash, which fileName() below relies on: for
    // "Dir/Name.tavlo/" it would be empty.
    const QString path = QDir::cleanPath(QDir(rawPath).absolutePath());
    const QString name = packagenames::packageDisplayName(path);
    const QFileInfo info(path);
    // exists() follows links and is false for a dangling one, hence the separate isSymLink() test.
    // An empty folder is accepted because rename() can replace it.
    if ((info.exists() || info.isSymLink()) && !isEmptyFolder(path)) {
        setError(error, packageError(kTXPackageErrorAlreadyExists, path));
        return nullptr;
    }
    const QString parent = info.absolutePath();
    // mkpath also succeeds when the folder is already there. Folders it makes stay behind if a
    // later step fails, as the cleanup covers the staging folder alone.
    if (!QDir().mkpath(parent)) {
        setError(error, packageError(kTXPackageErrorWriteFailed, name, platform::localizedString("the folder cannot be made")));
        return nullptr;
    }

    TXPackageManifest manifest;
    manifest.formatVersion = kTXProjectFormatVersionCurrent;
    manifest.lastEditedMajorVersion = applicationMajorVersion();
    std::unique_ptr<PackageKeys> keys;
    // An empty password means no protection: keys stays null and the manifest gets neither an
    // encryption record nor a MAC.
    if (!password.isEmpty()) {
        TXPackageEncryption encryption{packagecrypto::newKeyDerivation(), {}};
        keys = PackageKeys::derive(password, encryption.derivation);
        if (!keys) {
            setError(error, packageError(kTXPackageErrorUnsupportedEncryption, name));
            return nullptr;
        }
        // The verifier must be in the manifest before the MAC is computed, since load recomputes
        // the MAC from a manifest that already holds it. load also has the MAC field filled in by
        // then, so canonicalManifestBytes must not depend on that field.
        encryption.verifier = keys->verifier();
        manifest.encryption = encryption;
        manifest.mac = keys->manifestMac(canonicalManifestBytes(manifest));
    }
    // Serialized after the MAC is set; a field changed below this point would not reach the disk.
    const QByteArray manifestBytes = serializeManifest(manifest);

    // Built beside its place and renamed there, so that a crash never leaves
    // a half-made package under the real name.
    QByteArray staging = QFile::encodeName(parent + QStringLiteral("/.") + QFileInfo(path).fileName()
                                           + QStringLiteral(".tavlo-tmp-XXXXXX"));
    // mkdtemp writes the chosen letters into `staging` itself, so the same buffer serves the
    // rename later. It makes the folder accessible to its owner alone, which is why the mode is
    // widened to 0755 once the folder is open.
    if (!::mkdtemp(staging.data())) {
        setError(error, packageError(kTXPackageErrorWriteFailed, name, QString::fromLocal8Bit(std::strerror(errno))));
        return nullptr;
    }
    const QString stagingPath = QFile::decodeName(staging);
    // Each failure from here on has to go through this, or the staging folder stays on disk.
    // Callers build the Status from errno before the call, so the removal cannot overwrite the
    // error code.
    auto fail = [&](const Status& status) {
        QDir(stagingPath).removeRecursively();
        setError(error, packageError(kTXPackageErrorWriteFailed, name, status.describe()));
        return nullptr;
    };
    Status status;
    UniqueFd root = packagefiles::openFolder(stagingPath, &status);
    if (!root.isValid())
        return fail(status);
    ::fchmod(root.get(), 0755);
    if (::mkdirat(root.get(), QFile::encodeName(kTXPackageLibraryFolderName).constData(), 0755) != 0)
        return fail(Status{Failure::Io, errno});
    if (packagefiles::writeAndSync(root.get(), kTXPackageManifestFileName, manifestBytes, TXPackageStep::WriteManifest,
                                   TXPackageStep::SyncManifest, kTXPackageManifestFileName, &status)
        != packagefiles::Outcome::Ok)
        return fail(status);
    // The folder's own entries, the manifest and the library folder, must be durable before the
    // rename; otherwise a crash could leave the real name on an incomplete package.
    if (::fsync(root.get()) != 0)
        return fail(Status{Failure::Io, errno});
    // Taken before the rename, and still right after it: renaming the enclosing folder leaves the
    // manifest's inode as it is.
    const packagefiles::FileIdentity identity = packagefiles::identityOf(root.get(), kTXPackageManifestFileName);
    root.reset();
    // If something filled the empty target folder in the meantime, rename fails and the staging
    // folder is removed; existing contents are not overwritten.
    if (::rename(staging.constData(), QFile::encodeName(path).constData()) != 0)
        return fail(Status{Failure::Io, errno});
    // The package is already in place here, so the outcome of this sync does not change the
    // result.
    syncPath(parent);
    return std::unique_ptr<TXPackageStore>(new TXPackageStore(path, false, std::move(manifest), std::move(keys), identity));
}

std::unique_ptr<TXPackageStore> TXPackageStore::open(const QString& path, const QString& password, bool readOnly,
                                                     TXError* error)
{
    std::unique_ptr<TXPackageStore> store = load(path, password, readOnly, error);
    // Packages of older formats are opened without a sweep. The result of the sweep is ignored, as
    // leftovers do not keep a package from being read.
    if (store && !readOnly && store->formatVersion() >= kTXProjectFormatVersionSingleManifest)
        store->sweep();
    return store;
}

// Opens without changing anything on disk. The order of the checks decides which error is
// reported: a format that is too new comes before a missing password, and a wrong password before
// an altered manifest.
std::unique_ptr<TXPackageStore> TXPackageStore::load(const QString& rawPath, const QString& password, bool readOnly,
                                                     TXError* error)
{
    const QString path = QDir::cleanPath(QDir(rawPath).absolutePath());
    const QString name = packagenames::packageDisplayName(path);
    packagefiles::FileIdentity identity;
    std::optional<TXPackageManifest> manifest = readManifest(path, &identity, error);
    if (!manifest)
        return nullptr;
    if (manifest->formatVersion > kTXProjectFormatVersionCurrent) {
        setError(error, packageError(kTXPackageErrorFormatTooNew, name, QString::number(manifest->formatVersion)));
        return nullptr;
    }
    std::unique_ptr<PackageKeys> keys;
    if (manifest->encryption) {
        if (password.isEmpty()) {
            setError(error, packageError(kTXPackageErrorPasswordRequired, name));
            return nullptr;
        }
        keys = PackageKeys::derive(password, manifest->encryption->derivation);
        if (!keys) {
            setError(error, packageError(kTXPackageErrorUnsupportedEncryption, name));
            return nullptr;
        }
        // The verifier tells a wrong password from tampering; with the MAC alone both would look
        // the same.
        if (!keys->matchesVerifier(manifest->encryption->verifier)) {
            setError(error, packageError(kTXPackageErrorWrongPassword, name));
            return nullptr;
        }
        // An unprotected package may have refused entries and still open, but under a password
        // they count as an alteration. The MAC must be checked before readPages, which adds the
        // pages' entries to this same manifest.
        if (!manifest->refused.isEmpty() || !manifest->refusedPageRecords.isEmpty()
            || !keys->matchesManifestMac(canonicalManifestBytes(*manifest), manifest->mac)) {
            setError(error, packageError(kTXPackageErrorTampered, kTXPackageManifestFileName));
            return nullptr;
        }
    }
    // The pages' sizes and checksums are authenticated by now, so a page
    // that reads whole is the one the MAC names.
    readPages(path, &*manifest);
    // The list was empty before the pages were read, so an entry found here came from a page.
    // Damaged pages do not stop the opening, even under a password: the files they may have listed
    // fail one by one in readFile.
    if (manifest->encryption && !manifest->refused.isEmpty()) {
        setError(error, packageError(kTXPackageErrorTampered, kTXPackageManifestFileName));
        return nullptr;
    }
    for (auto it = manifest->refused.cbegin(); it != manifest->refused.cend(); ++it)
        platform::logLine(QStringLiteral("Package"), QStringLiteral("%1: %2").arg(path, it->localizedDescription));
    for (auto it = manifest->damagedPages.cbegin(); it != manifest->damagedPages.cend(); ++it)
        platform::logLine(QStringLiteral("Package"), QStringLiteral("%1: %2").arg(path, it->localizedDescription));
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<TXPackageStore>(
        new TXPackageStore(path, readOnly, std::move(*manifest), std::move(keys), identity));
}

std::optional<TXPackageManifest> TXPackageStore::readManifest(const QString& path, packagefiles::FileIdentity* identity,
                                                              TXError* error)
{
    const QString name = packagenames::packageDisplayName(path);
    Status status;
    UniqueFd root = packagefiles::openFolder(path, &status);
    if (!root.isValid()) {
        setError(error, packageError(kTXPackageErrorPackageMissing, name, status.describe()));
        return std::nullopt;
    }
    // The identity is filled in along with the bytes and kept for the comparison in sweep.
    const std::optional<QByteArray> bytes = packagefiles::readFile(root.get(), kTXPackageManifestFileName,
                                                                   kTXPackageMaximumManifestBytes, &status, identity);
    // A missing manifest and an I/O failure get errors of their own. What remains, such as a file
    // over the size limit or one that is no regular file, is reported as a damaged manifest.
    if (!bytes) {
        if (status.failure == Failure::Missing)
            setError(error, packageError(kTXPackageErrorManifestMissing, name));
        else if (status.failure == Failure::Io)
            setError(error, packageError(kTXPackageErrorManifestUnreadable, name, status.describe()));
        else
            setError(error, packageError(kTXPackageErrorManifestDamaged, name, status.describe()));
        return std::nullopt;
    }
    return parseManifest(*bytes, name, error);
}

void TXPackageStore::readPages(const QString& path, TXPackageManifest* manifest)
{
    if (manifest->pages.isEmpty())
        return;
    Status status;
    UniqueFd root = packagefiles::openFolder(path, &status);
    // The tests run in this order so that just bytes of the recorded size and checksum reach the
    // parser. One bad page does not stop the loop, and if the folder cannot be opened every page
    // is listed as damaged. parseManifestPage works on the manifest whose pages are being
    // iterated, so it must not add or remove pages.
    for (auto it = manifest->pages.cbegin(); it != manifest->pages.cend(); ++it) {
        const std::optional<QByteArray> bytes =
            root.isValid() ? packagefiles::readFile(root.get(), it->path, it->size, &status) : std::nullopt;
        if (!bytes || bytes->size() != it->size || packagecrypto::checksum(*bytes) != it->checksum
            || !parseManifestPage(*bytes, it.key(), manifest))
            manifest->damagedPages.insert(manifestPageKey(it.key()), damagedManifestPageError(manifestPageKey(it.key())));
    }
}

QList<TXError> TXPackageStore::problems() const
{
    return m_manifest.refused.values() + m_manifest.damagedPages.values();
}

// A name whose page failed its size or checksum check gives false here, since that page was never
// parsed; readFile answers with the page's error instead.
bool TXPackageStore::hasFile(const QString& logicalName) const
{
    return m_manifest.files.contains(logicalName);
}

QStringList TXPackageStore::fileNames(const QString& prefix) const
{
    return m_manifest.files.names(prefix);
}

QString TXPackageStore::checksumOfFile(const QString& logicalName) const
{
    const TXPackageEntry* entry = m_manifest.files.find(logicalName);
    return entry ? entry->checksum : QString();
}

// Built from the manifest alone, without looking at the disk. With an external library, the entry
// path "Library/a.png.3" of "/p/Name.tavlo" gives "/p/Name.tavloLibrary/a.png.3".
QString TXPackageStore::physicalPathOfFile(const QString& logicalName) const
{
    const TXPackageEntry* entry = m_manifest.files.find(logicalName);
    if (!entry)
        return {};
    const packagenames::Location location = packagenames::locate(entry->path, m_manifest.externalLibrary);
    return (location.inLibrary ? externalLibraryPath(m_path) : m_path) + QLatin1Char('/') + location.relative;
}

QStringList TXPackageStore::manifestPagePaths() const
{
    QStringList paths;
    for (const TXPackageEntry& page : m_manifest.pages)
        paths << m_path + QLatin1Char('/') + page.path;
    return paths;
}

// Returns the bytes as they lie on disk, still encrypted in a protected package. The logical name
// serves the error messages; the place comes from the entry.
std::optional<QByteArray> TXPackageStore::readStoredBytes(const QString& logicalName, const TXPackageEntry& entry,
                                                          TXError* error) const
{
    const packagenames::Location location = packagenames::locate(entry.path, m_manifest.externalLibrary);
    Status status;
    UniqueFd root = packagefiles::openFolder(location.inLibrary ? externalLibraryPath(m_path) : m_path, &status);
    if (!root.isValid()) {
        setError(error, location.inLibrary ? packageError(kTXPackageErrorLibraryMissing, displayName())
                                           : packageError(kTXPackageErrorPackageMissing, displayName(), status.describe()));
        return std::nullopt;
    }
    // The recorded size is the read limit, so a file that has grown is turned away here, and one
    // that has shrunk fails the size comparison below.
    std::optional<QByteArray> bytes = packagefiles::readFile(root.get(), location.relative, entry.size, &status);
    if (!bytes) {
        setError(error, fileError(status, logicalName));
        return std::nullopt;
    }
    // The checksum covers the stored bytes; under a password the manifest
    // that holds it is authenticated, so a mismatch there is an alteration.
    if (bytes->size() != entry.size || packagecrypto::checksum(*bytes) != entry.checksum) {
        setError(error, m_manifest.encryption
                            ? packageError(kTXPackageErrorTampered, logicalName)
                            : packageError(kTXPackageErrorFileDamaged, logicalName,
                                           platform::localizedString("its contents do not match the saved checksum")));
        return std::nullopt;
    }
    return bytes;
}

std::optional<QByteArray> TXPackageStore::readFile(const QString& logicalName, TXError* error) const
{
    if (m_closed) {
        setError(error, packageError(kTXPackageErrorReadFailed, logicalName, platform::localizedString("the project is closed")));
        return std::nullopt;
    }
    // A refused entry answers with the error noted when the manifest was read, before the lookup
    // could call it an unknown name.
    if (const auto refused = m_manifest.refused.constFind(logicalName); refused != m_manifest.refused.cend()) {
        setError(error, *refused);
        return std::nullopt;
    }
    const TXPackageEntry* entry = m_manifest.files.find(logicalName);
    if (!entry) {
        // A file its damaged page may have listed is lost, not absent.
        const auto damaged = m_manifest.damagedPages.constFind(manifestPageKey(manifestPageOfName(logicalName)));
        setError(error, damaged != m_manifest.damagedPages.cend() ? *damaged
                                                                   : packageError(kTXPackageErrorNoSuchFile, logicalName));
        return std::nullopt;
    }
    std::optional<QByteArray> bytes = readStoredBytes(logicalName, *entry, error);
    // Without keys the stored bytes are the contents.
    if (!bytes || !m_keys)
        return bytes;
    // The password and the checksum have already been accepted by now, so a failed decryption is
    // reported as tampering.
    std::optional<QByteArray> plain = m_keys->decrypt(logicalName, *bytes);
    if (!plain)
        setError(error, packageError(kTXPackageErrorTampered, logicalName));
    return plain;
}

// Bypasses the manifest: no checksum, MAC or decryption takes part, and the caller gets what is on
// disk.
std::optional<QByteArray> TXPackageStore::readPlainFile(const QString& name, TXError* error) const
{
    // The name becomes a path inside the package directly, so this check is what keeps out "..",
    // the manifest, its pages and generation files.
    if (!packagenames::isValidPlainName(name)) {
        setError(error, packageError(kTXPackageErrorInvalidName, name));
        return std::nullopt;
    }
    Status status;
    UniqueFd root = packagefiles::openFolder(m_path, &status);
    std::optional<QByteArray> bytes;
    if (root.isValid())
        bytes = packagefiles::readFile(root.get(), name, kMaximumPlainFileBytes, &status);
    // `status` describes whichever step failed, opening the folder or reading the file.
    if (!bytes)
        setError(error, fileError(status, name));
    return bytes;
}

// Removes files that the manifest does not refer to. False means that nothing was touched or that
// some leftovers remain.
bool TXPackageStore::sweep()
{
    // Files of refused entries and of damaged pages look unreferenced; leave
    // everything alone until the manifest is whole again.
    if (!m_manifest.refused.isEmpty() || !m_manifest.damagedPages.isEmpty())
        return false;
    Status status;
    // The manifest's identity is compared after the lock is taken; the other way round, a commit
    // could slip in between the two.
    UniqueFd root = packagefiles::openFolder(m_path, &status);
    // Only while this store's manifest is still the current one and no other
    // process commits: that one's new files look unreferenced here.
    if (!root.isValid() || !packagefiles::lockFolder(root.get(), false)
        || packagefiles::identityOf(root.get(), kTXPackageManifestFileName) != m_manifestIdentity)
        return false;
    // Two sets, because each folder is swept with paths relative to itself: "Library/a.png.3" is
    // kept as "a.png.3" in the external library, but under its full path when the library lies in
    // the package.
    QSet<QString> inPackage;
    QSet<QString> inLibrary;
    inPackage.reserve(m_manifest.files.size() + m_manifest.pages.size());
    m_manifest.files.forEach([&](const QString&, const TXPackageEntry& entry) {
        const packagenames::Location location = packagenames::locate(entry.path, m_manifest.externalLibrary);
        (location.inLibrary ? inLibrary : inPackage).insert(location.relative);
    });
    // Pages are not among the files, so without this loop the sweep would take the current file
    // table for leftovers.
    for (const TXPackageEntry& page : std::as_const(m_manifest.pages))
        inPackage.insert(page.path);
    bool complete = packagefiles::sweep(root.get(), [&](const QString& relative) { return inPackage.contains(relative); },
                                        {kTXPackageLibraryFolderName})
                        .complete;
    if (m_manifest.externalLibrary) {
        // A library folder that cannot be opened is passed over and does not make the sweep
        // incomplete.
        if (UniqueFd library = packagefiles::openFolder(externalLibraryPath(m_path), &status); library.isValid()) {
            // The call stands before `&& complete` so that the library is swept even when the
            // package's own sweep was incomplete.
            complete = packagefiles::sweep(library.get(), [&](const QString& relative) { return inLibrary.contains(relative); }, {})
                           .complete
                && complete;
        }
    }
    if (!complete)
        platform::logLine(QStringLiteral("Package"), QStringLiteral("Could not clear leftovers of an interrupted save in %1").arg(m_path));
    return complete;
}

} // namespace tavlocore
