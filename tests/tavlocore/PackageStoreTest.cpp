/*
 * Runs package stores against real folders on disk and checks what commits leave behind. Most
 * tests take the same path: makePackage creates a package and commits it once, a
 * TXPackageTransaction gathers changes for one further commit(), and the outcome is compared with
 * a Contents map. Many checks look twice, through the store already in memory and through a fresh
 * TXPackageStore::open of the same path, because the second shows what really reached the disk.
 * Fault hooks stop a commit at a chosen step, and a second store or a stray file stands in for
 * another program or a crashed save. Stored names carry the generation, so the expected paths
 * depend on how many commits came before.
 */
#include "PackageTestSupport.h"

#include "hvcore/Version.h"

#include <QFileInfo>

#include <sys/stat.h>

using namespace tavlocore;
using namespace packagetest;

namespace {

// Uses lstat, so a symbolic link would give its own inode and not that of its target. A failed
// call gives 0, which means two equal results tell something only about paths that exist.
ino_t inodeOf(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// The set mixes the shapes a store has to handle: two asset folders under Library, one of them
// with two files, a file at the top level, a 10000-byte file and an empty one. Several tests name
// these entries and count on their number, so a change here reaches their expectations too.
const Contents kSample{
    {QStringLiteral("Library/A1.tavloAsset/Asset.cbor"), QByteArrayLiteral("asset one")},
    {QStringLiteral("Library/A1.tavloAsset/Drawing.cbor"), QByteArray(10000, 'd')},
    {QStringLiteral("Library/B2.tavloAsset/Asset.cbor"), QByteArrayLiteral("asset two")},
    {QStringLiteral("Outline.cbor"), QByteArrayLiteral("outline")},
    {QStringLiteral("Session/Empty"), QByteArray()},
};

} // namespace

TEST(PackageStore, CommitThenReopenGivesTheSameFiles)
{
    const QString path = packagePath();
    // The returned store is dropped at once, so what open() finds below can come from the disk
    // alone.
    makePackage(path, kSample);

    TXError error;
    auto store = TXPackageStore::open(path, {}, false, &error);
    ASSERT_TRUE(store) << error.localizedDescription.toStdString();
    EXPECT_EQ(readAll(*store), kSample);
    EXPECT_EQ(store->formatVersion(), kTXProjectFormatVersionCurrent);
    EXPECT_EQ(store->lastEditedMajorVersion(), static_cast<int>(hvcore::majorVersion()));
    // create() followed by the one commit in makePackage gives generation 1, the same number that
    // ends the stored name Outline.cbor.1 below.
    EXPECT_EQ(store->generation(), 1);
    EXPECT_FALSE(store->isPasswordProtected());
    EXPECT_TRUE(store->problems().isEmpty());
    EXPECT_TRUE(store->hasFile(QStringLiteral("Outline.cbor")));
    // hasFile answers for stored files, not for the folders that their names imply.
    EXPECT_FALSE(store->hasFile(QStringLiteral("Library")));
    // The prefix ends in a slash and the returned names are still full logical names, in sorted
    // order: Asset.cbor before Drawing.cbor.
    EXPECT_EQ(store->fileNames(QStringLiteral("Library/A1.tavloAsset/")),
              QStringList({QStringLiteral("Library/A1.tavloAsset/Asset.cbor"), QStringLiteral("Library/A1.tavloAsset/Drawing.cbor")}));

    // A name that was never stored gives an empty optional and its own error code, which keeps it
    // apart from a stored empty file such as Session/Empty.
    const std::optional<QByteArray> missing = store->readFile(QStringLiteral("Nothing.cbor"), &error);
    EXPECT_FALSE(missing);
    EXPECT_EQ(error.code, kTXPackageErrorNoSuchFile);
    EXPECT_EQ(error.domain, kTXPackageErrorDomain);

    // The bytes lie in ordinary files under the logical names plus a
    // generation, for readers without the application.
    EXPECT_EQ(fileBytes(path + QStringLiteral("/Outline.cbor.1")), QByteArrayLiteral("outline"));
    EXPECT_TRUE(QFileInfo(path + QStringLiteral("/Library")).isDir());
}

// Compares both path and inode, because either alone could miss a rewrite: a file replaced by
// renaming a new one over it keeps its path but gets another inode.
TEST(PackageStore, CommitRewritesOnlyTheFilesThatChanged)
{
    const QString path = packagePath();
    auto store = makePackage(path, kSample);
    ASSERT_TRUE(store);
    QMap<QString, QString> physicalBefore;
    QMap<QString, ino_t> inodeBefore;
    // Both maps are filled before the transaction starts, since the commit deletes the superseded
    // file and its old path can't be asked for afterwards.
    for (const QString& name : store->fileNames()) {
        physicalBefore.insert(name, store->physicalPathOfFile(name));
        inodeBefore.insert(name, inodeOf(store->physicalPathOfFile(name)));
    }

    const QString changed = QStringLiteral("Library/A1.tavloAsset/Drawing.cbor");
    TXPackageTransaction transaction(*store);
    ASSERT_TRUE(transaction.writeFile(changed, QByteArrayLiteral("one figure moved")));
    // Writing what is already stored costs nothing.
    ASSERT_TRUE(transaction.writeFile(QStringLiteral("Outline.cbor"), QByteArrayLiteral("outline")));
    ASSERT_TRUE(transaction.commit());

    for (const QString& name : store->fileNames()) {
        if (name == changed) {
            // The new bytes go to a new path, from the name ending in .1 to one with the next
            // generation, and the old file has to be gone once the commit has succeeded.
            EXPECT_NE(store->physicalPathOfFile(name), physicalBefore.value(name));
            EXPECT_FALSE(QFileInfo::exists(physicalBefore.value(name))) << "superseded file left behind";
        } else {
            EXPECT_EQ(store->physicalPathOfFile(name), physicalBefore.value(name)) << name.toStdString();
            EXPECT_EQ(inodeOf(store->physicalPathOfFile(name)), inodeBefore.value(name)) << name.toStdString();
        }
    }
    Contents expected = kSample;
    expected.insert(changed, QByteArrayLiteral("one figure moved"));
    // Opened anew and read-only, so the comparison rests on the manifest and files on disk and not
    // on the state the committing store holds.
    EXPECT_EQ(readAll(*TXPackageStore::open(path, {}, true)), expected);
}

TEST(PackageStore, RemovedFilesAndTheirEmptyFoldersGo)
{
    const QString path = packagePath();
    auto store = makePackage(path, kSample);
    ASSERT_TRUE(store);
    TXPackageTransaction transaction(*store);
    ASSERT_TRUE(transaction.removeFile(QStringLiteral("Library/B2.tavloAsset/Asset.cbor")));
    // Removing a valid name that isn't stored counts as success, so callers needn't ask hasFile
    // first.
    ASSERT_TRUE(transaction.removeFile(QStringLiteral("Never/Stored")));
    ASSERT_TRUE(transaction.commit());

    EXPECT_FALSE(store->hasFile(QStringLiteral("Library/B2.tavloAsset/Asset.cbor")));
    // B2.tavloAsset held a single file, so the folder goes with it, while Library stays because
    // A1.tavloAsset still lies inside.
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("/Library/B2.tavloAsset")));
    EXPECT_TRUE(QFileInfo(path + QStringLiteral("/Library")).isDir());
    Contents expected = kSample;
    expected.remove(QStringLiteral("Library/B2.tavloAsset/Asset.cbor"));
    EXPECT_EQ(readAll(*TXPackageStore::open(path, {}, true)), expected);
}

