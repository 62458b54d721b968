/*
 * Gives the package tests their common ground: paths under the test environment's root, packages
 * with known contents, raw access to files, and ways to alter a manifest on disk. makePackage and
 * readAll go through the store itself, while the byte and manifest helpers go around it, so a test
 * can compare the two views or damage a package on purpose. Manifest edits run in layers, from
 * editManifestEntries through writeManifestEntries to writeManifest, each reading the current
 * state from disk first or replacing it whole. FaultHookScope is the one helper that changes state
 * of the process rather than of the disk.
 */
#pragma once

#include "support/SingleFileManifest.h"
#include "support/TestEnvironment.h"
#include "tavlocore/package/TXPackageCrypto.h"
#include "tavlocore/package/TXPackageFaults.h"
#include "tavlocore/package/TXPackageManifest.h"
#include "tavlocore/package/TXPackageStore.h"
#include "tavlocore/package/TXPackageTransaction.h"

#include "platform/PropertyList.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QSet>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace packagetest {

using Contents = QMap<QString, QByteArray>;

// Makes the folder on each call, which does no harm when it exists, so a test may write there
// before it has created a package.
inline QString projectsFolder()
{
    const QString folder = tavlo::test::TestEnvironment::root() + QStringLiteral("/projects");
    QDir().mkpath(folder);
    return folder;
}

inline QString packagePath(const QString& name = QStringLiteral("Sample"))
{
    return projectsFolder() + QLatin1Char('/') + name + QStringLiteral(".tavlo");
}

// Returns void because ASSERT_TRUE requires it. A failed write leaves only this function: the test
// is marked as failed, but makePackage still goes on to its commit.
inline void writeContents(tavlocore::TXPackageTransaction& transaction, const Contents& contents)
{
    for (auto it = contents.cbegin(); it != contents.cend(); ++it)
        ASSERT_TRUE(transaction.writeFile(it.key(), it.value()));
}

// A package holding `contents`, committed once.
inline std::unique_ptr<tavlocore::TXPackageStore> makePackage(const QString& path, const Contents& contents,
                                                              const QString& password = {})
{
    tavlocore::TXError error;
    auto store = tavlocore::TXPackageStore::create(path, password, &error);
    EXPECT_TRUE(store) << error.localizedDescription.toStdString();
    if (!store)
        return nullptr;
    tavlocore::TXPackageTransaction transaction(*store);
    writeContents(transaction, contents);
    // A failed commit is recorded, yet the store is still returned. A null result therefore means
    // that create() failed, and nothing else.
    EXPECT_TRUE(transaction.commit(&error)) << error.localizedDescription.toStdString();
    return store;
}

// A file that can't be read fails the test by name and is left out of the map, so a comparison
// with the expected contents fails too.
inline Contents readAll(const tavlocore::TXPackageStore& store)
{
    Contents contents;
    for (const QString& name : store.fileNames()) {
        tavlocore::TXError error;
        const std::optional<QByteArray> bytes = store.readFile(name, &error);
        EXPECT_TRUE(bytes) << name.toStdString() << ": " << error.localizedDescription.toStdString();
        if (bytes)
            contents.insert(name, *bytes);
    }
    return contents;
}

// Every regular file under `folder`, relative to it.
inline QSet<QString> filesUnder(const QString& folder)
{
    QSet<QString> files;
    // Hidden and system files are included so that temporary files with a leading dot are counted.
    // A folder that doesn't exist gives an empty set, the same as an empty folder.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.insert(QDir(folder).relativeFilePath(it.next()));
    return files;
}

// An unreadable file and an empty one both give an empty array, so a test that must tell them
// apart has to check for existence as well.
inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the whole file but makes no folders: the parent has to exist. A short write counts as
// failure.
inline bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

inline QString manifestPath(const QString& package)
{
    return package + QStringLiteral("/Manifest.plist");
}

// Content whose root isn't a dictionary comes back as an empty map and raises no test failure
// here.
inline QVariantMap readManifest(const QString& package)
{
    return platform::propertyListFromData(fileBytes(manifestPath(package))).toMap();
}

inline void writeManifest(const QString& package, const QVariantMap& manifest)
{
    ASSERT_TRUE(writeBytes(manifestPath(package), platform::dataFromPropertyList(manifest)));
}

// Writes `files` into the pages again, each entry into its own name's page,
// and the pages' sizes and checksums into Manifest.plist as a writer would
// (its MAC stays as it was).
inline void writeManifestEntries(const QString& package, const QVariantMap& files)
{
    QVariantMap manifest = readManifest(package);
    // The pages are written under the generation the manifest already names, so the edit replaces
    // page files in place and the package doesn't look as if it had been saved again.
    const QString generation = QString::number(manifest.value(QStringLiteral("Generation")).toLongLong());
    QMap<int, QVariantMap> byPage;
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        byPage[tavlocore::manifestPageOfName(it.key())].insert(it.key(), it.value());
    // Built from nothing, so a page that no longer has entries drops out of the manifest, though
    // its file stays on disk.
    QVariantMap pages;
    ASSERT_TRUE(QDir().mkpath(package + QStringLiteral("/Manifest")));
    for (auto it = byPage.cbegin(); it != byPage.cend(); ++it) {
        // Serialized once; the same bytes are written, measured and checksummed, so the three
        // can't disagree.
        const QByteArray bytes = platform::dataFromPropertyList(QVariantMap{{QStringLiteral("Files"), it.value()}},
                                                                platform::PropertyListFormat::XML);
        const QString path = tavlocore::manifestPageName(it.key()) + QLatin1Char('.') + generation;
        ASSERT_TRUE(writeBytes(package + QLatin1Char('/') + path, bytes));
        pages.insert(tavlocore::manifestPageKey(it.key()),
                     QVariantMap{{QStringLiteral("Path"), path},
                                 {QStringLiteral("Size"), qint64(bytes.size())},
                                 {QStringLiteral("Checksum"), tavlocore::packagecrypto::checksum(bytes)}});
    }
    manifest.insert(QStringLiteral("Pages"), pages);
    writeManifest(package, manifest);
}

// Changes the entries of the file table as a whole.
inline void editManifestEntries(const QString& package, const std::function<void(QVariantMap& files)>& edit)
{
    QVariantMap files = tavlo::test::packageEntries(package);
    edit(files);
    writeManifestEntries(package, files);
}

// Uninstalls the fault hook however a test ends.
struct FaultHookScope {
    explicit FaultHookScope(tavlocore::testhooks::TXPackageFaultHook hook)
    {
        tavlocore::testhooks::setPackageFaultHook(std::move(hook));
    }
    ~FaultHookScope() { tavlocore::testhooks::setPackageFaultHook({}); }
};

} // namespace packagetest
