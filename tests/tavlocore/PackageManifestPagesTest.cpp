// The file table in pages: a save rewrites only the pages of what it
// changed; a package whose whole table lies in Manifest.plist (version 100)
// opens as it is and is paged by its next save; a damaged page costs only
// the files it lists.
#include "PackageTestSupport.h"

#include "tavlocore/package/TXPackageCrypto.h"
#include "tavlocore/package/TXPackageManifest.h"

#include <QFileInfo>

#include <sodium.h>

using namespace tavlocore;
using namespace packagetest;

namespace {

// Four drawings to an asset, the asset number padded to four digits: 517 gives 517 / 4 = 129 and
// 517 % 4 = 1, so "Library/0129.tavloAsset/Drawing/1.cbor".
QString fileOf(int index)
{
    return QStringLiteral("Library/%1.tavloAsset/Drawing/%2.cbor").arg(index / 4, 4, 10, QLatin1Char('0')).arg(index % 4);
}

// Each file holds its own index, such as "517 bytes", so contents that end up under the wrong name
// show in a comparison.
Contents manyFiles(int count)
{
    Contents contents;
    for (int index = 0; index < count; ++index)
        contents.insert(fileOf(index), QByteArray::number(index) + QByteArrayLiteral(" bytes"));
    return contents;
}

// A name of the given page, or of any other page.
QString nameInPage(int page, bool same)
{
    // The loop has no upper end and relies on the hash spreading the names. The page must be one
    // that the hash can yield, or a search for a name inside it never stops.
    for (int index = 0;; ++index) {
        const QString name = QStringLiteral("Added/%1.cbor").arg(index);
        if ((manifestPageOfName(name) == page) == same)
            return name;
    }
}

// Holds the full bytes of each file under its path within the package. Comparing two snapshots
// shows files added, removed or changed, but not a file written again with the same bytes.
QMap<QString, QByteArray> snapshotOf(const QString& package)
{
    QMap<QString, QByteArray> files;
    for (const QString& name : filesUnder(package))
        files.insert(name, fileBytes(package + QLatin1Char('/') + name));
    return files;
}

// A package as version 100 wrote it, made by hand: each file under
// "<name>.<generation>", sealed when there are keys, and one XML manifest
// listing them all with, under a password, its MAC over the canonical text
// of that version.
void writeVersion100Package(const QString& package, const Contents& contents, const QString& password = {})
{
    // ASSERT_TRUE leaves only the function it stands in, and needs that function to return void.
    // After a failure here the calling test still runs on.
    ASSERT_TRUE(QDir().mkpath(package + QStringLiteral("/Library")));
    // The generation appears in each stored path, in the manifest and, spelled out as 7, in the
    // canonical text below. Change all of them together, along with the ".7" that the upgrade test
    // looks for.
    constexpr qint64 kGeneration = 7;
    // Stays null without a password, and from there on null means that files are stored plain and
    // the manifest gets neither an Encryption entry nor a MAC.
    std::unique_ptr<packagecrypto::PackageKeys> keys;
    packagecrypto::KeyDerivation derivation;
    if (!password.isEmpty()) {
        derivation = packagecrypto::newKeyDerivation();
        derivation.opsLimit = crypto_pwhash_OPSLIMIT_MIN;
        derivation.memLimit = crypto_pwhash_MEMLIMIT_MIN;
        keys = packagecrypto::PackageKeys::derive(password, derivation);
        ASSERT_TRUE(keys);
    }
    QVariantMap files;
    std::vector<std::pair<QByteArray, QByteArray>> lines;
    for (auto it = contents.cbegin(); it != contents.cend(); ++it) {
        const QString path = it.key() + QStringLiteral(".") + QString::number(kGeneration);
        const QByteArray stored = keys ? keys->encrypt(it.key(), it.value()) : it.value();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(package + QLatin1Char('/') + path).absolutePath()));
        ASSERT_TRUE(writeBytes(package + QLatin1Char('/') + path, stored));
        // Size and checksum describe the bytes as stored, so for a sealed package they cover the
        // ciphertext and can be checked without a key.
        const QString sum = packagecrypto::checksum(stored);
        files.insert(it.key(), QVariantMap{{QStringLiteral("Path"), path},
                                           {QStringLiteral("Size"), qint64(stored.size())},
                                           {QStringLiteral("Checksum"), sum}});
        const QByteArray name = it.key().toUtf8();
        // Name and path carry their length in UTF-8 bytes, so a space or line break inside one
        // cannot be taken for the end of a field. fileOf(3) has 38 bytes and its path 40, which
        // gives "File 38:Library/0000.tavloAsset/Drawing/3.cbor 40:" and then the path with ".7",
        // the stored size and the checksum.
        lines.emplace_back(name, "File " + QByteArray::number(name.size()) + ':' + name + ' '
                                     + QByteArray::number(path.toUtf8().size()) + ':' + path.toUtf8() + ' '
                                     + QByteArray::number(stored.size()) + ' ' + sum.toLatin1() + '\n');
    }
    QVariantMap manifest{
        {QStringLiteral("Format"), QStringLiteral("com.quenfar.tavlo.package")},
        {QStringLiteral("FormatVersion"), qint64(100)},
        {QStringLiteral("LastEditedMajorVersion"), qint64(3)},
        {QStringLiteral("Generation"), kGeneration},
        {QStringLiteral("ExternalLibrary"), false},
        {QStringLiteral("Files"), files},
    };
    if (keys) {
        const QString method = QStringLiteral("argon2id13+xchacha20poly1305-ietf+blake2b");
        manifest.insert(QStringLiteral("Encryption"), QVariantMap{{QStringLiteral("Method"), method},
                                                                  {QStringLiteral("Salt"), derivation.salt},
                                                                  {QStringLiteral("OpsLimit"), derivation.opsLimit},
                                                                  {QStringLiteral("MemLimit"), derivation.memLimit},
                                                                  {QStringLiteral("Verifier"), keys->verifier()}});
        // Repeats the values of the manifest above byte for byte, with false written as 0. If one
        // of them changes only in one place, the MAC no longer fits and the sealed package does
        // not open.
        QByteArray canonical = "TavloManifest 1\nFormatVersion 100\nLastEditedMajorVersion 3\nGeneration 7\nExternalLibrary 0\n";
        // Salt and verifier go in as hex and the limits as decimal numbers, in this fixed order.
        canonical += "Encryption " + QByteArray::number(method.size()) + ':' + method.toUtf8() + ' ' + derivation.salt.toHex()
            + ' ' + QByteArray::number(derivation.opsLimit) + ' ' + QByteArray::number(derivation.memLimit) + ' '
            + keys->verifier().toHex() + '\n';
        // Orders the lines by the UTF-8 bytes of the names, which can differ from the order of
        // QString. U+1F600 begins with D83D in UTF-16 and so comes before U+FF21, but with F0 in
        // UTF-8 and so comes after its EF.
        std::sort(lines.begin(), lines.end());
        for (const auto& line : lines)
            canonical += line.second;
        // Added last, because it covers the other entries and cannot cover itself.
        manifest.insert(QStringLiteral("MAC"), keys->manifestMac(canonical));
    }
    ASSERT_TRUE(writeBytes(manifestPath(package),
                           platform::dataFromPropertyList(manifest, platform::PropertyListFormat::XML)));
}

