// The class-level checks that run before a package is opened, and the archive
// of an original package that is about to be converted.
#include "tavlocore/package/TXPackageStore.h"

#include "tavlocore/package/TXPackageCrypto.h"
#include "tavlocore/package/TXPackageErrors.h"
#include "tavlocore/package/TXPackageNames.h"

#include "platform/Localization.h"
#include "platform/TemporaryFolder.h"
#include "platform/ZipArchive.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tavlocore {

namespace {

bool isRealFolder(const QString& path)
{
    // QFileInfo::isDir follows links, so a link to a folder has to be ruled out separately.
    const QFileInfo info(path);
    return info.isDir() && !info.isSymLink();
}

// Returns the path of the new archive, or an empty string with the error set. On success the
// temporary folder stays, because the archive lies in it.
QString zipInto(const QString& itemPath, const QString& archiveName, TXError* error, const QString& packageName)
{
    QString reason;
    const QString application = QCoreApplication::applicationName().isEmpty() ? QStringLiteral("Tavlo")
                                                                              : QCoreApplication::applicationName();
    // Each archive gets a folder of its own: archiveOriginal gives the package and its library the
    // same archive name, and they would otherwise collide.
    const QString folder = platform::TemporaryFolder::createUniqueFolder(application + QStringLiteral(" Zip XXXXXX"), &reason);
    if (folder.isEmpty()) {
        setError(error, packageError(kTXPackageErrorArchiveFailed, packageName, reason));
        return {};
    }
    const QString archive = folder + QLatin1Char('/') + archiveName + QStringLiteral(".zip");
    if (!platform::ZipArchive::zipItem(itemPath, archive, true, &reason)) {
        QDir(folder).removeRecursively();
        setError(error, packageError(kTXPackageErrorArchiveFailed, packageName, reason));
        return {};
    }
    return archive;
}

} // namespace

// The manifest is not authenticated here: enough for version and library
// questions, never for reading files.
bool TXPackageStore::requiresPassword(const QString& path)
{
    // A manifest that cannot be read gives false too, so false does not mean that the package
    // opens without a password.
    const std::optional<TXPackageManifest> manifest = readManifest(path, nullptr, nullptr);
    return manifest && manifest->encryption.has_value();
}

bool TXPackageStore::canBeOpened(const QString& path, const QString& password)
{
    // This is a full load whose result is dropped, so it costs as much as loading the package.
    return load(path, password, true, nullptr) != nullptr;
}

int TXPackageStore::willRequireUpgrading(const QString& path, const QString& password, int* formatVersion,
                                         int* lastEditedMajorVersion, TXError* error)
{
    const std::optional<TXPackageManifest> manifest = readManifest(path, nullptr, error);
    if (!manifest)
        return kTXPackageUpgradeUnreadable;
    // The versions are handed out before they are judged, so the caller can name them even when
    // the answer is that a newer application is needed or the password does not fit.
    if (formatVersion)
        *formatVersion = manifest->formatVersion;
    if (lastEditedMajorVersion)
        *lastEditedMajorVersion = manifest->lastEditedMajorVersion;
    // Asked before the password is tried, so a package from a newer application is reported as
    // such and not as unreadable.
    if (manifest->formatVersion > kTXProjectFormatVersionCurrent)
        return kTXPackageUpgradeNeedsNewerApplication;
    // With a password at hand the versions are only believed once the
    // manifest they stand in proves genuine.
    if (manifest->encryption && !password.isEmpty() && !load(path, password, true, error))
        return kTXPackageUpgradeUnreadable;
    // Formats from kTXProjectFormatVersionSingleManifest on need no conversion beforehand:
    // TXPackageStore::commit raises them to the current version with the next save.
    return manifest->formatVersion < kTXProjectFormatVersionSingleManifest ? kTXPackageUpgradeNeeded : kTXPackageUpgradeNone;
}

int TXPackageStore::assetLibraryState(const QString& path)
{
    std::optional<TXPackageManifest> manifest = readManifest(path, nullptr, nullptr);
    if (!manifest)
        return kTXAssetLibraryStateMissing;
    // The pages must be read first, since the question of which library files exist is answered
    // from the file table they fill.
    readPages(path, &*manifest);
    const bool holdsLibraryFiles = !manifest->files.names(kTXPackageLibraryFolderName + QLatin1Char('/')).isEmpty();
    const QString folder = manifest->externalLibrary
        ? externalLibraryPath(path)
        : QDir::cleanPath(path) + QLatin1Char('/') + kTXPackageLibraryFolderName;
    // A library without files may lack its folder (archivers drop empty ones);
    // only a folder that should hold something counts as missing.
    if (holdsLibraryFiles && !QFileInfo(folder).isDir())
        return kTXAssetLibraryStateMissing;
    return manifest->externalLibrary ? kTXAssetLibraryStateExternal : kTXAssetLibraryStateInternal;
}

bool TXPackageStore::archiveOriginal(const QString& path, QString* archivePath, QString* libraryArchivePath, TXError* error)
{
    // Cleaning drops a trailing slash. For "/a/Book/" QFileInfo would otherwise give an empty file
    // name, and the archive is named after it.
    const QString cleanPath = QDir::cleanPath(path);
    const QString packageName = packagenames::packageDisplayName(cleanPath);
    const QString fileName = QFileInfo(cleanPath).fileName();
    if (!isRealFolder(cleanPath)) {
        setError(error, packageError(kTXPackageErrorPackageMissing, packageName, platform::localizedString("no folder")));
        return false;
    }
    const QString archive = zipInto(cleanPath, fileName, error, packageName);
    if (archive.isEmpty())
        return false;
    if (archivePath)
        *archivePath = archive;
    // The library is archived only when the caller asks for it. A package without an external
    // library folder still succeeds, with the path left empty.
    if (libraryArchivePath) {
        libraryArchivePath->clear();
        const QString library = externalLibraryPath(cleanPath);
        if (QFileInfo(library).isDir()) {
            const QString libraryArchive = zipInto(library, fileName, error, packageName);
            if (libraryArchive.isEmpty())
                return false;
            *libraryArchivePath = libraryArchive;
        }
    }
    return true;
}

} // namespace tavlocore

namespace tavlocore {

bool TXPackageStore::matchesPassword(const QString& password) const
{
    if (m_closed)
        return false;
    // A package without encryption matches the empty password alone, and an encrypted one does not
    // accept it.
    if (!m_manifest.encryption)
        return password.isEmpty();
    if (password.isEmpty())
        return false;
    // Keys are derived anew with the package's stored parameters and compared with its verifier,
    // so no file has to be decrypted to test a password.
    const std::unique_ptr<packagecrypto::PackageKeys> keys =
        packagecrypto::PackageKeys::derive(password, m_manifest.encryption->derivation);
    return keys && keys->matchesVerifier(m_manifest.encryption->verifier);
}

} // namespace tavlocore