// The commit is stopped at the renaming of the manifest, when the new content has been prepared
// but the old manifest is still the one in force. Until that rename succeeds, readers have to see
// the old package.
TEST(PackageStore, FailedCommitKeepsTheOldFilesAndTheChangesForARetry)
{
    const QString path = packagePath();
    auto store = makePackage(path, kSample);
    ASSERT_TRUE(store);
    TXPackageTransaction transaction(*store);
    ASSERT_TRUE(transaction.writeFile(QStringLiteral("Outline.cbor"), QByteArrayLiteral("new outline")));
    {
        // The inner block ends the hook's life before the retry; with the hook still installed the
        // second commit would fail in the same way.
        FaultHookScope hook([](TXPackageStep step, const QString&) {
            return step == TXPackageStep::RenameManifest ? TXPackageFault::Fail : TXPackageFault::None;
        });
        TXError error;
        EXPECT_FALSE(transaction.commit(&error));
        EXPECT_EQ(error.code, kTXPackageErrorWriteFailed);
        EXPECT_FALSE(error.localizedDescription.isEmpty());
    }
    // The store in memory has to keep answering with the old bytes too, not just the disk.
    // Comparing the optional with a QByteArray also fails if the read itself fails, as an empty
    // optional equals no value.
    EXPECT_EQ(store->readFile(QStringLiteral("Outline.cbor")), QByteArrayLiteral("outline"));
    EXPECT_EQ(readAll(*TXPackageStore::open(path, {}, true)), kSample);

    // The transaction keeps its changes after a failure, so the retry needs no second writeFile. A
    // successful commit is what empties it.
    ASSERT_TRUE(transaction.hasChanges());
    ASSERT_TRUE(transaction.commit());
    EXPECT_EQ(store->readFile(QStringLiteral("Outline.cbor")), QByteArrayLiteral("new outline"));
    EXPECT_FALSE(transaction.hasChanges());
}