class PackageManifestPages : public ::testing::Test {
protected:
    // These are the smallest limits crypto_pwhash accepts, so that the many password changes here
    // stay quick. The setting outlives a test, and PackageEncryption expects the interactive
    // limits in new packages, so TearDown has to undo it.
    void SetUp() override { testhooks::setKeyDerivationLimitsForNewPackages(1, 8192); }
    void TearDown() override { testhooks::setKeyDerivationLimitsForNewPackages(0, 0); }
};

} // namespace

TEST_F(PackageManifestPages, APageIsChosenByAHashThatNeverChanges)
{
    // Packages on disk depend on these: an entry found in another page than
    // its name's is refused.
    const std::pair<QString, int> known[] = {
        {QStringLiteral("Project.plist"), 134},
        {QStringLiteral("Outline.cbor"), 72},
        {QStringLiteral("Library/A.tavloAsset/Asset.cbor"), 67},
        {QStringLiteral("Library/A.tavloAsset/Drawing.cbor"), 121},
        {QStringLiteral("Caf\u00e9/\U0001F600.cbor"), 156},
        {QStringLiteral("a"), 237},
    };
    // The names with an accent and an emoji also pin down how text outside ASCII is turned into
    // bytes before hashing.
    for (const auto& [name, page] : known)
        EXPECT_EQ(manifestPageOfName(name), page) << name.toStdString();
    // The page number is written as two lower-case hex digits, padded with a zero.
    EXPECT_EQ(manifestPageName(10), QStringLiteral("Manifest/0a.plist"));
}

TEST_F(PackageManifestPages, ASaveOfOneChangedFileRewritesOnePageAndTheManifestOnly)
{
    const QString path = packagePath();
    Contents contents = manyFiles(1200);
    auto store = makePackage(path, contents);
    ASSERT_TRUE(store);
    // With the table spread over this many pages, a save that rewrote them all could not be
    // mistaken for one that rewrites a single page.
    EXPECT_GT(store->manifestPagePaths().size(), 200);
    const qsizetype manifestBytes = fileBytes(manifestPath(path)).size();
    const QMap<QString, QByteArray> before = snapshotOf(path);
    const QString changedName = fileOf(517);
    // Taken before the commit, since the changed file gets a new physical path. Cutting off the
    // package path and its slash leaves the form that the snapshot uses as its key.
    const QString oldPhysical = store->physicalPathOfFile(changedName).mid(path.size() + 1);

    TXPackageTransaction transaction(*store);
    ASSERT_TRUE(transaction.writeFile(changedName, "changed"));
    ASSERT_TRUE(transaction.commit());
    contents.insert(changedName, "changed");
    const QMap<QString, QByteArray> after = snapshotOf(path);

    QStringList added;
    QStringList removed;
    QStringList rewritten;
    // A file present in both snapshots with other bytes was rewritten in place; one written under
    // a new generation counts as added, and its predecessor as removed.
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        if (!before.contains(it.key()))
            added << it.key();
        else if (before.value(it.key()) != it.value())
            rewritten << it.key();
    }
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (!after.contains(it.key()))
            removed << it.key();
    }
    const QString page = manifestPageName(manifestPageOfName(changedName));
    // Read after the commit, so it is the generation that the save gave to both new files.
    const QString generation = QString::number(store->generation());
    // The expected list is in sorted order already, since "Library/" comes before "Manifest/".
    added.sort();
    EXPECT_EQ(added, (QStringList{changedName + QLatin1Char('.') + generation, page + QLatin1Char('.') + generation}));
    // The manifest is the one file that keeps its name, and so the only one whose bytes may change
    // in place.
    EXPECT_EQ(rewritten, QStringList{kTXPackageManifestFileName});
    ASSERT_EQ(removed.size(), 2);
    EXPECT_TRUE(removed.contains(oldPhysical));
    // The dot after the page name leaves only the generation to follow, so this finds the old copy
    // of just this page.
    EXPECT_TRUE(removed.filter(page + QLatin1Char('.')).size() == 1) << removed.join(QLatin1Char(' ')).toStdString();
    // The manifest lists pages, not files: it does not grow with the save.
    EXPECT_EQ(fileBytes(manifestPath(path)).size(), manifestBytes);

    auto reopened = TXPackageStore::open(path, {}, false);
    ASSERT_TRUE(reopened);
    EXPECT_TRUE(reopened->problems().isEmpty());
    EXPECT_EQ(readAll(*reopened), contents);
    // Pages are the store's own: callers see their files only, in order.
    QStringList expected = contents.keys();
    EXPECT_EQ(reopened->fileNames(), expected);
    // Asset 0100 holds the indexes 400 to 403.
    EXPECT_EQ(reopened->fileNames(QStringLiteral("Library/0100.tavloAsset/")).size(), 4);
    EXPECT_FALSE(reopened->hasFile(page));
}

TEST_F(PackageManifestPages, AVersion100PackageOpensAsItIsAndItsNextSaveIsPaged)
{
    const Contents contents = manyFiles(40);
    for (const QString& password : {QString(), QStringLiteral("old secret")}) {
        SCOPED_TRACE(password.toStdString());
        const QString path = packagePath(password.isEmpty() ? QStringLiteral("Plain") : QStringLiteral("Sealed"));
        writeVersion100Package(path, contents, password);

        int formatVersion = 0;
        // The old format counts as readable without an upgrade step, although the version reported
        // is the old one.
        EXPECT_EQ(TXPackageStore::willRequireUpgrading(path, password, &formatVersion, nullptr), kTXPackageUpgradeNone);
        EXPECT_EQ(formatVersion, kTXProjectFormatVersionSingleManifest);
        EXPECT_EQ(TXPackageStore::assetLibraryState(path), kTXAssetLibraryStateInternal);
        // Taken after the two queries above, so the comparison further down speaks for the opens
        // that follow, first as a viewer and then for writing.
        const QMap<QString, QByteArray> untouched = snapshotOf(path);
        {
            TXError error;
            auto viewer = TXPackageStore::open(path, password, true, &error);
            ASSERT_TRUE(viewer) << error.localizedDescription.toStdString();
            EXPECT_TRUE(viewer->problems().isEmpty());
            EXPECT_EQ(readAll(*viewer), contents);
        }
        auto store = TXPackageStore::open(path, password, false);
        ASSERT_TRUE(store);
        EXPECT_EQ(snapshotOf(path), untouched) << "opening changes nothing";
        // Opening for writing does not convert anything yet; the version changes with the first
        // commit.
        EXPECT_EQ(store->formatVersion(), kTXProjectFormatVersionSingleManifest);

        TXPackageTransaction transaction(*store);
        ASSERT_TRUE(transaction.writeFile(fileOf(3), "edited"));
        TXError error;
        ASSERT_TRUE(transaction.commit(&error)) << error.localizedDescription.toStdString();
        Contents edited = contents;
        edited.insert(fileOf(3), "edited");

        const QVariantMap manifest = readManifest(path);
        EXPECT_EQ(manifest.value(QStringLiteral("FormatVersion")).toInt(), kTXProjectFormatVersionCurrent);
        // One edited file is enough to move the whole table: the commit replaces Files by Pages
        // for all 40 entries.
        EXPECT_FALSE(manifest.contains(QStringLiteral("Files")));
        EXPECT_FALSE(manifest.value(QStringLiteral("Pages")).toMap().isEmpty());
        auto reopened = TXPackageStore::open(path, password, false, &error);
        ASSERT_TRUE(reopened) << error.localizedDescription.toStdString();
        EXPECT_TRUE(reopened->problems().isEmpty());
        EXPECT_EQ(readAll(*reopened), edited);
        // Unchanged files stay where version 100 put them.
        EXPECT_TRUE(reopened->physicalPathOfFile(fileOf(4)).endsWith(QStringLiteral(".7")));
    }
}

TEST_F(PackageManifestPages, ADamagedPageLosesOnlyTheFilesItListsAndIsNeverWrittenOver)
{
    const QString victim = QStringLiteral("Library/A.tavloAsset/Drawing.cbor");
    const QString bystander = QStringLiteral("Outline.cbor");
    // The test needs the two files in different pages, or the bystander would be lost with the
    // victim. The hash puts them in 121 and 72.
    ASSERT_NE(manifestPageOfName(victim), manifestPageOfName(bystander));
    const Contents contents{{victim, "victim"}, {bystander, "bystander"}};
    // Page 121 has the key "79", as 7 * 16 + 9 = 121. The key names both the record under Pages in
    // the manifest and the page's file.
    const QString key = manifestPageKey(manifestPageOfName(victim));

    // The name serves as the trace text and also picks out the row without a page file at the end
    // of the loop.
    struct Damage {
        const char* name;
        QString password;
        std::function<void(const QString& package, const QString& pageFile)> damage;
    };
    const Damage damages[] = {
        {"page missing", {}, [](const QString&, const QString& page) { QFile::remove(page); }},
        {"page not a property list", {}, [](const QString&, const QString& page) { writeBytes(page, "<plist"); }},
        {"page bytes changed", QStringLiteral("pw"),
         [](const QString&, const QString& page) {
             QByteArray bytes = fileBytes(page);
             // Both words have seven bytes, so the page keeps its size and form and its checksum
             // has to reveal the change. The manifest is not touched, so its MAC still holds and
             // the package opens despite the password.
             bytes.replace("Drawing", "Drawinq");
             writeBytes(page, bytes);
         }},
        {"page record unusable", {},
         [key](const QString& package, const QString&) {
             // This row has no password because it edits the manifest itself: under a password the
             // MAC would fail and the whole package be refused, not one page. The page file stays
             // intact; only its record, with text for a size, is unusable.
             QVariantMap manifest = readManifest(package);
             QVariantMap pages = manifest.value(QStringLiteral("Pages")).toMap();
             QVariantMap record = pages.value(key).toMap();
             record.insert(QStringLiteral("Size"), QStringLiteral("large"));
             pages.insert(key, record);
             manifest.insert(QStringLiteral("Pages"), pages);
             writeManifest(package, manifest);
         }},
    };
    int run = 0;
    for (const Damage& row : damages) {
        SCOPED_TRACE(row.name);
        const QString path = packagePath(QStringLiteral("Damage%1").arg(run++));
        QString pageFile;
        {
            auto store = makePackage(path, contents, row.password);
            ASSERT_TRUE(store);
            // value(0) gives an empty string when nothing matches, which the next check turns into
            // a failure instead of damaging a wrong path.
            pageFile = store->manifestPagePaths().filter(QStringLiteral("/Manifest/") + key + QLatin1Char('.')).value(0);
            ASSERT_FALSE(pageFile.isEmpty());
        }
        row.damage(path, pageFile);
        // A leftover of an interrupted save: no sweep while anything is damaged.
        ASSERT_TRUE(writeBytes(path + QStringLiteral("/Stray.cbor.99"), "stray"));

        TXError error;
        auto store = TXPackageStore::open(path, row.password, false, &error);
        ASSERT_TRUE(store) << error.localizedDescription.toStdString();
        // A damaged page is reported as a problem of an open store and does not make open fail.
        ASSERT_EQ(store->problems().size(), 1);
        EXPECT_TRUE(store->problems().first().localizedDescription.contains(QStringLiteral("Manifest/") + key))
            << store->problems().first().localizedDescription.toStdString();
        EXPECT_FALSE(store->hasFile(victim));
        EXPECT_FALSE(store->readFile(victim, &error));
        // The victim's entry cannot be read, yet the error says damaged: the name alone leads to
        // the damaged page.
        EXPECT_EQ(error.code, kTXPackageErrorFileDamaged);
        EXPECT_EQ(store->readFile(bystander), QByteArrayLiteral("bystander"));
        // While a page is unreadable, a file that no entry mentions may still be one that the page
        // lists. Sweeping such files away could delete the victim's contents for good.
        EXPECT_TRUE(QFileInfo::exists(path + QStringLiteral("/Stray.cbor.99")));

        // Writing into the damaged page, a new password or a library move
        // would drop what it lists: each fails and changes nothing.
        const QMap<QString, QByteArray> before = snapshotOf(path);
        // The result of writeFile is ignored on purpose of the check below, which only asks that
        // the commit fails. A new password belongs here because it writes every page again,
        // including the one that cannot be read.
        const std::function<void(TXPackageTransaction&)> refused[] = {
            [&](TXPackageTransaction& t) { t.writeFile(nameInPage(manifestPageOfName(victim), true), "x"); },
            [&](TXPackageTransaction& t) { t.setPassword(QStringLiteral("new")); },
            [&](TXPackageTransaction& t) { t.setExternalLibrary(true); },
        };
        for (const auto& change : refused) {
            // Each change gets its own transaction on the same store, which has to stay usable
            // after every failed commit for the save further down.
            TXPackageTransaction transaction(*store);
            change(transaction);
            EXPECT_FALSE(transaction.commit(&error));
            EXPECT_EQ(error.code, kTXPackageErrorWriteFailed);
            EXPECT_EQ(snapshotOf(path), before);
        }
        // A save elsewhere goes through and keeps the damaged page as it is.
        const QString added = nameInPage(manifestPageOfName(victim), false);
        TXPackageTransaction transaction(*store);
        ASSERT_TRUE(transaction.writeFile(added, "added"));
        ASSERT_TRUE(transaction.commit(&error)) << error.localizedDescription.toStdString();
        auto reopened = TXPackageStore::open(path, row.password, false);
        ASSERT_TRUE(reopened);
        // The save neither repairs the damage nor hides it: the next open reports the same single
        // problem.
        EXPECT_EQ(reopened->problems().size(), 1);
        EXPECT_EQ(reopened->readFile(added), QByteArrayLiteral("added"));
        EXPECT_EQ(reopened->readFile(bystander), QByteArrayLiteral("bystander"));
        EXPECT_TRUE(QFileInfo::exists(path + QStringLiteral("/Stray.cbor.99")));
        // The name is a char pointer, so it is turned into a std::string to compare the text and
        // not the addresses. The first row deleted the page file itself, so nothing can be left of
        // it.
        if (std::string(row.name) != "page missing")
            EXPECT_TRUE(QFileInfo::exists(pageFile)) << "the damaged page stays for a repair";
    }
}

