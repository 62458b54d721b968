/*
 * Checks how packages of other format versions are recognised, viewed, archived and converted, and
 * how the place of the asset library is reported. Older and newer packages are made by writing a
 * current one and then changing the version numbers in its manifest, so only the recorded values
 * differ and not the layout. willRequireUpgrading, archiveOriginal and assetLibraryState are asked
 * by path, without an open store. Where a package is both archived and converted, the archive
 * comes first, because the commit rewrites the files it is meant to preserve.
 */
#include "PackageTestSupport.h"

#include "platform/ZipArchive.h"

#include <QFileInfo>

using namespace tavlocore;
using namespace packagetest;

namespace {

const Contents kContents{
    {QStringLiteral("Library/A.tavloAsset/Asset.cbor"), QByteArrayLiteral("asset")},
    {QStringLiteral("Outline.cbor"), QByteArrayLiteral("outline")},
};

// An invalid QVariant removes the key, which is how the "missing" case is made. The manifest is
// rewritten without any other adjustment, and the tests here use it on packages without a
// password.
void setManifestValue(const QString& path, const QString& key, const QVariant& value)
{
    QVariantMap manifest = readManifest(path);
    if (value.isValid())
        manifest.insert(key, value);
    else
        manifest.remove(key);
    writeManifest(path, manifest);
}

} // namespace

TEST(PackageVersion, UpgradeCodesFollowTheRecordedFormatVersion)
{
    struct Case {
        const char* name;
        QVariant formatVersion;
        int code;
        int expectedFormatVersion; // -1: the out-value is left alone
    };
    // The border lies at kTXProjectFormatVersionSingleManifest: that version itself needs no
    // upgrade, one below it does. A version that is too new is still reported, whereas zero,
    // negative numbers, text and an absent value count as unreadable. The text "100" is refused
    // for its type, whatever number it spells.
    const Case cases[] = {
        {"current", qint64(kTXProjectFormatVersionCurrent), kTXPackageUpgradeNone, kTXProjectFormatVersionCurrent},
        {"single-file manifest", qint64(kTXProjectFormatVersionSingleManifest), kTXPackageUpgradeNone,
         kTXProjectFormatVersionSingleManifest},
        {"one older", qint64(kTXProjectFormatVersionSingleManifest - 1), kTXPackageUpgradeNeeded,
         kTXProjectFormatVersionSingleManifest - 1},
        {"view-only threshold", qint64(kTXProjectFormatVersion80), kTXPackageUpgradeNeeded, kTXProjectFormatVersion80},
        {"oldest", qint64(1), kTXPackageUpgradeNeeded, 1},
        {"newer", qint64(kTXProjectFormatVersionCurrent + 1), kTXPackageUpgradeNeedsNewerApplication,
         kTXProjectFormatVersionCurrent + 1},
        {"zero", qint64(0), kTXPackageUpgradeUnreadable, -1},
        {"negative", qint64(-5), kTXPackageUpgradeUnreadable, -1},
        {"text", QStringLiteral("100"), kTXPackageUpgradeUnreadable, -1},
        {"missing", QVariant(), kTXPackageUpgradeUnreadable, -1},
    };
    int index = 0;
    for (const Case& c : cases) {
        const QString path = packagePath(QStringLiteral("Case%1").arg(index++));
        makePackage(path, kContents);
        setManifestValue(path, QStringLiteral("FormatVersion"), c.formatVersion);
        // The 7 differs from the starting value -1, so the check below can tell whether the
        // out-value was written.
        setManifestValue(path, QStringLiteral("LastEditedMajorVersion"), qint64(7));
        int formatVersion = -1;
        int lastEdited = -1;
        EXPECT_EQ(TXPackageStore::willRequireUpgrading(path, {}, &formatVersion, &lastEdited), c.code) << c.name;
        EXPECT_EQ(formatVersion, c.expectedFormatVersion) << c.name;
        // Both out-values are set together or not at all: where the format version is left at -1,
        // the last edited version is too, even though the manifest holds a 7.
        EXPECT_EQ(lastEdited, c.expectedFormatVersion < 0 ? -1 : 7) << c.name;
    }

    int formatVersion = -1;
    int lastEdited = -1;
    // A package that isn't there gives the same code as a damaged one, so the code alone doesn't
    // tell the two apart.
    EXPECT_EQ(TXPackageStore::willRequireUpgrading(packagePath(QStringLiteral("Absent")), {}, &formatVersion, &lastEdited),
              kTXPackageUpgradeUnreadable);
    const QString garbage = packagePath(QStringLiteral("Garbage"));
    makePackage(garbage, kContents);
    ASSERT_TRUE(writeBytes(manifestPath(garbage), "\x01\x02 not a property list"));
    // Both out-pointers may be null when the caller wants just the code.
    EXPECT_EQ(TXPackageStore::willRequireUpgrading(garbage, {}, nullptr, nullptr), kTXPackageUpgradeUnreadable);
}

TEST(PackageVersion, AWrongPasswordMakesTheVersionUnreadable)
{
    const QString path = packagePath();
    makePackage(path, kContents, QStringLiteral("pw"));
    int formatVersion = -1;
    int lastEdited = -1;
    EXPECT_EQ(TXPackageStore::willRequireUpgrading(path, QStringLiteral("pw"), &formatVersion, &lastEdited),
              kTXPackageUpgradeNone);
    EXPECT_EQ(formatVersion, kTXProjectFormatVersionCurrent);
    // A wrong password isn't ignored in favour of the clear version numbers: the answer is
    // Unreadable, though the same numbers are given out below when no password is supplied.
    EXPECT_EQ(TXPackageStore::willRequireUpgrading(path, QStringLiteral("wrong"), nullptr, nullptr),
              kTXPackageUpgradeUnreadable);
    // Before the password prompt the clear versions are all there is.
    EXPECT_EQ(TXPackageStore::willRequireUpgrading(path, {}, nullptr, nullptr), kTXPackageUpgradeNone);
}

TEST(PackageVersion, NewerFormatsAreNotOpenedAndOlderOnesAreUpgradedOnCommit)
{
    const QString newer = packagePath(QStringLiteral("Newer"));
    makePackage(newer, kContents);
    setManifestValue(newer, QStringLiteral("FormatVersion"), qint64(kTXProjectFormatVersionCurrent + 3));
    TXError error;
    // Even a read-only open is refused for a newer format. The message has to contain the number
    // found in the package, three above the current one.
    EXPECT_FALSE(TXPackageStore::open(newer, {}, true, &error));
    EXPECT_EQ(error.code, kTXPackageErrorFormatTooNew);
    EXPECT_TRUE(error.localizedDescription.contains(QString::number(kTXProjectFormatVersionCurrent + 3)));

    const QString older = packagePath(QStringLiteral("Older"));
    makePackage(older, kContents);
    setManifestValue(older, QStringLiteral("FormatVersion"), qint64(kTXProjectFormatVersion80));
    // The 9 is a mark to be replaced: the commit at the end has to record the running
    // application's major version in its place.
    setManifestValue(older, QStringLiteral("LastEditedMajorVersion"), qint64(9));

    // Viewing keeps the old format.
    auto viewer = TXPackageStore::open(older, {}, true, &error);
    ASSERT_TRUE(viewer) << error.localizedDescription.toStdString();
    EXPECT_EQ(viewer->formatVersion(), kTXProjectFormatVersion80);
    EXPECT_EQ(readAll(*viewer), kContents);

    QString archive;
    // Starts out filled to show that archiveOriginal clears the string when there is no external
    // library, so a caller never picks up an old path.
    QString libraryArchive = QStringLiteral("stale");
    ASSERT_TRUE(TXPackageStore::archiveOriginal(older, &archive, &libraryArchive, &error))
        << error.localizedDescription.toStdString();
    EXPECT_TRUE(archive.endsWith(QStringLiteral("/Older.tavlo.zip"))) << archive.toStdString();
    EXPECT_TRUE(QFileInfo(QFileInfo(archive).absolutePath()).fileName().startsWith(QStringLiteral("Tavlo Zip ")));
    EXPECT_TRUE(libraryArchive.isEmpty());
    const QString unpacked = projectsFolder() + QStringLiteral("/unpacked");
    ASSERT_TRUE(platform::ZipArchive::unzip(archive, unpacked));
    // The zip holds the package under its own folder name. The file sets are compared while the
    // package is still in its old state, before the commit below changes it.
    EXPECT_EQ(filesUnder(unpacked + QStringLiteral("/Older.tavlo")), filesUnder(older));

    // Committing, even nothing, converts the package to the current format.
    auto writer = TXPackageStore::open(older, {}, false, &error);
    ASSERT_TRUE(writer);
    // The transaction stays empty on purpose: the conversion must come from the commit and not
    // from a file that happens to be rewritten.
    TXPackageTransaction transaction(*writer);
    ASSERT_TRUE(transaction.commit(&error));
    EXPECT_EQ(TXPackageStore::willRequireUpgrading(older, {}, nullptr, nullptr), kTXPackageUpgradeNone);
    auto reopened = TXPackageStore::open(older, {}, true);
    EXPECT_EQ(reopened->lastEditedMajorVersion(), TXPackageStore::applicationMajorVersion());
    EXPECT_EQ(readAll(*reopened), kContents);
}

TEST(PackageVersion, ArchiveIncludesTheExternalLibrary)
{
    const QString path = packagePath();
    auto store = makePackage(path, kContents);
    TXPackageTransaction transaction(*store);
    transaction.setExternalLibrary(true);
    ASSERT_TRUE(transaction.commit());

    QString archive;
    QString libraryArchive;
    ASSERT_TRUE(TXPackageStore::archiveOriginal(path, &archive, &libraryArchive, nullptr));
    EXPECT_TRUE(libraryArchive.endsWith(QStringLiteral("/Sample.tavlo.zip")));
    // The library's archive is named after the package and not after the library folder, so both
    // zips would have the same name and need separate folders.
    EXPECT_NE(QFileInfo(archive).absolutePath(), QFileInfo(libraryArchive).absolutePath());
    const QString unpacked = projectsFolder() + QStringLiteral("/unpacked");
    ASSERT_TRUE(platform::ZipArchive::unzip(libraryArchive, unpacked));
    // Inside its zip the library keeps its own folder name, Sample.tavloLibrary, so it can be put
    // back beside the package.
    EXPECT_EQ(filesUnder(unpacked + QStringLiteral("/Sample.tavloLibrary")),
              filesUnder(TXPackageStore::externalLibraryPath(path)));

    TXError error;
    // The pointer for the library archive may be null, and a package that doesn't exist is an
    // error of its own.
    EXPECT_FALSE(TXPackageStore::archiveOriginal(packagePath(QStringLiteral("Absent")), &archive, nullptr, &error));
    EXPECT_EQ(error.code, kTXPackageErrorPackageMissing);
}

TEST(PackageVersion, AssetLibraryStateTellsWhereTheLibraryIs)
{
    struct Case {
        const char* name;
        bool external;
        bool holdsLibraryFiles;
        bool removeFolder;
        int state;
    };
    // A library counts as missing when its folder is gone although files should be in it. The
    // third case sets the limit: with no library files, an absent folder is normal and the state
    // stays internal.
    const Case cases[] = {
        {"internal", false, true, false, kTXAssetLibraryStateInternal},
        {"internal, folder gone", false, true, true, kTXAssetLibraryStateMissing},
        {"internal, empty library without folder", false, false, true, kTXAssetLibraryStateInternal},
        {"external", true, true, false, kTXAssetLibraryStateExternal},
        {"external, folder gone", true, true, true, kTXAssetLibraryStateMissing},
    };
    int index = 0;
    for (const Case& c : cases) {
        const QString path = packagePath(QStringLiteral("Case%1").arg(index++));
        Contents contents{{QStringLiteral("Outline.cbor"), "outline"}};
        if (c.holdsLibraryFiles)
            contents.insert(QStringLiteral("Library/A.tavloAsset/Asset.cbor"), "asset");
        auto store = makePackage(path, contents);
        TXPackageTransaction transaction(*store);
        // Set in each case, also to false on a package that is internal already; that commit has
        // to succeed as well.
        transaction.setExternalLibrary(c.external);
        ASSERT_TRUE(transaction.commit());
        if (c.removeFolder) {
            // Deletes the folder behind the open store's back. The state is then asked by path, so
            // it has to reflect the disk and not what the store remembers.
            QDir(c.external ? TXPackageStore::externalLibraryPath(path) : path + QStringLiteral("/Library")).removeRecursively();
        }
        EXPECT_EQ(TXPackageStore::assetLibraryState(path), c.state) << c.name;
    }
    // With no package at all the answer is Missing too, not an internal library that happens to be
    // empty.
    EXPECT_EQ(TXPackageStore::assetLibraryState(packagePath(QStringLiteral("Absent"))), kTXAssetLibraryStateMissing);
}