// The new files' fsyncs wait and run together, a batch at a time: a save
// of more files than a batch holds, failing after the first batch was
// synced, still changes nothing, and its retry writes every file.
TEST(PackageStore, AFailureAfterAFullBatchOfSyncsChangesNothing)
{
    const QString path = packagePath();
    auto store = makePackage(path, kSample);
    ASSERT_TRUE(store);
    Contents expected = kSample;
    TXPackageTransaction transaction(*store);
    // Each file gets content and length of its own, so mixed-up files would show: index 0 gives
    // "0", index 12 gives "12" thirteen times, 26 bytes in all.
    for (int index = 0; index < 150; ++index) {
        const QString name = QStringLiteral("Library/C%1.tavloAsset/Asset.cbor").arg(index);
        const QByteArray bytes = QByteArray::number(index).repeated(index + 1);
        ASSERT_TRUE(transaction.writeFile(name, bytes));
        expected.insert(name, bytes);
    }
    {
        // The counter is declared before the hook that captures it by reference, so it outlives
        // the hook.
        int syncs = 0;
        FaultHookScope hook([&syncs](TXPackageStep step, const QString&) {
            return step == TXPackageStep::SyncFile && ++syncs == 100 ? TXPackageFault::Fail : TXPackageFault::None;
        });
        TXError error;
        EXPECT_FALSE(transaction.commit(&error));
        // Exactly 100 means the commit reached the failing sync and asked for none after it,
        // although 150 files were waiting.
        EXPECT_EQ(syncs, 100);
    }
    EXPECT_EQ(readAll(*TXPackageStore::open(path, {}, true)), kSample);
    // The failed commit also has to take back the folders it made for new files, not just the
    // files.
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("/Library/C0.tavloAsset")));

    ASSERT_TRUE(transaction.commit());
    // Reading from both the store and a fresh open shows that files synced in the failed attempt
    // are written again and aren't mistaken for stored ones.
    EXPECT_EQ(readAll(*store), expected);
    EXPECT_EQ(readAll(*TXPackageStore::open(path, {}, true)), expected);
}