TEST_F(PackageManifestPages, EveryPasswordChangeWritesEveryPageAgain)
{
    const QString path = packagePath();
    const Contents contents = manyFiles(60);
    auto store = makePackage(path, contents);
    ASSERT_TRUE(store);
    // Starting from a plain package, the three rounds set a password, change it and remove it, all
    // through one store.
    for (const QString& password : {QStringLiteral("first"), QStringLiteral("second"), QString()}) {
        SCOPED_TRACE(password.toStdString());
        const QStringList before = store->manifestPagePaths();
        TXPackageTransaction transaction(*store);
        transaction.setPassword(password);
        ASSERT_TRUE(transaction.commit());
        const QStringList after = store->manifestPagePaths();
        // Pages are chosen by file name alone, so a password change keeps their number. What
        // changes is the stored form of the files, and with it the sizes and checksums that the
        // pages list.
        ASSERT_EQ(after.size(), before.size());
        for (const QString& page : after) {
            // A page written again carries the new generation in its path; an old path in the new
            // list would mean a page was carried over.
            EXPECT_FALSE(before.contains(page)) << page.toStdString();
            EXPECT_TRUE(page.endsWith(QLatin1Char('.') + QString::number(store->generation())));
        }
        // The replaced pages must be gone after the commit, so that no table of the former
        // password stays beside the new one.
        for (const QString& page : before)
            EXPECT_FALSE(QFileInfo::exists(page)) << page.toStdString();
        auto reopened = TXPackageStore::open(path, password, true);
        ASSERT_TRUE(reopened);
        EXPECT_EQ(reopened->isPasswordProtected(), !password.isEmpty());
        EXPECT_EQ(readAll(*reopened), contents);
    }
}
