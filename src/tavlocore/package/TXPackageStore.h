#pragma once

#include "tavlocore/TXError.h"
#include "tavlocore/package/TXPackageFiles.h"
#include "tavlocore/package/TXPackageFormat.h"
#include "tavlocore/package/TXPackageManifest.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace tavlocore {

namespace packagecrypto {
class PackageKeys;
}
class TXPackageTransaction;

// A project package folder ("Name.tavlo"): files by logical name, listed in
// "Manifest.plist", changed only through TXPackageTransaction so that a crash
// at any moment leaves the old or the new contents, never a mix. See
// docs/FORMAT.md for the layout and the commit protocol.
//
// One store is used by one thread at a time; stores of the same package in
// other processes may read it while this one commits.
class TXPackageStore {
public:
    // Makes a new package at `path`, which must not exist or be an empty
    // folder. A non-empty password protects every file but the plain ones.
    static std::unique_ptr<TXPackageStore> create(const QString& path, const QString& password,
                                                  TXError* error = nullptr);

    // Opens a package. A writable store first clears away what an interrupted
    // save left behind; a read-only one never changes anything on disk.
    static std::unique_ptr<TXPackageStore> open(const QString& path, const QString& password, bool readOnly,
                                                TXError* error = nullptr);

    // Checks used before opening.
    static bool requiresPassword(const QString& path);
    static bool canBeOpened(const QString& path, const QString& password);
    // kTXPackageUpgrade…: 0 none, 1 needed, 2 needs a newer application,
    // -1 unreadable (also for a wrong password). Fills both out-values when
    // the versions can be read and leaves them alone otherwise; with -1
    // `error` says what is wrong with the package, as opening it would.
    static int willRequireUpgrading(const QString& path, const QString& password, int* formatVersion,
                                    int* lastEditedMajorVersion, TXError* error = nullptr);
    // kTXAssetLibraryState…: 1 external library beside the package, -1 the
    // library folder that holds files is missing, 0 otherwise.
    static int assetLibraryState(const QString& path);
    static QString externalLibraryPath(const QString& packagePath);

    // Zips the package (and its external library, when it has one and
    // `libraryArchivePath` is given) into new private temporary folders, as
    // the opening code does before converting an older format.
    static bool archiveOriginal(const QString& path, QString* archivePath, QString* libraryArchivePath = nullptr,
                                TXError* error = nullptr);

    // The major version recorded as "last edited" by a commit.
    static int applicationMajorVersion();

    ~TXPackageStore();
    TXPackageStore(const TXPackageStore&) = delete;
    TXPackageStore& operator=(const TXPackageStore&) = delete;

    // Wipes the key; reads and commits fail afterwards.
    void close();

    QString path() const { return m_path; }
    bool isReadOnly() const { return m_readOnly; }
    bool isPasswordProtected() const { return m_manifest.encryption.has_value(); }
    // Whether keys from `password` match the package's stored verifier
    // (compared in constant time); an unprotected package matches only the
    // empty password.
    bool matchesPassword(const QString& password) const;
    bool usesExternalLibrary() const { return m_manifest.externalLibrary; }
    int formatVersion() const { return m_manifest.formatVersion; }
    int lastEditedMajorVersion() const { return m_manifest.lastEditedMajorVersion; }
    qint64 generation() const { return m_manifest.generation; }

    // Entries of the manifest that could not be used (each file's error); the
    // other files stay readable.
    QList<TXError> problems() const;

    bool hasFile(const QString& logicalName) const;
    // Logical names that begin with `prefix`, sorted.
    QStringList fileNames(const QString& prefix = {}) const;
    std::optional<QByteArray> readFile(const QString& logicalName, TXError* error = nullptr) const;

    // Plain files ("QuickLook/Thumbnail.png", "Project Proxy.plist") lie
    // unencrypted under their own names for readers without the application.
    std::optional<QByteArray> readPlainFile(const QString& name, TXError* error = nullptr) const;

    // The manifest's checksum of a stored file's bytes; empty when none.
    QString checksumOfFile(const QString& logicalName) const;

    // Absolute path of the bytes of a stored file (tests and tools; the file
    // is replaced by the next commit that writes the name).
    QString physicalPathOfFile(const QString& logicalName) const;

    // Absolute paths of the files that hold the pages of the file table
    // (tests and tools; they are not stored files).
    QStringList manifestPagePaths() const;

private:
    friend class TXPackageTransaction;

    TXPackageStore(const QString& path, bool readOnly, TXPackageManifest manifest,
                   std::unique_ptr<packagecrypto::PackageKeys> keys, packagefiles::FileIdentity manifestIdentity);

    static std::unique_ptr<TXPackageStore> load(const QString& path, const QString& password, bool readOnly,
                                                TXError* error);
    // The manifest as it stands, unauthenticated, and its file's identity;
    // the error names the package and what keeps its manifest from being read.
    static std::optional<TXPackageManifest> readManifest(const QString& path, packagefiles::FileIdentity* identity,
                                                         TXError* error);
    // Fills in the entries of a paged manifest; a page that cannot be read
    // is listed among the damaged ones.
    static void readPages(const QString& path, TXPackageManifest* manifest);
    bool commit(TXPackageTransaction& transaction, TXError* error);
    std::optional<QByteArray> readStoredBytes(const QString& logicalName, const TXPackageEntry& entry,
                                              TXError* error) const;
    bool sweep();
    QString displayName() const;

    QString m_path;
    bool m_readOnly = false;
    bool m_closed = false;
    bool m_broken = false;     // a simulated crash stopped a commit midway
    bool m_needsSweep = false; // a commit left files that the next one clears
    TXPackageManifest m_manifest;
    // Inode of the Manifest.plist this store reads: another one renamed in
    // means another process committed, and this store's view is stale.
    packagefiles::FileIdentity m_manifestIdentity;
    std::unique_ptr<packagecrypto::PackageKeys> m_keys;
};

} // namespace tavlocore