TEST(PackageStore, PlainFilesLieUnencryptedUnderTheirOwnNames)
{
    const QString path = packagePath();
    // The password matters here: in a package without one, readable bytes on disk would prove
    // nothing about plain files.
    auto store = makePackage(path, kSample, QStringLiteral("secret words"));
    ASSERT_TRUE(store);
    TXPackageTransaction transaction(*store);
    ASSERT_TRUE(transaction.writePlainFile(kTXPackageQuickLookThumbnailName, QByteArrayLiteral("PNG bytes")));
    ASSERT_TRUE(transaction.writePlainFile(kTXPackageProjectProxyName, QByteArrayLiteral("<plist/>")));
    ASSERT_TRUE(transaction.commit());

    // Plain files carry no generation suffix, so other programs can find them at a fixed path.
    EXPECT_EQ(fileBytes(path + QStringLiteral("/QuickLook/Thumbnail.png")), QByteArrayLiteral("PNG bytes"));
    EXPECT_EQ(fileBytes(path + QStringLiteral("/Project Proxy.plist")), QByteArrayLiteral("<plist/>"));
    EXPECT_EQ(store->readPlainFile(kTXPackageProjectProxyName), QByteArrayLiteral("<plist/>"));
    // Logical and plain names are kept apart: readPlainFile finds the proxy, yet hasFile doesn't
    // know it.
    EXPECT_FALSE(store->hasFile(kTXPackageProjectProxyName));

    TXPackageTransaction removal(*store);
    ASSERT_TRUE(removal.removePlainFile(kTXPackageQuickLookThumbnailName));
    ASSERT_TRUE(removal.commit());
    // Removing the thumbnail empties the QuickLook folder, which then has to disappear as well.
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("/QuickLook")));
    TXError error;
    EXPECT_FALSE(store->readPlainFile(kTXPackageQuickLookThumbnailName, &error));
    // A plain file that isn't there reports FileMissing, where a logical name that isn't stored
    // reports NoSuchFile.
    EXPECT_EQ(error.code, kTXPackageErrorFileMissing);
}

TEST(PackageStore, APlainFileWrittenWithTheBytesItHoldsIsLeftAlone)
{
    const QString path = packagePath();
    auto store = makePackage(path, kSample);
    ASSERT_TRUE(store);
    {
        TXPackageTransaction first(*store);
        ASSERT_TRUE(first.writePlainFile(kTXPackageQuickLookThumbnailName, QByteArrayLiteral("PNG bytes")));
        ASSERT_TRUE(first.commit());
    }
    // Commits the given thumbnail, after an optional removal in the same transaction, and returns
    // how many write or rename steps the hook saw for it. The hook always answers None, so it
    // counts without disturbing the commit.
    const auto plainSteps = [&](const QByteArray& thumbnail, bool removeFirst) {
        int steps = 0;
        FaultHookScope hook([&](TXPackageStep step, const QString& name) {
            if (name == kTXPackageQuickLookThumbnailName
                && (step == TXPackageStep::WritePlainFile || step == TXPackageStep::RenamePlainFile))
                ++steps;
            return TXPackageFault::None;
        });
        TXPackageTransaction transaction(*store);
        if (removeFirst)
            EXPECT_TRUE(transaction.removePlainFile(kTXPackageQuickLookThumbnailName));
        EXPECT_TRUE(transaction.writePlainFile(kTXPackageQuickLookThumbnailName, thumbnail));
        // On the first call this changes Outline.cbor from "outline" to "PNG bytesoutline", so the
        // commit has real work to do and a count of zero can't come from a commit with nothing in
        // it.
        EXPECT_TRUE(transaction.writeFile(QStringLiteral("Outline.cbor"), thumbnail + "outline"));
        EXPECT_TRUE(transaction.commit());
        return steps;
    };
    EXPECT_EQ(plainSteps(QByteArrayLiteral("PNG bytes"), false), 0);
    // The later writePlainFile overrides the removal. Since the bytes equal those on disk, the two
    // requests together come to no change at all.
    EXPECT_EQ(plainSteps(QByteArrayLiteral("PNG bytes"), true), 0) << "a removal asked before is taken back";
    EXPECT_EQ(store->readPlainFile(kTXPackageQuickLookThumbnailName), QByteArrayLiteral("PNG bytes"));
    // The counterpart with other bytes proves that the hook does see these steps, without which
    // the zeros above would mean little.
    EXPECT_GT(plainSteps(QByteArrayLiteral("other PNG"), false), 0);
    EXPECT_EQ(store->readPlainFile(kTXPackageQuickLookThumbnailName), QByteArrayLiteral("other PNG"));
}

TEST(PackageStore, NamesThatCouldLeaveThePackageOrMeetStoreFilesAreRefused)
{
    const QString path = packagePath();
    auto store = makePackage(path, {});
    ASSERT_TRUE(store);
    TXPackageTransaction transaction(*store);
    // Each entry breaks a different rule: empty, absolute, climbing out through "..", empty or "."
    // path parts, names starting with a dot, backslashes, line breaks, excessive length, and the
    // Manifest folder, which the store uses for its own pages.
    const QString logical[] = {
        QString(), QStringLiteral("/etc/passwd"), QStringLiteral("../outside"), QStringLiteral("a/../../b"),
        QStringLiteral("a//b"), QStringLiteral("a/"), QStringLiteral("./a"), QStringLiteral(".hidden"),
        QStringLiteral("Library/.x.tavlo-tmp"), QStringLiteral("a\\..\\b"), QStringLiteral("line\nbreak"),
        QString(300, QLatin1Char('n')), QStringLiteral("Manifest/00.plist"),
    };
    for (const QString& name : logical) {
        TXError error;
        EXPECT_FALSE(transaction.writeFile(name, "x", &error)) << name.toStdString();
        EXPECT_EQ(error.code, kTXPackageErrorInvalidName) << name.toStdString();
        // Removal checks names as strictly as writing does, unlike the removal of a valid name
        // that isn't stored, which succeeds.
        EXPECT_FALSE(transaction.removeFile(name)) << name.toStdString();
    }
    // Plain files are stored without a suffix, so a name such as Thumbnail.3 could be the same
    // path as the logical file Thumbnail stored at generation 3.
    const QString plain[] = {kTXPackageManifestFileName, QStringLiteral("Thumbnail.3"), QStringLiteral("../Proxy.plist"),
                             QStringLiteral("Manifest/Notes.txt")};
    for (const QString& name : plain)
        EXPECT_FALSE(transaction.writePlainFile(name, "x")) << name.toStdString();
    // A refused request must leave nothing pending, or a later commit would carry it along.
    EXPECT_FALSE(transaction.hasChanges());
    // A name ending in digits is fine as a logical name: its stored name
    // still ends in exactly one generation.
    EXPECT_TRUE(transaction.writeFile(QStringLiteral("Versions/Draft.2"), "two"));
    ASSERT_TRUE(transaction.commit());
    EXPECT_EQ(TXPackageStore::open(path, {}, false)->readFile(QStringLiteral("Versions/Draft.2")), QByteArrayLiteral("two"));
}

TEST(PackageStore, ExternalLibraryHoldsTheLibraryFilesBesideThePackage)
{
    const QString path = packagePath();
    const QString library = TXPackageStore::externalLibraryPath(path);
    // The library path is derived from the package path alone: Sample.tavlo gives
    // Sample.tavloLibrary in the same folder.
    EXPECT_EQ(library, projectsFolder() + QStringLiteral("/Sample.tavloLibrary"));
    auto store = makePackage(path, kSample);
    ASSERT_TRUE(store);

    TXPackageTransaction out(*store);
    // Changing the setting is a change in itself: the transaction holds no writes, yet its commit
    // moves the library files.
    out.setExternalLibrary(true);
    ASSERT_TRUE(out.commit());
    EXPECT_TRUE(store->usesExternalLibrary());
    EXPECT_EQ(TXPackageStore::assetLibraryState(path), kTXAssetLibraryStateExternal);
    // Inside the external folder the leading "Library/" is dropped, and the moved file carries
    // generation 2, that of the commit that moved it.
    EXPECT_EQ(fileBytes(library + QStringLiteral("/B2.tavloAsset/Asset.cbor.2")), QByteArrayLiteral("asset two"));
    EXPECT_EQ(filesUnder(path + QStringLiteral("/Library")), QSet<QString>());
    // Logical names don't change with the move, so the contents compare equal to the sample as it
    // was.
    EXPECT_EQ(readAll(*TXPackageStore::open(path, {}, true)), kSample);

    // New library files follow the setting.
    TXPackageTransaction more(*store);
    ASSERT_TRUE(more.writeFile(QStringLiteral("Library/C3.tavloAsset/Asset.cbor"), "three"));
    ASSERT_TRUE(more.commit());
    // The third commit gives suffix 3, and the file lands outside the package though its logical
    // name begins with Library/ as before.
    EXPECT_TRUE(QFileInfo::exists(library + QStringLiteral("/C3.tavloAsset/Asset.cbor.3")));

    TXPackageTransaction back(*store);
    back.setExternalLibrary(false);
    ASSERT_TRUE(back.commit());
    // Moving back has to remove the external folder itself, not just empty it.
    EXPECT_FALSE(QFileInfo::exists(library));
    EXPECT_EQ(TXPackageStore::assetLibraryState(path), kTXAssetLibraryStateInternal);
    Contents expected = kSample;
    expected.insert(QStringLiteral("Library/C3.tavloAsset/Asset.cbor"), "three");
    EXPECT_EQ(readAll(*TXPackageStore::open(path, {}, true)), expected);
}

TEST(PackageStore, ReadOnlyStoresNeverChangeTheDisk)
{
    const QString path = packagePath();
    makePackage(path, kSample);
    // The manifest lists this asset at generation 1, so a file with suffix 7 belongs to no
    // committed state.
    const QString leftover = path + QStringLiteral("/Library/A1.tavloAsset/Asset.cbor.7");
    ASSERT_TRUE(writeBytes(leftover, "from a crashed save"));

    auto reader = TXPackageStore::open(path, {}, true);
    ASSERT_TRUE(reader);
    EXPECT_TRUE(reader->isReadOnly());
    EXPECT_TRUE(QFileInfo::exists(leftover));
    TXPackageTransaction transaction(*reader);
    // A read-only store accepts changes into a transaction; the refusal comes from commit().
    ASSERT_TRUE(transaction.writeFile(QStringLiteral("Outline.cbor"), "changed"));
    TXError error;
    EXPECT_FALSE(transaction.commit(&error));
    EXPECT_EQ(error.code, kTXPackageErrorReadOnly);

    // A writable open clears what the crashed save left.
    auto writer = TXPackageStore::open(path, {}, false);
    ASSERT_TRUE(writer);
    EXPECT_FALSE(QFileInfo::exists(leftover));
    EXPECT_EQ(readAll(*writer), kSample);
}

// An existing package and an ordinary file both block create() and must come through untouched,
// while an empty folder is taken over and absent parent folders are made.
TEST(PackageStore, CreateRefusesAnOccupiedPlace)
{
    const QString path = packagePath();
    makePackage(path, kSample);
    TXError error;
    EXPECT_FALSE(TXPackageStore::create(path, {}, &error));
    EXPECT_EQ(error.code, kTXPackageErrorAlreadyExists);
    EXPECT_EQ(readAll(*TXPackageStore::open(path, {}, true)), kSample);

    const QString file = packagePath(QStringLiteral("File"));
    ASSERT_TRUE(writeBytes(file, "not a folder"));
    EXPECT_FALSE(TXPackageStore::create(file, {}, nullptr));
    EXPECT_EQ(fileBytes(file), QByteArrayLiteral("not a folder"));

    const QString empty = packagePath(QStringLiteral("Empty"));
    ASSERT_TRUE(QDir().mkpath(empty));
    EXPECT_TRUE(TXPackageStore::create(empty, {}, nullptr));
    const QString nested = projectsFolder() + QStringLiteral("/new/folders/Deep.tavlo");
    EXPECT_TRUE(TXPackageStore::create(nested, {}, nullptr));
    // The manifest is there right after create(), before any transaction has been committed.
    EXPECT_TRUE(QFileInfo::exists(manifestPath(nested)));
    // Nothing of the staging folders stays beside the packages.
    EXPECT_EQ(QDir(projectsFolder()).entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot).size(), 4);
}

