// Damaged and hostile packages: each mutation gives a clear error, and what
// is not damaged stays readable and survives the next save.
#include "PackageTestSupport.h"

#include <QFileInfo>

#include <functional>

using namespace tavlocore;
using namespace packagetest;

namespace {

// The victim is the file that gets damaged. The bystander shares its Library folder, while the
// outline lies outside it and must stay readable even when the whole folder is lost.
const QString kVictim = QStringLiteral("Library/A.tavloAsset/Asset.cbor");
const QString kBystander = QStringLiteral("Library/B.tavloAsset/Asset.cbor");
const QString kOutline = QStringLiteral("Outline.cbor");

// The victim's length of 12 bytes matters: "victim BYTES" is just as long, so only the checksum
// can catch it, while "vic" and the block of 1 << 20 bytes differ in size too.
const Contents kContents{
    {kVictim, QByteArrayLiteral("victim bytes")},
    {kBystander, QByteArrayLiteral("bystander bytes")},
    {kOutline, QByteArrayLiteral("outline bytes")},
};

// One way to damage a package and what must follow. If openError is set the test ends after the
// opening checks, so the fields about reading are left empty or zero in those rows.
struct Mutation {
    const char* name;
    std::function<void(const QString& package, const QString& outside)> mutate;
    int openError;      // 0: the package opens
    QString readName;   // a name whose read fails with readError
    int readError;
    // Counts only what opening itself refuses. A bad checksum shows up on reading, so it has 0
    // here, while an entry with an unusable path has 1.
    int problems;       // entries refused at open
    bool libraryLost = false; // the library bystander goes with the victim
};

QString physicalOf(const QString& package, const QString& logical)
{
    // Opens the package read-only to look the path up, so it must be called while the package can
    // still be opened, before the damage is done.
    return TXPackageStore::open(package, {}, true)->physicalPathOfFile(logical);
}

void editFiles(const QString& package, const std::function<void(QVariantMap&)>& edit)
{
    editManifestEntries(package, edit);
}

// Replaces the victim's entry by one stored under `name` with `path`.
void renameEntry(const QString& package, const QString& name, const QString& path)
{
    editFiles(package, [&](QVariantMap& files) {
        // take() removes the victim's entry before it is put back. With the victim's own name only
        // the path changes; with another name the victim is gone from the table. The entry's other
        // values stay as they were.
        QVariantMap entry = files.take(kVictim).toMap();
        entry.insert(QStringLiteral("Path"), path);
        files.insert(name, entry);
    });
}

std::vector<Mutation> mutations()
{
    // The rows run from a manifest that cannot be used, through damaged or redirected stored
    // files, to single bad entries in an otherwise good table. Names must be unique, since they
    // become test names.
    return {
        {"manifest missing", [](const QString& p, const QString&) { QFile::remove(manifestPath(p)); },
         kTXPackageErrorManifestMissing, {}, 0, 0},
        {"manifest truncated",
         [](const QString& p, const QString&) {
             const QByteArray bytes = fileBytes(manifestPath(p));
             // Half of a real manifest, so the beginning still looks right and the damage shows
             // only further in.
             writeBytes(manifestPath(p), bytes.left(bytes.size() / 2));
         },
         kTXPackageErrorManifestDamaged, {}, 0, 0},
        {"manifest garbage", [](const QString& p, const QString&) { writeBytes(manifestPath(p), QByteArray(300, '\xff')); },
         kTXPackageErrorManifestDamaged, {}, 0, 0},
        {"manifest empty", [](const QString& p, const QString&) { writeBytes(manifestPath(p), {}); },
         kTXPackageErrorManifestDamaged, {}, 0, 0},
        {"manifest not a dictionary",
         [](const QString& p, const QString&) {
             // A well-formed property list with an array at the top, so it can be parsed and only
             // its shape is wrong.
             writeBytes(manifestPath(p), platform::dataFromPropertyList(QVariantList{QStringLiteral("Files")}));
         },
         kTXPackageErrorManifestDamaged, {}, 0, 0},
        {"manifest of something else",
         [](const QString& p, const QString&) {
             QVariantMap manifest = readManifest(p);
             // The rest of the manifest stays valid, so only the format name can cause the
             // refusal.
             manifest.insert(QStringLiteral("Format"), QStringLiteral("com.example.other"));
             writeManifest(p, manifest);
         },
         kTXPackageErrorManifestDamaged, {}, 0, 0},
        {"page list not a dictionary",
         [](const QString& p, const QString&) {
             QVariantMap manifest = readManifest(p);
             // The manifest itself is still a dictionary with the right format; only the value
             // under Pages has the wrong type.
             manifest.insert(QStringLiteral("Pages"), QStringLiteral("none"));
             writeManifest(p, manifest);
         },
         kTXPackageErrorManifestDamaged, {}, 0, 0},
        {"manifest is a link out",
         [](const QString& p, const QString& outside) {
             // The manifest is moved out and linked back, so its contents are still valid. The
             // refusal must come from the link, not from the bytes behind it.
             QFile::rename(manifestPath(p), outside + QStringLiteral("/Manifest.plist"));
             QFile::link(outside + QStringLiteral("/Manifest.plist"), manifestPath(p));
         },
         kTXPackageErrorManifestDamaged, {}, 0, 0},
        {"stored file missing", [](const QString& p, const QString&) { QFile::remove(physicalOf(p, kVictim)); }, 0,
         kVictim, kTXPackageErrorFileMissing, 0},
        {"checksum mismatch",
         [](const QString& p, const QString&) { writeBytes(physicalOf(p, kVictim), QByteArrayLiteral("victim BYTES")); }, 0,
         kVictim, kTXPackageErrorFileDamaged, 0},
        {"stored file truncated", [](const QString& p, const QString&) { writeBytes(physicalOf(p, kVictim), "vic"); }, 0,
         kVictim, kTXPackageErrorFileDamaged, 0},
        {"stored file grown",
         [](const QString& p, const QString&) { writeBytes(physicalOf(p, kVictim), QByteArray(1 << 20, 'v')); }, 0, kVictim,
         kTXPackageErrorFileDamaged, 0},
        {"stored file is a folder",
         [](const QString& p, const QString&) {
             // The path is looked up once, while the package is whole, and a folder then takes the
             // place of the file.
             const QString physical = physicalOf(p, kVictim);
             QFile::remove(physical);
             QDir().mkpath(physical);
         },
         0, kVictim, kTXPackageErrorFileDamaged, 0},
        {"stored file is a link out",
         [](const QString& p, const QString& outside) {
             const QString physical = physicalOf(p, kVictim);
             // The linked file still holds the victim's own bytes, so size and checksum would
             // match. Only a check of the path itself can give the expected error.
             QFile::rename(physical, outside + QStringLiteral("/stolen"));
             QFile::link(outside + QStringLiteral("/stolen"), physical);
         },
         0, kVictim, kTXPackageErrorUnsafePath, 0},
        {"library folder is a link out",
         [](const QString& p, const QString& outside) {
             // Both assets end up behind the link, so the bystander is lost along with the victim.
             // The last column says so, and the test then expects only the outline to survive.
             QDir().rename(p + QStringLiteral("/Library"), outside + QStringLiteral("/Library"));
             QFile::link(outside + QStringLiteral("/Library"), p + QStringLiteral("/Library"));
         },
         0, kVictim, kTXPackageErrorUnsafePath, 0, true},
        {"path climbing out",
         [](const QString& p, const QString&) { renameEntry(p, kVictim, QStringLiteral("../outside/stolen.1")); }, 0,
         kVictim, kTXPackageErrorUnsafePath, 1},
        {"name climbing out",
         [](const QString& p, const QString&) {
             // Here the entry's name climbs out as well as its path, so the test reads by that
             // name and not by the victim's.
             renameEntry(p, QStringLiteral("../outside/stolen"), QStringLiteral("../outside/stolen.1"));
         },
         0, QStringLiteral("../outside/stolen"), kTXPackageErrorUnsafePath, 1},
        {"absolute name",
         [](const QString& p, const QString&) { renameEntry(p, QStringLiteral("/etc/passwd"), QStringLiteral("/etc/passwd.1")); },
         0, QStringLiteral("/etc/passwd"), kTXPackageErrorUnsafePath, 1},
        {"path of another file",
         [](const QString& p, const QString&) {
             editFiles(p, [](QVariantMap& files) {
                 QVariantMap entry = files.value(kVictim).toMap();
                 // Two entries now share one path. Just one of them, the victim's, is to be
                 // refused, and the bystander must still read normally from the shared file.
                 entry.insert(QStringLiteral("Path"), files.value(kBystander).toMap().value(QStringLiteral("Path")));
                 files.insert(kVictim, entry);
             });
         },
         0, kVictim, kTXPackageErrorUnsafePath, 1},
        {"entry with bad values",
         [](const QString& p, const QString&) {
             editFiles(p, [](QVariantMap& files) {
                 QVariantMap entry = files.value(kVictim).toMap();
                 // A word where a number belongs. The entry is still a dictionary, so this tests
                 // the check of its values, while the next row replaces the whole entry by a
                 // number.
                 entry.insert(QStringLiteral("Size"), QStringLiteral("twelve"));
                 files.insert(kVictim, entry);
             });
         },
         0, kVictim, kTXPackageErrorFileDamaged, 1},
        {"entry not a dictionary",
         [](const QString& p, const QString&) { editFiles(p, [](QVariantMap& files) { files.insert(kVictim, qint64(3)); }); },
         0, kVictim, kTXPackageErrorFileDamaged, 1},
    };
}

// Lets GoogleTest print the mutation's name in a failure; it is found by argument type and so must
// share Mutation's namespace.
void PrintTo(const Mutation& mutation, std::ostream* out)
{
    *out << mutation.name;
}

// Needs no set-up of its own; it only ties the test to its parameter.
class PackageDamage : public ::testing::TestWithParam<Mutation> {
};

} // namespace