TEST(PackageStore, WriteFileFromPathCopiesTheSource)
{
    const QString source = projectsFolder() + QStringLiteral("/movie.bin");
    // The size is 3145745 bytes, 17 past a round 3 MiB, so the copy has to handle an uneven tail.
    // The buffer starts uninitialized, which is why the loop sets each byte; at i = 9 the product
    // 279 is cut down to 23.
    QByteArray big(3 * 1024 * 1024 + 17, Qt::Uninitialized);
    for (qsizetype i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 31);
    ASSERT_TRUE(writeBytes(source, big));
    // Runs once without a password and once with one, since the source has to come back whole from
    // an encrypted package too.
    for (const QString& password : {QString(), QStringLiteral("pw")}) {
        const QString path = packagePath(password.isEmpty() ? QStringLiteral("Plain") : QStringLiteral("Sealed"));
        auto store = makePackage(path, {}, password);
        ASSERT_TRUE(store);
        TXPackageTransaction transaction(*store);
        ASSERT_TRUE(transaction.writeFileFromPath(QStringLiteral("Library/M.tavloAsset/movie.bin"), source));
        ASSERT_TRUE(transaction.commit());
        EXPECT_EQ(TXPackageStore::open(path, password, true)->readFile(QStringLiteral("Library/M.tavloAsset/movie.bin")), big);
    }

    auto store = makePackage(packagePath(QStringLiteral("Missing")), {});
    TXPackageTransaction transaction(*store);
    // Naming a source that doesn't exist is accepted here; the error surfaces at commit() as
    // WriteFailed, and the name must not appear in the store.
    ASSERT_TRUE(transaction.writeFileFromPath(QStringLiteral("x.bin"), projectsFolder() + QStringLiteral("/none")));
    TXError error;
    EXPECT_FALSE(transaction.commit(&error));
    EXPECT_EQ(error.code, kTXPackageErrorWriteFailed);
    EXPECT_FALSE(store->hasFile(QStringLiteral("x.bin")));
}

TEST(PackageStore, ASaveOverAnotherProcesssSaveIsRefused)
{
    // Two stores of one package stand for two programs that both opened it.
    const QString path = packagePath();
    auto first = makePackage(path, kSample);
    auto second = TXPackageStore::open(path, {}, false);
    ASSERT_TRUE(first && second);

    TXPackageTransaction firstSave(*first);
    ASSERT_TRUE(firstSave.writeFile(QStringLiteral("Outline.cbor"), "first"));
    ASSERT_TRUE(firstSave.removeFile(QStringLiteral("Library/B2.tavloAsset/Asset.cbor")));
    ASSERT_TRUE(firstSave.commit());

    TXPackageTransaction secondSave(*second);
    // The second store changes a file the first one never touched and is still refused: a conflict
    // concerns the package as a whole, not single files.
    ASSERT_TRUE(secondSave.writeFile(QStringLiteral("Session/Empty"), "second"));
    TXError error;
    EXPECT_FALSE(secondSave.commit(&error));
    EXPECT_EQ(error.code, kTXPackageErrorChangedElsewhere);
    // The refused changes stay with the transaction, as after any other failed commit in these
    // tests.
    EXPECT_TRUE(secondSave.hasChanges());

    Contents expected = kSample;
    expected.insert(QStringLiteral("Outline.cbor"), "first");
    expected.remove(QStringLiteral("Library/B2.tavloAsset/Asset.cbor"));
    auto reopened = TXPackageStore::open(path, {}, false);
    EXPECT_EQ(readAll(*reopened), expected);
    // Counts what should be there: four of the five sample files remain after the removal, plus
    // Manifest.plist and the manifest pages. Anything above that belongs to no committed state.
    EXPECT_EQ(filesUnder(path).size(), expected.size() + 1 + reopened->manifestPagePaths().size()) << "stray files";
}