TEST_P(PackageDamage, GivesAClearErrorAndLosesNothingElse)
{
    const Mutation& mutation = GetParam();
    const QString path = packagePath();
    const QString outside = projectsFolder() + QStringLiteral("/outside");
    ASSERT_TRUE(QDir().mkpath(outside));
    // A file for the climbing paths to aim at. Its text turns up in the failure message if a read
    // gets through to it, and the end of the test checks that it is unchanged.
    ASSERT_TRUE(writeBytes(outside + QStringLiteral("/stolen.1"), "outside secret"));
    makePackage(path, kContents);
    mutation.mutate(path, outside);
    // Taken after the mutation, because the link rows move files into this folder themselves. What
    // is compared later is then the work of opening and saving alone.
    const QSet<QString> outsideBefore = filesUnder(outside);

    TXError error;
    auto store = TXPackageStore::open(path, {}, false, &error);
    // A package that cannot be opened is checked in full here, and nothing further is tried on it.
    if (mutation.openError) {
        EXPECT_FALSE(store);
        EXPECT_EQ(error.domain, kTXPackageErrorDomain);
        EXPECT_EQ(error.code, mutation.openError) << error.localizedDescription.toStdString();
        EXPECT_FALSE(error.localizedDescription.isEmpty());
        // The quick check must agree with the real opening, so a caller is not told yes and then
        // refused.
        EXPECT_FALSE(TXPackageStore::canBeOpened(path, {}));
        // The check before opening says what is wrong as the opening would.
        TXError versionError;
        EXPECT_EQ(TXPackageStore::willRequireUpgrading(path, {}, nullptr, nullptr, &versionError),
                  kTXPackageUpgradeUnreadable);
        EXPECT_EQ(versionError.code, error.code);
        EXPECT_EQ(versionError.localizedDescription, error.localizedDescription);
        EXPECT_EQ(filesUnder(outside), outsideBefore);
        return;
    }
    ASSERT_TRUE(store) << error.localizedDescription.toStdString();
    EXPECT_EQ(store->problems().size(), mutation.problems);

    const std::optional<QByteArray> damaged = store->readFile(mutation.readName, &error);
    // On failure this prints the bytes that came back, which shows whether they are the victim's
    // or come from outside.
    EXPECT_FALSE(damaged) << "read " << damaged.value_or(QByteArray()).toStdString();
    EXPECT_EQ(error.code, mutation.readError) << error.localizedDescription.toStdString();
    EXPECT_FALSE(error.localizedDescription.isEmpty());
    if (!mutation.libraryLost) {
        // The optional equals the bytes only when it holds a value, so a failed read fails this
        // check too.
        EXPECT_EQ(store->readFile(kBystander), kContents.value(kBystander));
    }
    EXPECT_EQ(store->readFile(kOutline), kContents.value(kOutline));

    // The next save keeps the bystanders and never touches outside files.
    TXPackageTransaction transaction(*store);
    // The save only adds a file. Neither the damaged entry nor the bystanders are written by the
    // test, so what is found afterwards was carried over by the commit.
    ASSERT_TRUE(transaction.writeFile(QStringLiteral("Added.cbor"), "added"));
    ASSERT_TRUE(transaction.commit(&error)) << error.localizedDescription.toStdString();
    // Opened again read-only, so the checks see what is on disk and not what the first store
    // remembers.
    auto reopened = TXPackageStore::open(path, {}, true);
    ASSERT_TRUE(reopened);
    if (!mutation.libraryLost) {
        EXPECT_EQ(reopened->readFile(kBystander), kContents.value(kBystander));
    }
    EXPECT_EQ(reopened->readFile(kOutline), kContents.value(kOutline));
    EXPECT_EQ(reopened->readFile(QStringLiteral("Added.cbor")), QByteArrayLiteral("added"));
    // A refused entry is kept as it was, and so are the bytes it names.
    EXPECT_EQ(reopened->problems().size(), mutation.problems);
    // Only the error matters here; the damage must be reported with the same code after the save
    // as before it.
    reopened->readFile(mutation.readName, &error);
    EXPECT_EQ(error.code, mutation.readError);
    // The save must not clear away the victim's folder. Two cases are excused: the library that
    // was moved out, and the row that deleted the only file in that folder itself. That row is
    // recognised by its name, so a new name must be changed here too.
    EXPECT_TRUE(QFileInfo::exists(path + QStringLiteral("/Library/A.tavloAsset")) || mutation.libraryLost
                || std::string(mutation.name) == "stored file missing");
    EXPECT_EQ(filesUnder(outside), outsideBefore);
    // The comparison above covers only which files exist, so the contents of this one are checked
    // separately.
    EXPECT_EQ(fileBytes(outside + QStringLiteral("/stolen.1")), QByteArrayLiteral("outside secret"));
}

INSTANTIATE_TEST_SUITE_P(Mutations, PackageDamage, ::testing::ValuesIn(mutations()),
                         [](const ::testing::TestParamInfo<Mutation>& info) {
                             std::string name = info.param.name;
                             // Turns each character that GoogleTest does not allow into an
                             // underscore, so "manifest missing" becomes "manifest_missing". The
                             // cast is needed because isalnum is undefined for negative char
                             // values.
                             for (char& c : name)
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });
